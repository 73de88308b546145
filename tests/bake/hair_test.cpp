// Hair against the figure that wears it: every shipped hair, riding the head through every clip, stays out of
// the shoulders and the torso. (The arms are not held to it: some clips lay them against the head itself.)

#include <algorithm>
#include <filesystem>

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

// The body below the head as capsules between joints, a little inside the skin: no point of a hair may fall in
// one at any moment of any clip.
TEST(Hair, StaysOutOfTheShouldersAndTorsoInEveryClip) {
  ScratchFolder scratch("hair");
  const fs::path& out = scratch.Path();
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
        std::vector<Mat4> world = Posed(figure, &clip, time);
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
}

}  // namespace
}  // namespace sashay::bake
