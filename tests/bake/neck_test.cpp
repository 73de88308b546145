// Necklaces and scarves against the figure that wears them: every shipped one, riding its holder or skinned to
// the body, stays out of the neck, the head and the arms in every clip, and sits where a neck piece belongs.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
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

// Each node's transform in the model's space at a moment of a clip, its turns keyed over the rest pose.
std::vector<Mat4> Posed(const ModelData& model, const ClipData* clip, float time) {
  std::vector<Pose> poses;
  for (const NodeData& node : model.nodes) poses.push_back(node.pose);
  if (clip)
    for (const ClipData::Channel& channel : clip->channels) {
      auto node = std::find_if(model.nodes.begin(), model.nodes.end(),
                               [&](const NodeData& n) { return n.name == channel.node; });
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

// The torso as the figure's recipe rings it: whether a point, in the bind pose, lies within `grow` of it.
class Torso {
 public:
  Torso() {
    auto recipe = nlohmann::json::parse(Read(kContent / "recipes/figure.json"));
    for (const auto& ring : recipe["torso"]["rings"])
      rings_.push_back(
          {ring["y"].get<float>(), ring["rx"].get<float>(), ring["rz"].get<float>(), ring.value("z", 0.f)});
  }
  bool Holds(Vec3 p, float grow) const {
    for (std::size_t i = 0; i + 1 < rings_.size(); ++i) {
      const Vec4 &a = rings_[i], &b = rings_[i + 1];
      if (p.y < a.x || p.y > b.x) continue;
      Vec4 r = glm::mix(a, b, (p.y - a.x) / (b.x - a.x));
      Vec2 q(p.x / (r.y + grow), (p.z - r.w) / (r.z + grow));
      return glm::dot(q, q) < 1;
    }
    return false;
  }

 private:
  std::vector<Vec4> rings_;  // y, rx, rz, z
};

// One baked neck item as the test moves it: its points, and for a skinned one the figure's bones that carry
// each point with their weights.
struct Worn {
  std::string type;
  std::vector<Vec3> points;
  bool isSkinned = false;
  std::vector<std::array<int, 2>> bones;  // Figure nodes.
  std::vector<Vec2> weights;
  std::vector<std::array<Mat4, 2>> unbind;
};

Worn Load(const fs::path& file, const std::string& type, const ModelData& figure) {
  ModelData item = DecodeGlb(Read(file), type);
  Worn worn{type, {}, false, {}, {}, {}};
  for (std::size_t n = 0; n < item.nodes.size(); ++n) {
    const NodeData& node = item.nodes[n];
    if (node.mesh < 0) continue;
    const MeshData& mesh = item.meshes[std::size_t(node.mesh)];
    worn.points.insert(worn.points.end(), mesh.positions.begin(), mesh.positions.end());
    if (node.skin < 0) continue;
    worn.isSkinned = true;
    const SkinData& skin = item.skins[std::size_t(node.skin)];
    for (std::size_t v = 0; v < mesh.positions.size(); ++v) {
      std::array<int, 2> bones{};
      std::array<Mat4, 2> unbind{};
      for (int k = 0; k < 2; ++k) {
        std::size_t joint = mesh.joints[v][std::size_t(k)];
        bones[std::size_t(k)] = NodeNamed(figure, item.nodes[std::size_t(skin.joints[joint])].name);
        unbind[std::size_t(k)] = skin.inverseBindMatrices[joint];
      }
      worn.bones.push_back(bones);
      worn.unbind.push_back(unbind);
      worn.weights.push_back(mesh.weights[v]);
    }
  }
  return worn;
}

TEST(NeckItems, StayOutOfTheNeckTheHeadAndTheArmsInEveryClip) {
  fs::path out = fs::temp_directory_path() / fmt::format("sashay-neck-{}", getpid());
  fs::remove_all(out);
  BakeItems(kContent, out, {.only = {"neck"}, .jobs = 4, .toolStamp = "test"});
  ModelData figure = DecodeGlb(BakeRecipe(kContent / "recipes/figure.json").bytes, "figure.glb");
  int holder = NodeNamed(figure, "neckHolder", "field"), neck = NodeNamed(figure, "Neck"),
      head = NodeNamed(figure, "Head");
  ASSERT_TRUE(holder >= 0 && neck >= 0 && head >= 0);
  struct Limb {
    int from, to;
    float radius;
  };
  std::vector<Limb> limbs;
  for (std::string side : {"Right", "Left"}) {
    int upper = NodeNamed(figure, side + "UpperArm"), lower = NodeNamed(figure, side + "LowerArm"),
        hand = NodeNamed(figure, side + "Hand");
    ASSERT_TRUE(upper >= 0 && lower >= 0 && hand >= 0);
    limbs.push_back({upper, lower, 0.036f});
    limbs.push_back({lower, hand, 0.028f});
  }
  std::vector<Mat4> bind = Posed(figure, nullptr, 0);
  int chest = NodeNamed(figure, "Chest");
  ASSERT_GE(chest, 0);
  Torso torso;
  // The neck as the figure makes it (a little behind the axis) and the head's ellipsoid, in their bones' space.
  Mat4 neckBind = glm::inverse(bind[std::size_t(neck)]), headBind = glm::inverse(bind[std::size_t(head)]);
  Vec3 neckFrom = TransformPoint(neckBind, {0, 1.05f, -0.006f}), neckTo = TransformPoint(neckBind, {0, 1.25f, -0.006f});
  Vec3 headCentre = TransformPoint(headBind, {0, 1.36f, 0}), headRadii{0.225f, 0.215f, 0.21f};

  std::vector<Worn> items;
  for (auto [family, count] : {std::pair{"Necklace", 30}, {"Scarf", 30}})
    for (int number = 1; number <= count; ++number) {
      std::string type = fmt::format("{}{}", family, number);
      items.push_back(Load(out / "models/items/neck" / (type + ".glb"), type, figure));
    }

  // Each item first: where it sits in the bind pose, a neck piece and no more.
  for (const Worn& item : items) {
    SCOPED_TRACE(item.type);
    ASSERT_FALSE(item.points.empty());
    Extent<3> bounds;
    for (Vec3 point : item.points)
      bounds.Include(item.isSkinned ? point : TransformPoint(bind[std::size_t(holder)], point));
    EXPECT_GT(bounds.min.y, 0.8f);
    EXPECT_LT(bounds.max.y, 1.14f);
    EXPECT_LT(std::max(-bounds.min.x, bounds.max.x), 0.09f);
  }

  std::map<std::string, std::string> firstHit;
  std::vector<const ClipData*> clips{nullptr};
  for (const ClipData& clip : figure.clips) clips.push_back(&clip);
  for (const ClipData* clip : clips)
    for (float time = 0; time <= (clip ? clip->length : 0); time += 0.2f) {
      std::vector<Mat4> world = Posed(figure, clip, time);
      Mat4 toNeck = glm::inverse(world[std::size_t(neck)]), toHead = glm::inverse(world[std::size_t(head)]);
      Mat4 toChest = bind[std::size_t(chest)] * glm::inverse(world[std::size_t(chest)]);
      std::vector<std::pair<Vec3, Vec3>> arms;
      for (const Limb& limb : limbs)
        arms.emplace_back(Vec3(world[std::size_t(limb.from)][3]), Vec3(world[std::size_t(limb.to)][3]));
      for (const Worn& item : items) {
        if (firstHit.contains(item.type)) continue;
        for (std::size_t v = 0; v < item.points.size(); ++v) {
          Vec3 p = item.points[v];
          if (item.isSkinned) {
            Vec3 moved(0);
            for (int k = 0; k < 2; ++k)
              moved +=
                  item.weights[v][k] *
                  TransformPoint(world[std::size_t(item.bones[v][std::size_t(k)])] * item.unbind[v][std::size_t(k)], p);
            p = moved;
          } else {
            p = TransformPoint(world[std::size_t(holder)], p);
          }
          std::string what;
          if (SegmentDistance(TransformPoint(toNeck, p), neckFrom, neckTo) < 0.03f) what = "the neck";
          Vec3 h = (TransformPoint(toHead, p) - headCentre) / headRadii;
          if (glm::dot(h, h) < 1) what = "the head";
          // What lies flat on the torso (within the clothes' layers and its own thickness of the skin) is only
          // reached by an arm that presses on the body itself, as the dances' crossed arms do, which is the clip's
          // business; anything standing out from the body must keep clear of the arms.
          bool isFlat = torso.Holds(TransformPoint(toChest, p), 0.045f);
          for (std::size_t l = 0; l < arms.size() && !isFlat; ++l)
            if (SegmentDistance(p, arms[l].first, arms[l].second) < limbs[l].radius) what = "an arm";
          if (!what.empty()) {
            firstHit[item.type] = fmt::format("{} at {:.1f} s, in {}, at ({:.3f}, {:.3f}, {:.3f})",
                                              clip ? clip->name : "the bind pose", time, what, p.x, p.y, p.z);
            break;
          }
        }
      }
    }
  for (const auto& [type, hit] : firstHit) ADD_FAILURE() << type << " pokes into the figure: " << hit;
  fs::remove_all(out);
}

}  // namespace
}  // namespace sashay::bake
