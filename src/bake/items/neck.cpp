// Necklaces and scarves, about the base of the neck. Everything is made in the figure's bind space against the
// body's own outer surface (skin, leotard and the shirt layer), then moved into the neck holder's space for model
// mode or bound to the neck, chest and shoulders for advanced mode, so that a scarf follows the body.
// Turns about the figure's upright axis: 0 faces the front (+z), a quarter turn the figure's right (+x).

#include <cmath>
#include <numbers>

#include <fmt/format.h>

#include "bake/items/body_surface.h"
#include "bake/items/patterns.h"
#include "bake/items/registry.h"
#include "bake/items/shapes.h"

namespace sashay::bake {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr std::array<std::string_view, 4> kBones{"Neck", "Chest", "RightShoulder", "LeftShoulder"};
// The nape, where every chain lies at the back; and how much sooner than the sides a chain's drop ends.
constexpr float kNape = 1.092f, kFront = 1.45f;

// How far the body reaches out from its upright axis, by height and turn.
class Surface {
 public:
  explicit Surface(const BakedModel& figure) : radii_(kLow, kStep, kRows, kTurns) {
    for (const BakedMesh& mesh : figure.meshes) {
      if (mesh.name != "SkinBody" && mesh.name != "Leotard" && mesh.name != "bodyTopMesh") continue;
      for (const BakedMesh::Part& part : mesh.parts)
        for (std::size_t i = 0; i + 2 < part.shape.indices.size(); i += 3) {
          const std::uint32_t* corner = &part.shape.indices[i];
          // The arms' roots are the arms' business.
          SampleTriangle(part.shape.vertices[corner[0]].position, part.shape.vertices[corner[1]].position,
                         part.shape.vertices[corner[2]].position, [&](Vec3 p) {
                           if (std::abs(p.x) <= 0.13f) radii_.Mark(p);
                         });
        }
    }
    radii_.Fill(0.035f);
  }

  // Bilinear between the cells.
  float Radius(float y, float turn) const { return radii_.Radius(y, turn); }
  // The most over a span of heights, for something flat that hangs there.
  float Most(float from, float to, float turn) const {
    float most = 0;
    for (float y = std::min(from, to); y <= std::max(from, to) + 1e-4f; y += kStep / 2)
      most = std::max(most, Radius(y, turn));
    return most;
  }
  // The point at that height and turn, `gap` beyond the surface square to it: over the sloping shoulders that
  // lifts it as much as it moves it out, and it keeps `gap` from the neck that rises beside it.
  Vec3 Around(float turn, float y, float gap) const {
    float slope = (Radius(y + kSlope, turn) - Radius(y - kSlope, turn)) / (2 * kSlope);
    Vec2 out = glm::normalize(Vec2(1, -slope));
    float lifted = y + gap * out.y;
    float r = std::max(Radius(y, turn) + gap * out.x, Most(lifted, lifted + gap, turn) + gap);
    return {std::sin(turn) * r, lifted, std::cos(turn) * r};
  }

 private:
  static constexpr float kLow = 0.8f, kStep = 0.004f, kSlope = 0.006f;
  static constexpr int kRows = 110, kTurns = 72;

  ReachMap radii_;
};

struct Look {
  int main, second, accent, metal;
};

Color Metal(const ItemLine& item) {
  return item.HasTrim("silver") ? Color(0.86f, 0.88f, 0.94f, 1) : Color(1.f, 0.82f, 0.38f, 1);
}

// The main material, with the line's pattern painted on it, then the other colours and the metal.
Look Materials(ItemModel& model, const ItemLine& item) {
  Look look{};
  std::string tile;
  tile = PaintLinePattern(item);
  Json shine = item.HasTrim("shiny") ? Json{{"specular", 0.7}} : Json::object();
  if (tile.empty()) {
    look.main = model.Material("Main", item.Colour(0), shine);
  } else {
    model.images.push_back(std::move(tile));
    look.main = model.Material("Main", kWhite, shine, int(model.images.size() - 1));
  }
  look.second = model.Material("Second", item.Colour(1), shine);
  look.accent = model.Material("Accent", item.Colour(2), Json{{"specular", 0.5}});
  look.metal = model.Material("Metal", Metal(item), Json{{"specular", 0.9}});
  return look;
}

void ScaleUv(Shape& shape, Vec2 tiles) {
  for (Vertex& vertex : shape.vertices) vertex.uv *= tiles;
}

// The pieces into the holder's space, or bound to the body for advanced wear.
ItemModel Worn(ItemModel model, const ItemLine& item, const FigureRig& rig) {
  if (item.wear == Wear::Advanced) {
    for (ItemModel::Piece& piece : model.pieces) rig.Bind(piece.shape, kBones);
    return model;
  }
  Vec3 holder = rig.Holder(item.category->holder);
  for (ItemModel::Piece& piece : model.pieces)
    for (Vertex& vertex : piece.shape.vertices) vertex.position -= holder;
  return model;
}

// A closed chain round the neck: at the nape and over the shoulders at `back`, hanging `drop` lower over the chest
// only, where the arms never come; `sharp` above 1 gathers the drop to the middle (a U), near 1 spreads it (a V).
std::vector<Vec3> Drape(const Surface& body, float back, float drop, float gap, int count, float sharp) {
  std::vector<Vec3> points;
  for (int i = 0; i < count; ++i) {
    float turn = -kPi + 2 * kPi * float(i) / float(count);
    // A little lower behind, clear of the nape when the head nods.
    float y = back - drop * std::pow(std::max(0.f, std::cos(std::min(std::abs(turn) * kFront, kPi / 2))), sharp) -
              0.008f * std::max(0.f, -std::cos(turn));
    points.push_back(body.Around(turn, y, gap));
  }
  return points;
}

// Points at equal steps along a closed path, `count` of them, the first at the front.
std::vector<Vec3> Spaced(std::span<const Vec3> path, int count) {
  std::vector<float> length{0};
  for (std::size_t i = 0; i < path.size(); ++i)
    length.push_back(length.back() + glm::length(path[(i + 1) % path.size()] - path[i]));
  std::vector<Vec3> points;
  std::size_t at = 0;
  for (int k = 0; k < count; ++k) {
    // The path starts at the nape; half way round is the front.
    float want = std::fmod(length.back() * (0.5f + float(k) / float(count)), length.back());
    while (at + 1 < length.size() && length[at + 1] < want) ++at;
    if (length[at] > want) at = 0;
    while (length[at + 1] < want) ++at;
    float t = (want - length[at]) / std::max(1e-6f, length[at + 1] - length[at]);
    points.push_back(glm::mix(path[at], path[(at + 1) % path.size()], t));
  }
  return points;
}

float Length(std::span<const Vec3> path) {
  float length = 0;
  for (std::size_t i = 0; i < path.size(); ++i) length += glm::length(path[(i + 1) % path.size()] - path[i]);
  return length;
}

// How finely to make each of `count` small round things so that together they keep to a share of the budget:
// the wearable's few hundred to fifteen hundred triangles, the shelf model's few hundred. Too many for the
// budget at the plainest, and fewer are made, spread along the same chain.
struct Beading {
  int count, rings, segments;
};
Beading Budgeted(const ItemLine& item, int count, int triangles) {
  int budget = item.detail < 1 ? triangles / 3 : triangles;
  for (auto [rings, segments] : {std::pair{4, 7}, {3, 6}, {3, 5}, {3, 4}})
    if (count * 2 * segments * (rings - 1) <= budget) return {count, rings, segments};
  return {std::max(6, budget / 16), 3, 4};
}

// Turns a shape made facing +z about the upright axis to face `turn`, and moves it to `at`.
Shape Facing(Shape shape, float turn, Vec3 at) {
  float c = std::cos(turn), s = std::sin(turn);
  auto rotate = [&](Vec3 v) { return Vec3(v.x * c + v.z * s, v.y, -v.x * s + v.z * c); };
  for (Vertex& vertex : shape.vertices) {
    vertex.position = rotate(vertex.position) + at;
    vertex.normal = rotate(vertex.normal);
  }
  return shape;
}

std::vector<Vec2> Sampled(int count, const std::function<Vec2(float)>& at) {
  std::vector<Vec2> points;
  for (int i = 0; i < count; ++i) points.push_back(at(2 * kPi * float(i) / float(count)));
  std::reverse(points.begin(), points.end());
  return points;
}

// Outlines of charms, about their middle, `size` across.
std::vector<Vec2> CharmOutline(std::string_view kind, float size, int count) {
  if (kind == "heart")
    return Sampled(count, [&](float t) {
      float x = 16 * std::pow(std::sin(t), 3.f);
      float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
      return Vec2(x, y + 2) * (size / 32);
    });
  if (kind == "star")
    return Sampled(count, [&](float t) {
      float r = 0.5f + 0.5f * std::pow(std::abs(std::cos(2.5f * (t - kPi / 2))), 3.f);
      return Vec2(std::cos(t), std::sin(t)) * (r * size / 2);
    });
  if (kind == "drop")
    return Sampled(count, [&](float t) {
      Vec2 p(std::cos(t) * size * 0.36f, std::sin(t) * size / 2);
      if (p.y > 0) p.x *= 1 - 0.8f * p.y / (size / 2);
      return p;
    });
  if (kind == "moon")
    return Sampled(count, [&](float t) {
      float r = size / 2 * (1 - 0.55f * std::pow(std::max(0.f, std::cos(t - 0.5f)), 2.f));
      return Vec2(std::cos(t), std::sin(t)) * r;
    });
  if (kind == "flower")
    return Sampled(count, [&](float t) {
      float r = size / 2 * (0.62f + 0.38f * std::abs(std::cos(2.5f * t)));
      return Vec2(std::cos(t), std::sin(t)) * r;
    });
  if (kind == "shell")
    return Sampled(count, [&](float t) {
      float r = size / 2 * (0.8f + 0.08f * std::abs(std::cos(4.5f * t)));
      Vec2 p(std::cos(t) * r, std::sin(t) * r);
      if (p.y < 0) p.x *= 1 + p.y / size;
      return p;
    });
  return Sampled(count, [&](float t) { return Vec2(std::cos(t), std::sin(t)) * (size / 2); });
}

// A puffy charm facing +z, `depth` thick, its middle at the origin.
Shape Puffed(std::span<const Vec2> outline, float depth, int steps) {
  std::vector<Level> levels;
  for (int i = 0; i <= steps; ++i) {
    float t = float(i) / float(steps);
    float scale = glm::mix(0.7f, 1.f, std::sqrt(std::max(0.f, 1 - std::pow(2 * t - 1, 2.f))));
    levels.push_back({glm::mix(-depth / 2, depth / 2, t), {scale, scale}, {0, 0}});
  }
  return Stack(outline, levels, false, true, true);
}

// The charm that hangs at the front of a chain whose lowest point is `low`; its kind is the line's first trim
// that names one.
void AddCharm(ItemModel& model, const ItemLine& item, const Surface& body, Vec3 low, float size, int material,
              int metal) {
  std::string kind = "round";
  for (std::string_view k : {"heart", "star", "drop", "moon", "flower", "shell"})
    if (item.HasTrim(k)) kind = k;
  float depth = size * 0.3f;
  float top = low.y - 0.006f, centre = top - size * 0.5f;
  float z = body.Most(centre - size / 2, top, 0) + depth / 2 + 0.006f;
  model.Add(Bead({0, top + 0.002f, std::max(low.z, z - depth * 0.2f)}, 0.0045f, 3, 6), metal);
  Shape charm = Puffed(CharmOutline(kind, size, item.Segments(32, 14)), depth, item.Segments(4, 2));
  model.Add(Facing(std::move(charm), 0, {0, centre, z}), material);
  if (item.HasTrim("gem")) model.Add(Bead({0, centre, z + depth / 2}, size * 0.16f, 4, 8), metal);
}

// A string of pearls, or of any round beads: `count` of them, every `every`-th in the accent colour.
ItemModel Pearls(const ItemLine& item, const FigureRig& rig) {
  Surface body(rig.Figure());
  ItemModel model;
  Look look = Materials(model, item);
  int pearl = model.Material("Pearl", item.Colour(0), Json{{"specular", 0.8}});
  float size = item.Measure("bead", 0.0085f, 0.004f, 0.016f), drop = item.Measure("drop", 0.06f, 0.01f, 0.14f);
  float sharp = item.Measure("sharp", 2.5f, 1, 6);
  int strands = int(item.Measure("strands", 1, 1, 3));
  std::vector<std::vector<Vec3>> paths;
  std::vector<int> counts;
  int total = 0;
  for (int s = 0; s < strands; ++s) {
    float bead = size * (s == 0 ? 1.f : 0.85f);
    paths.push_back(Drape(body, kNape, drop + float(s) * 0.028f, bead + 0.002f + float(s) * 0.003f, 96, sharp));
    counts.push_back(std::max(8, int(Length(paths.back()) / (bead * 2.05f))));
    total += counts.back();
  }
  Beading beading = Budgeted(item, total, 1400);
  // Where the shelf's budget leaves fewer pearls than the strand holds, each is larger, so that they still touch;
  // off the body there is room for them.
  float fill = item.detail < 1 ? std::min(2.f, float(total) / float(std::max(1, beading.count))) : 1.f;
  for (int s = 0; s < strands; ++s) {
    float bead = size * (s == 0 ? 1.f : 0.85f) * fill;
    std::vector<Vec3> beads = Spaced(paths[std::size_t(s)], counts[std::size_t(s)] * beading.count / total);
    for (std::size_t i = 0; i < beads.size(); ++i)
      model.Add(Bead(beads[i], bead, beading.rings, beading.segments),
                i % 5 == 0 && item.HasTrim("accent") ? look.accent : pearl);
  }
  if (item.HasTrim("clasp")) {
    Vec3 low = body.Around(0, kNape - drop, size + 0.002f);
    model.Add(Bead(low + Vec3(0, -size * 1.6f, 0.004f), size * 1.5f, item.Segments(5, 3), item.Segments(8, 6)),
              look.metal);
  }
  return Worn(std::move(model), item, rig);
}

// A fine chain with a puffy charm at the front.
ItemModel Pendant(const ItemLine& item, const FigureRig& rig) {
  Surface body(rig.Figure());
  ItemModel model;
  Look look = Materials(model, item);
  float drop = item.Measure("drop", 0.055f, 0.01f, 0.13f), size = item.Measure("size", 0.036f, 0.015f, 0.07f);
  std::vector<Vec3> path = Drape(body, kNape, drop, 0.004f, item.Segments(64, 24), 1.6f);
  model.Add(Loop(path, 0.0022f, 1, item.Segments(5, 3)), look.metal);
  AddCharm(model, item, body, body.Around(0, kNape - drop, 0.004f), size, look.main, look.metal);
  return Worn(std::move(model), item, rig);
}

// A band snug round the neck, with a cameo, a bow or a gem at the front.
ItemModel Choker(const ItemLine& item, const FigureRig& rig) {
  Surface body(rig.Figure());
  ItemModel model;
  Look look = Materials(model, item);
  float width = item.Measure("width", 0.016f, 0.006f, 0.024f), bottom = 1.1f;
  float gap = 0.008f, thick = 0.004f;
  // The neck stands a little behind the body's axis: the band rings it about its own middle.
  float up = bottom + width, front = body.Radius(up, 0), back = body.Radius(up, kPi);
  float side = std::max(body.Radius(up, kPi / 2), body.Radius(up, -kPi / 2)), depth = (front + back) / 2;
  float middleZ = (front - back) / 2;
  auto ring = [&](float y, float out) { return Ring{{0, y, middleZ}, side + gap + out, depth + gap + out}; };
  std::vector<Ring> rings{ring(bottom, 0), ring(bottom + 0.002f, thick), ring(bottom + width - 0.002f, thick),
                          ring(bottom + width, 0)};
  LoftOptions options;
  options.segments = item.Segments(28, 12);
  Shape band = Loft(rings, options);
  ScaleUv(band, {8, 1});
  model.Add(std::move(band), look.main);
  float face = middleZ + rings[1].rz, middle = bottom + width / 2;
  if (item.HasTrim("lace")) {
    for (int i = 0; i < item.Segments(24, 10); ++i) {
      float turn = 2 * kPi * float(i) / float(item.Segments(24, 10));
      Ring r = ring(bottom, thick);
      model.Add(Bead({std::sin(turn) * r.rx, bottom - 0.001f, middleZ + std::cos(turn) * r.rz}, 0.0045f, 3, 5),
                look.second);
    }
  }
  if (item.HasTrim("bow")) model.Add(Bow({0, middle, face + 0.006f}, 0.045f, kForward, 6), look.second);
  if (item.HasTrim("cameo")) {
    Shape cameo = Puffed(CharmOutline("round", 0.026f, item.Segments(24, 12)), 0.007f, 2);
    model.Add(Facing(std::move(cameo), 0, {0, middle - 0.004f, face + 0.004f}), look.second);
    model.Add(Loop(Placed(CharmOutline("round", 0.027f, 20), {0, middle - 0.004f, face + 0.0075f}), 0.0018f),
              look.metal);
    model.Add(Ellipsoid({0, middle - 0.002f, face + 0.0085f}, {0.005f, 0.007f, 0.002f}, {4, 8, {}}), look.accent);
  }
  if (item.HasTrim("gem")) model.Add(Bead({0, middle - 0.012f, face + 0.004f}, 0.008f, 5, 8), look.accent);
  if (item.HasTrim("spikes"))
    for (int i = -3; i <= 3; ++i) {
      float turn = float(i) * 0.32f;
      Ring r = ring(middle, thick);
      Vec3 at{std::sin(turn) * r.rx, middle, middleZ + std::cos(turn) * r.rz};
      Vec3 out = glm::normalize(Vec3(at.x, 0, at.z - middleZ));
      std::vector<Knot> spike{{at, 0.004f}, {at + out * 0.009f, 0.0005f}};
      model.Add(Tube(spike, {6, 1, kUp, true, false}), look.metal);
    }
  return Worn(std::move(model), item, rig);
}

// Chunky beads on a cord: round, long and flat ones in turn, in the palette's colours.
ItemModel Beads(const ItemLine& item, const FigureRig& rig) {
  Surface body(rig.Figure());
  ItemModel model;
  Look look = Materials(model, item);
  float size = item.Measure("bead", 0.011f, 0.006f, 0.018f), drop = item.Measure("drop", 0.07f, 0.02f, 0.13f);
  float flat = item.Measure("flat", 1, 0.3f, 1);
  float gap = size * 0.8f + 0.002f, sharp = item.Measure("sharp", 2, 1, 5);
  std::vector<Vec3> path = Drape(body, kNape, drop, gap, 96, sharp);
  model.Add(Loop(Drape(body, kNape, drop, gap, item.Segments(40, 16), sharp), 0.0015f, 1, item.Segments(4, 3)),
            look.metal);
  Beading beading = Budgeted(item, std::max(8, int(Length(path) / (size * 2.6f))), 1300);
  std::vector<Vec3> beads = Spaced(path, beading.count);
  int colours[3] = {look.main, look.second, look.accent};
  for (std::size_t i = 0; i < beads.size(); ++i) {
    float turn = std::atan2(beads[i].x, beads[i].z);
    float r = size * (i % 3 == 0 ? 1.15f : 0.85f);
    Shape bead = Ellipsoid({0, 0, 0}, {r, r, r * flat}, {beading.rings, beading.segments, {}});
    model.Add(Facing(std::move(bead), turn, beads[i]), colours[i % 3]);
  }
  return Worn(std::move(model), item, rig);
}

// A garland of flowers round the neck, falling over the chest.
ItemModel Lei(const ItemLine& item, const FigureRig& rig) {
  Surface body(rig.Figure());
  ItemModel model;
  Look look = Materials(model, item);
  float size = item.Measure("flower", 0.03f, 0.018f, 0.045f), drop = item.Measure("drop", 0.1f, 0.04f, 0.14f);
  std::vector<Vec3> path = Drape(body, kNape - 0.004f, drop, size * 0.3f + 0.003f, 96, 1.4f);
  // Each flower is a fan in front and one band round its edge, its back to the body.
  // The shelf's flowers are plainer, not fewer, so that they still touch round the garland.
  int points = item.detail < 1 ? 6 : 15, perFlower = (item.detail < 1 ? 4 : 3) * points + (item.detail < 1 ? 0 : 16);
  int count = std::min(int(Length(path) / (size * 0.95f)), (item.detail < 1 ? 480 : 1400) / perFlower);
  std::vector<Vec3> spots = Spaced(path, count);
  int petals[3] = {look.main, look.second, look.accent};
  int heart = model.Material("Heart", Color(1.f, 0.9f, 0.4f, 1));
  for (std::size_t i = 0; i < spots.size(); ++i) {
    float turn = std::atan2(spots[i].x, spots[i].z);
    std::vector<Vec2> outline = CharmOutline("flower", size, points);
    std::vector<Level> levels{{-size * 0.12f, {0.8f, 0.8f}, {0, 0}}, {size * 0.12f, {1, 1}, {0, 0}}};
    Shape flower = Stack(outline, levels, false, item.detail < 1, true);
    // Each flower a little turned, so that the garland does not look stamped.
    float twist = float(i) * 1.7f;
    for (Vertex& vertex : flower.vertices) {
      Vec2 p(vertex.position.x, vertex.position.y), n(vertex.normal.x, vertex.normal.y);
      vertex.position.x = p.x * std::cos(twist) - p.y * std::sin(twist);
      vertex.position.y = p.x * std::sin(twist) + p.y * std::cos(twist);
      vertex.normal.x = n.x * std::cos(twist) - n.y * std::sin(twist);
      vertex.normal.y = n.x * std::sin(twist) + n.y * std::cos(twist);
    }
    model.Add(Facing(std::move(flower), turn, spots[i]), petals[i % (item.palette.size() > 2 ? 3 : 2)]);
    if (item.detail >= 1) model.Add(Facing(Bead({0, 0, size * 0.14f}, size * 0.16f, 3, 4), turn, spots[i]), heart);
  }
  return Worn(std::move(model), item, rig);
}

// Two or three fine chains at different lengths, each with a little charm.
ItemModel Layered(const ItemLine& item, const FigureRig& rig) {
  Surface body(rig.Figure());
  ItemModel model;
  Look look = Materials(model, item);
  int chains = int(item.Measure("chains", 3, 2, 3));
  float drop = item.Measure("drop", 0.035f, 0.01f, 0.06f);
  int charms[3] = {look.main, look.second, look.accent};
  for (int c = 0; c < chains; ++c) {
    float d = drop + float(c) * 0.03f;
    std::vector<Vec3> path = Drape(body, kNape, d, 0.004f + float(c) * 0.002f, item.Segments(40, 16), 1.8f);
    model.Add(Loop(path, 0.0018f, 1, item.Segments(4, 3)), look.metal);
    Vec3 low = body.Around(0, kNape - d, 0.004f + float(c) * 0.002f);
    if (c == chains - 1) {
      AddCharm(model, item, body, low, 0.026f, charms[c], look.metal);
    } else {
      model.Add(Bead(low + Vec3(0, -0.005f, 0.004f), 0.0065f, item.Segments(4, 3), item.Segments(7, 5)), charms[c]);
    }
  }
  return Worn(std::move(model), item, rig);
}

// A sports medal on a ribbon.
ItemModel Medal(const ItemLine& item, const FigureRig& rig) {
  Surface body(rig.Figure());
  ItemModel model;
  Look look = Materials(model, item);
  float drop = item.Measure("drop", 0.1f, 0.05f, 0.14f);
  std::vector<Vec3> path = Drape(body, kNape, drop, 0.005f, item.Segments(64, 24), 1);
  model.Add(Loop(path, 0.0055f, 0.45f, item.Segments(6, 4)), look.main);
  Vec3 low = body.Around(0, kNape - drop, 0.005f);
  float size = item.Measure("size", 0.046f, 0.03f, 0.06f);
  float centre = low.y - size * 0.55f, z = body.Most(centre - size / 2, low.y, 0) + 0.008f;
  Shape disc = Puffed(CharmOutline("round", size, item.Segments(28, 14)), 0.008f, 2);
  model.Add(Facing(std::move(disc), 0, {0, centre, z}), look.metal);
  Shape face =
      Puffed(CharmOutline(item.HasTrim("heart") ? "heart" : "star", size * 0.55f, item.Segments(30, 15)), 0.004f, 1);
  model.Add(Facing(std::move(face), 0, {0, centre, z + 0.005f}), look.accent);
  model.Add(Ellipsoid({0, low.y - 0.004f, z - 0.002f}, {0.01f, 0.007f, 0.004f}, {4, 8, {}}), look.second);
  return Worn(std::move(model), item, rig);
}

// A statement collar: rows of gems set close, longest in the middle row.
ItemModel Bib(const ItemLine& item, const FigureRig& rig) {
  Surface body(rig.Figure());
  ItemModel model;
  Look look = Materials(model, item);
  int rows = int(item.Measure("rows", 3, 2, 3));
  float gem = item.Measure("gem", 0.0075f, 0.005f, 0.012f);
  std::vector<Vec3> base = Drape(body, kNape, 0.03f, 0.003f, item.Segments(40, 16), 1.6f);
  model.Add(Loop(base, 0.0025f, 1, item.Segments(4, 3)), look.metal);
  int colours[3] = {look.main, look.second, look.accent};
  for (int r = 0; r < rows; ++r) {
    float drop = 0.03f + float(r + 1) * gem * 2.1f;
    std::vector<Vec3> path = Drape(body, kNape, drop, gem * 0.6f + 0.003f, 96, 1.6f);
    int count = item.Segments(20 - r * 3, 6);
    for (int i = 0; i < count; ++i) {
      float turn = (float(i) / float(count - 1) - 0.5f) * 1.6f;
      float y = kNape - drop * std::pow(std::max(0.f, std::cos(std::min(std::abs(turn) * kFront, kPi / 2))), 1.6f);
      Vec3 at = body.Around(turn, y, gem * 0.6f + 0.003f);
      float size = gem * (1 - 0.35f * std::abs(turn) / 0.8f) * (r == rows - 1 ? 1.2f : 1.f);
      Shape stone = Ellipsoid({0, 0, 0}, {size, size * 1.15f, size * 0.6f}, {3, item.Segments(6, 4), {}});
      model.Add(Facing(std::move(stone), turn, at), colours[r % 3]);
    }
  }
  return Worn(std::move(model), item, rig);
}

// Shared by the scarves: a soft roll of cloth round the neck base.
Shape Wrap(const Surface& body, const ItemLine& item, float back, float drop, float thick, float tall) {
  float radius = (thick + tall) / 2;
  std::vector<Vec3> path = Drape(body, back, drop, radius + 0.002f, item.Segments(40, 16), 2);
  Shape wrap = Loop(path, radius, 1, item.Segments(8, 5));
  ScaleUv(wrap, {10, 1});
  return wrap;
}

// A tail of cloth lying down the chest from `top` to `bottom` at a sideways offset `x`.
Shape Tail(const Surface& body, const ItemLine& item, float x, float top, float bottom, float width, float thick,
           float sway) {
  std::vector<Knot> knots;
  int steps = 6;
  for (int i = 0; i <= steps; ++i) {
    float t = float(i) / float(steps);
    float y = glm::mix(top, bottom, t), px = x + sway * t * t;
    float r = body.Radius(y, 0) + 0.02f;
    float turn = std::asin(std::clamp(px / r, -1.f, 1.f));
    knots.push_back({body.Around(turn, y, thick + 0.003f), width / 2, 2 * thick / width});
  }
  TubeOptions options;
  options.segments = item.Segments(8, 5);
  options.steps = item.Segments(3, 1);
  options.side = kRight;
  Shape tail = Tube(knots, options);
  ScaleUv(tail, {1, 4});
  return tail;
}

// A knitted scarf: a thick wrap and two tails down the front, fringed at their ends.
ItemModel Knit(const ItemLine& item, const FigureRig& rig) {
  Surface body(rig.Figure());
  ItemModel model;
  Look look = Materials(model, item);
  float thick = item.Measure("thick", 0.014f, 0.008f, 0.02f), length = item.Measure("length", 0.18f, 0.08f, 0.26f);
  float width = item.Measure("width", 0.04f, 0.03f, 0.05f);
  model.Add(Wrap(body, item, kNape, 0.025f, thick, thick * 1.2f), look.main);
  float top = kNape - 0.02f;
  std::vector<float> ends;
  for (float s : {1.f, -1.f}) {
    float bottom = top - length * (s > 0 ? 1.f : 0.78f);
    model.Add(Tail(body, item, s * 0.015f, top, bottom, width, thick * 0.5f, s * 0.003f), look.main);
    ends.push_back(bottom);
  }
  if (item.HasTrim("fringe"))
    for (int e = 0; e < 2; ++e) {
      float s = e == 0 ? 1.f : -1.f, bottom = ends[std::size_t(e)];
      for (int i = 0; i < item.Segments(6, 3); ++i) {
        float x = s * 0.018f + (float(i) / 5.f - 0.5f) * width * 0.85f;
        float r = body.Radius(bottom, 0) + thick + 0.004f;
        std::vector<Knot> tassel{{{x, bottom + 0.004f, r}, 0.0028f}, {{x, bottom - 0.022f, r + 0.002f}, 0.0018f}};
        model.Add(Tube(tassel, {4, 1, kRight, false, true}), look.second);
      }
    }
  return Worn(std::move(model), item, rig);
}

// A silk square folded to a triangle: a thin band round the neck, the point over the chest, a knot at the side.
ItemModel Neckerchief(const ItemLine& item, const FigureRig& rig) {
  Surface body(rig.Figure());
  ItemModel model;
  Look look = Materials(model, item);
  float depth = item.Measure("depth", 0.075f, 0.04f, 0.11f), half = item.Measure("width", 0.055f, 0.035f, 0.07f);
  model.Add(Wrap(body, item, kNape + 0.004f, 0.012f, 0.006f, 0.009f), look.main);
  float top = kNape - 0.006f;
  // The flap as a grid that lies on the chest, narrowing to its point.
  int rows = item.Segments(8, 3), columns = item.Segments(8, 4);
  Shape flap;
  for (int r = 0; r <= rows; ++r)
    for (int c = 0; c <= columns; ++c) {
      float v = float(r) / float(rows), u = float(c) / float(columns) * 2 - 1;
      float y = top - depth * v, w = half * (1 - v * 0.96f);
      float gap = 0.008f + 0.004f * (1 - std::abs(u));
      float rr = body.Radius(y, 0);
      float turn = std::asin(std::clamp(u * w / rr, -1.f, 1.f));
      Vertex vertex;
      vertex.position = body.Around(turn, y, gap);
      vertex.uv = {u * 2, v * 2};
      flap.vertices.push_back(vertex);
    }
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      std::uint32_t a = std::uint32_t(r * (columns + 1) + c), b = a + 1, d = a + std::uint32_t(columns + 1), e = d + 1;
      // Facing out of the chest: across to the right, then down.
      flap.indices.insert(flap.indices.end(), {a, d, b, b, d, e});
    }
  flap.ComputeNormals();
  model.Add(std::move(flap), look.main);
  // The knot and its two ends, on the figure's left.
  Vec3 knot = body.Around(-0.5f, kNape - 0.008f, 0.012f);
  model.Add(Ellipsoid(knot, {0.011f, 0.01f, 0.009f}, {5, 8, {}}), look.second);
  for (float s : {-1.f, 1.f}) {
    std::vector<Knot> end{{knot, 0.008f, 0.4f},
                          {knot + Vec3(-0.012f + s * 0.006f, -0.02f, 0.006f), 0.009f, 0.35f},
                          {knot + Vec3(-0.014f + s * 0.014f, -0.034f, 0.008f), 0.004f, 0.35f}};
    model.Add(Tube(end, {6, 2, kRight, true, true}), look.main);
  }
  return Worn(std::move(model), item, rig);
}

// A feather boa: soft tufts all along a wrap and two ends that hang down the front.
ItemModel Boa(const ItemLine& item, const FigureRig& rig) {
  Surface body(rig.Figure());
  ItemModel model;
  Look look = Materials(model, item);
  float fluff = item.Measure("fluff", 0.016f, 0.01f, 0.022f), length = item.Measure("length", 0.13f, 0.06f, 0.16f);
  std::vector<Vec3> spine;
  for (Vec3 p : Spaced(Drape(body, kNape, 0.02f, fluff + 0.002f, 64, 2), item.Segments(22, 10))) spine.push_back(p);
  for (float s : {1.f, -1.f})
    for (int i = 1; i <= item.Segments(9, 4); ++i) {
      float t = float(i) / float(item.Segments(9, 4)), y = kNape - 0.02f - length * t;
      float x = s * (0.02f + 0.004f * t);
      float turn = std::asin(std::clamp(x / (body.Radius(y, 0) + 0.02f), -1.f, 1.f));
      spine.push_back(body.Around(turn, y, fluff + 0.003f));
    }
  int colours[2] = {look.main, look.second};
  for (std::size_t i = 0; i < spine.size(); ++i) {
    float turn = std::atan2(spine[i].x, spine[i].z);
    float wobble = 0.85f + 0.3f * std::abs(std::sin(float(i) * 2.3f));
    Shape tuft = Ellipsoid({0, 0, 0}, Vec3(fluff * 1.2f, fluff, fluff * 0.8f) * wobble,
                           {item.Segments(4, 3), item.Segments(7, 6), [i](Vec3 d) {
                              // Feathery: a ragged edge.
                              float a = std::atan2(d.y, d.x) * 5 + float(i);
                              return Vec3(1 + 0.18f * std::cos(a));
                            }});
    model.Add(Facing(std::move(tuft), turn, spine[i]), colours[i % 3 == 2 && item.palette.size() > 1 ? 1 : 0]);
  }
  return Worn(std::move(model), item, rig);
}

// An infinity scarf: one thick loop snug round the neck, a second, longer one lying over the collarbones.
ItemModel Cowl(const ItemLine& item, const FigureRig& rig) {
  Surface body(rig.Figure());
  ItemModel model;
  Look look = Materials(model, item);
  float bulk = item.Measure("bulk", 0.016f, 0.01f, 0.022f), drop = item.Measure("drop", 0.07f, 0.04f, 0.1f);
  int points = item.Segments(36, 14), segments = item.Segments(7, 4);
  Shape high = Loop(Drape(body, kNape + 0.012f, 0.03f, bulk, points, 2.2f), bulk, 1, segments);
  Shape low = Loop(Drape(body, kNape + 0.002f, drop, bulk * 0.9f, points, 1.6f), bulk * 0.9f, 1, segments);
  ScaleUv(high, {12, 1});
  ScaleUv(low, {12, 1});
  model.Add(std::move(high), look.main);
  model.Add(std::move(low), item.HasTrim("rim") ? look.second : look.main);
  return Worn(std::move(model), item, rig);
}

// A necktie under a collar band: the knot at the throat, the blade down the chest to a point.
ItemModel Tie(const ItemLine& item, const FigureRig& rig) {
  Surface body(rig.Figure());
  ItemModel model;
  Look look = Materials(model, item);
  float length = item.Measure("length", 0.17f, 0.08f, 0.22f), width = item.Measure("width", 0.042f, 0.02f, 0.05f);
  model.Add(Wrap(body, item, kNape + 0.006f, 0.01f, 0.004f, 0.007f), look.second);
  float top = kNape - 0.01f;
  Vec3 knot = body.Around(0, top, 0.01f);
  std::vector<Knot> knotKnots{{knot + Vec3(0, 0.005f, -0.002f), 0.008f, 0.6f},
                              {knot + Vec3(0, -0.012f, 0), 0.006f, 0.6f}};
  model.Add(Tube(knotKnots, {8, 2, kRight, true, true}), look.main);
  int rows = item.Segments(10, 4);
  Shape blade;
  for (int r = 0; r <= rows; ++r) {
    float v = float(r) / float(rows), y = top - 0.012f - length * v;
    float w = width * (0.4f + 0.6f * std::min(1.f, v * 1.4f)) / 2;
    if (r == rows) w = 0.0005f;
    float rr = body.Radius(y, 0);
    for (int c = 0; c < 3; ++c) {
      float u = float(c - 1);
      Vertex vertex;
      vertex.position = body.Around(std::asin(u * w / rr), y - (c == 1 && r == rows ? 0.012f : 0),
                                    0.009f + 0.002f * (1 - std::abs(u)));
      vertex.uv = {u, v * 4};
      blade.vertices.push_back(vertex);
    }
  }
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < 2; ++c) {
      std::uint32_t a = std::uint32_t(r * 3 + c), b = a + 1, d = a + 3, e = d + 1;
      blade.indices.insert(blade.indices.end(), {a, d, b, b, d, e});
    }
  blade.ComputeNormals();
  model.Add(std::move(blade), look.main);
  return Worn(std::move(model), item, rig);
}

// A bow tie on a thin band, or a big floppy bow when asked.
ItemModel BowTie(const ItemLine& item, const FigureRig& rig) {
  Surface body(rig.Figure());
  ItemModel model;
  Look look = Materials(model, item);
  float size = item.Measure("size", 0.07f, 0.04f, 0.12f);
  model.Add(Wrap(body, item, kNape + 0.006f, 0.008f, 0.004f, 0.007f), look.second);
  Vec3 at = body.Around(0, kNape - 0.006f, 0.012f);
  model.Add(Bow(at, size, kForward, item.Segments(6, 4)), look.main);
  if (item.HasTrim("ribbons"))
    for (float s : {1.f, -1.f}) {
      std::vector<Knot> end{{at + Vec3(s * 0.004f, -0.004f, 0.002f), 0.006f, 0.35f},
                            {at + Vec3(s * 0.014f, -0.03f, 0.006f), 0.008f, 0.35f},
                            {at + Vec3(s * 0.02f, -0.06f, 0.01f), 0.009f, 0.35f}};
      for (Knot& knot : end) {
        float r = body.Radius(knot.position.y, 0) + 0.012f;
        knot.position.z = std::max(knot.position.z, r);
      }
      model.Add(Tube(end, {6, 3, kRight, true, true}), look.main);
    }
  if (item.HasTrim("gem")) model.Add(Bead(at + Vec3(0, 0, 0.008f), 0.006f, 4, 7), look.metal);
  return Worn(std::move(model), item, rig);
}

// A lace jabot: tiers of ruffles cascading from the throat.
ItemModel Jabot(const ItemLine& item, const FigureRig& rig) {
  Surface body(rig.Figure());
  ItemModel model;
  Look look = Materials(model, item);
  int tiers = int(item.Measure("tiers", 3, 2, 4));
  model.Add(Wrap(body, item, kNape + 0.006f, 0.008f, 0.005f, 0.008f), look.second);
  float y = kNape - 0.004f;
  for (int t = 0; t < tiers; ++t) {
    float height = 0.03f, spread = 0.018f + 0.005f * float(t);
    float bottom = y - height;
    float depth = spread * 0.3f;
    float z = body.Most(bottom, y, 0) + depth + 0.004f;
    std::vector<Ring> rings{{{0, y, z - depth * 0.5f}, 0.008f, 0.004f, 0.1f, 7},
                            {{0, bottom + height * 0.3f, z}, spread * 0.85f, depth, 0.2f, 7},
                            {{0, bottom, z + 0.002f}, spread, depth * 1.1f, 0.26f, 7}};
    LoftOptions options;
    options.segments = item.Segments(22, 12);
    options.endPole = Vec3(0, bottom + 0.008f, z);
    Shape ruffle = Loft(SmoothRings(rings, item.Segments(2, 1)), options);
    ScaleUv(ruffle, {4, 1});
    model.Add(std::move(ruffle), t % 2 == 0 ? look.main : look.second);
    y = bottom + height * 0.35f;
  }
  if (item.HasTrim("gem")) {
    Vec3 at = body.Around(0, kNape - 0.006f, 0.014f);
    model.Add(Bead(at, 0.007f, 5, 8), look.accent);
  }
  return Worn(std::move(model), item, rig);
}

const ItemGenerators kNeck("neck", {
                                       {"pearls", Pearls},
                                       {"pendant", Pendant},
                                       {"choker", Choker},
                                       {"beads", Beads},
                                       {"lei", Lei},
                                       {"layered", Layered},
                                       {"medal", Medal},
                                       {"bib", Bib},
                                       {"knit", Knit},
                                       {"neckerchief", Neckerchief},
                                       {"boa", Boa},
                                       {"cowl", Cowl},
                                       {"tie", Tie},
                                       {"bowTie", BowTie},
                                       {"jabot", Jabot},
                                   });

}  // namespace
}  // namespace sashay::bake
