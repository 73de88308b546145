// Wings against the figure that wears them: every shipped wing, riding its holder through every clip, stays
// clear of the arms and out of the back.

#include <algorithm>
#include <filesystem>
#include <tuple>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "bake/bake.h"
#include "bake/items/item_bake.h"
#include "bake/recipe.h"
#include "clip_poses.h"
#include "engine/assets/model_data.h"

namespace sashay::bake {
namespace {

namespace fs = std::filesystem;

// The arms as capsules (shoulder to elbow, elbow to wrist, wrist to fingertips) must neither cross a wing's
// surface nor hold one of its points; the upper torso rides the same bone as the wings, so a wing is in the back
// only when it reaches in front of the back's surface behind the holder.
TEST(Wings, StayClearOfTheArmsAndTheBackInEveryClip) {
  ScratchFolder scratch("wings");
  const fs::path& out = scratch.Path();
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
        std::vector<Mat4> world = Posed(figure, &clip, time);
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
}

}  // namespace
}  // namespace sashay::bake
