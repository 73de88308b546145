// The boutique as the game reads it: baked from the shipped recipe, loaded back through the game's loader, its marks
// counted, its floor laid out as the figures need it, and its walkable area built by the game's navigation.

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include <fmt/core.h>
#include <gtest/gtest.h>

#include "bake/rooms/room_bake.h"
#include "engine/assets/model_data.h"
#include "engine/nav/navigation.h"

namespace sashay::bake {
namespace {

const std::filesystem::path kRecipe = std::filesystem::path(SASHAY_SOURCE_DIR) / "content/recipes/rooms/boutique.json";

// The shelves the game fills, per group.
const std::map<std::string, int> kGroups{{"skirt", 12}, {"shoe", 8},  {"shirt", 10},   {"headphone", 5}, {"mu", 6},
                                         {"no", 5},     {"hair", 12}, {"emotion", 10}, {"dress", 15},    {"bag", 9},
                                         {"wing", 5},   {"glass", 8}, {"necklace", 5}, {"scarf", 5}};

constexpr float kMarkerRadius = 0.4f, kAisle = 1.4f, kLongestWalk = 48, kAgentHeight = 1.8f;

// A floor marker: where it lies and the way its shelf or seat looks across the aisle.
struct Marker {
  std::string what;
  Vec3 at;
  Vec2 facing;
};

// A solid's footprint on the floor: the four corners of its box, turned as it stands.
struct Footprint {
  std::string what;
  std::array<Vec2, 4> corners;
};

Vec2 Flat(Vec3 point) { return {point.x, point.z}; }

// Whether two convex outlines overlap, by the axes of their edges.
bool Overlap(std::span<const Vec2> a, std::span<const Vec2> b) {
  for (std::span<const Vec2> outline : {a, b})
    for (std::size_t i = 0; i < outline.size(); ++i) {
      Vec2 edge = outline[(i + 1) % outline.size()] - outline[i], axis{-edge.y, edge.x};
      auto project = [&](std::span<const Vec2> points) {
        float low = kInfinity, high = -kInfinity;
        for (Vec2 point : points)
          low = std::min(low, glm::dot(point, axis)), high = std::max(high, glm::dot(point, axis));
        return std::pair{low, high};
      };
      auto [aLow, aHigh] = project(a);
      auto [bLow, bHigh] = project(b);
      if (aHigh <= bLow + 1e-4f || bHigh <= aLow + 1e-4f) return false;
    }
  return true;
}

float DistanceToOutline(Vec2 point, std::span<const Vec2> outline) {
  bool isInside = true;
  float nearest = kInfinity;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
    float t = std::clamp(glm::dot(point - a, b - a) / glm::dot(b - a, b - a), 0.f, 1.f);
    nearest = std::min(nearest, glm::distance(point, a + t * (b - a)));
    Vec2 edge = b - a;
    if (edge.x * (point.y - a.y) - edge.y * (point.x - a.x) < 0) isInside = false;
  }
  return isInside ? 0 : nearest;
}

class Boutique : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    baked_ = new Baked(BakeRoom(kRecipe));
    model_ = new ModelData(DecodeGlb(baked_->bytes, "boutique.glb"));
    world_ = new std::vector<Mat4>;
    for (const NodeData& node : model_->nodes)
      world_->push_back((node.parent >= 0 ? (*world_)[std::size_t(node.parent)] : Mat4(1)) * node.pose.Matrix());
  }
  static void TearDownTestSuite() {
    delete world_;
    delete model_;
    delete baked_;
  }

  static const NodeData& Node(int i) { return model_->nodes[std::size_t(i)]; }
  static Vec3 Position(int i) { return (*world_)[std::size_t(i)][3]; }
  static Vec3 Forward(int i) { return glm::normalize(Vec3((*world_)[std::size_t(i)][2])); }

  static std::vector<int> Named(std::string_view name) {
    std::vector<int> found;
    for (std::size_t i = 0; i < model_->nodes.size(); ++i)
      if (model_->nodes[i].name == name) found.push_back(int(i));
    return found;
  }
  static int Child(int parent, std::string_view name) {
    for (std::size_t i = 0; i < model_->nodes.size(); ++i)
      if (model_->nodes[i].parent == parent && model_->nodes[i].name == name) return int(i);
    return -1;
  }
  static std::vector<int> Marked(std::string_view key) {
    std::vector<int> found;
    for (std::size_t i = 0; i < model_->nodes.size(); ++i)
      if (model_->nodes[i].extras.contains(key)) found.push_back(int(i));
    return found;
  }
  static bool IsBelow(int node, int ancestor) {
    for (int at = node; at >= 0; at = Node(at).parent)
      if (at == ancestor) return true;
    return false;
  }

  static Vec3 Start() { return Position(Named("initPos").at(0)); }

  // Every shelf's, seat's and capsule's marker. A shelf looks along its +z, a seat and a capsule along their -z.
  static std::vector<Marker> Markers() {
    std::vector<Marker> markers;
    for (const char* key : {"shelf", "hairSalon", "skinSalon"})
      for (int node : Marked(key)) {
        int stone = Child(node, "steppingStone");
        if (stone < 0) continue;
        Vec2 facing = glm::normalize(Flat(Forward(node))) * (std::string_view(key) == "shelf" ? 1.f : -1.f);
        markers.push_back({fmt::format("{} {}", key, Node(node).name), Position(stone), facing});
      }
    return markers;
  }

  // The box a block or obstacle mark gives in its node's frame: its own, or its mesh's bounds.
  static Bounds BoxOf(int node, const Json& mark) {
    if (mark.contains("box")) {
      const Json& box = mark["box"];
      return {{box["min"][0], box["min"][1], box["min"][2]}, {box["max"][0], box["max"][1], box["max"][2]}};
    }
    return model_->meshes[std::size_t(Node(node).mesh)].bounds;
  }

  static std::vector<int> Blocks() {
    std::vector<int> blocks;
    for (int node : Marked("nav"))
      if (Node(node).extras["nav"] == "block") blocks.push_back(node);
    return blocks;
  }

  // The footprints of the blocks that stand in a figure's way.
  static std::vector<Footprint> Footprints() {
    std::vector<Footprint> footprints;
    for (int node : Blocks()) {
      Bounds box = BoxOf(node, Node(node).extras);
      Bounds placed = Transformed(box, (*world_)[std::size_t(node)]);
      if (placed.min.y >= kAgentHeight) continue;
      Footprint footprint{Node(node).name, {}};
      const Vec3 corners[4]{
          {box.min.x, 0, box.min.z}, {box.max.x, 0, box.min.z}, {box.max.x, 0, box.max.z}, {box.min.x, 0, box.max.z}};
      for (int k = 0; k < 4; ++k)
        footprint.corners[std::size_t(k)] = Flat(TransformPoint((*world_)[std::size_t(node)], corners[k]));
      footprints.push_back(footprint);
    }
    return footprints;
  }

  // The walkable area as the game builds it, with the shop door open, or shut as a solid.
  static NavSoup Soup(bool isDoorShut) {
    NavSoup soup;
    for (int node : Marked("nav")) {
      const Mat4& at = (*world_)[std::size_t(node)];
      if (Node(node).extras["nav"] == "floor") {
        const MeshData& mesh = model_->meshes[std::size_t(Node(node).mesh)];
        soup.AddFloor(mesh.positions, mesh.indices, at);
      } else {
        soup.AddBlock(BoxOf(node, Node(node).extras), at);
      }
    }
    if (isDoorShut)
      for (int door : Marked("obstacle"))
        soup.AddBlock(BoxOf(door, Node(door).extras["obstacle"]), (*world_)[std::size_t(door)]);
    return soup;
  }

  static inline Baked* baked_ = nullptr;
  static inline ModelData* model_ = nullptr;
  static inline std::vector<Mat4>* world_ = nullptr;
};

TEST_F(Boutique, MarksEveryShelfOfEveryGroupOnce) {
  EXPECT_EQ(baked_->address, "rooms/boutique.glb");
  std::map<std::string, std::set<int>> indices;
  for (int node : Marked("shelf")) {
    const Json& shelf = Node(node).extras["shelf"];
    std::string group = shelf.value("group", "");
    int index = shelf.value("index", -1);
    EXPECT_TRUE(indices[group].insert(index).second) << group << " " << index << " twice";
    EXPECT_EQ(Node(node).mesh, -1) << Node(node).name;
    int hold = Child(node, "itemHold"), stone = Child(node, "steppingStone");
    ASSERT_GE(hold, 0) << Node(node).name;
    ASSERT_GE(stone, 0) << Node(node).name;
    EXPECT_EQ(Node(hold).mesh, -1);
    // The marker lies on the floor before the shelf, which faces it; the item stands over the shelf's origin.
    EXPECT_NEAR(glm::distance(Node(stone).pose.position, Vec3(0, 0.003f, 0.9f)), 0, 0.02f) << Node(node).name;
    EXPECT_NEAR(Position(node).y, 0, 1e-4f) << Node(node).name;
    EXPECT_NEAR(glm::distance(Flat(Position(hold)), Flat(Position(node))), 0, 1e-3f) << Node(node).name;
    EXPECT_GT(Position(hold).y, 0.1f) << Node(node).name;
  }
  int total = 0;
  for (const auto& [group, count] : kGroups) {
    std::set<int> expected;
    for (int i = 0; i < count; ++i) expected.insert(i);
    EXPECT_EQ(indices[group], expected) << group;
    total += count;
  }
  EXPECT_EQ(indices.size(), kGroups.size());
  EXPECT_EQ(total, 115);
}

TEST_F(Boutique, SeatsAndCapsulesFaceTheAisleWithTheirMarkersBeforeThem) {
  for (const char* key : {"hairSalon", "skinSalon"}) {
    std::set<int> indices;
    for (int node : Marked(key)) {
      SCOPED_TRACE(Node(node).name);
      indices.insert(Node(node).extras[key].value("index", -1));
      int stone = Child(node, "steppingStone");
      ASSERT_GE(stone, 0);
      EXPECT_NEAR(Position(stone).y, 0.003f, 1e-3f);
      Vec3 ahead = Position(node) - Forward(node) * 0.9f;
      EXPECT_NEAR(glm::distance(Flat(Position(stone)), Flat(ahead)), 0, 0.05f);
      EXPECT_NEAR(Forward(node).y, 0, 1e-4f);
    }
    EXPECT_GE(indices.size(), 2u) << key;
    EXPECT_EQ(*indices.begin(), 0) << key;
    EXPECT_EQ(*indices.rbegin(), int(indices.size()) - 1) << key;
  }
  // A capsule's glass closes its front, and turned half round it lies within the capsule's back.
  for (int capsule : Marked("skinSalon")) {
    SCOPED_TRACE(Node(capsule).name);
    int glass = Child(capsule, "glass");
    ASSERT_GE(glass, 0);
    ASSERT_GE(Node(glass).mesh, 0);
    EXPECT_EQ(Node(glass).pose.rotation, kNoRotation);
    const Bounds& bounds = model_->meshes[std::size_t(Node(glass).mesh)].bounds;
    EXPECT_LT(bounds.max.z, 0.05f);
    EXPECT_LT(bounds.min.z, -0.5f);
    EXPECT_LT(std::max(-bounds.min.x, bounds.max.x), 0.8f);
  }
}

TEST_F(Boutique, HasTheSpotsTheGameFindsByName) {
  for (const char* name : {"initPos", "doorFrame", "door", "waitRoomCull", "benchAisle"})
    EXPECT_EQ(Named(name).size(), 1u) << name;
  int start = Named("initPos").at(0), door = Named("door").at(0), cull = Named("waitRoomCull").at(0);
  // The start looks through the door; the waiting room about it holds where opponents wander.
  EXPECT_NEAR(glm::distance(Forward(start), kForward), 0, 1e-3f);
  EXPECT_LE(Start().z + 6, -2);
  // The door is a mesh, shut at (-1.75, 0, 0) in its frame, with the box that bars the way while it is shut.
  EXPECT_EQ(Node(door).parent, Named("doorFrame").at(0));
  EXPECT_GE(Node(door).mesh, 0);
  EXPECT_NEAR(glm::distance(Node(door).pose.position, Vec3(-1.75f, 0, 0)), 0, 1e-4f);
  ASSERT_TRUE(Node(door).extras.contains("obstacle"));
  Bounds bar = BoxOf(door, Node(door).extras["obstacle"]);
  EXPECT_GT(bar.Size().x, 3.f);
  EXPECT_GE(bar.Size().y, 2.f);
  // Lifted to 4, it hides in the wall over the doorway.
  const Bounds& leaf = model_->meshes[std::size_t(Node(door).mesh)].bounds;
  EXPECT_NEAR(leaf.Size().x, 3.5f, 0.1f);
  EXPECT_NEAR(leaf.Size().y, 3, 0.1f);
  // Everything under waitRoomCull stands in the waiting room, and no shelf, seat or capsule does.
  for (std::size_t i = 0; i < model_->nodes.size(); ++i) {
    if (!IsBelow(int(i), cull)) continue;
    EXPECT_FALSE(Node(int(i)).extras.contains("shelf") || Node(int(i)).extras.contains("hairSalon") ||
                 Node(int(i)).extras.contains("skinSalon"))
        << Node(int(i)).name;
    if (Node(int(i)).mesh >= 0)
      EXPECT_LE(Transformed(model_->meshes[std::size_t(Node(int(i)).mesh)].bounds, (*world_)[i]).max.z, -2)
          << Node(int(i)).name;
  }
  int walls = 0;
  for (int node : Marked("wall")) {
    EXPECT_GE(Node(node).mesh, 0) << Node(node).name;
    ++walls;
  }
  EXPECT_GE(walls, 7);
}

TEST_F(Boutique, StaysWithinItsBudget) {
  std::size_t triangles = 0, draws = 0;
  for (const MeshData& mesh : model_->meshes) {
    triangles += mesh.indices.size() / 3;
    draws += mesh.parts.size();
  }
  RecordProperty("triangles", int(triangles));
  RecordProperty("draws", int(draws));
  EXPECT_LT(triangles, 40000u);
  EXPECT_LT(draws, 60u);
}

TEST_F(Boutique, MarkersStandApartAndLeaveTheAislesClear) {
  std::vector<Marker> markers = Markers();
  ASSERT_GE(markers.size(), 119u);
  std::vector<Footprint> footprints = Footprints();
  for (const Marker& marker : markers) {
    Vec2 at = Flat(marker.at), side{-marker.facing.y, marker.facing.x};
    // The lane before the marker, from its edge across the aisle, as wide as the marker.
    Vec2 near = at + marker.facing * kMarkerRadius, far = at + marker.facing * (kMarkerRadius + kAisle);
    const std::array<Vec2, 4> lane{near - side * kMarkerRadius, far - side * kMarkerRadius, far + side * kMarkerRadius,
                                   near + side * kMarkerRadius};
    for (const Footprint& footprint : footprints)
      EXPECT_FALSE(Overlap(lane, footprint.corners)) << marker.what << "'s aisle runs into " << footprint.what;
    for (const Marker& other : markers) {
      if (&other == &marker) continue;
      EXPECT_GE(glm::distance(at, Flat(other.at)), 1.0f) << marker.what << " and " << other.what;
      EXPECT_GT(DistanceToOutline(Flat(other.at), lane), kMarkerRadius - 1e-3f)
          << marker.what << "'s aisle runs into the marker of " << other.what;
    }
  }
}

class BoutiqueFloor : public Boutique {
 protected:
  static void SetUpTestSuite() {
    Boutique::SetUpTestSuite();
    navigation_ = new Navigation;
    navigation_->Rebuild(Soup(false));
  }
  static void TearDownTestSuite() {
    delete navigation_;
    Boutique::TearDownTestSuite();
  }

  static bool IsWalkable(Vec3 point) {
    std::optional<Vec3> on = Navigation::SamplePosition(point, 0.5f);
    return on && glm::distance(Flat(*on), Flat(point)) < 0.05f;
  }

  static inline Navigation* navigation_ = nullptr;
};

TEST_F(BoutiqueFloor, EveryMarkerIsReachableFromTheStartWithinAWalk) {
  float longest = 0;
  std::string farthest;
  for (const Marker& marker : Markers()) {
    NavPath path = Navigation::CalculatePath(Start(), marker.at);
    ASSERT_TRUE(path) << marker.what;
    EXPECT_TRUE(path.isComplete) << marker.what;
    EXPECT_LT(glm::distance(Flat(path.corners.back()), Flat(marker.at)), 0.05f) << marker.what;
    EXPECT_LE(path.Length(), kLongestWalk) << marker.what;
    if (path.Length() > longest) longest = path.Length(), farthest = marker.what;
  }
  RecordProperty("longestPath", fmt::format("{:.1f} to {}", longest, farthest));
  // A seated figure stands up 1.5 before its seat.
  for (const char* key : {"hairSalon", "skinSalon"})
    for (int node : Marked(key)) {
      Vec3 before = Position(node) - Forward(node) * 1.5f;
      EXPECT_TRUE(IsWalkable({before.x, 0, before.z})) << Node(node).name;
    }
}

TEST_F(BoutiqueFloor, HoldsNoIslandsAndOpponentsCanWanderTheWaitingRoom) {
  Bounds room;
  for (int node : Marked("nav"))
    if (Node(node).extras["nav"] == "floor")
      room.Include(Transformed(model_->meshes[std::size_t(Node(node).mesh)].bounds, (*world_)[std::size_t(node)]));
  int stranded = 0;
  for (float x = room.min.x; x < room.max.x; x += 0.5f)
    for (float z = room.min.z; z < room.max.z; z += 0.5f) {
      Vec3 point{x, 0, z};
      if (!IsWalkable(point)) continue;
      if (!Navigation::CalculatePath(Start(), point).isComplete && ++stranded < 5)
        ADD_FAILURE() << "no way from the start to " << x << ", " << z;
    }
  EXPECT_EQ(stranded, 0);
  // Opponents wander 9 to the start's left, 3 to its right and 6 before and behind it: all of that is open floor
  // but for a few benches and plants.
  int open = 0, all = 0;
  for (float x = -9; x <= 3; x += 0.5f)
    for (float z = -6; z <= 6; z += 0.5f, ++all) open += IsWalkable(Start() + Vec3(x, 0, z));
  EXPECT_GT(float(open) / float(all), 0.8f) << open << " of " << all;
}

TEST_F(BoutiqueFloor, TheFirstHairShelfLiesStraightThroughTheDoorFromTheStart) {
  int hair = -1;
  for (int node : Marked("shelf"))
    if (Node(node).extras["shelf"].value("group", "") == "hair" && Node(node).extras["shelf"].value("index", -1) == 0)
      hair = node;
  ASSERT_GE(hair, 0);
  Vec3 stone = Position(Child(hair, "steppingStone"));
  NavPath path = Navigation::CalculatePath(Start(), stone);
  ASSERT_TRUE(path.isComplete);
  // A straight way: the path turns nowhere, and passes the door's line between its posts.
  EXPECT_EQ(path.corners.size(), 2u);
  Vec3 door = Position(Named("doorFrame").at(0));
  float t = (door.z - Start().z) / (stone.z - Start().z);
  EXPECT_LT(std::abs(glm::mix(Start().x, stone.x, t) - door.x), 1.75f - 0.3f);
}

TEST_F(Boutique, TheShutDoorIsTheOnlyWayIntoTheShop) {
  Navigation navigation;
  navigation.Rebuild(Soup(true));
  for (const Marker& marker : Markers()) {
    NavPath path = Navigation::CalculatePath(Start(), marker.at);
    EXPECT_FALSE(path && path.isComplete) << marker.what;
  }
}

}  // namespace
}  // namespace sashay::bake
