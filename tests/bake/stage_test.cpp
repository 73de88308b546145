// The show's rooms as the game reads them: the catwalk hall, its five backdrops placed as the game places them,
// and the podium, each baked from the recipe that ships and loaded back through the game's loader.

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "bake/rooms/room_bake.h"
#include "bake/rooms/room_registry.h"
#include "engine/assets/model_data.h"
#include "engine/core/time.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/navigation.h"
#include "engine/scene/scene.h"
#include "engine/scene/scheduler.h"

namespace sashay::bake {
namespace {

using ::testing::HasSubstr;

const std::filesystem::path kRooms = std::filesystem::path(SASHAY_SOURCE_DIR) / "content/recipes/rooms";

// Where the game sets each backdrop under the stage zone.
struct Placing {
  const char* room;
  float scale, yaw;
  Vec3 position;
};
const std::array kPlacings{
    Placing{"backdrop_classroom", 20, 0, {0, -0.29f, -6.47f}}, Placing{"backdrop_beach", 20, 0, {0, -0.41f, -6.33f}},
    Placing{"backdrop_dreamworld", 15, 180, {0, -0.18f, -0.47f}}, Placing{"backdrop_city", 15, 180, {0, -0.25f, -1.3f}},
    Placing{"backdrop_noel", 20, 0, {0, -0.34f, -7.04f}}};

// The walk's back edge: nothing of a backdrop that stands above the walk may come nearer the audience.
constexpr float kWalkBack = -6.3f;

struct Triangle {
  Vec3 a, b, c;
};

struct Room {
  ModelData model;
  std::vector<Mat4> world;  // Each node's, in the room's frame.

  int Find(std::string_view name) const {
    for (std::size_t i = 0; i < model.nodes.size(); ++i)
      if (model.nodes[i].name == name) return int(i);
    return -1;
  }
  Vec3 Position(std::string_view name) const { return world.at(std::size_t(Find(name)))[3]; }
  std::vector<int> WithExtras(std::string_view key, std::string_view value) const {
    std::vector<int> found;
    for (std::size_t i = 0; i < model.nodes.size(); ++i)
      if (model.nodes[i].extras.value(key, "") == value) found.push_back(int(i));
    return found;
  }
  // The node's triangles, through `matrix` from the node's own frame.
  std::vector<Triangle> Triangles(int node, const Mat4& matrix) const {
    std::vector<Triangle> made;
    const MeshData& mesh = model.meshes.at(std::size_t(model.nodes[std::size_t(node)].mesh));
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
      made.push_back({TransformPoint(matrix, mesh.positions[mesh.indices[i]]),
                      TransformPoint(matrix, mesh.positions[mesh.indices[i + 1]]),
                      TransformPoint(matrix, mesh.positions[mesh.indices[i + 2]])});
    return made;
  }
  // Every triangle of the room, through `placement` from the room's frame.
  std::vector<Triangle> Triangles(const Mat4& placement = Mat4(1)) const {
    std::vector<Triangle> made;
    for (std::size_t i = 0; i < model.nodes.size(); ++i)
      if (model.nodes[i].mesh >= 0) {
        auto some = Triangles(int(i), placement * world[i]);
        made.insert(made.end(), some.begin(), some.end());
      }
    return made;
  }
  std::size_t Draws() const {
    std::size_t draws = 0;
    for (const NodeData& node : model.nodes)
      if (node.mesh >= 0) draws += model.meshes[std::size_t(node.mesh)].parts.size();
    return draws;
  }
};

const Room& Built(const std::string& name) {
  static std::map<std::string, Room> baked;
  auto found = baked.find(name);
  if (found != baked.end()) return found->second;
  auto file = BakeRoom(kRooms / (name + ".json"));
  EXPECT_EQ(file.address, "rooms/" + name + ".glb");
  Room room{DecodeGlb(file.bytes, file.address), {}};
  for (const NodeData& node : room.model.nodes)
    room.world.push_back((node.parent >= 0 ? room.world[std::size_t(node.parent)] : Mat4(1)) * node.pose.Matrix());
  return baked.emplace(name, std::move(room)).first->second;
}

Mat4 Placement(const Placing& placing) {
  return Pose{placing.position, FromEuler({0, placing.yaw, 0}), Vec3(placing.scale)}.Matrix();
}

// How far along the ray it first meets one of the triangles, either face.
std::optional<float> Hit(const std::vector<Triangle>& triangles, Vec3 origin, Vec3 direction) {
  std::optional<float> nearest;
  for (const Triangle& t : triangles) {
    Vec3 e1 = t.b - t.a, e2 = t.c - t.a, p = glm::cross(direction, e2);
    float det = glm::dot(e1, p);
    if (std::abs(det) < 1e-12f) continue;
    Vec3 s = origin - t.a;
    float u = glm::dot(s, p) / det;
    Vec3 q = glm::cross(s, e1);
    float v = glm::dot(direction, q) / det, at = glm::dot(e2, q) / det;
    if (u < 0 || v < 0 || u + v > 1 || at <= 0) continue;
    if (!nearest || at < *nearest) nearest = at;
  }
  return nearest;
}

// A camera on a holder's pose, `behind` along its back axis, as the game's camera of 50 degrees sees a point:
// -1 to 1 across and up the picture, for a 16:9 window.
struct View {
  Vec3 eye, forward, up, right;

  View(const Mat4& holder, float behind) {
    forward = glm::normalize(Vec3(holder[2]));
    up = glm::normalize(Vec3(holder[1]));
    right = glm::normalize(Vec3(holder[0]));
    eye = Vec3(holder[3]) - forward * behind;
  }
  Vec2 Screen(Vec3 point) const {
    Vec3 d = point - eye;
    float depth = glm::dot(d, forward), slope = std::tan(glm::radians(25.f));
    return {glm::dot(d, right) / depth / (slope * 16 / 9), glm::dot(d, up) / depth / slope};
  }
};

TEST(Stage, MarksTheSpotsTheCameraPosesAndOneFloorThatHoldsTheWalk) {
  const Room& stage = Built("stage");
  for (const char* name : {"startCatwalkPos", "performPos", "endCatwalkPos", "preStageCamHolder", "stageCamHolder"}) {
    int node = stage.Find(name);
    ASSERT_GE(node, 0) << name;
    EXPECT_EQ(stage.model.nodes[std::size_t(node)].mesh, -1) << name << " is a spot, not scenery";
  }
  std::vector<int> floors = stage.WithExtras("nav", "floor");
  ASSERT_EQ(floors.size(), 1u);
  for (const Triangle& t : stage.Triangles(floors[0], stage.world[std::size_t(floors[0])]))
    EXPECT_GT(glm::normalize(glm::cross(t.b - t.a, t.c - t.a)).y, 0.99f) << "the floor holds only the walk's top";
  // The exit lies off to the side of the pose spot, the queue behind it towards the backdrop.
  Vec3 start = stage.Position("startCatwalkPos"), perform = stage.Position("performPos"),
       end = stage.Position("endCatwalkPos");
  EXPECT_LT(start.z, perform.z - 5);
  EXPECT_GT(std::abs(end.x - perform.x), 3);
  EXPECT_LT(start.z, -4);
  EXPECT_GT(start.z, kWalkBack + 1);
}

// An opponent's walk as the game runs it: to the pose spot, a 4 s pose, then to the exit, each leg ending
// within 0.2 of its spot, with the engine's own agent at 3.5 units a second.
class StageWalk : public ::testing::Test {
 protected:
  StageWalk() {
    NavSoup soup;
    for (int node : stage.WithExtras("nav", "floor")) {
      const MeshData& mesh = stage.model.meshes[std::size_t(stage.model.nodes[std::size_t(node)].mesh)];
      soup.AddFloor(mesh.positions, mesh.indices, stage.world[std::size_t(node)]);
    }
    navigation.Rebuild(soup);
  }

  // Seconds from setting off until within 0.2 of `to`.
  float WalkTo(NavAgent& agent, Vec3 to) {
    EXPECT_TRUE(agent.SetDestination(to));
    float seconds = 0;
    while (glm::distance(agent.Owner().Position(), to) >= 0.2f && seconds < 20) {
      time.BeginFrame(1.0 / 60);
      scene.Update();
      navigation.Step();
      scene.LateUpdate();
      seconds += 1.f / 60;
    }
    return seconds;
  }

  const Room& stage = Built("stage");
  Time time;
  Scheduler scheduler;
  Scene scene{{}};
  Navigation navigation;
};

TEST_F(StageWalk, FromTheQueueToThePoseAndTheExitTakesALittleOverTheRatingPanelsTime) {
  Vec3 start = stage.Position("startCatwalkPos"), perform = stage.Position("performPos"),
       end = stage.Position("endCatwalkPos");
  for (Vec3 spot : {start, perform, end}) {
    auto on = Navigation::SamplePosition(spot, 0.1f);
    ASSERT_TRUE(on) << "every spot stands on the walk";
    EXPECT_LT(glm::distance(Vec2(on->x, on->z), Vec2(spot.x, spot.z)), 0.05f);
  }
  NavPath there = Navigation::CalculatePath(start, perform), away = Navigation::CalculatePath(perform, end);
  ASSERT_TRUE(there.isComplete);
  ASSERT_TRUE(away.isComplete);
  // Straight down the runway, and straight off along the cross-walk.
  EXPECT_NEAR(there.Length(), glm::distance(start, perform), 0.05f);
  EXPECT_NEAR(away.Length(), glm::distance(perform, end), 0.05f);

  Object& walker = Object::Create("walker");
  walker.SetPosition(start);
  NavAgent& agent = walker.Add<NavAgent>();
  scene.FinishLoad();
  float seconds = WalkTo(agent, perform) + 1.f / 60 + 4 + WalkTo(agent, end);
  // The rating panel closes 7.5 s after a walk starts; the next walker comes on a moment later.
  EXPECT_GT(seconds, 7.5f);
  EXPECT_LT(seconds, 8.1f);
}

TEST(Stage, FromItsHolderTheCameraShowsTheWalkerLargeFromTheFrontWithTheBackdropBehind) {
  const Room& stage = Built("stage");
  Vec3 perform = stage.Position("performPos");
  const Mat4& holder = stage.world.at(std::size_t(stage.Find("stageCamHolder")));
  for (float behind : {0.f, 3.f}) {
    View view(holder, behind);
    SCOPED_TRACE(behind);
    EXPECT_GT(view.eye.z, perform.z + 1) << "on the audience's side, which the walker faces";
    EXPECT_LT(view.forward.z, -0.95f);
    Vec2 chest = view.Screen(perform + Vec3(0, 0.9f, 0)), feet = view.Screen(perform),
         head = view.Screen(perform + Vec3(0, 1.6f, 0));
    EXPECT_LT(std::abs(chest.x), 0.1f);
    EXPECT_LT(std::abs(chest.y), 0.3f);
    EXPECT_GT(feet.y, -1) << "the whole figure in the picture";
    EXPECT_LT(head.y, 1);
    EXPECT_GT((head.y - feet.y) / 2, 0.3f) << "a third of the picture's height at least";
    // Behind the walker's head and shoulders: the camera stands low, so the walk's floor lies behind her legs.
    Vec3 through = glm::normalize(perform + Vec3(0, 1.45f, 0) - view.eye);
    for (const Placing& placing : kPlacings)
      EXPECT_TRUE(Hit(Built(placing.room).Triangles(Placement(placing)), view.eye, through))
          << placing.room << " stands behind the walker";
  }
}

TEST(Backdrops, PlacedAsTheGamePlacesThemEachStandsBehindTheWalkAndFillsTheFrame) {
  const Room& stage = Built("stage");
  View view(stage.world.at(std::size_t(stage.Find("stageCamHolder"))), 0);
  for (const Placing& placing : kPlacings) {
    SCOPED_TRACE(placing.room);
    std::vector<Triangle> placed = Built(placing.room).Triangles(Placement(placing));
    float nearest = -kInfinity;
    for (const Triangle& t : placed)
      for (Vec3 corner : {t.a, t.b, t.c})
        if (corner.y > 0.05f) nearest = std::max(nearest, corner.z);
    EXPECT_LT(nearest, kWalkBack) << "nothing above the walk comes in front of its back edge";
    // Rays from the camera through the frame's opening, over the walk, all meet scenery: nothing bare.
    int bare = 0;
    for (float x = -5.5f; x <= 5.5f; x += 1.1f)
      for (float y = 0.4f; y <= 4.5f; y += 0.7f)
        if (!Hit(placed, view.eye, glm::normalize(Vec3(x, y, kWalkBack) - view.eye))) ++bare;
    EXPECT_EQ(bare, 0);
  }
}

TEST(Backdrops, TheStageWithAnyBackdropStaysWithinItsShareOfAView) {
  const Room& stage = Built("stage");
  for (const Placing& placing : kPlacings) {
    const Room& backdrop = Built(placing.room);
    EXPECT_LT(stage.Triangles().size() + backdrop.Triangles().size(), 35000u) << placing.room;
    EXPECT_LE(stage.Draws() + backdrop.Draws(), 24u) << placing.room;
  }
}

TEST(Backdrops, TheDreamWorldsMovingPropsTurnAboutTheirOwnOrigins) {
  const Room& dream = Built("backdrop_dreamworld");
  EXPECT_GE(dream.WithExtras("prop", "cloud").size(), 3u);
  std::vector<int> wheels = dream.WithExtras("prop", "ferrisWheel"), trains = dream.WithExtras("prop", "skyTrain");
  ASSERT_EQ(wheels.size(), 1u);
  ASSERT_EQ(trains.size(), 1u);
  // The game tweens each prop to absolute angles and restores where it started, so each starts unturned.
  for (const char* kind : {"cloud", "ferrisWheel", "skyTrain"})
    for (int prop : dream.WithExtras("prop", kind)) {
      EXPECT_GE(dream.model.nodes[std::size_t(prop)].mesh, 0) << kind;
      EXPECT_NEAR(std::abs(dream.model.nodes[std::size_t(prop)].pose.rotation.w), 1, 1e-5f) << kind;
    }

  // The wheel is a disc across its local z, its hub at the node's origin.
  Bounds wheel;
  for (const Triangle& t : dream.Triangles(wheels[0], Mat4(1)))
    for (Vec3 corner : {t.a, t.b, t.c}) wheel.Include(corner);
  Vec3 size = wheel.Size();
  EXPECT_NEAR(wheel.Center().x, 0, 0.03f * size.x);
  EXPECT_NEAR(wheel.Center().y, 0, 0.03f * size.y);
  EXPECT_NEAR(size.x, size.y, 0.05f * size.x);
  EXPECT_LT(size.z, 0.3f * size.x);
  // The train runs on an arm about the node's y axis, well away from it.
  float nearest = kInfinity, farthest = 0;
  for (const Triangle& t : dream.Triangles(trains[0], Mat4(1)))
    for (Vec3 corner : {t.a, t.b, t.c}) {
      float reach = glm::length(Vec2(corner.x, corner.z));
      nearest = std::min(nearest, reach);
      farthest = std::max(farthest, reach);
    }
  EXPECT_GT(nearest, 0.6f * farthest);

  // As the game moves them (the wheel round and round, the train a third of the way round), both stay in the
  // scenery: above the ground and behind the walk.
  const Placing& placing = kPlacings[2];
  ASSERT_STREQ(placing.room, "backdrop_dreamworld");
  auto stays = [&](int node, Vec3 axis, float degrees) {
    Mat4 turned = Placement(placing) * dream.world[std::size_t(node)] *
                  glm::mat4_cast(glm::angleAxis(glm::radians(degrees), axis));
    for (const Triangle& t : dream.Triangles(node, turned))
      for (Vec3 corner : {t.a, t.b, t.c})
        if (corner.y < -0.1f || corner.z > kWalkBack) return false;
    return true;
  };
  for (float degrees = 0; degrees < 360; degrees += 45) EXPECT_TRUE(stays(wheels[0], kForward, degrees)) << degrees;
  for (float degrees = 0; degrees >= -120; degrees -= 30) EXPECT_TRUE(stays(trains[0], kUp, degrees)) << degrees;
}

TEST(Podium, ThreeStandsOnTheirTopsTheFirstInTheMiddleAndHighest) {
  const Room& podium = Built("podium");
  std::vector<Vec3> stands;
  for (const char* name : {"stand1", "stand2", "stand3"}) {
    ASSERT_GE(podium.Find(name), 0) << name;
    stands.push_back(podium.Position(name));
  }
  EXPECT_GT(stands[0].y, stands[1].y);
  EXPECT_GT(stands[1].y, stands[2].y);
  EXPECT_GT(stands[2].y, 0.2f);
  EXPECT_LT(stands[1].x, stands[0].x);
  EXPECT_GT(stands[2].x, stands[0].x);
  // Each spot lies on a surface that faces up, right under a figure's feet.
  std::vector<Triangle> all = podium.Triangles();
  for (Vec3 stand : stands)
    for (Vec2 foot : {Vec2(0, 0), Vec2(-0.2f, 0.1f), Vec2(0.2f, -0.1f)}) {
      auto hit = Hit(all, stand + Vec3(foot.x, 1, foot.y), -kUp);
      ASSERT_TRUE(hit);
      EXPECT_NEAR(*hit, 1, 0.01f);
    }
  EXPECT_LT(podium.Triangles().size(), 20000u);
  EXPECT_LE(podium.Draws(), 8u);
}

TEST(Podium, TheGamesCurtainMovesOpenTheCurtainsThatHideTheBackOfTheStands) {
  const Room& podium = Built("podium");
  int parent = podium.Find("curtains");
  ASSERT_GE(parent, 0);
  float low = kInfinity, high = -kInfinity, front = -kInfinity;
  for (const char* name : {"stand1", "stand2", "stand3"}) {
    Vec3 stand = podium.Position(name);
    low = std::min(low, stand.x - 0.75f);
    high = std::max(high, stand.x + 0.75f);
    front = std::max(front, stand.z);
  }
  // Where each curtain spans across, with the game's local position.
  auto span = [&](std::string_view name, float x) {
    int node = podium.Find(name);
    EXPECT_EQ(podium.model.nodes[std::size_t(node)].parent, parent);
    EXPECT_GE(podium.model.nodes[std::size_t(node)].mesh, 0);
    Pose pose = podium.model.nodes[std::size_t(node)].pose;
    pose.position.x = x;
    Bounds bounds;
    for (const Triangle& t : podium.Triangles(node, podium.world[std::size_t(parent)] * pose.Matrix()))
      for (Vec3 corner : {t.a, t.b, t.c}) bounds.Include(corner);
    return bounds;
  };
  for (const char* name : {"curtainLeft", "curtainRight"}) {
    const Pose& pose = podium.model.nodes.at(std::size_t(podium.Find(name))).pose;
    EXPECT_NEAR(glm::distance(pose.position, Vec3(0, 0, -0.385f)), 0, 1e-4f)
        << name << " starts where the game sets it";
    EXPECT_NEAR(std::abs(glm::dot(pose.rotation, FromEuler({0, 180, 0}))), 1, 1e-4f) << name;
  }
  Bounds left = span("curtainLeft", 0), right = span("curtainRight", 0);
  EXPECT_GT(left.min.z, front) << "the curtains hang behind the stands";
  EXPECT_LE(left.min.x, low);
  EXPECT_GE(right.max.x, high);
  EXPECT_GE(left.max.x, right.min.x) << "closed, they meet";
  EXPECT_GT(left.max.y, 3);
  Bounds leftOpen = span("curtainLeft", 0.15f), rightOpen = span("curtainRight", -0.15f);
  EXPECT_LT(leftOpen.max.x, low) << "open, the left one clears the stands' width";
  EXPECT_GT(rightOpen.min.x, high);
  EXPECT_LT(leftOpen.Center().x, left.Center().x);

  // The ceremony's camera looks at the stands from the front, from both of its poses.
  for (const char* name : {"preCeremonyCamHolder", "ceremonyCamHolder"}) {
    ASSERT_GE(podium.Find(name), 0) << name;
    View view(podium.world[std::size_t(podium.Find(name))], 0);
    EXPECT_GT(view.forward.z, 0.95f) << name;
    for (const char* stand : {"stand1", "stand2", "stand3"}) {
      Vec2 at = view.Screen(podium.Position(stand) + Vec3(0, 0.8f, 0)),
           head = view.Screen(podium.Position(stand) + Vec3(0, 1.6f, 0));
      EXPECT_LT(std::abs(at.x), 0.8f) << name << " " << stand;
      EXPECT_LT(head.y, 1) << name << " " << stand;
    }
  }
}

TEST(ShowRooms, ARecipeThatCannotBeBuiltIsRefusedNamingTheRoomAndTheField) {
  struct Case {
    const char* room;
    const char* pointer;
    Json value;
    const char* field;
  };
  const std::array cases{
      Case{"backdrop_beach", "/scene", "moon", "scene"}, Case{"podium", "/curtains/scale", 5, "curtains.scale"},
      Case{"podium", "/stands/2", nullptr, "stands"}, Case{"stage", "/walk/front/min/1", -5, "walk.front"},
      Case{"stage", "/colours/walk", "pink", "colours.walk"}};
  for (const Case& c : cases) {
    std::ifstream file(kRooms / (std::string(c.room) + ".json"));
    Json settings = Json::parse(file);
    Json::json_pointer pointer(c.pointer);
    if (c.value.is_null())
      settings[pointer.parent_pointer()].erase(settings[pointer.parent_pointer()].begin() + 2);
    else
      settings[pointer] = c.value;
    const RoomGenerator* generator = FindRoomGenerator(settings["generator"].get<std::string>());
    ASSERT_NE(generator, nullptr);
    try {
      (*generator)(RoomRecipe{c.room, settings});
      ADD_FAILURE() << c.room << " " << c.pointer << " was built";
    } catch (const std::invalid_argument& failure) {
      EXPECT_THAT(failure.what(), HasSubstr(c.room));
      EXPECT_THAT(failure.what(), HasSubstr(c.field));
    }
  }
}

}  // namespace
}  // namespace sashay::bake
