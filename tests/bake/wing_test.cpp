// Wings against the figure that wears them: every shipped wing, riding its holder through every clip, stays
// clear of the arms and out of the back.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <tuple>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "bake/bake.h"
#include "bake/items/item_bake.h"
#include "bake/recipe.h"
#include "engine/assets/model_data.h"

namespace sashay::bake {
namespace {

namespace fs = std::filesystem;
const fs::path kContent = fs::path(SASHAY_SOURCE_DIR) / "content";

std::string Read(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

// Each node's transform in the model's space at a moment of a clip, its rotation keys over the rest pose.
std::vector<Mat4> Posed(const ModelData& model, const ClipData& clip, float time) {
  std::vector<Pose> poses;
  for (const NodeData& node : model.nodes) poses.push_back(node.pose);
  for (const ClipData::Channel& channel : clip.channels) {
    auto node =
        std::find_if(model.nodes.begin(), model.nodes.end(), [&](const NodeData& n) { return n.name == channel.node; });
    if (node == model.nodes.end() || channel.path != ClipData::Path::Rotation) continue;
    std::size_t k = 0;
    while (k + 1 < channel.times.size() && channel.times[k + 1] < time) ++k;
    std::size_t next = std::min(k + 1, channel.times.size() - 1);
    float span = channel.times[next] - channel.times[k];
    float f = span > 0 ? std::clamp((time - channel.times[k]) / span, 0.f, 1.f) : 0.f;
    Vec4 a = channel.values[k], b = channel.values[next];
    poses[std::size_t(node - model.nodes.begin())].rotation =
        glm::slerp(Quat(a.w, a.x, a.y, a.z), Quat(b.w, b.x, b.y, b.z), f);
  }
  std::vector<Mat4> world(model.nodes.size());
  for (std::size_t i = 0; i < model.nodes.size(); ++i) {
    int parent = model.nodes[i].parent;
    world[i] = (parent >= 0 ? world[std::size_t(parent)] : Mat4(1)) * poses[i].Matrix();
  }
  return world;
}

int NodeNamed(const ModelData& model, std::string_view name, std::string_view key = "") {
  for (std::size_t i = 0; i < model.nodes.size(); ++i)
    if (key.empty() ? model.nodes[i].name == name : model.nodes[i].extras.value(std::string(key), "") == name)
      return int(i);
  return -1;
}

// Where segment a-b crosses triangle p, q, r, if it does.
bool Crosses(Vec3 a, Vec3 b, Vec3 p, Vec3 q, Vec3 r) {
  Vec3 d = b - a, e1 = q - p, e2 = r - p, h = glm::cross(d, e2);
  float det = glm::dot(e1, h);
  if (std::abs(det) < 1e-12f) return false;
  Vec3 s = a - p;
  float u = glm::dot(s, h) / det;
  if (u < 0 || u > 1) return false;
  Vec3 k = glm::cross(s, e1);
  float v = glm::dot(d, k) / det, t = glm::dot(e2, k) / det;
  return v >= 0 && u + v <= 1 && t >= 0 && t <= 1;
}

float SegmentDistance(Vec3 point, Vec3 a, Vec3 b) {
  Vec3 d = b - a;
  float t = std::clamp(glm::dot(point - a, d) / std::max(glm::dot(d, d), 1e-12f), 0.f, 1.f);
  return glm::length(point - (a + d * t));
}

// The arms as capsules (shoulder to elbow, elbow to wrist, wrist to fingertips) must neither cross a wing's
// surface nor hold one of its points; the upper torso rides the same bone as the wings, so a wing is in the back
// only when it reaches in front of the back's surface behind the holder.
TEST(Wings, StayClearOfTheArmsAndTheBackInEveryClip) {
  fs::path out = fs::temp_directory_path() / fmt::format("sashay-wings-{}", getpid());
  fs::remove_all(out);
  BakeItems(kContent, out, {.only = {"wing"}, .jobs = 4, .toolStamp = "test"});
  ModelData figure = DecodeGlb(BakeRecipe(kContent / "recipes/figure.json").bytes, "figure.glb");
  int holder = NodeNamed(figure, "wingHolder", "field");
  ASSERT_GE(holder, 0);
  struct Limb {
    int from, to;
    float radius, beyond;  // How far the last bone's capsule runs past its joint, for the hand.
  };
  std::vector<Limb> limbs;
  for (std::string side : {"Right", "Left"}) {
    int upper = NodeNamed(figure, side + "UpperArm"), lower = NodeNamed(figure, side + "LowerArm"),
        hand = NodeNamed(figure, side + "Hand");
    ASSERT_TRUE(upper >= 0 && lower >= 0 && hand >= 0);
    limbs.push_back({upper, lower, 0.038f, 0});
    limbs.push_back({lower, hand, 0.03f, 0});
    limbs.push_back({lower, hand, 0.028f, 0.07f});
  }

  for (int number = 1; number <= 39; ++number) {
    std::string type = fmt::format("Wing{}", number);
    SCOPED_TRACE(type);
    ModelData wing = DecodeGlb(Read(out / "models/items/wing" / (type + ".glb")), type);
    std::vector<Vec3> points;
    std::vector<std::uint32_t> triangles;
    for (const MeshData& mesh : wing.meshes) {
      auto first = std::uint32_t(points.size());
      points.insert(points.end(), mesh.positions.begin(), mesh.positions.end());
      for (std::uint32_t index : mesh.indices) triangles.push_back(first + index);
    }
    Extent<3> bounds;
    for (Vec3 point : points) bounds.Include(point);
    // Nothing reaches into the back: the holder lies on the back's surface, the body in front of it.
    EXPECT_LT(bounds.max.z, 0.01f);
    int crossings = 0, inside = 0;
    std::string first;
    for (const ClipData& clip : figure.clips)
      for (float time = 0; time <= clip.length; time += 0.1f) {
        std::vector<Mat4> world = Posed(figure, clip, time);
        Mat4 toHolder = glm::inverse(world[std::size_t(holder)]);
        for (const Limb& limb : limbs) {
          Vec3 a = TransformPoint(toHolder, Vec3(world[std::size_t(limb.from)][3]));
          Vec3 b = TransformPoint(toHolder, Vec3(world[std::size_t(limb.to)][3]));
          if (limb.beyond > 0) std::tie(a, b) = std::pair(b, b + NormalizeOrZero(b - a) * limb.beyond);
          Extent<3> reach{glm::min(a, b), glm::max(a, b)};
          if (!reach.Grown(limb.radius).Overlaps(bounds)) continue;
          bool hit = false;
          for (Vec3 point : points)
            if (SegmentDistance(point, a, b) < limb.radius) hit = true, ++inside;
          for (std::size_t t = 0; t + 2 < triangles.size(); t += 3)
            if (Crosses(a, b, points[triangles[t]], points[triangles[t + 1]], points[triangles[t + 2]]))
              hit = true, ++crossings;
          if (hit && first.empty()) first = fmt::format("{} at {:.1f} s", clip.name, time);
        }
      }
    EXPECT_EQ(crossings + inside, 0) << "first in " << first;
  }
  fs::remove_all(out);
}

}  // namespace
}  // namespace sashay::bake
