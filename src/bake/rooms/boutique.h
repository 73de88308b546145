#pragma once

// The boutique, for its own files: the plan that its recipe gives, and the parts that build from it. The shop is
// one hall with the door in its south wall; the waiting room lies south of that wall. Each department is one
// shelf group with its colours, its sign and the fixture its shelves stand in: a row along a wall, a ring round a
// column, or a gondola with shelves on both sides.

#include <string>
#include <vector>

#include "bake/rooms/boutique_kit.h"
#include "bake/rooms/room_registry.h"

namespace sashay::bake::boutique {

struct Rect {
  Vec2 min{0}, max{0};  // In x and z.
};

struct Run {
  enum class Kind { Row, Ring, Gondola };

  Kind kind = Kind::Row;
  std::string stand;  // How each shelf looks: "cube", "pedestal", "podium", "vanity", "rack", "table" or "tier".
  // A row or a gondola: the first and last shelf's origins, and the way the (first side's) shelves face.
  Vec2 from{0}, to{0};
  float facing = 0;
  // A ring: its centre, the radius of the shelves' origins, and where shelf 0 stands, in degrees from +z to +x;
  // each shelf faces out.
  Vec2 centre{0};
  float radius = 0, start = 0;
};

struct Department {
  std::string group;  // The shelf group; its shelves are numbered in the order the run places them.
  int count = 0;
  std::string sign;  // The word on its sign.
  std::string icon;  // A picture beside the word: "heart", "star", "crown", "bow", "drop", "flower" or "sparkle".
  Color colour, accent;
  Run run;
};

// A row of seats or capsules along a wall, all looking the same way across the aisle.
struct SeatRow {
  Vec2 from{0}, to{0};
  int count = 0;
  float facing = 0;  // Where the seated figure looks, in degrees from +z to +x.
  std::string sign;
  Color colour, accent;
};

// Where a thing stands on the floor and the way it faces.
struct Placement {
  Vec2 at{0};
  float yaw = 0;
};

// A sign with a word of its own on a wall or over a way.
struct Banner {
  std::string word, icon;
  Vec3 at{0};
  float yaw = 0, width = 2;
  Color accent;
};

struct Palette {
  Color wall, wallTrim, ceiling, tile, tileLine, wood, cream, gold, leaf, leafDark, pot, waitWall, waitFloor;
};

struct Plan {
  Vec3 initPos{0};
  Rect shop, waitingRoom;
  float shopHeight = 5, waitHeight = 4.2f;
  float doorZ = -2.05f;    // The middle of the wall between them, where the door shuts.
  float wallDepth = 0.3f;  // Of every wall.
  std::vector<Department> departments;
  SeatRow hairSeats, capsules;
  // The shop's things between the departments: potted plants, pendant lamps, flower arches over the ways, round
  // sofas about a tree, tables of gift boxes, standing mirrors; and the waiting room's benches, plants, lamps and
  // consoles under a mirror.
  std::vector<Vec2> plants, lamps, lounges, tables, waitPlants, waitLamps;
  std::vector<Placement> arches, mirrors, benches, consoles;
  std::vector<Banner> banners;
  Vec3 benchAisle{0};
  float benchAisleYaw = 0;
  Palette palette;
};

// Where a run's shelves stand, in order: each origin on the floor and the way it faces, in degrees from +z to +x.
struct Spot {
  Vec2 at{0};
  float yaw = 0;
};
std::vector<Spot> Spots(const Run& run, int count);
// The unit vector in x and z that a yaw faces.
Vec2 Facing(float yaw);
// How far before a shelf (or a seat) its marker lies, and half the depth of a shelf's stand.
inline constexpr float kMarkerAhead = 0.9f;
inline constexpr float kHalfStand = 0.3f;

// A shelf's stand, made into the group at the shelf's frame `at`: returns where the item stands, and the box that
// blocks the way, in the shelf's frame. Throws std::invalid_argument for a kind it does not know.
struct StandShape {
  float hold = 0;
  Bounds box;
};
StandShape Stand(Group& group, const std::string& kind, const Mat4& at, Color colour, Color accent,
                 const Palette& palette);
bool IsStand(const std::string& kind);

// Reads the recipe; throws std::invalid_argument naming the room and the field.
Plan ReadPlan(const RoomRecipe& recipe);

// The signs' picture: every sign's word in one atlas, looked up by its word.
class Signs {
 public:
  explicit Signs(const Plan& plan);

  Vec4 Uv(const std::string& word) const;  // Left, top, right, bottom.
  const std::string& Png() const { return png_; }

 private:
  std::vector<std::string> words_;
  std::string png_;
  int rows_ = 1;
};

// A sign showing `word`, `width` across, whose face looks along the local +z of `at`, on a board of `frame`'s
// colour; both show from the front alone.
void AddSign(Group& group, const Signs& signs, const std::string& word, const Mat4& at, float width, Color frame);

// Where the parts put their shapes: the shop's fixtures by quarter, so that the renderer can skip what a camera
// does not see; each wall's own mesh with what hangs on it, which the game hides while the camera presses against
// it; and the waiting room's things, which the game hides once the player has left it.
class Groups {
 public:
  explicit Groups(const Plan& plan);

  Group& Shop(Vec2 at);
  // The wall segment whose footprint lies nearest to the point.
  Group& Wall(Vec2 at);
  Group& Wait() { return wait_; }
  // A wall segment on the footprint from `bottom` to `top`, with a colour per face (as Box takes them). One that
  // hangs above the way, such as a door's lintel, does not block it.
  void AddWall(std::string name, Rect footprint, float bottom, float top, const std::array<Color, 6>& faces,
               bool blocks = true);

  int waitNode = -1;  // Where the waiting room's things go: waitRoomCull.

  // Writes every group as its mesh node.
  void Emit(Room& room);

 private:
  struct Segment {
    Rect footprint;
    Group group;
    bool blocks;
  };

  Vec2 split_;
  std::vector<Group> shop_;
  std::vector<Segment> walls_;
  Group wait_{"waitRoomThings"};
};

void BuildShell(Room& room, const Plan& plan, const Signs& signs, Groups& groups);
void BuildDepartments(Room& room, const Plan& plan, const Signs& signs, Groups& groups, int shelves);
void BuildSalons(Room& room, const Plan& plan, const Signs& signs, Groups& groups, int parent);
void BuildDecor(Room& room, const Plan& plan, const Signs& signs, Groups& groups);
void BuildWaitingRoom(Room& room, const Plan& plan, const Signs& signs, Groups& groups);

// A potted plant of one of three kinds, and a pendant lamp hanging from the ceiling at that height.
void AddPlant(Group& group, const Mat4& at, int kind, const Palette& palette);
void AddLamp(Group& group, Vec2 at, float ceiling, Color shade, const Palette& palette);

// The floor pictures, painted to cover the shop and the waiting room edge to edge.
std::string PaintShopFloor(const Plan& plan);
std::string PaintWaitFloor(const Plan& plan);

}  // namespace sashay::bake::boutique
