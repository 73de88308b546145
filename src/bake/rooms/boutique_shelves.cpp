// The shelves' stands, one look per kind of fixture. Each is made in the shelf's own frame: the display's middle at
// the origin on the floor, the aisle towards +z, nothing closer than 0.3 before the origin so that the marker at
// 0.9 stays clear. The item stands on itemHold, whose height each stand gives.

#include <map>
#include <numbers>
#include <stdexcept>

#include <fmt/core.h>

#include "bake/rooms/boutique.h"

namespace sashay::bake::boutique {

namespace {

constexpr float kHalf = kHalfStand;

Color Lighter(Color color, float amount) { return glm::mix(color, kWhite, amount); }

// A glass cube on a plinth, for small things seen from all round: shoes and glasses.
float Cube(Group& group, const Mat4& at, Color colour, Color accent, const Palette& p) {
  group.Add(Finish::Paint, Box({-kHalf, 0, -kHalf}, {kHalf, 0.08f, kHalf}, accent), at);
  group.Add(Finish::Paint, Box({-0.27f, 0.08f, -0.27f}, {0.27f, 0.68f, 0.27f}, Lighter(colour, 0.35f)), at);
  group.Add(Finish::Gold, Box({-kHalf, 0.68f, -kHalf}, {kHalf, 0.72f, kHalf}, p.gold), at);
  group.Add(Finish::Glass, Box({-0.28f, 0.72f, -0.28f}, {0.28f, 1.24f, 0.28f}, kWhite), at);
  group.Add(Finish::Gold, Box({-0.29f, 1.24f, -0.29f}, {0.29f, 1.27f, 0.29f}, p.gold), at);
  return 0.72f;
}

// A slim column with a cushion on top, for jewellery and scarves.
float Pedestal(Group& group, const Mat4& at, Color colour, Color accent, const Palette& p) {
  group.Add(Finish::Paint, Cylinder(0.28f, 0.24f, 0, 0.1f, 8, accent), at);
  group.Add(Finish::Paint, Cylinder(0.13f, 0.11f, 0.1f, 0.86f, 8, p.cream), at);
  group.Add(Finish::Gold, Cylinder(0.2f, 0.24f, 0.86f, 0.92f, 8, p.gold), at);
  group.Add(Finish::Paint, Cylinder(0.24f, 0.22f, 0.92f, 0.98f, 8, Lighter(colour, 0.2f)), at);
  return 0.98f;
}

// A low round podium under a tall arched mirror, for dresses, which may stand as tall as a figure.
float Podium(Group& group, const Mat4& at, Color colour, Color accent, const Palette& p) {
  group.Add(Finish::Paint, Cylinder(0.3f, 0.3f, 0, 0.2f, 10, Lighter(colour, 0.3f)), at);
  group.Add(Finish::Gold, Cylinder(0.31f, 0.31f, 0.2f, 0.24f, 10, p.gold), at);
  // The mirror leans on the wall behind, in a frame of the accent.
  group.Add(Finish::Paint, Box({-0.42f, 0.05f, -0.3f}, {0.42f, 2.5f, -0.26f}, accent), at);
  group.Add(Finish::Mirror, Box({-0.34f, 0.15f, -0.27f}, {0.34f, 2.4f, -0.25f}, Rgb(0xDDEFFF)), at);
  group.Add(Finish::Gold, Ball({0, 2.6f, -0.28f}, Vec3(0.1f), p.gold, 4, 6), at);
  return 0.24f;
}

// A dressing table with a round mirror framed by bulbs, for faces.
float Vanity(Group& group, const Mat4& at, Color colour, Color accent, const Palette& p) {
  group.Add(Finish::Paint, Box({-0.4f, 0.7f, -kHalf}, {0.4f, 0.78f, kHalf - 0.02f}, p.cream), at);
  for (float x : {-0.34f, 0.34f})
    group.Add(Finish::Paint, Box({x - 0.04f, 0, -0.26f}, {x + 0.04f, 0.7f, 0.22f}, accent), at);
  group.Add(Finish::Paint, Box({-0.36f, 0.5f, -0.25f}, {0.36f, 0.7f, 0.2f}, Lighter(colour, 0.2f)), at);
  Mat4 mirror = at * Place({0, 1.45f, -0.27f}) * glm::rotate(Mat4(1), std::numbers::pi_v<float> / 2, kRight);
  group.Add(Finish::Paint, Cylinder(0.36f, 0.36f, 0, 0.03f, 10, accent), mirror);
  group.Add(Finish::Mirror, Cylinder(0.3f, 0.3f, 0.03f, 0.04f, 10, Rgb(0xDDEFFF)), mirror);
  for (int i = 0; i < 8; ++i) {
    float angle = std::numbers::pi_v<float> * 2 * float(i) / 8;
    group.Add(
        Finish::Glow,
        Ball({0.34f * std::cos(angle), 1.45f + 0.34f * std::sin(angle), -0.22f}, Vec3(0.04f), Rgb(0xFFF6C8), 3, 6), at);
  }
  return 0.78f;
}

// A wall shelf with an arched back, for bags, which hang and stand at about chest height.
float Rack(Group& group, const Mat4& at, Color colour, Color accent, const Palette& p) {
  group.Add(Finish::Paint, Box({-0.45f, 0, -kHalf}, {0.45f, 1.7f, -0.24f}, Lighter(colour, 0.3f)), at);
  group.Add(Finish::Paint, Transformed(Arch(0.42f, 1.7f, 0.04f, accent, 5), Place({0, 0, -0.24f})), at);
  group.Add(Finish::Paint, Box({-0.42f, 0.82f, -0.24f}, {0.42f, 0.88f, 0.2f}, p.cream), at);
  group.Add(Finish::Paint, Box({-0.42f, 0, -0.24f}, {0.42f, 0.3f, 0.2f}, accent), at);
  group.Add(Finish::Gold, Box({-0.42f, 0.3f, 0.18f}, {0.42f, 0.33f, 0.21f}, p.gold), at);
  return 0.88f;
}

// A ledge of a gondola: the gondola's spine stands behind it.
float Table(Group& group, const Mat4& at, Color colour, Color accent, const Palette& p) {
  group.Add(Finish::Paint, Box({-0.5f, 0.72f, -kHalf - 0.05f}, {0.5f, 0.8f, kHalf - 0.02f}, p.cream), at);
  group.Add(Finish::Paint, Box({-0.5f, 0.1f, -kHalf - 0.05f}, {0.5f, 0.72f, kHalf - 0.06f}, Lighter(colour, 0.25f)),
            at);
  group.Add(Finish::Gold, Box({-0.5f, 0.66f, kHalf - 0.065f}, {0.5f, 0.69f, kHalf - 0.04f}, p.gold), at);
  group.Add(Finish::Paint, Cylinder(0.2f, 0.2f, 0.8f, 0.86f, 8, Lighter(accent, 0.4f)), at);
  return 0.86f;
}

// A column of a carousel or the rotunda, rising from its dais.
float Tier(Group& group, const Mat4& at, Color colour, Color accent, const Palette& p) {
  group.Add(Finish::Paint, Cylinder(0.17f, 0.12f, 0.12f, 0.82f, 8, Lighter(colour, 0.15f)), at);
  group.Add(Finish::Gold, Cylinder(0.15f, 0.22f, 0.82f, 0.86f, 8, p.gold), at);
  group.Add(Finish::Paint, Cylinder(0.24f, 0.24f, 0.86f, 0.92f, 8, Lighter(accent, 0.5f)), at);
  return 0.92f;
}

}  // namespace

StandShape Stand(Group& group, const std::string& kind, const Mat4& at, Color colour, Color accent,
                 const Palette& palette) {
  using Maker = float (*)(Group&, const Mat4&, Color, Color, const Palette&);
  static const std::map<std::string, std::pair<Maker, Bounds>, std::less<>> kStands{
      {"cube", {Cube, {{-kHalf, 0, -kHalf}, {kHalf, 1.27f, kHalf}}}},
      {"pedestal", {Pedestal, {{-0.28f, 0, -0.28f}, {0.28f, 0.98f, 0.28f}}}},
      {"podium", {Podium, {{-0.42f, 0, -kHalf}, {0.42f, 2.7f, kHalf}}}},
      {"vanity", {Vanity, {{-0.4f, 0, -kHalf}, {0.4f, 1.85f, kHalf}}}},
      {"rack", {Rack, {{-0.45f, 0, -kHalf}, {0.45f, 1.75f, 0.21f}}}},
      {"table", {Table, {{-0.5f, 0, -kHalf}, {0.5f, 0.86f, kHalf}}}},
      {"tier", {Tier, {{-0.24f, 0, -0.24f}, {0.24f, 0.92f, 0.24f}}}}};
  auto found = kStands.find(kind);
  if (found == kStands.end())
    throw std::invalid_argument(
        fmt::format("no stand \"{}\"; known: cube, pedestal, podium, vanity, rack, table, tier", kind));
  return {found->second.first(group, at, colour, accent, palette), found->second.second};
}

bool IsStand(const std::string& kind) {
  for (const char* known : {"cube", "pedestal", "podium", "vanity", "rack", "table", "tier"})
    if (kind == known) return true;
  return false;
}

}  // namespace sashay::bake::boutique
