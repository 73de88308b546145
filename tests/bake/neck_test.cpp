// Necklaces and scarves against the figure that wears them: every shipped one, riding its holder or skinned to
// the body, stays out of the neck, the head and the arms in every clip, and sits where a neck piece belongs.

#include <algorithm>
#include <filesystem>
#include <map>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "bake/bake.h"
#include "bake/items/item_bake.h"
#include "bake/recipe.h"
#include "body_probe.h"
#include "clip_poses.h"
#include "engine/assets/model_data.h"

namespace sashay::bake {
namespace {

namespace fs = std::filesystem;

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

// One baked neck item as the test moves it: its points, riding the holder or carried by the figure's bones.
struct Worn {
  std::string type;
  WornPoints worn;
};

TEST(NeckItems, StayOutOfTheNeckTheHeadAndTheArmsInEveryClip) {
  ScratchFolder scratch("neck");
  const fs::path& out = scratch.Path();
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
      items.push_back({type, WornPoints(DecodeGlb(Read(out / "models/items/neck" / (type + ".glb")), type), figure)});
    }

  // Each item first: where it sits in the bind pose, a neck piece and no more.
  for (const Worn& item : items) {
    SCOPED_TRACE(item.type);
    ASSERT_FALSE(item.worn.points.empty());
    Extent<3> bounds;
    for (Vec3 point : item.worn.points)
      bounds.Include(item.worn.IsSkinned() ? point : TransformPoint(bind[std::size_t(holder)], point));
    EXPECT_GT(bounds.min.y, 0.8f);
    EXPECT_LT(bounds.max.y, 1.14f);
    EXPECT_LT(std::max(-bounds.min.x, bounds.max.x), 0.09f);
  }

  std::map<std::string, std::string> firstHit;
  std::vector<const ClipData*> clips{nullptr};
  for (const ClipData& clip : figure.clips) clips.push_back(&clip);
  for (const ClipData* clip : clips)
    for (float time = 0; time <= (clip ? clip->length : 0); time += 0.2f * kPoseStepScale) {
      std::vector<Mat4> world = Posed(figure, clip, time);
      Mat4 toNeck = glm::inverse(world[std::size_t(neck)]), toHead = glm::inverse(world[std::size_t(head)]);
      Mat4 toChest = bind[std::size_t(chest)] * glm::inverse(world[std::size_t(chest)]);
      std::vector<std::pair<Vec3, Vec3>> arms;
      for (const Limb& limb : limbs)
        arms.emplace_back(Vec3(world[std::size_t(limb.from)][3]), Vec3(world[std::size_t(limb.to)][3]));
      for (const Worn& item : items) {
        if (firstHit.contains(item.type)) continue;
        for (std::size_t v = 0; v < item.worn.points.size(); ++v) {
          Vec3 p = item.worn.At(world, holder, v);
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
}

}  // namespace
}  // namespace sashay::bake
