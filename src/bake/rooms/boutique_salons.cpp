// The hair salon's chairs and the skin capsules, each marked where the game seats or stands the figure, with the
// figure looking across the aisle (the seat's -z), its marker before it, and the bays behind them on the wall.

#include <fmt/core.h>

#include "bake/rooms/boutique.h"

namespace sashay::bake::boutique {

namespace {

// The seated figure's root goes this far below its seat's node, so that the node stands this high above the floor.
constexpr float kSeatLift = 0.125f;
constexpr float kCapsule = 0.78f;  // The capsule's outer radius.

Color Lighter(Color color, float amount) { return glm::mix(color, kWhite, amount); }

// A salon chair in the seat's frame, facing -z: a round foot, a post, a seat cushion 0.45 high, arms and a tall
// back, so that the sitting clip's thighs rest on it.
void Chair(Group& group, const Mat4& at, const SeatRow& row, const Palette& p) {
  group.Add(Finish::Gold, Cylinder(0.3f, 0.26f, 0, 0.05f, 10, p.gold), at);
  group.Add(Finish::Gold, Cylinder(0.06f, 0.06f, 0.05f, 0.3f, 8, p.gold), at);
  group.Add(Finish::Paint, Box({-0.26f, 0.3f, -0.3f}, {0.26f, 0.45f, 0.2f}, row.accent), at);
  group.Add(Finish::Paint, Box({-0.24f, 0.45f, 0.14f}, {0.24f, 1.05f, 0.26f}, row.accent), at);
  group.Add(Finish::Paint, Ball({0, 1.08f, 0.2f}, {0.24f, 0.12f, 0.07f}, row.accent, 4, 10), at);
  group.Add(Finish::Paint, Box({-0.22f, 0.5f, 0.12f}, {0.22f, 0.98f, 0.14f}, Lighter(row.colour, 0.2f)), at);
  for (float x : {-0.29f, 0.29f}) {
    group.Add(Finish::Paint, Box({x - 0.04f, 0.45f, -0.25f}, {x + 0.04f, 0.65f, 0.2f}, Lighter(row.accent, 0.3f)), at);
    group.Add(Finish::Gold, Box({x - 0.045f, 0.65f, -0.27f}, {x + 0.045f, 0.68f, 0.2f}, p.gold), at);
  }
}

// A mirror with a counter under it, on the wall behind a chair.
void Station(Group& group, const Mat4& at, const SeatRow& row, const Palette& p) {
  group.Add(Finish::Paint, Box({-0.55f, 0.16f, 0}, {0.55f, 2.9f, 0.035f}, row.colour), at);
  group.Add(Finish::Paint, Box({-0.42f, 0.95f, 0.035f}, {0.42f, 1.0f, 0.3f}, p.cream), at);
  group.Add(Finish::Paint, Transformed(Arch(0.36f, 1.6f, 0.045f, row.accent, 8), Place({0, 0, 0.06f})), at);
  group.Add(Finish::Mirror, Box({-0.33f, 1.05f, 0.035f}, {0.33f, 1.95f, 0.05f}, Rgb(0xDDEFFF)), at);
  for (float x : {-0.3f, -0.18f, 0.25f})
    group.Add(Finish::Paint, Cylinder(0.035f, 0.03f, 1.0f, 1.16f + x * 0.1f, 6, x < 0 ? row.accent : Rgb(0xFF9EC4)),
              at * Place({x, 0, 0.18f}));
}

// A capsule in its frame, open towards -z: a lit base, a shell round its back and a dome over it. The glass door is
// its own node.
void Capsule(Group& group, const Mat4& at, const SeatRow& row, const Palette& p) {
  group.Add(Finish::Paint, Cylinder(kCapsule + 0.04f, kCapsule, 0, 0.1f, 14, kWhite), at);
  group.Add(Finish::Glow, Annulus(kCapsule - 0.12f, kCapsule - 0.04f, 0.101f, 14, Lighter(row.accent, 0.5f)), at);
  // The shell is lit from within, so that a figure in it shows bright whatever the light.
  group.Add(Finish::Glow, Shell(kCapsule - 0.06f, kCapsule, 0.1f, 2.15f, 90, 270, 10, kWhite),
            at * Place(Vec3(0), 180));
  group.Add(Finish::Paint, Shell(kCapsule - 0.03f, kCapsule + 0.02f, 0.9f, 1.0f, 90, 270, 10, row.accent),
            at * Place(Vec3(0), 180));
  group.Add(Finish::Paint, Cylinder(kCapsule + 0.02f, kCapsule + 0.02f, 2.15f, 2.3f, 14, row.accent), at);
  group.Add(Finish::Gold, Cylinder(kCapsule + 0.035f, kCapsule + 0.035f, 2.12f, 2.17f, 14, p.gold), at);
  group.Add(Finish::Paint, Ball({0, 2.3f, 0}, {kCapsule, 0.32f, kCapsule}, Lighter(row.colour, 0.4f), 5, 14), at);
  group.Add(Finish::Glow, Ball({0, 2.05f, 0.1f}, {0.35f, 0.06f, 0.35f}, Rgb(0xFFF6D8), 3, 12), at);
}

Group Glass() {
  Group glass{"glass"};
  glass.Add(Finish::Glass, Shell(kCapsule - 0.16f, kCapsule - 0.13f, 0.1f, 2.1f, 90, 270, 10, kWhite));

  return glass;
}

void Seats(Room& room, const Plan& plan, const Signs& signs, Groups& groups, int parent, const SeatRow& row,
           bool isCapsule) {
  int blocks = room.Node(isCapsule ? "capsuleBlocks" : "chairBlocks", parent);
  Vec2 looking = Facing(row.facing);
  for (int i = 0; i < row.count; ++i) {
    Vec2 spot = row.count > 1 ? glm::mix(row.from, row.to, float(i) / float(row.count - 1)) : row.from;
    // The seat's -z looks across the aisle.
    Mat4 at = Place(spot.x, spot.y, row.facing + 180);
    Group& group = groups.Shop(spot);
    Vec2 wall = spot - looking * (isCapsule ? kCapsule + 0.07f : 0.55f);
    Mat4 onWall = Place(wall.x, wall.y, row.facing);
    if (isCapsule) {
      Capsule(group, at, row, plan.palette);
      Group& bay = groups.Wall(wall);
      bay.Add(Finish::Paint, Box({-1, 0.16f, 0}, {1, 2.9f, 0.035f}, row.colour), onWall);
      int node = room.Node(fmt::format("skinSalon{}", i), parent, PoseOf(at), {{"skinSalon", {{"index", i}}}});
      room.Mesh(Glass(), node);
      room.Node("steppingStone", node, {Vec3(0, 0.003f, -kMarkerAhead)});
      // The shell blocks; the open front is where the figure steps in.
      room.Block(fmt::format("capsule{}", i), blocks, {-kCapsule, 0, -0.1f}, {kCapsule, 2.4f, kCapsule}, at, true);
    } else {
      Chair(group, at, row, plan.palette);
      Station(groups.Wall(wall), onWall, row, plan.palette);
      int node = room.Node(fmt::format("hairSalon{}", i), parent,
                           {Vec3(spot.x, kSeatLift, spot.y), PoseOf(at).rotation}, {{"hairSalon", {{"index", i}}}});
      room.Node("steppingStone", node, {Vec3(0, 0.003f - kSeatLift, -kMarkerAhead)});
      room.Block(fmt::format("chair{}", i), blocks, {-0.33f, 0, -0.3f}, {0.33f, 1.2f, 0.3f}, at);
    }
  }
  Vec2 middle = (row.from + row.to) / 2.f - looking * (isCapsule ? kCapsule + 0.07f : 0.55f);
  AddSign(groups.Shop(middle), signs, row.sign, Place({middle.x, 3.75f, middle.y}, row.facing) * Place({0, 0, 0.08f}),
          2.2f, row.accent);
}

}  // namespace

void BuildSalons(Room& room, const Plan& plan, const Signs& signs, Groups& groups, int parent) {
  Seats(room, plan, signs, groups, parent, plan.hairSeats, false);
  Seats(room, plan, signs, groups, parent, plan.capsules, true);
}

}  // namespace sashay::bake::boutique
