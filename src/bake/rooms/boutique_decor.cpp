// The boutique's things between the departments: potted plants, pendant lamps in the departments' colours, flower
// arches over the ways, round sofas about a potted tree, standing mirrors and the banners. What stands on the floor
// blocks the way.

#include <numbers>

#include <fmt/core.h>

#include "bake/rooms/boutique.h"

namespace sashay::bake::boutique {

namespace {

constexpr float kTan = 0.41421356f;  // tan(22.5°): four boxes this wide per length make an octagon.

// The department's colours nearest to a point, so that a lamp or an arch matches what stands under it.
const Department& Nearest(const Plan& plan, Vec2 at) {
  // The plan needs at least one department, as front() of an empty list is undefined. The result
  // points into the plan and must not outlive it.
  const Department* nearest = &plan.departments.front();
  float best = 1e9f;
  for (const Department& department : plan.departments) {
    // A ring is given by its centre, the other kinds by their ends. For a gondola this is the
    // middle of its first side, not of its spine.
    Vec2 middle = department.run.kind == Run::Kind::Ring ? department.run.centre
                                                         : (department.run.from + department.run.to) / 2.f;
    if (float distance = glm::length(middle - at); distance < best) best = distance, nearest = &department;
  }
  return *nearest;
}

}  // namespace

// The remainder by 3 picks the plant, the remainder by 2 the flower colour, which the clipped ball
// alone uses. With a running number as the kind the balls therefore alternate: 0 blossoms yellow,
// 3 pink, 6 yellow again.
void AddPlant(Group& group, const Mat4& at, int kind, const Palette& p) {
  group.Add(Finish::Paint, Cylinder(0.27f, 0.2f, 0, 0.48f, 8, p.pot), at);
  group.Add(Finish::Gold, Cylinder(0.285f, 0.285f, 0.4f, 0.46f, 8, p.gold), at);
  group.Add(Finish::Paint, Cylinder(0.24f, 0.24f, 0.46f, 0.48f, 8, p.wood), at);
  Color flower = kind % 2 ? Rgb(0xFF8FC0) : Rgb(0xFFD36B);
  switch (kind % 3) {
    case 0:  // A clipped ball on a stem, dotted with flowers.
      group.Add(Finish::Paint, Cylinder(0.035f, 0.03f, 0.48f, 1.15f, 6, p.wood), at);
      group.Add(Finish::Paint, Ball({0, 1.42f, 0}, Vec3(0.36f), p.leaf, 5, 8), at);
      // The centres lie almost on the ball's surface, so about half of each flower shows: 0.33 out
      // and 0.14 up or down is 0.358 from the middle of a ball of radius 0.36. Even ones sit at
      // 1.28, odd ones at 1.56.
      for (int i = 0; i < 6; ++i) {
        float angle = glm::radians(60.f * float(i) + 20);
        group.Add(Finish::Paint,
                  Ball({0.33f * std::sin(angle), 1.42f + 0.14f * float(i % 2 * 2 - 1), 0.33f * std::cos(angle)},
                       Vec3(0.06f), flower, 3, 5),
                  at);
      }
      break;
    case 1:  // A bush of round leaves.
      // Each array is a centre and a radius. The radius also picks the colour, so the 0.34 ball in
      // the middle is dark and the three smaller ones are light.
      for (auto [x, y, z, r] : {std::array{0.f, 0.75f, 0.f, 0.34f}, std::array{0.18f, 0.62f, 0.1f, 0.24f},
                                std::array{-0.16f, 0.66f, -0.12f, 0.26f}, std::array{0.02f, 1.0f, -0.04f, 0.22f}})
        group.Add(Finish::Paint, Ball({x, y, z}, Vec3(r), r > 0.3f ? p.leafDark : p.leaf, 4, 8), at);
      break;
    default:  // A tall palm of long leaves.
      group.Add(Finish::Paint, Cylinder(0.06f, 0.04f, 0.48f, 1.75f, 6, p.wood), at);
      for (int i = 0; i < 7; ++i) {
        float angle = glm::radians(360.f / 7 * float(i));
        Vec3 out{std::sin(angle), 0, std::cos(angle)};
        // The leaf rises 0.2 over its first 0.35 outwards, then droops to 1.6, below the trunk's
        // top where it began.
        std::array<Vec3, 3> leaf{Vec3(0, 1.75f, 0), Vec3(0, 1.95f, 0) + out * 0.35f, Vec3(0, 1.6f, 0) + out * 0.7f};
        std::vector<Knot> knots{{leaf[0], 0.02f, 0.3f},
                                {leaf[0], 0.05f, 0.3f},
                                {leaf[1], 0.13f, 0.3f},
                                {leaf[2], 0.03f, 0.3f},
                                {leaf[2], 0.02f, 0.3f}};
        TubeOptions options;
        options.segments = 3;
        options.steps = 1;
        // A level direction square to the leaf's own: where out is (0, 0, 1), this is (-1, 0, 0).
        // It has to turn with the leaf.
        options.side = Vec3(-out.z, 0, out.x);
        Shape shape = Tube(knots, options);
        shape.Paint(i % 2 ? p.leaf : p.leafDark);
        group.Add(Finish::Paint, shape, at);
      }
      break;
  }
}

void AddLamp(Group& group, Vec2 at, float ceiling, Color shade, const Palette& p) {
  Mat4 place = Place(at.x, at.y);
  // The shade and the light are measured from here: under a ceiling of 5 the rim is at 3.65. The
  // cord ends at low + 0.3, inside the shade's top at low + 0.32, so no gap shows.
  float low = ceiling - 1.35f;
  std::array<Vec3, 2> cord{Vec3(0, ceiling, 0), Vec3(0, low + 0.3f, 0)};
  group.Add(Finish::Gold, Bar(cord, 0.015f, 4, p.gold), place);
  group.Add(Finish::Gold, Cylinder(0.1f, 0.1f, ceiling - 0.04f, ceiling, 8, p.gold), place);
  group.Add(Finish::Paint, Cylinder(0.34f, 0.12f, low, low + 0.32f, 8, shade, true), place);
  group.Add(Finish::Glow, Ball({0, low - 0.01f, 0}, {0.26f, 0.06f, 0.26f}, Rgb(0xFFF5CF), 3, 8), place);
}

void BuildDecor(Room& room, const Plan& plan, const Signs& signs, Groups& groups) {
  const Palette& p = plan.palette;
  int blocks = room.Node("decorBlocks", room.top);
  int n = 0;
  for (Vec2 at : plan.plants) {
    // Here n is the kind and the turn, 47 degrees more for each plant; the name below counts it
    // up, so this call must stay first. The block is not turned, since one upright box serves the
    // three kinds.
    AddPlant(groups.Shop(at), Place(at.x, at.y, float(n) * 47), n, p);
    room.Block(fmt::format("plant{}", n++), blocks, {-0.3f, 0, -0.3f}, {0.3f, 1.6f, 0.3f}, Place(at.x, at.y));
  }
  for (Vec2 at : plan.lamps) AddLamp(groups.Shop(at), at, plan.shopHeight, Nearest(plan, at).accent, p);

  n = 0;
  for (const Placement& arch : plan.arches) {
    // A white arch over the way, twined with flowers of the colours nearby.
    Mat4 at = Place(arch.at.x, arch.at.y, arch.yaw);
    Group& group = groups.Shop(arch.at);
    const Department& near = Nearest(plan, arch.at);
    float half = 2.1f, legs = 2.6f;
    group.Add(Finish::Paint, Arch(half, legs, 0.09f, p.cream, 10), at);
    for (float x : {-half, half}) {
      group.Add(Finish::Paint, Box({x - 0.2f, 0, -0.2f}, {x + 0.2f, 0.3f, 0.2f}, near.accent), at);
      // Just the legs block: between their boxes, from -1.9 to 1.9, the way stays 3.8 wide.
      room.Block(fmt::format("arch{}Leg{}", n, x < 0 ? 0 : 1), blocks, {x - 0.2f, 0, -0.2f}, {x + 0.2f, 2.6f, 0.2f},
                 at);
    }
    for (int i = 0; i <= 14; ++i) {
      float t = float(i) / 14, angle = std::numbers::pi_v<float> * t;
      // Zero marks the two ends, 0 and 14, which the next line skips because the bouquets cover
      // those spots. It cannot be mistaken for a flower's place, as those lie above the legs.
      // Thirteen remain, with number 7 at the peak (0, 4.7, 0).
      Vec3 on = t < 0.001f || t > 0.999f ? Vec3(0) : Vec3(-half * std::cos(angle), legs + half * std::sin(angle), 0);
      if (on == Vec3(0)) continue;
      Color colour = i % 3 == 0 ? near.accent : i % 3 == 1 ? Rgb(0xFFFFFF) : near.colour;
      group.Add(Finish::Paint, Ball(on + Vec3(0, 0, 0.06f * float(i % 2 * 2 - 1)), Vec3(0.15f), colour, 3, 6), at);
      if (i % 2)
        group.Add(Finish::Paint, Ball(on * 0.97f + Vec3(0, 0.05f, 0), Vec3(0.11f, 0.07f, 0.11f), p.leaf, 3, 6), at);
    }
    // Gold bands on the legs, and a bouquet where each leg meets the curve.
    for (float x : {-half, half}) {
      // The matrix carries each band to its leg, as a cylinder is made about its own y axis. Its
      // radius of 0.12 clears the leg's 0.09.
      for (float y : {0.45f, legs - 0.2f})
        group.Add(Finish::Shine, Cylinder(0.12f, 0.12f, y, y + 0.06f, 8, p.gold), at * Place({x, 0, 0}));
      for (int k = 0; k < 3; ++k)
        group.Add(Finish::Paint,
                  Ball({x + 0.1f * float(k - 1), legs + 0.1f + 0.08f * float(k % 2), 0.05f * float(k - 1)}, Vec3(0.17f),
                       k == 1 ? near.accent : Rgb(0xFFFFFF), 4, 6),
                  at);
    }
    ++n;
  }

  n = 0;
  for (Vec2 at : plan.lounges) {
    // Counted before use, so the first sofa's nodes are lounge1Box0 to lounge1Box3 and
    // lounge1Tree, while plants, arches, tables and mirrors begin at 0.
    ++n;
    // A round sofa about a planter with a blossoming tree.
    Mat4 place = Place(at.x, at.y);
    Group& group = groups.Shop(at);
    Color seat = Rgb(0xFFB8D6), back = Rgb(0xF58CBD);
    group.Add(Finish::Paint, Cylinder(1.3f, 1.25f, 0, 0.42f, 16, seat), place);
    group.Add(Finish::Gold, Cylinder(1.31f, 1.31f, 0.04f, 0.1f, 16, p.gold), place);
    group.Add(Finish::Paint, Shell(0.62f, 0.82f, 0.42f, 0.92f, 0, 360, 16, back), place);
    group.Add(Finish::Paint, Cylinder(0.6f, 0.55f, 0.42f, 1.05f, 10, p.pot), place);
    group.Add(Finish::Paint, Cylinder(0.09f, 0.07f, 1.05f, 2.6f, 8, p.wood), place);
    int leaf = 0;
    for (auto [x, y, z, r] : {std::array{0.f, 3.0f, 0.f, 0.75f}, std::array{0.5f, 2.7f, 0.2f, 0.5f},
                              std::array{-0.45f, 2.75f, -0.3f, 0.52f}, std::array{0.1f, 2.65f, -0.55f, 0.45f},
                              std::array{-0.2f, 2.7f, 0.55f, 0.45f}})
      group.Add(Finish::Paint, Ball({x, y, z}, Vec3(r), leaf++ % 2 ? Rgb(0xFFC7DE) : Rgb(0xFFA9CB), 5, 8), place);
    // Four long boxes at 0, 45, 90 and 135 degrees together fill an octagon. Its sides are 1.2
    // from the middle and its corners sqrt(1.2² + 0.497²) = 1.299, so it stays just within the
    // seat's radius of 1.3.
    for (int i = 0; i < 4; ++i)
      room.Block(fmt::format("lounge{}Box{}", n, i), blocks, {-1.2f, 0, -1.2f * kTan}, {1.2f, 1.1f, 1.2f * kTan},
                 place * Place(Vec3(0), 45.f * float(i)));
    room.RayBlock(fmt::format("lounge{}Tree", n), blocks, {-0.6f, 0, -0.6f}, {0.6f, 3.4f, 0.6f}, place);
  }

  n = 0;
  for (Vec2 at : plan.tables) {
    // A round table in a frilled cloth, with gift boxes tied in ribbons and a vase of flowers.
    Mat4 place = Place(at.x, at.y, float(n) * 37);
    Group& group = groups.Shop(at);
    const Department& near = Nearest(plan, at);
    group.Add(Finish::Paint, Cylinder(0.62f, 0.7f, 0, 0.74f, 12, near.colour), place);
    group.Add(Finish::Paint, Cylinder(0.6f, 0.6f, 0.74f, 0.78f, 12, p.cream), place);
    group.Add(Finish::Shine, Cylinder(0.705f, 0.705f, 0.05f, 0.1f, 12, p.gold), place);
    // Each pair is the middle of the box's bottom and its size: the first runs from x -0.4 to
    // -0.1, and from y 0.78, the table's top, to 1.04.
    const std::array<std::pair<Vec3, Vec3>, 3> boxes{{{{-0.25f, 0.78f, -0.1f}, {0.3f, 0.26f, 0.3f}},
                                                      {{0.22f, 0.78f, 0.12f}, {0.24f, 0.2f, 0.24f}},
                                                      {{-0.02f, 1.04f, -0.1f}, {0.18f, 0.16f, 0.18f}}}};
    int k = 0;
    for (auto [base, size] : boxes) {
      Color paper = k == 1 ? near.accent : k == 2 ? kWhite : Rgb(0xFFE38A), ribbon = k == 1 ? kWhite : near.accent;
      Vec3 min = base - Vec3(size.x / 2, 0, size.z / 2), max = base + Vec3(size.x / 2, size.y, size.z / 2);
      group.Add(Finish::Paint, Box(min, max, paper), place);
      // The ribbons stand 0.005 proud of the paper on the top and sides; in the same plane the two
      // colours would flicker.
      group.Add(Finish::Paint,
                Box({base.x - 0.03f, min.y, min.z - 0.005f}, {base.x + 0.03f, max.y + 0.005f, max.z + 0.005f}, ribbon),
                place);
      group.Add(Finish::Paint,
                Box({min.x - 0.005f, min.y, base.z - 0.03f}, {max.x + 0.005f, max.y + 0.005f, base.z + 0.03f}, ribbon),
                place);
      ++k;
    }
    group.Add(Finish::Glass, Cylinder(0.07f, 0.09f, 0.78f, 1.05f, 8, kWhite), place * Place({0.3f, 0, -0.25f}));
    // The flowers repeat the vase's offset of 0.3 and -0.25 in their own coordinates, so the two
    // must be moved together.
    for (int i = 0; i < 3; ++i)
      group.Add(Finish::Paint,
                Ball({0.3f + 0.06f * float(i - 1), 1.15f + 0.04f * float(i % 2), -0.25f}, Vec3(0.07f),
                     i % 2 ? Rgb(0xFF8FC0) : Rgb(0xFFD36B), 3, 6),
                place);
    room.Block(fmt::format("table{}", n++), blocks, {-0.7f, 0, -0.7f}, {0.7f, 1.2f, 0.7f}, Place(at.x, at.y));
  }

  n = 0;
  for (const Placement& mirror : plan.mirrors) {
    // An oval mirror in a gold frame on two feet.
    Mat4 at = Place(mirror.at.x, mirror.at.y, mirror.yaw);
    Group& group = groups.Shop(mirror.at);
    // The gold oval is 0.06 larger all round and set 0.01 back. In front the glass therefore wins,
    // 0.04 against 0.03, and leaves a gold rim; behind, the gold reaches further and covers it.
    group.Add(Finish::Gold, Ball({0, 1.15f, -0.01f}, {0.46f, 0.86f, 0.04f}, p.gold, 5, 12), at);
    group.Add(Finish::Mirror, Ball({0, 1.15f, 0}, {0.4f, 0.8f, 0.04f}, Rgb(0xDDEFFF), 5, 12), at);
    for (float x : {-0.3f, 0.3f})
      group.Add(Finish::Gold, Box({x - 0.04f, 0, -0.2f}, {x + 0.04f, 0.4f, 0.2f}, p.gold), at);
    room.Block(fmt::format("mirror{}", n++), blocks, {-0.45f, 0, -0.22f}, {0.45f, 2.0f, 0.22f}, at);
  }

  // Banners face into their rooms: from behind a wall, where the wall hides from the camera, they do not show.
  for (const Banner& banner : plan.banners)
    AddSign(banner.at.z < plan.doorZ ? groups.Wait() : groups.Shop({banner.at.x, banner.at.z}), signs, banner.word,
            Place(banner.at, banner.yaw), banner.width, banner.accent);
}

}  // namespace sashay::bake::boutique
