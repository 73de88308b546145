// Hair against the figure that wears it: every shipped hair, riding the head through every clip, stays out of
// the shoulders and the torso. (The arms are not held to it: some clips lay them against the head itself.)

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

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

float SegmentDistance(Vec3 point, Vec3 a, Vec3 b) {
  Vec3 d = b - a;
  float t = std::clamp(glm::dot(point - a, d) / std::max(glm::dot(d, d), 1e-12f), 0.f, 1.f);
  return glm::length(point - (a + d * t));
}

// The body below the head as capsules between joints, a little inside the skin: no point of a hair may fall in
// one at any moment of any clip.
TEST(Hair, StaysOutOfTheShouldersAndTorsoInEveryClip) {
  fs::path out = fs::temp_directory_path() / fmt::format("sashay-hair-{}", getpid());
  fs::remove_all(out);
  BakeItems(kContent, out, {.only = {"hair"}, .jobs = 4, .toolStamp = "test"});
  ModelData figure = DecodeGlb(BakeRecipe(kContent / "recipes/figure.json").bytes, "figure.glb");
  int holder = NodeNamed(figure, "hairHolder", "field");
  ASSERT_GE(holder, 0);
  struct Capsule {
    int from, to;
    float radius;
  };
  auto node = [&](const std::string& name) {
    int found = NodeNamed(figure, name);
    EXPECT_GE(found, 0) << name;
    return std::max(found, 0);
  };
  // The torso's back lies 0.06 to 0.09 behind its bones, the shoulders' tops 0.04 over theirs.
  const std::vector<Capsule> body{{node("Spine"), node("Neck"), 0.075f},
                                  {node("RightUpperArm"), node("LeftUpperArm"), 0.035f}};

  for (int number = 1; number <= 59; ++number) {
    std::string type = fmt::format("Hair{}", number);
    SCOPED_TRACE(type);
    ModelData hair = DecodeGlb(Read(out / "models/items/hair" / (type + ".glb")), type);
    std::vector<Vec3> points;
    for (const MeshData& mesh : hair.meshes) points.insert(points.end(), mesh.positions.begin(), mesh.positions.end());
    Extent<3> bounds;
    for (Vec3 point : points) bounds.Include(point);
    int inside = 0;
    std::string first;
    for (const ClipData& clip : figure.clips)
      for (float time = 0; time <= clip.length; time += 0.2f) {
        std::vector<Mat4> world = Posed(figure, clip, time);
        Mat4 toHolder = glm::inverse(world[std::size_t(holder)]);
        for (const Capsule& capsule : body) {
          Vec3 a = TransformPoint(toHolder, Vec3(world[std::size_t(capsule.from)][3]));
          Vec3 b = TransformPoint(toHolder, Vec3(world[std::size_t(capsule.to)][3]));
          Extent<3> reach{glm::min(a, b), glm::max(a, b)};
          if (!reach.Grown(capsule.radius).Overlaps(bounds)) continue;
          for (Vec3 point : points)
            if (SegmentDistance(point, a, b) < capsule.radius) {
              if (first.empty())
                first = fmt::format("{} at {:.1f} s, near ({:.2f}, {:.2f}, {:.2f})", clip.name, time, point.x, point.y,
                                    point.z);
              ++inside;
            }
        }
      }
    EXPECT_EQ(inside, 0) << "first in " << first;
  }
  fs::remove_all(out);
}

}  // namespace
}  // namespace sashay::bake
