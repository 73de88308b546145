// The dance club as the game reads it, baked from the recipe that ships: every mark that the show looks up, spots
// that a figure can stand on without touching another's, light objects that turn about their lamps, and camera
// poses that stand clear of the scenery and show the dancers they are meant to show.

#include <cmath>
#include <filesystem>
#include <optional>

#include <fmt/core.h>
#include <gtest/gtest.h>

#include "bake/rooms/room_bake.h"
#include "engine/assets/model_data.h"

namespace sashay::bake {
namespace {

const std::filesystem::path kRecipe = std::filesystem::path(SASHAY_SOURCE_DIR) / "content/recipes/rooms/club.json";

struct Club {
  ModelData model;
  std::vector<Mat4> world;
  std::vector<std::array<Vec3, 3>> scenery;  // The solid scenery's triangles, in the room's frame.

  int Find(std::string_view name) const {
    for (std::size_t i = 0; i < model.nodes.size(); ++i)
      if (model.nodes[i].name == name) return int(i);
    return -1;
  }
  int FirstChild(int node) const {
    for (std::size_t i = 0; i < model.nodes.size(); ++i)
      if (model.nodes[i].parent == node) return int(i);
    return -1;
  }
  // The numbered marks "<stem>0" on.
  std::vector<int> Numbered(std::string_view stem) const {
    std::vector<int> found;
    for (int node; (node = Find(fmt::format("{}{}", stem, found.size()))) >= 0;) found.push_back(node);
    return found;
  }
  Vec3 Position(int node) const { return world[std::size_t(node)][3]; }
};

const Club& Built() {
  static const Club club = [] {
    Baked file = BakeRoom(kRecipe);
    Club made{DecodeGlb(file.bytes, file.address), {}, {}};
    for (const NodeData& node : made.model.nodes)
      made.world.push_back((node.parent >= 0 ? made.world[std::size_t(node.parent)] : Mat4(1)) * node.pose.Matrix());
    const int scenery = made.Find("clubScenery");
    const MeshData& mesh = made.model.meshes.at(std::size_t(made.model.nodes.at(std::size_t(scenery)).mesh));
    // Only the opaque scenery blocks a view; glows and beams are see-through.
    for (const MeshData::Part& part : mesh.parts) {
      if (made.model.materials.at(std::size_t(part.material)).name == "ClubGlow") continue;
      for (std::uint32_t i = part.firstIndex; i + 2 < part.firstIndex + part.indexCount; i += 3) {
        std::array<Vec3, 3> triangle;
        for (int k = 0; k < 3; ++k)
          triangle[std::size_t(k)] =
              TransformPoint(made.world[std::size_t(scenery)], mesh.positions[mesh.indices[i + std::uint32_t(k)]]);
        made.scenery.push_back(triangle);
      }
    }
    return made;
  }();
  return club;
}

// How far along the ray it first meets the scenery, either face.
std::optional<float> Hit(const Club& club, Vec3 origin, Vec3 direction) {
  std::optional<float> nearest;
  for (const auto& [a, b, c] : club.scenery) {
    Vec3 e1 = b - a, e2 = c - a, p = glm::cross(direction, e2);
    float det = glm::dot(e1, p);
    if (std::abs(det) < 1e-12f) continue;
    Vec3 s = origin - a;
    float u = glm::dot(s, p) / det;
    Vec3 q = glm::cross(s, e1);
    float v = glm::dot(direction, q) / det, at = glm::dot(e2, q) / det;
    if (u < 0 || v < 0 || u + v > 1 || at <= 0) continue;
    if (!nearest || at < *nearest) nearest = at;
  }
  return nearest;
}

// Whether the game's camera (48 degrees high, in the narrowest window it allows, 4:3) at the node sees the point
// unblocked, a little inside the picture's edges.
bool Sees(const Club& club, int camera, Vec3 point) {
  const Mat4& pose = club.world[std::size_t(camera)];
  Vec3 eye = pose[3], forward = glm::normalize(Vec3(pose[2])), right = glm::normalize(Vec3(pose[0])),
       up = glm::normalize(Vec3(pose[1]));
  Vec3 to = point - eye;
  float depth = glm::dot(to, forward);
  if (depth <= 0) return false;
  const float high = std::tan(glm::radians(24.f)) * 0.95f, wide = high * 4 / 3;
  if (std::abs(glm::dot(to, right) / depth) > wide || std::abs(glm::dot(to, up) / depth) > high) return false;
  std::optional<float> blocked = Hit(club, eye, glm::normalize(to));
  return !blocked || *blocked > glm::length(to) - 0.05f;
}

// Where a dancer's head is, and where its reaction bubbles and verdict show over it.
Vec3 Head(Vec3 spot) { return spot + Vec3(0, 1.45f, 0); }
Vec3 Bubbles(Vec3 spot) { return spot + Vec3(0, 2.1f, 0); }

TEST(Club, HasEveryMarkTheShowLooksUp) {
  const Club& club = Built();
  EXPECT_EQ(club.Numbered("danceLocations").size(), 4u);
  EXPECT_EQ(club.Numbered("danceTeleport").size(), 5u);  // The player, three dancers and a spare.
  const std::vector<int> intro = club.Numbered("cameraDirector");
  ASSERT_EQ(intro.size(), 6u);
  // The walk's target and the four shots move to a pose; the last only closes the list.
  for (std::size_t i = 0; i + 1 < intro.size(); ++i) EXPECT_GE(club.FirstChild(intro[i]), 0) << i;
  const std::vector<int> dance = club.Numbered("cameraDirection");
  EXPECT_GE(dance.size(), 6u);
  for (int shot : dance) EXPECT_GE(club.FirstChild(shot), 0) << club.model.nodes[std::size_t(shot)].name;

  // The lights hang under the holders that the show spins.
  struct Rig {
    const char* holder;
    const char* light;
    std::size_t least;
  };
  for (const Rig& rig : {Rig{"LightHoder", "LightDirection", 4}, Rig{"LightArrow", "LightArrow", 2},
                         Rig{"LightFXHoder", "LightFX", 4}}) {
    SCOPED_TRACE(rig.light);
    const int holder = club.Find(rig.holder);
    ASSERT_GE(holder, 0);
    const std::vector<int> lights = club.Numbered(rig.light);
    EXPECT_GE(lights.size(), rig.least);
    for (int light : lights) EXPECT_EQ(club.model.nodes[std::size_t(light)].parent, holder);
  }
  EXPECT_GE(club.Find("TestScale_Grp"), 0);
}

TEST(Club, SpotsAndEntrancesLeaveRoomForEachFigure) {
  const Club& club = Built();
  std::vector<int> marks = club.Numbered("danceLocations");
  for (int teleport : club.Numbered("danceTeleport")) marks.push_back(teleport);
  for (std::size_t i = 0; i < marks.size(); ++i) {
    const Vec3 a = club.Position(marks[i]);
    EXPECT_NEAR(a.y, 0, 1e-4f) << club.model.nodes[std::size_t(marks[i])].name;
    // Standing room: nothing solid within a figure's reach round the mark, below head height.
    for (Vec3 way : {Vec3(1, 0, 0), Vec3(-1, 0, 0), Vec3(0, 0, 1), Vec3(0, 0, -1)}) {
      std::optional<float> wall = Hit(club, a + Vec3(0, 1, 0), way);
      EXPECT_TRUE(!wall || *wall > 0.35f) << club.model.nodes[std::size_t(marks[i])].name;
    }
    for (std::size_t j = i + 1; j < marks.size(); ++j) {
      const Vec3 b = club.Position(marks[j]);
      EXPECT_GT(glm::length(Vec2(a.x - b.x, a.z - b.z)), 0.8f)
          << club.model.nodes[std::size_t(marks[i])].name << " and " << club.model.nodes[std::size_t(marks[j])].name;
    }
  }
}

TEST(Club, LightsTurnAboutTheirLamps) {
  // The show aims a light by turning its object: its beam must start at its origin and run along its +z.
  const Club& club = Built();
  for (std::string_view stem : {"LightDirection", "LightArrow"})
    for (int light : club.Numbered(stem)) {
      const NodeData& node = club.model.nodes[std::size_t(light)];
      SCOPED_TRACE(node.name);
      ASSERT_GE(node.mesh, 0);
      const Bounds bounds = club.model.meshes[std::size_t(node.mesh)].bounds;
      EXPECT_GT(bounds.max.z, 4.f);
      EXPECT_GT(bounds.min.z, -0.3f);
      EXPECT_LT(std::max(bounds.max.x - bounds.min.x, bounds.max.y - bounds.min.y), 2.f);
    }
}

TEST(Club, CamerasStandClearAndFrameTheDancers) {
  const Club& club = Built();
  const std::vector<int> spots = club.Numbered("danceLocations");
  std::vector<std::pair<int, std::vector<Vec3>>> shots;  // Each pose, and what it must show.
  const std::vector<int> intro = club.Numbered("cameraDirector");
  // The walk: from where the figures come in to their spots.
  std::vector<Vec3> walk;
  for (int mark : club.Numbered("danceTeleport")) walk.push_back(Head(club.Position(mark)));
  for (int spot : spots) walk.push_back(Head(club.Position(spot)));
  shots.push_back({intro[0], walk});
  shots.push_back({club.FirstChild(intro[0]), walk});
  // Shot k answers reaction k: dancers 1 to 3 stand on spots 1 to 3, the player (4) on spot 0.
  for (std::size_t k = 1; k + 1 < intro.size(); ++k) {
    const Vec3 spot = club.Position(spots[k % spots.size()]);
    for (int pose : {intro[k], club.FirstChild(intro[k])}) {
      shots.push_back({pose, {Head(spot), Bubbles(spot)}});
      // The dancer is the one in the middle of the picture.
      const Mat4& at = club.world[std::size_t(pose)];
      const auto offCentre = [&](Vec3 point) {
        Vec3 to = glm::normalize(point - Vec3(at[3]));
        return 1 - glm::dot(to, glm::normalize(Vec3(at[2])));
      };
      for (int other : spots)
        if (club.Position(other) != spot)
          EXPECT_LT(offCentre(Head(spot)), offCentre(Head(club.Position(other))))
              << club.model.nodes[std::size_t(pose)].name;
    }
  }
  std::vector<Vec3> everyone;
  for (int spot : spots) everyone.push_back(Head(club.Position(spot)));
  for (int shot : club.Numbered("cameraDirection")) {
    shots.push_back({shot, everyone});
    shots.push_back({club.FirstChild(shot), everyone});
  }

  for (const auto& [pose, shown] : shots) {
    const Vec3 eye = club.Position(pose);
    SCOPED_TRACE(fmt::format("{} at ({}, {}, {})", club.model.nodes[std::size_t(pose)].name, eye.x, eye.y, eye.z));
    // Inside the hall and clear of everything solid: a wall ray of the camera rig would find no wall at its nose.
    for (Vec3 way : {Vec3(1, 0, 0), Vec3(-1, 0, 0), Vec3(0, 1, 0), Vec3(0, -1, 0), Vec3(0, 0, 1), Vec3(0, 0, -1)}) {
      std::optional<float> wall = Hit(club, eye, way);
      ASSERT_TRUE(wall.has_value()) << "outside the hall";
      EXPECT_GT(*wall, 0.4f);
    }
    for (Vec3 point : shown) EXPECT_TRUE(Sees(club, pose, point)) << point.x << ", " << point.y << ", " << point.z;
  }
}

}  // namespace
}  // namespace sashay::bake
