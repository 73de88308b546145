// Christmas: a big decorated tree with presents under it, snowmen, a snowy village with lit windows under a
// twilight sky, garlands of lights across the front, and snowflakes in the air.

#include <cmath>
#include <numbers>

#include <glm/gtc/matrix_transform.hpp>

#include "bake/items/shapes.h"
#include "bake/rooms/backdrop.h"

namespace sashay::bake::show {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Baubles on the tree cycle through all six colours. The small lights on both kinds of garland
// index with i % 4, so the list must keep at least four entries.
constexpr std::array kBaubles{Rgb(0xFF4F6E), Rgb(0xFFD24C), Rgb(0xFF8CC8), Rgb(0x6AB8FF), Rgb(0xF4F4FF), Rgb(0xB89CFF)};

// Twelve points 30 degrees apart, alternating between the full radius and 0.3 of it, make six thin
// arms in a plane of constant z.
Shape Flake(Vec3 center, float radius) {
  std::vector<Vec3> outline;
  for (int k = 0; k < 12; ++k) {
    float a = kPi * float(k) / 6, r = k % 2 ? radius * 0.3f : radius;
    outline.push_back(center + Vec3(r * std::cos(a), r * std::sin(a), 0));
  }
  Shape shape = Fill(outline, false);
  shape.Paint(kWhite);
  return shape;
}

// Ten points 36 degrees apart alternate between the tips and the notches at 0.45 of the radius.
// The added kPi / 2 puts the first tip straight up, so the star stands upright.
Shape Star(Vec3 center, float radius, Color color) {
  std::vector<Vec3> outline;
  for (int k = 0; k < 10; ++k) {
    float a = kPi * float(k) / 5 + kPi / 2, r = k % 2 ? radius * 0.45f : radius;
    outline.push_back(center + Vec3(r * std::cos(a), r * std::sin(a), 0));
  }
  Shape shape = Fill(outline, true);
  shape.Paint(color);
  return shape;
}

// A cottage: walls, a snowy roof with its ridge along x, a chimney, lit windows and a door on the front.
void House(Backdrop& scene, Vec3 base, Vec3 size, Color wall, Color trim) {
  auto& parts = scene.parts;
  // The base is the middle of the floor: x and z spread by half the size either way, while y runs
  // up from the base by the full height.
  Vec3 half = size / 2.f;
  parts[scene.scenery].Append(Box(base - Vec3(half.x, 0, half.z), base + Vec3(half.x, size.y, half.z), wall));
  // A house 2.0 deep gets its ridge 1.1 above the eave. The roof reaches 0.25 past the walls on
  // every side.
  float eave = base.y + size.y, ridge = eave + size.z * 0.55f, over = 0.25f;
  // Both ends of the roof start 0.1 below the wall tops, so that the slopes overlap the walls and
  // leave no gap under the eave.
  Vec3 l{base.x - half.x - over, eave - 0.1f, base.z}, r{base.x + half.x + over, eave - 0.1f, base.z};
  Vec3 zFront(0, 0, half.z + over);
  Shape roof;
  // The front slope, laid from +x so that it faces up and out; the back slope likewise from -x.
  roof.Append(Gradient(r + zFront, l - r, Vec3(0, ridge - eave + 0.1f, 0) - zFront, kWhite, Rgb(0xF4F8FF), 1));
  roof.Append(Gradient(l - zFront, r - l, Vec3(0, ridge - eave + 0.1f, 0) + zFront, kWhite, Rgb(0xF4F8FF), 1));
  // The box leaves a triangle open under the ridge at each end. The gable closes it, 0.01 outside
  // the wall's plane and with its tip 0.05 below the ridge, so that it stays under the snow.
  for (float side : {-1.f, 1.f}) {
    float x = base.x + side * (half.x + 0.01f);
    std::array<Vec3, 3> gable{Vec3(x, eave, base.z - half.z), Vec3(x, eave, base.z + half.z),
                              Vec3(x, ridge - 0.05f, base.z)};
    // The listed order winds the triangle to face -x, which is outward only at the left end.
    // Swapping the two lower corners turns the right one to face +x.
    if (side > 0) std::swap(gable[0], gable[1]);
    Shape end = Fill(gable, false);
    end.Paint(wall);
    roof.Append(end);
  }
  parts[scene.scenery].Append(roof);
  parts[scene.scenery].Append(Box(l + zFront - Vec3(0, 0.12f, 0), r + zFront + Vec3(0, 0.02f, 0.06f), trim));
  Vec3 chimney = base + Vec3(half.x * 0.45f, eave, -half.z * 0.3f);
  parts[scene.scenery].Append(Box(chimney - Vec3(0.2f, 0, 0.2f), chimney + Vec3(0.2f, size.z * 0.65f, 0.2f), trim));
  parts[scene.scenery].Append(
      Box(chimney + Vec3(-0.25f, size.z * 0.65f, -0.25f), chimney + Vec3(0.25f, size.z * 0.72f, 0.25f), kWhite));
  // Windows and door are placed from a plane 0.02 in front of the wall, so that they don't share
  // its surface.
  float z = base.z + half.z + 0.02f;
  parts[scene.flat].Append(
      Card({base.x + half.x * 0.45f, base.y + size.y * 0.6f, z}, {-0.6f, 0, 0}, {0, 0.6f, 0}, Rgb(0xFFE27A)));
  parts[scene.flat].Append(
      Card({base.x - half.x * 0.45f, base.y + size.y * 0.6f, z}, {-0.6f, 0, 0}, {0, 0.6f, 0}, Rgb(0xFFE27A)));
  parts[scene.scenery].Append(
      Box({base.x - 0.3f, base.y, z - 0.04f}, {base.x + 0.3f, base.y + size.y * 0.55f, z + 0.04f}, trim));
  // The halo lies in front of the windows and door. On a house 2.6 wide its radius is 1.43, a
  // little more than half the wall, so the light spills past the edges.
  parts[scene.glow].Append(
      Disc({base.x, base.y + size.y * 0.6f, z + 0.03f}, size.x * 0.55f, Color(1, 0.85f, 0.5f, 0.12f), kForward, 14));
}

// A fir's tiers, from the bottom up: where each starts and ends, and its radius, as fractions of the tree.
struct FirTier {
  float bottom, top, radius;
};
// Tier() takes 0.22 off the radius with each step, so a sixth tier would come out at -0.1. Heights
// also climb with the count, so raising it makes the fir taller than its nominal height.
constexpr int kFirTiers = 4;
// The four tiers span 0.15 to 0.57, 0.35 to 0.73, 0.55 to 0.89 and 0.75 to 1.05, with radii 1,
// 0.78, 0.56 and 0.34. Each starts inside the one below, which hides the joins, and the last tip
// stands 5% above the nominal height.
FirTier Tier(int tier) {
  float bottom = 0.15f + 0.2f * float(tier);
  return {bottom, bottom + 0.42f - 0.04f * float(tier), 1 - 0.22f * float(tier)};
}

// Cones of green, stacked, for a fir.
Shape Fir(Vec3 base, float height, float radius, Color green, Color trunk) {
  // The trunk ends at 0.2 of the height while the lowest tier starts at 0.15, so its top is hidden
  // in the green.
  Shape shape = Drum(base, radius * 0.12f, height * 0.2f, trunk, 7);
  for (int tier = 0; tier < kFirTiers; ++tier) {
    FirTier t = Tier(tier);
    float bottom = height * t.bottom, top = height * t.top, r = radius * t.radius;
    // Each cone goes from its rim to a shoulder 0.04 of the height above it at 0.9 of the radius,
    // then almost to a point. FirRadius repeats the 0.04 and the 0.9, so change them together.
    std::array<Ring, 3> rings{Ring{base + Vec3(0, bottom, 0), r, r, 0.08f, 9, 20 * float(tier)},
                              Ring{base + Vec3(0, bottom + 0.04f * height, 0), r * 0.9f, r * 0.9f},
                              Ring{base + Vec3(0, top, 0), 0.01f, 0.01f}};
    LoftOptions options;
    options.segments = 12;
    options.startPole = base + Vec3(0, bottom + 0.02f * height, 0);
    Shape cone = Loft(rings, options);
    cone.Paint(Tint(green, 0.08f * float(tier) / kFirTiers));
    // This must follow Paint, which colours the whole cone. The limit of 0.05 lies just above the
    // shoulder ring at 0.04, so rim and shoulder darken and the tip keeps its tint.
    for (Vertex& vertex : cone.vertices)
      if (vertex.position.y < base.y + bottom + 0.05f * height) vertex.color = Tint(green, -0.15f);
    shape.Append(cone);
  }
  return shape;
}

// How far out the fir's green reaches at a height above its base, for hanging things on it.
float FirRadius(float height, float radius, float y) {
  // Tiers overlap, so the widest one at this height wins. For a tree 5.6 high with radius 2.4, y =
  // 2.8 is 0.5 of the height: the first tier gives about 0.40, the second about 1.14, and 1.14 is
  // returned. Heights outside every tier give 0.
  float reach = 0;
  for (int tier = 0; tier < kFirTiers; ++tier) {
    FirTier t = Tier(tier);
    float shoulder = t.bottom + 0.04f, at = y / height;
    if (at < t.bottom || at > t.top) continue;
    // Below the shoulder the reach is held at 0.9 rather than following the flare out to the rim,
    // so things hung there sit slightly inside the edge.
    float r = at < shoulder ? 0.9f : 0.9f * (t.top - at) / (t.top - shoulder);
    reach = std::max(reach, radius * t.radius * r);
  }
  return reach;
}

// Height and radius go to both Fir and FirRadius. They must be the same for both, or the ornaments
// would float off the green or sink into it.
void ChristmasTree(Backdrop& scene, Vec3 base, float height, float radius) {
  auto& parts = scene.parts;
  parts[scene.scenery].Append(Fir(base, height, radius, Rgb(0x3FAE6A), Rgb(0x8A5A34)));
  // Baubles over its front, where the audience sees them, hung near the lower edge of each tier.
  for (int i = 0; i < 26; ++i) {
    float y = height * Between(scene.random, 0.18f, 0.86f);
    // Angle 0 points along +z, towards the front, and 1.3 radians is about 74 degrees to either
    // side. Height and angle are both drawn before the skip below, so a skipped bauble uses up as
    // many draws as a hung one.
    float angle = Between(scene.random, -1.3f, 1.3f);
    float r = FirRadius(height, radius, y);
    // Drops baubles where the green is too thin to carry them. At 5.6 by 2.4 the reach stays above
    // 0.5 over this range of heights, so this matters only for much narrower trees.
    if (r < 0.25f) continue;
    Vec3 at = base + Vec3(r * std::sin(angle), y, r * std::cos(angle));
    parts[scene.scenery].Append(
        Ball(at, 0.13f + 0.04f * float(i % 3), kBaubles[std::size_t(i) % kBaubles.size()], 4, 6));
  }
  // A gold garland winding up it, with lights along the way.
  std::vector<Knot> garland;
  constexpr int kKnots = 28;
  // The end is included, giving 29 knots over two and a half turns, from 0.2 to 0.88 of the
  // height.
  for (int i = 0; i <= kKnots; ++i) {
    // The extra 0.05 keeps the tinsel outside the green. In the knot's height, the cosine term
    // lowers the strand by 0.35 in front and raises it as much behind, so each winding hangs at a
    // slant.
    float t = float(i) / kKnots, y = height * (0.2f + 0.68f * t), angle = 2 * kPi * 2.5f * t;
    float r = FirRadius(height, radius, y) + 0.05f;
    garland.push_back({base + Vec3(r * std::sin(angle), y - 0.35f * std::cos(angle), r * std::cos(angle)), 0.07f});
  }
  TubeOptions options;
  options.segments = 5;
  options.steps = 2;
  Shape tinsel = Tube(garland, options);
  tinsel.Paint(Rgb(0xFFD36A));
  parts[scene.scenery].Append(tinsel);
  // Every second knot gets a light, and only on the front half. Since i is odd, i % 4 is 1 or 3,
  // so these lights use just the second and fourth colours.
  for (std::size_t i = 1; i < garland.size(); i += 2)
    if (garland[i].position.z > base.z)
      parts[scene.flat].Append(Ball(garland[i].position + Vec3(0, -0.12f, 0), 0.08f, kBaubles[i % 4], 3, 5));
  // For a height of 5.6 the star's centre is at 5.95 and the top tier's tip at 5.88, so the star
  // covers the tip. The small z offset, 0.12 here, puts it in front of the green.
  Vec3 top = base + Vec3(0, height + 0.35f, radius * 0.05f);
  parts[scene.flat].Append(Star(top, 0.55f, Rgb(0xFFE066)));
  parts[scene.glow].Append(Disc(top + Vec3(0, 0, -0.05f), 1.3f, Color(1, 0.9f, 0.45f, 0.35f), kForward, 18));
}

// Everything is built around the origin with the floor at y = 0, and the last step turns it and
// moves it to its base. Parts added later must go in before that step.
Shape Present(Vec3 base, Vec3 size, float yaw, Color box, Color ribbon) {
  Vec3 half = size / 2.f;
  Shape shape = Box(-Vec3(half.x, 0, half.z), Vec3(half.x, size.y, half.z), box);
  // The ribbons stand 0.01 proud of the box on the sides and top, so that their faces don't
  // coincide with the wrapping.
  shape.Append(Box({-half.x - 0.01f, 0, -0.06f}, {half.x + 0.01f, size.y + 0.01f, 0.06f}, ribbon));
  shape.Append(Box({-0.06f, 0, -half.z - 0.01f}, {0.06f, size.y + 0.01f, half.z + 0.01f}, ribbon));
  // A bow of two puffed loops and a knot: from the audience's seats a cloth bow's folds would not show, and its
  // triangles would.
  float loop = std::min(size.x, size.z) * 0.22f;
  // The bow scales with the shorter side of the footprint: a side of 0.6 gives loops 0.132 long
  // and a knot of about 0.046.
  Shape bow = Ellipsoid({0, size.y + loop * 0.3f, 0}, Vec3(loop * 0.35f), {.rings = 3, .segments = 6});
  for (float side : {-1.f, 1.f})
    bow.Append(
        Moved(Ellipsoid({0, 0, 0}, {loop, loop * 0.55f, loop * 0.45f}, {.rings = 3, .segments = 6}),
              Pose{{side * loop * 0.8f, size.y + loop * 0.45f, 0}, FromEuler({0, 0, side * 25}), Vec3(1)}.Matrix()));
  bow.Paint(ribbon);
  shape.Append(bow);
  return Moved(std::move(shape), Place(base, yaw));
}

Shape Snowman(Vec3 base, float turn) {
  Shape shape;
  // Tracks where the next ball starts. Each centre lies 0.9 of its radius above y, and y then
  // climbs by only 1.7 radii, so the balls sink into each other instead of merely touching.
  float y = 0;
  for (float r : {0.72f, 0.52f, 0.38f}) {
    Shape ball = Ball({0, y + r * 0.9f, 0}, r, kWhite, 6, 10);
    for (Vertex& vertex : ball.vertices)
      if (vertex.position.y < y + r * 0.5f) vertex.color = Rgb(0xE6EEFF);
    shape.Append(ball);
    y += r * 1.7f;
  }
  // Recovers the centre of the top ball: y has gone 0.9 radii up to the centre and 0.8 beyond it,
  // so 2.754 - 0.304 = 2.45. The 0.38 must match the last radius in the loop above.
  float head = y - 0.38f * 0.8f;
  shape.Append(Frustum({0, head, 0.34f}, {0, 0, 0.32f}, 0.07f, 0.005f, Rgb(0xFF8A3C), 6));
  // Arms and buttons use fixed heights that suit these three radii, while the face, scarf and hat
  // follow the head. Changing the lower balls means moving the arms and buttons by hand.
  for (float side : {-1.f, 1.f}) {
    shape.Append(Ball({side * 0.13f, head + 0.1f, 0.33f}, 0.045f, Rgb(0x3A3448), 3, 5));
    shape.Append(Rod({side * 0.45f, 1.7f, 0}, {side * 1.1f, 2.15f, 0}, 0.04f, Rgb(0x8A5A34)));
  }
  for (float button : {1.35f, 1.6f}) shape.Append(Ball({0, button, 0.5f}, 0.05f, Rgb(0x3A3448), 3, 5));
  shape.Append(Drum({0, head - 0.32f, 0}, 0.36f, 0.14f, Rgb(0xFF4F6E), 10));
  shape.Append(Drum({0, head + 0.28f, 0}, 0.42f, 0.05f, Rgb(0x3A3448), 10));
  shape.Append(Drum({0, head + 0.3f, 0}, 0.28f, 0.42f, Rgb(0x3A3448), 10));
  shape.Append(Drum({0, head + 0.36f, 0}, 0.29f, 0.08f, Rgb(0xFF4F6E), 10));
  return Moved(std::move(shape), Place(base, turn));
}

// A garland of fir hanging in a sag between two posts, with coloured lights along it.
void Garland(Backdrop& scene, Vec3 a, Vec3 b, float sag) {
  std::vector<Knot> knots;
  constexpr int kKnots = 16;
  for (int i = 0; i <= kKnots; ++i) {
    float t = float(i) / kKnots;
    // The factor 4t(1 - t) is 0 at both ends and 1 in the middle, so the strand meets its posts
    // exactly and drops by the full sag halfway.
    knots.push_back({glm::mix(a, b, t) - Vec3(0, sag * 4 * t * (1 - t), 0), 0.14f});
  }
  TubeOptions options;
  options.segments = 6;
  options.steps = 2;
  Shape fir = Tube(knots, options);
  // Two greens alternate in bands 0.25 wide along x. Left of zero the remainder can be -1, which
  // still counts as true, so the bands run on evenly across the middle.
  for (Vertex& vertex : fir.vertices)
    vertex.color = int(std::floor(vertex.position.x * 4)) % 2 ? Rgb(0x3FAE6A) : Rgb(0x58C27C);
  scene.parts[scene.scenery].Append(fir);
  // Starts at 1 so that the first end gets no light. Where two garlands are hung end to end, the
  // shared knot is then lit once, by the strand that ends there.
  for (std::size_t i = 1; i < knots.size(); ++i) {
    Vec3 at = knots[i].position + Vec3(0, -0.17f, 0.06f);
    scene.parts[scene.flat].Append(Ball(at, 0.09f, kBaubles[i % 4], 3, 6));
  }
}

}  // namespace

// The recipe's field is not used. Stars, snow, village firs, baubles and flakes all draw from
// scene.random in this order, so a draw added in one place changes the look of everything after
// it.
void MakeNoel(Backdrop& scene, const Field&) {
  float g = scene.ground, front = scene.front;
  auto& parts = scene.parts;
  constexpr float kBack = -17.5f, kHalf = 13;
  // A twilight sky, pink at the horizon, with stars and a round moon.
  parts[scene.flat].Append(Gradient({kHalf, g, kBack}, {-2 * kHalf, 0, 0}, {0, 3, 0}, Rgb(0xFFC8DE), Rgb(0xC8B4F4), 2));
  // Starts at the height and in the colour where the lower band ends, so no seam shows. The sky
  // then reaches 10 above the ground, which is also the upper limit for the stars.
  parts[scene.flat].Append(
      Gradient({kHalf, g + 3, kBack}, {-2 * kHalf, 0, 0}, {0, 7, 0}, Rgb(0xC8B4F4), Rgb(0x5C56B4), 4));
  // The moon lies 0.1 in front of the sky, the stars 0.12 and the moon's halo 0.15. The separate
  // depths keep the discs from sharing a plane.
  parts[scene.flat].Append(Disc({-6.5f, g + 7.2f, kBack + 0.1f}, 0.9f, Rgb(0xFFF6D0), kForward, 20));
  parts[scene.glow].Append(Disc({-6.5f, g + 7.2f, kBack + 0.15f}, 1.6f, Color(1, 0.95f, 0.8f, 0.3f), kForward, 20));
  for (int i = 0; i < 30; ++i) {
    Vec3 at{Between(scene.random, -kHalf, kHalf), g + Between(scene.random, 4.2f, 10), kBack + 0.12f};
    parts[scene.flat].Append(Disc(at, Between(scene.random, 0.04f, 0.09f), Rgb(0xFFFBE8), kForward, 5));
  }

  // Snow underfoot, in drifts.
  parts[scene.scenery].Append(Ground(g, front, kBack + 0.5f, kHalf, 18, 7, [&](float x, int row, float) {
    // Drifts rise between 0 and 0.3, and row 0 stays flat at ground level. The 1.7 per row shifts
    // the crests, so they don't line up into ridges: x = 0 in row 1 rises by about 0.3.
    float rise = 0.3f * (0.5f + 0.5f * std::sin(x * 0.8f + float(row) * 1.7f)) * (row == 0 ? 0.f : 1.f);
    return std::pair{rise, glm::mix(Rgb(0xFFFFFF), Rgb(0xE4ECFF), Between(scene.random, 0, 1))};
  }));

  // The village behind, with firs between the houses.
  constexpr std::array kWalls{Rgb(0xFFC8DC), Rgb(0xBDEFD8), Rgb(0xFFE9B0), Rgb(0xD8CCFF), Rgb(0xC8E4FF)};
  constexpr std::array kTrims{Rgb(0xE0588A), Rgb(0x3FAE7A), Rgb(0xE0A030), Rgb(0x8A6AD8), Rgb(0x4C8CD8)};
  for (int i = 0; i < 5; ++i) {
    // Houses stand at 9.6, 4.8, 0, -4.8 and -9.6. The firs below use the same spacing from 12,
    // which puts the inner four midway between neighbours and one beyond each end.
    float x = 9.6f - 4.8f * float(i);
    House(scene, {x, g, -14.8f + 0.4f * float(i % 2)}, {2.6f, 2.0f + 0.3f * float(i % 3), 2.0f}, kWalls[std::size_t(i)],
          kTrims[std::size_t(i)]);
  }
  for (int i = 0; i < 6; ++i) {
    float x = 12 - 4.8f * float(i);
    parts[scene.scenery].Append(
        Fir({x, g, -13.2f}, Between(scene.random, 2.6f, 3.6f), 1.0f, Rgb(0x4CB87A), Rgb(0x8A5A34)));
  }

  // The tree, its presents, and a snowman on either side.
  Vec3 tree{0, g, -11.2f};
  ChristmasTree(scene, tree, 5.6f, 2.4f);
  constexpr std::array kWraps{Rgb(0xFF6FA8), Rgb(0x6AB8FF), Rgb(0xFFD24C), Rgb(0xB6F0CC),
                              Rgb(0xCDB6FF), Rgb(0xFF8A6A), Rgb(0xFFFFFF), Rgb(0x9CECD4)};
  constexpr std::array kRibbons{Rgb(0xFFFFFF), Rgb(0xFF4F6E), Rgb(0xFF4F6E), Rgb(0xFF6FA8),
                                Rgb(0xFFD24C), Rgb(0xFFFFFF), Rgb(0x6AB8FF), Rgb(0xFF6FA8)};
  // The presents fan out about 72 degrees to either side of the tree's front, alternately 2.2 and
  // 2.7 from its middle. Wraps and ribbons pair up by index, so both lists need an entry for each
  // of the eight.
  for (int i = 0; i < 8; ++i) {
    float angle = -1.25f + 2.5f * float(i) / 7;
    float reach = 2.2f + 0.5f * float(i % 2);
    Vec3 at = tree + Vec3(reach * std::sin(angle), 0.1f, reach * std::cos(angle));
    Vec3 size{0.6f + 0.15f * float(i % 3), 0.45f + 0.2f * float((i + 1) % 3), 0.6f};
    parts[scene.scenery].Append(Present(at, size, 25.f * float(i), kWraps[std::size_t(i)], kRibbons[std::size_t(i)]));
  }
  parts[scene.scenery].Append(Snowman({-6.6f, g + 0.1f, -9.4f}, 20));
  parts[scene.scenery].Append(Snowman({7.0f, g + 0.1f, -10.2f}, -20));

  // Garlands of lights across the front between striped posts.
  for (float side : {-1.f, 1.f}) {
    // The garlands below are tied at x = 9.4 and -9.4, z = -8.0 and 5.2 up, just under the top of
    // these 5.4 poles. Move the posts and those ends together.
    Vec3 post{side * 9.4f, g, -8.0f};
    TubeOptions options;
    options.segments = 8;
    options.steps = 1;
    std::array<Knot, 2> pole{Knot{post, 0.14f}, Knot{post + Vec3(0, 5.4f, 0), 0.14f}};
    Shape stick = Tube(pole, options);
    for (Vertex& vertex : stick.vertices)
      vertex.color =
          int(std::floor((vertex.position.y + vertex.position.x * 0.3f) * 2.5f)) % 2 ? Rgb(0xFF4F6E) : kWhite;
    parts[scene.scenery].Append(stick);
    parts[scene.flat].Append(Star(post + Vec3(0, 5.75f, 0.05f), 0.4f, Rgb(0xFFE066)));
  }
  Garland(scene, {-9.4f, g + 5.2f, -8.0f}, {0, g + 5.5f, -8.2f}, 1.1f);
  Garland(scene, {0, g + 5.5f, -8.2f}, {9.4f, g + 5.2f, -8.0f}, 1.1f);

  // Snow falling.
  for (int i = 0; i < 40; ++i) {
    Vec3 at{Between(scene.random, -11, 11), g + Between(scene.random, 0.8f, 7.5f), Between(scene.random, -15, -7.5f)};
    parts[scene.flat].Append(Flake(at, Between(scene.random, 0.07f, 0.14f)));
  }
}

}  // namespace sashay::bake::show
