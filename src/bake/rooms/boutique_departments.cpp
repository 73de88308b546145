// The departments: each shelf group's marked shelves on their stands, in the fixture its run makes (a row along a
// wall with its painted bays, a carousel or the rotunda round a column, a gondola with a spine), and its signs.

#include <cmath>

#include <fmt/core.h>

#include "bake/rooms/boutique.h"

namespace sashay::bake::boutique {

namespace {

constexpr float kFromSpine = 0.45f;  // A gondola's shelves stand this far from its spine, as a row's from its wall.
constexpr float kTan = 0.41421356f;  // tan(22.5°): four boxes this wide per length make an octagon.

Color Lighter(Color color, float amount) { return glm::mix(color, kWhite, amount); }

// The bays behind a row along a wall: a panel of the department's colour behind each shelf, white pilasters
// between them, a scalloped crest in the accent, and the sign over the middle.
void WallRow(const Department& department, const std::vector<Spot>& spots, const Plan& plan, const Signs& signs,
             Groups& groups) {
  const Palette& p = plan.palette;
  float step = spots.size() > 1 ? glm::length(spots[1].at - spots[0].at) : 1.2f;
  for (std::size_t i = 0; i < spots.size(); ++i) {
    Vec2 wall = spots[i].at - Facing(spots[i].yaw) * kFromSpine;
    Mat4 at = Place(wall.x, wall.y, spots[i].yaw);
    Group& group = groups.Wall(wall);
    // The end bays reach on beyond the row, away from their neighbours.
    float left = -step / 2, right = step / 2;
    Vec2 across{at[0].x, at[0].z};
    if (i == 0 && spots.size() > 1) (glm::dot(spots[1].at - spots[0].at, across) > 0 ? left : right) *= 2;
    if (i + 1 == spots.size() && i > 0) (glm::dot(spots[i].at - spots[i - 1].at, across) > 0 ? right : left) *= 2;
    group.Add(Finish::Paint, Box({left, 0.16f, 0}, {right, 2.9f, 0.035f}, department.colour), at);
    group.Add(Finish::Paint, Box({left, 2.9f, 0}, {right, 2.95f, 0.06f}, p.gold), at);
    group.Add(Finish::Paint, Box({-step / 2 - 0.04f, 0.16f, 0}, {-step / 2 + 0.04f, 2.9f, 0.07f}, p.cream), at);
    // A niche over each shelf that has no mirror or arch of its own.
    if (department.run.stand == "cube" || department.run.stand == "pedestal") {
      float half = step / 2 - 0.14f;
      group.Add(Finish::Paint, FlatArch(half, 0.16f, 2.55f - half, 0, 0.04f, Lighter(department.colour, 0.45f)), at);
      group.Add(Finish::Paint, FlatArch(half, 0.16f, 2.55f - half, 0.05f, 0.045f, p.cream), at);
    }
    for (float x = left + 0.15f; x < right; x += 0.3f)
      group.Add(Finish::Paint, Fan({x, 2.95f}, 0.15f, 0, 180, 5, 0.02f, department.accent), at);
  }
  Vec2 first = spots.front().at, last = spots.back().at, middle = (first + last) / 2.f;
  Vec2 wall = middle - Facing(spots.front().yaw) * kFromSpine;
  float width = std::min(3.4f, glm::length(last - first) * 0.6f + 1.2f);
  AddSign(groups.Shop(wall), signs, department.sign,
          Place({wall.x, 3.75f, wall.y}, spots.front().yaw) * Place({0, 0, 0.08f}), width, department.accent);
}

// The round dais under a ring of shelves, its column, and a lantern over it with the sign on four sides.
void RingBody(Room& room, int blocks, const Department& department, const Plan& plan, const Signs& signs,
              Groups& groups) {
  const Palette& p = plan.palette;
  const Run& run = department.run;
  bool isGrand = run.radius > 1.5f;
  Mat4 centre = Place(run.centre.x, run.centre.y);
  Group& group = groups.Shop(run.centre);
  float dais = run.radius + 0.32f, column = isGrand ? 0.45f : 0.26f, top = isGrand ? 3.1f : 2.35f;
  group.Add(Finish::Paint, Cylinder(dais, dais, 0, 0.1f, 16, department.accent), centre);
  group.Add(Finish::Paint, Cylinder(dais - 0.05f, dais - 0.12f, 0.1f, 0.14f, 16, Lighter(department.colour, 0.3f)),
            centre);
  group.Add(Finish::Paint, Cylinder(column, column * 0.85f, 0.14f, top, 8, p.cream), centre);
  for (float y : {0.3f, top - 0.3f})
    group.Add(Finish::Gold, Cylinder(column + 0.03f, column + 0.03f, y, y + 0.06f, 8, p.gold), centre);
  // The lantern: a box with a sign on each face, a canopy and a finial.
  float half = isGrand ? 1.3f : 0.8f, high = half * 0.55f;
  group.Add(Finish::Paint, Box({-half, top, -half}, {half, top + high, half}, Lighter(department.colour, 0.2f)),
            centre);
  group.Add(Finish::Gold, Box({-half - 0.04f, top - 0.04f, -half - 0.04f}, {half + 0.04f, top, half + 0.04f}, p.gold),
            centre);
  group.Add(Finish::Paint, Cylinder(half * 1.42f, 0.05f, top + high, top + high + half * 0.6f, 4, department.accent),
            centre * Place(Vec3(0), 45));
  group.Add(Finish::Gold, Ball({0, top + high + half * 0.7f, 0}, Vec3(0.12f), p.gold, 4, 8), centre);
  for (int side = 0; side < 4; ++side)
    AddSign(group, signs, department.sign,
            centre * Place(Vec3(0), float(side) * 90) * Place({0, top + high / 2, half + 0.05f}), half * 1.8f,
            department.accent);
  if (isGrand) {
    // A ring of lights hangs from the lantern over the rotunda's shelves.
    for (int i = 0; i < 16; ++i) {
      float angle = glm::radians(22.5f * float(i));
      Vec3 at{std::sin(angle) * (half + 0.5f), top - 0.35f, std::cos(angle) * (half + 0.5f)};
      group.Add(Finish::Glow, Ball(at, Vec3(0.1f), Rgb(0xFFF3C4), 3, 6), centre);
      std::array<Vec3, 2> chain{at + Vec3(0, 0.08f, 0), Vec3(at.x * 0.75f, top, at.z * 0.75f)};
      group.Add(Finish::Gold, Bar(chain, 0.015f, 4, p.gold), centre);
    }
  }
  // An octagon of four boxes blocks the dais, and the column hides what stands beyond it.
  float inner = run.radius + 0.2f;
  for (int i = 0; i < 4; ++i)
    room.Block(fmt::format("{}Dais{}", department.group, i), blocks, {-inner, 0, -inner * kTan},
               {inner, 1.0f, inner * kTan}, centre * Place(Vec3(0), 45.f * float(i)));
  room.RayBlock(fmt::format("{}Column", department.group), blocks, {-column, 0, -column}, {column, top + high, column},
                centre);
}

// A gondola's plinth and spine with posts at its ends and the sign on both faces of its header.
void GondolaBody(Room& room, int blocks, const Department& department, const std::vector<Spot>& spots, const Plan& plan,
                 const Signs& signs, Groups& groups) {
  const Palette& p = plan.palette;
  const Run& run = department.run;
  Vec2 spine0 = run.from - Facing(run.facing) * kFromSpine, spine1 = run.to - Facing(run.facing) * kFromSpine;
  Vec2 middle = (spine0 + spine1) / 2.f;
  float half = glm::length(spine1 - spine0) / 2 + 0.65f;
  // Its frame: x along the spine, z towards the first side's aisle.
  Mat4 at = Place(middle.x, middle.y, run.facing);
  Group& group = groups.Shop(middle);
  float wide = kFromSpine + kHalfStand;
  group.Add(Finish::Paint, Box({-half, 0, -wide}, {half, 0.1f, wide}, department.accent), at);
  group.Add(Finish::Paint,
            Box({-half + 0.1f, 0.1f, -0.07f}, {half - 0.1f, 1.75f, 0.07f}, Lighter(department.colour, 0.1f)), at);
  group.Add(Finish::Paint, Box({-half + 0.1f, 1.75f, -0.09f}, {half - 0.1f, 1.85f, 0.09f}, p.cream), at);
  for (float x : {-half + 0.12f, half - 0.12f}) {
    group.Add(Finish::Paint, Cylinder(0.12f, 0.1f, 0.1f, 2.35f, 8, p.cream), at * Place({x, 0, 0}));
    group.Add(Finish::Gold, Ball({x, 2.45f, 0}, Vec3(0.12f), p.gold, 4, 6), at);
  }
  group.Add(Finish::Paint, Box({-half + 0.2f, 1.85f, -0.05f}, {half - 0.2f, 2.35f, 0.05f}, department.accent), at);
  float width = std::min(2.4f, 2 * half - 0.6f);
  AddSign(group, signs, department.sign, at * Place({0, 2.1f, 0.05f}), width, department.accent);
  AddSign(group, signs, department.sign, at * Place({0, 2.1f, -0.05f}, 180), width, department.accent);
  // A heart on the spine over each shelf.
  for (const Spot& spot : spots) {
    Vec2 ahead = Facing(spot.yaw);
    Mat4 face = Place(spot.at.x - ahead.x * (kFromSpine - 0.08f), spot.at.y - ahead.y * (kFromSpine - 0.08f), spot.yaw);
    group.Add(Finish::Paint, Heart({0, 1.25f}, 0.36f, 0, department.accent), face);
  }
  room.Block(fmt::format("{}Gondola", department.group), blocks, {-half, 0, -wide}, {half, 1.9f, wide}, at);
  room.RayBlock(fmt::format("{}Spine", department.group), blocks, {-half, 0.3f, -0.07f}, {half, 1.85f, 0.07f}, at);
}

}  // namespace

Vec2 Facing(float yaw) { return {std::sin(glm::radians(yaw)), std::cos(glm::radians(yaw))}; }

std::vector<Spot> Spots(const Run& run, int count) {
  std::vector<Spot> spots;
  auto along = [&](int i, int n) { return n > 1 ? glm::mix(run.from, run.to, float(i) / float(n - 1)) : run.from; };
  switch (run.kind) {
    case Run::Kind::Row:
      for (int i = 0; i < count; ++i) spots.push_back({along(i, count), run.facing});
      break;
    case Run::Kind::Gondola: {
      // The first half faces the run's way, the rest stands back to back with them.
      int first = (count + 1) / 2;
      for (int i = 0; i < first; ++i) spots.push_back({along(i, first), run.facing});
      for (int i = 0; i < count - first; ++i)
        spots.push_back({along(i, first) - Facing(run.facing) * (2 * kFromSpine), run.facing + 180});
      break;
    }
    case Run::Kind::Ring:
      for (int i = 0; i < count; ++i) {
        float angle = run.start + 360.f * float(i) / float(count);
        spots.push_back({run.centre + Facing(angle) * run.radius, angle});
      }
      break;
  }
  return spots;
}

void BuildDepartments(Room& room, const Plan& plan, const Signs& signs, Groups& groups, int shelves) {
  int blocks = room.Node("fixtureBlocks", room.top);
  for (const Department& department : plan.departments) {
    std::vector<Spot> spots = Spots(department.run, department.count);
    for (std::size_t i = 0; i < spots.size(); ++i) {
      Mat4 at = Place(spots[i].at.x, spots[i].at.y, spots[i].yaw);
      StandShape stand =
          Stand(groups.Shop(spots[i].at), department.run.stand, at, department.colour, department.accent, plan.palette);
      int node = room.Node(fmt::format("{}Shelf{}", department.group, i), shelves, PoseOf(at),
                           {{"shelf", {{"group", department.group}, {"index", int(i)}}}});
      room.Node("itemHold", node, {Vec3(0, stand.hold, 0)});
      room.Node("steppingStone", node, {Vec3(0, 0.003f, kMarkerAhead)});
      // A ring's dais and a gondola's plinth block for all their shelves.
      if (department.run.kind == Run::Kind::Row)
        room.Block(fmt::format("{}Stand{}", department.group, i), blocks, stand.box.min, stand.box.max, at);
    }
    switch (department.run.kind) {
      case Run::Kind::Row: WallRow(department, spots, plan, signs, groups); break;
      case Run::Kind::Ring: RingBody(room, blocks, department, plan, signs, groups); break;
      case Run::Kind::Gondola: GondolaBody(room, blocks, department, spots, plan, signs, groups); break;
    }
  }
}

}  // namespace sashay::bake::boutique
