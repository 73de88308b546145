// Hair against the figure that wears it: every shipped hair, riding the head through every clip, stays out of
// the shoulders and the torso, and what hangs below the chin stays out of the arms. (Above the chin the arms are
// not held to it: some clips lay the hands against the head itself.)

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <sstream>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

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
  // The torso's back lies 0.06 to 0.09 behind its bones, the shoulders' tops 0.04 over theirs; the arms are
  // capsules from shoulder to elbow and elbow to wrist, which a dance raises through long hair.
  std::vector<Capsule> body{{node("Spine"), node("Neck"), 0.075f},
                            {node("RightUpperArm"), node("LeftUpperArm"), 0.035f}};
  const std::size_t torso = body.size();
  for (std::string side : {"Right", "Left"}) {
    body.push_back({node(side + "UpperArm"), node(side + "LowerArm"), 0.036f});
    body.push_back({node(side + "LowerArm"), node(side + "Hand"), 0.028f});
  }
  constexpr float kChin = -0.2f;  // Below the head's centre.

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
      for (float time = 0; time <= clip.length; time += 0.2f * kPoseStepScale) {
        std::vector<Mat4> world = Posed(figure, &clip, time);
        Mat4 toHolder = glm::inverse(world[std::size_t(holder)]);
        for (std::size_t c = 0; c < body.size(); ++c) {
          const Capsule& capsule = body[c];
          Vec3 a = TransformPoint(toHolder, Vec3(world[std::size_t(capsule.from)][3]));
          Vec3 b = TransformPoint(toHolder, Vec3(world[std::size_t(capsule.to)][3]));
          Extent<3> reach{glm::min(a, b), glm::max(a, b)};
          if (!reach.Grown(capsule.radius).Overlaps(bounds)) continue;
          for (Vec3 point : points)
            if ((c < torso || point.y < kChin) && SegmentDistance(point, a, b) < capsule.radius) {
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

// Where along a-b it crosses triangle p, q, r, from 0 at a to 1 at b; below 0 when it does not.
float CrossingAt(Vec3 a, Vec3 b, Vec3 p, Vec3 q, Vec3 r) {
  Vec3 d = b - a, e1 = q - p, e2 = r - p, h = glm::cross(d, e2);
  float det = glm::dot(e1, h);
  if (std::abs(det) < 1e-12f) return -1;
  Vec3 s = a - p;
  float u = glm::dot(s, h) / det;
  if (u < 0 || u > 1) return -1;
  Vec3 k = glm::cross(s, e1);
  float v = glm::dot(d, k) / det, t = glm::dot(e2, k) / det;
  return v >= 0 && u + v <= 1 && t >= 0 && t <= 1 ? t : -1;
}

// Any hat sits on any hair with buns or puffs: seen from the head's centre, no point of such a hair behind the ears
// and about the height of the hats' bands lies further out than the outer surface of any hat, which would be a bun
// standing through the band. The hats' own lids lie hidden in the hair; a bow may sink into it a little.
TEST(Hair, BunsSitUnderEveryHat) {
  ScratchFolder scratch("hair-hats");
  const fs::path& out = scratch.Path();
  BakeItems(kContent, out, {.only = {"hair", "hat"}, .jobs = 4, .toolStamp = "test"});
  ModelData figure = DecodeGlb(BakeRecipe(kContent / "recipes/figure.json").bytes, "figure.glb");
  int hairHolder = NodeNamed(figure, "hairHolder", "field"), hatHolder = NodeNamed(figure, "hatHolder", "field");
  ASSERT_TRUE(hairHolder >= 0 && hatHolder >= 0);
  std::vector<Mat4> rest = Posed(figure, nullptr, 0);
  Mat4 hatToHair = glm::inverse(rest[std::size_t(hairHolder)]) * rest[std::size_t(hatHolder)];

  // Each hat's triangles in the hair's space, nearest to the head's centre first, each with a bound below its
  // distance from there, so that a hair point need only be tried against the triangles nearer than itself.
  struct Triangle {
    float nearest;
    std::array<Vec3, 3> corners;
  };
  std::map<std::string, std::vector<Triangle>> hats;
  for (const auto& entry : fs::directory_iterator(out / "models/items/hat")) {
    std::string type = entry.path().stem().string();
    ModelData hat = DecodeGlb(Read(entry.path()), type);
    std::vector<Triangle>& triangles = hats[type];
    for (const MeshData& mesh : hat.meshes)
      for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        Triangle triangle{kInfinity, {}};
        float edge = 0;
        for (std::size_t k = 0; k < 3; ++k)
          triangle.corners[k] = TransformPoint(hatToHair, mesh.positions[mesh.indices[i + k]]);
        for (std::size_t k = 0; k < 3; ++k) {
          triangle.nearest = std::min(triangle.nearest, glm::length(triangle.corners[k]));
          edge = std::max(edge, glm::length(triangle.corners[k] - triangle.corners[(k + 1) % 3]));
        }
        triangle.nearest -= edge;
        const auto& [p, q, r] = triangle.corners;
        if (glm::dot(glm::cross(q - p, r - p), p + q + r) > 0) triangles.push_back(triangle);
      }
    std::sort(triangles.begin(), triangles.end(), [](const auto& a, const auto& b) { return a.nearest < b.nearest; });
  }
  ASSERT_GT(hats.size(), 100u);
  // Hats are worn about a head this far out from its centre, over the hair's cap; what they hold nearer (the lid
  // that closes a band or a crown) lies inside the hair.
  constexpr float kWornCap = 0.29f;

  std::vector<std::string> bunned;
  std::istringstream lines(Read(kContent / "recipes/items/hair.json"));
  for (std::string line; std::getline(lines, line);) {
    nlohmann::json item = nlohmann::json::parse(line);
    std::string silhouette = item.value("silhouette", "");
    if (silhouette == "spaceBuns" || silhouette == "puffs" || silhouette == "chignon" || silhouette == "halfUp")
      bunned.push_back(item["type"]);
  }
  ASSERT_GE(bunned.size(), 8u);
  for (const std::string& type : bunned) {
    SCOPED_TRACE(type);
    ModelData hair = DecodeGlb(Read(out / "models/items/hair" / (type + ".glb")), type);
    std::map<std::string, int> through;
    std::string first;
    for (const MeshData& mesh : hair.meshes)
      for (Vec3 point : mesh.positions) {
        float distance = glm::length(point);
        if (point.z > 0 || point.y > 0.1f) continue;  // The buns sit behind the ears, about the hats' bands.
        for (const auto& [hat, triangles] : hats)
          for (const Triangle& triangle : triangles) {
            if (triangle.nearest >= distance) break;
            float at = CrossingAt(Vec3(0), point, triangle.corners[0], triangle.corners[1], triangle.corners[2]);
            if (at < 0 || at * distance < kWornCap || (1 - at) * distance < 0.008f) continue;
            if (through[hat]++ == 0 && first.empty())
              first = fmt::format("{} near ({:.2f}, {:.2f}, {:.2f})", hat, point.x, point.y, point.z);
            break;
          }
      }
    EXPECT_TRUE(through.empty()) << through.size() << " hats, first " << first;
  }
}

}  // namespace
}  // namespace sashay::bake
