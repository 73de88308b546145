// Skirts, worn as animated items: cloth lofted from the waist down in the figure's bind space, with an inside, and
// bound to the spine, the hips and the thighs by height and side (see Bound), so that the hem swings with the legs it
// covers. Every skirt ends above the knee: with two bones a point, cloth below it cannot follow a calf that folds up
// behind in a run, so the longest hem stops where the folding shin never reaches.

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>

#include <cairo.h>
#include <fmt/format.h>

#include "bake/items/patterns.h"
#include "bake/items/registry.h"
#include "bake/items/shapes.h"

namespace sashay::bake {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kInsideGap = 0.004f;

float Smooth(float from, float to, float x) {
  float t = std::clamp((x - from) / (to - from), 0.f, 1.f);
  return t * t * (3 - 2 * t);
}

// The least half widths (x and z) that a skirt may have at a height: the body's rings with the leotard over them,
// and below the hips the two thighs side by side, grown so that the cloth clears every bend of the hips: in front
// of the hips deep enough that, when the thighs come up to sit, the cloth bridges from the belly to the lap outside
// both.
Vec2 Hug(float y) {
  struct Row {
    float y, rx, rz;
  };
  static constexpr Row kRows[]{{0.40f, 0.125f, 0.12f}, {0.55f, 0.145f, 0.135f}, {0.66f, 0.162f, 0.165f},
                               {0.74f, 0.17f, 0.16f},  {0.80f, 0.15f, 0.12f},   {0.86f, 0.112f, 0.092f},
                               {0.90f, 0.112f, 0.094f}};
  if (y <= kRows[0].y) return {kRows[0].rx, kRows[0].rz};
  for (std::size_t i = 0; i + 1 < std::size(kRows); ++i)
    if (y <= kRows[i + 1].y) {
      float t = (y - kRows[i].y) / (kRows[i + 1].y - kRows[i].y);
      return {glm::mix(kRows[i].rx, kRows[i + 1].rx, t), glm::mix(kRows[i].rz, kRows[i + 1].rz, t)};
    }
  return {kRows[std::size(kRows) - 1].rx, kRows[std::size(kRows) - 1].rz};
}

// One layer of cloth round the body, from `top` down to `hem`. `flare(v)` gives the half widths at a fraction v of the
// way down (never less than the body allows there); the cosine ripple makes pleats, folds and scallops; `lift(angle)`
// raises the hem at an angle from the back (a slit, a wrap's edge, ragged grass).
struct Cloth {
  float top = 0.88f, hem = 0.6f;
  std::function<Vec2(float v)> flare;
  float ripple = 0, rippleFrom = 0;  // The ripple grows from nothing at `rippleFrom` to `ripple` at the hem.
  float waves = 0, phase = 0;
  std::function<float(float angle)> lift;
  float grow = 0;  // Added to both half widths: a layer over another.
  int rows = 0;    // Down the cloth; 0 for as many as its length asks.
  Vec2 tiles{4, 2};
};

// Where a point of the cloth lies: `angle` from the back, turning through the figure's right.
Vec3 ClothAt(const Cloth& cloth, float angle, float v, float inset) {
  float y = glm::mix(cloth.top, cloth.hem, v);
  if (cloth.lift) y += cloth.lift(angle) * Smooth(0.55f, 1, v) * std::abs(cloth.hem - cloth.top);
  Vec2 radii = glm::max(cloth.flare(v), Hug(y)) + cloth.grow;
  // The ripple only swells, so that its troughs too keep clear of the body.
  float wave = 0.5f + 0.5f * std::cos(cloth.waves * angle + cloth.phase);
  float swell = 1 + cloth.ripple * Smooth(cloth.rippleFrom, 1, v) * wave;
  radii = radii * swell - inset;
  return {radii.x * std::sin(angle), y, -radii.y * std::cos(angle)};
}

// A grid whose triangles face away from the axis (towards it for an inside).
Shape Grid(int columns, int rows, const std::function<Vec3(float u, float v)>& at, bool isInside, Vec2 tiles) {
  Shape shape;
  for (int row = 0; row <= rows; ++row)
    for (int column = 0; column <= columns; ++column) {
      float u = float(column) / float(columns), v = float(row) / float(rows);
      Vertex& vertex = shape.vertices.emplace_back();
      vertex.position = at(u, v);
      vertex.uv = {u * tiles.x, v * tiles.y};
    }
  auto corner = [&](int column, int row) { return std::uint32_t(row * (columns + 1) + column); };
  auto add = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    Vec3 pa = shape.vertices[a].position, pb = shape.vertices[b].position, pc = shape.vertices[c].position;
    Vec3 face = glm::cross(pb - pa, pc - pa);
    if (glm::length(face) < 1e-12f) return;
    Vec3 middle = (pa + pb + pc) / 3.f;
    bool isOut = glm::dot(face, middle - Vec3(0, middle.y, 0)) > 0;
    if (isOut == isInside) std::swap(b, c);
    shape.indices.insert(shape.indices.end(), {a, b, c});
  };
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column) {
      add(corner(column, row), corner(column + 1, row), corner(column, row + 1));
      add(corner(column + 1, row), corner(column + 1, row + 1), corner(column, row + 1));
    }
  shape.ComputeNormals();
  return shape;
}

int Columns(const ItemLine& item, const Cloth& cloth) {
  // Two columns a wave fold the ripple into sharp pleats; smooth cloth needs no more than a round's worth.
  int full = cloth.waves >= 12 ? int(cloth.waves) * 2 : 32;
  return item.Segments(full, std::max(12, int(cloth.waves)));
}

// Rows keep their full count: the hips and thighs bend the cloth between them, and fewer let a sitting seat through.
int Rows(const ItemLine& item, const Cloth& cloth) {
  if (cloth.rows > 0) return item.Rings(cloth.rows, 1);
  return item.Rings(std::clamp(int((cloth.top - cloth.hem) / 0.07f) + 1, 1, 8), 1);
}

struct Look {
  int main, inside, second, accent, metal;
};

// The cloth outside and in.
void AddCloth(ItemModel& model, const ItemLine& item, const Look& look, const Cloth& cloth, int material = -1) {
  int columns = Columns(item, cloth), rows = Rows(item, cloth);
  auto outside = [&](float u, float v) { return ClothAt(cloth, 2 * kPi * u, v, 0); };
  auto inside = [&](float u, float v) { return ClothAt(cloth, 2 * kPi * u, v, kInsideGap); };
  model.Add(Grid(columns, rows, outside, false, cloth.tiles), material < 0 ? look.main : material);
  model.Add(Grid(columns, rows, inside, true, cloth.tiles), look.inside);
}

// A round cord along the cloth at a fraction v of its way down: a hem's piping, lace's edge, a band's rim.
Shape Cord(const ItemLine& item, const Cloth& cloth, float v, float radius, float out = 0) {
  int count = Columns(item, cloth);
  std::vector<Vec3> points;
  for (int i = 0; i < count; ++i) {
    float angle = 2 * kPi * float(i) / float(count);
    Vec3 p = ClothAt(cloth, angle, v, -out);
    points.push_back(p);
  }
  return Loop(points, radius, 1, item.Segments(4, 3));
}

// A scalloped band of lace hanging from the hem, a little outside the cloth, with an inside.
void AddLace(ItemModel& model, const ItemLine& item, const Look& look, const Cloth& cloth, float depth) {
  Cloth lace = cloth;
  lace.lift = nullptr;
  float hem = cloth.hem;
  lace.top = hem + depth * 0.4f;
  lace.hem = hem - depth;
  // The lace carries on the cloth's slope, gathered into small scallops.
  auto base = cloth.flare;
  float span = cloth.top - cloth.hem;
  lace.flare = [base, span, hem, depth](float v) {
    float y = hem + depth * 0.4f - v * depth * 1.4f;
    float along = std::clamp((hem + span - y) / span, 0.f, 1.2f);
    Vec2 at1 = base(std::min(along, 1.f)), at0 = base(0.95f);
    return at1 + (at1 - at0) * std::max(0.f, along - 1.f) * 20.f + 0.006f;
  };
  lace.ripple = std::max(cloth.ripple, 0.035f);
  lace.rippleFrom = 0.3f;
  lace.waves = cloth.ripple > 0 ? cloth.waves : 20;
  lace.phase = cloth.phase;
  lace.tiles = {float(lace.waves), 1};
  AddCloth(model, item, look, lace, look.second);
  model.Add(Cord(item, lace, 1, 0.0035f), look.second);
}

// A plain band at the waist, over the cloth's top.
Cloth Band(const Cloth& cloth, float depth) {
  Cloth band;
  band.top = cloth.top + 0.004f;
  band.hem = cloth.top - depth;
  auto base = cloth.flare;
  float span = cloth.top - cloth.hem;
  band.flare = [base, span, depth](float v) { return base(v * depth / span); };
  band.grow = cloth.grow + 0.005f;
  band.tiles = {1, 1};
  return band;
}

// Patterns of this family's own: tartan, flowers, denim, fish scales and grass, painted with cairo; the others come
// from the shared ones.
cairo_status_t Collect(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

void Source(cairo_t* cairo, Color colour) { cairo_set_source_rgba(cairo, colour.r, colour.g, colour.b, colour.a); }

using OwnPainter = std::function<void(cairo_t*, const ItemLine&, double size)>;

void Tartan(cairo_t* cairo, const ItemLine& item, double size) {
  // Broad bands both ways, half seen through, then a thin over-check.
  for (int way = 0; way < 2; ++way)
    for (int i = 0; i < 2; ++i) {
      Color band = item.Colour(1);
      band.a = 0.5f;
      Source(cairo, band);
      double at = i * size / 2, width = size / 5;
      if (way == 0)
        cairo_rectangle(cairo, at, 0, width, size);
      else
        cairo_rectangle(cairo, 0, at, size, width);
      cairo_fill(cairo);
    }
  Source(cairo, item.Colour(2));
  cairo_set_line_width(cairo, size / 48);
  for (int i = 0; i < 2; ++i) {
    double at = i * size / 2 + size * 0.33;
    cairo_move_to(cairo, at, 0);
    cairo_line_to(cairo, at, size);
    cairo_move_to(cairo, 0, at);
    cairo_line_to(cairo, size, at);
  }
  cairo_stroke(cairo);
  Color fine = glm::mix(item.Colour(0), kWhite, 0.6f);
  Source(cairo, fine);
  cairo_set_line_width(cairo, size / 128);
  for (int i = 0; i < 4; ++i) {
    double at = i * size / 4 + size * 0.12;
    cairo_move_to(cairo, at, 0);
    cairo_line_to(cairo, at, size);
    cairo_move_to(cairo, 0, at);
    cairo_line_to(cairo, size, at);
  }
  cairo_stroke(cairo);
}

void Floral(cairo_t* cairo, const ItemLine& item, double size) {
  // Five-petalled flowers on a half-drop grid, each with a round heart and two leaves.
  double step = size / 3;
  for (int row = -1; row <= 3; ++row)
    for (int column = -1; column <= 3; ++column) {
      double x = (column + (row % 2 ? 0.5 : 0)) * step + step / 2, y = row * step + step / 2;
      Source(cairo, item.Colour(3));
      for (int leaf : {-1, 1}) {
        cairo_save(cairo);
        cairo_translate(cairo, x + leaf * size * 0.07, y + size * 0.05);
        cairo_rotate(cairo, leaf * 0.6);
        cairo_scale(cairo, 1, 0.45);
        cairo_arc(cairo, 0, 0, size * 0.04, 0, 2 * kPi);
        cairo_restore(cairo);
        cairo_fill(cairo);
      }
      Source(cairo, item.Colour(1 + std::size_t((row + column) & 1) * 4));
      for (int petal = 0; petal < 5; ++petal) {
        double angle = petal * 2 * kPi / 5 + row;
        cairo_arc(cairo, x + std::cos(angle) * size * 0.042, y + std::sin(angle) * size * 0.042, size * 0.034, 0,
                  2 * kPi);
        cairo_fill(cairo);
      }
      Source(cairo, item.Colour(2));
      cairo_arc(cairo, x, y, size * 0.025, 0, 2 * kPi);
      cairo_fill(cairo);
    }
}

void Denim(cairo_t* cairo, const ItemLine& item, double size) {
  // A twill: fine diagonal lines of a lighter and a darker thread.
  cairo_set_line_width(cairo, size / 96);
  for (int i = -32; i < 32; ++i) {
    Color thread = glm::mix(item.Colour(0), i % 2 ? kWhite : Color(0.1f, 0.15f, 0.35f, 1), 0.18f);
    Source(cairo, thread);
    cairo_move_to(cairo, i * size / 32, 0);
    cairo_line_to(cairo, i * size / 32 + size, size);
    cairo_stroke(cairo);
  }
}

void Scales(cairo_t* cairo, const ItemLine& item, double size) {
  // Overlapping fish scales, rows shifted by half, each with a pale edge.
  int across = 6;
  double r = size / across / 2;
  for (int row = -1; row <= across * 2; ++row)
    for (int column = -1; column <= across; ++column) {
      double x = (column + (row % 2 ? 0.5 : 0)) * 2 * r + r, y = row * r;
      Source(cairo, row % 2 ? item.Colour(0) : item.Colour(1));
      cairo_arc(cairo, x, y, r, 0, kPi);
      cairo_fill(cairo);
      Source(cairo, glm::mix(item.Colour(1), kWhite, 0.5f));
      cairo_set_line_width(cairo, size / 96);
      cairo_arc(cairo, x, y, r * 0.92, 0.15, kPi - 0.15);
      cairo_stroke(cairo);
    }
}

void Grass(cairo_t* cairo, const ItemLine& item, double size) {
  // Long blades down the tile, light and dark in turn.
  int blades = 16;
  for (int i = 0; i < blades; ++i) {
    double x = (i + 0.5) * size / blades;
    Color blade = glm::mix(item.Colour(0), i % 2 ? kWhite : item.Colour(1), i % 3 ? 0.25 : 0.45);
    Source(cairo, blade);
    cairo_move_to(cairo, x - size / blades * 0.42, 0);
    cairo_line_to(cairo, x + size / blades * 0.42, 0);
    cairo_line_to(cairo, x + size / blades * 0.3, size);
    cairo_line_to(cairo, x - size / blades * 0.3, size);
    cairo_fill(cairo);
  }
}

std::string PaintOwn(const OwnPainter& paint, const ItemLine& item, int size = 128) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cairo = cairo_create(surface);
  Source(cairo, item.Colour(0));
  cairo_paint(cairo);
  paint(cairo, item, double(size));
  cairo_destroy(cairo);
  cairo_surface_flush(surface);
  std::string png;
  cairo_status_t status = cairo_surface_write_to_png_stream(surface, Collect, &png);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cairo could not write a skirt's pattern");
  return png;
}

// The cloth in the line's pattern, its inside a shade deeper, and the trims' colours.
Look Materials(ItemModel& model, const ItemLine& item) {
  static const std::map<std::string_view, OwnPainter> kOwn{
      {"tartan", Tartan}, {"floral", Floral}, {"denim", Denim}, {"scales", Scales}, {"grass", Grass}};
  std::string tile;
  if (auto own = kOwn.find(item.pattern); own != kOwn.end()) {
    tile = PaintOwn(own->second, item);
  } else {
    try {
      tile = PaintPattern(item.pattern, item.palette);
    } catch (const std::invalid_argument& failure) {
      item.Fail("pattern",
                fmt::format("{}, or one of the skirts' own: tartan, floral, denim, scales, grass", failure.what()));
    }
  }
  Look look{};
  if (tile.empty()) {
    look.main = model.Material("Cloth", item.Colour(0));
  } else {
    model.images.push_back(std::move(tile));
    look.main = model.Material("Cloth", kWhite, Json::object(), int(model.images.size() - 1));
  }
  look.inside = model.Material("Inside", glm::mix(item.Colour(0), Color(0.5f, 0.4f, 0.6f, 1), 0.3f));
  look.second = model.Material("Trim", item.Colour(1));
  look.accent = model.Material("Accent", item.Colour(2), Json{{"specular", 0.5}});
  Color metal = item.HasTrim("silver") ? Color(0.86f, 0.88f, 0.94f, 1) : Color(1.f, 0.82f, 0.38f, 1);
  look.metal = model.Material("Metal", metal, Json{{"specular", 0.9}});
  return look;
}

// A point on the cloth's outer face, `out` beyond it, and the way out there.
Vec3 OnCloth(const Cloth& cloth, float angle, float v, float out) { return ClothAt(cloth, angle, v, -out); }

Vec3 OutwardAt(const Cloth& cloth, float angle, float v) {
  Vec3 here = ClothAt(cloth, angle, v, 0), around = ClothAt(cloth, angle + 0.01f, v, 0),
       below = ClothAt(cloth, angle, std::min(v + 0.01f, 1.f), 0), above = ClothAt(cloth, angle, v - 0.01f, 0);
  Vec3 normal = NormalizeOrZero(glm::cross(around - here, below - above));
  if (glm::dot(normal, Vec3(here.x, 0, here.z)) < 0) normal = -normal;
  return normal;
}

// A piece of cloth lying `out` over the cloth between two angles and two fractions of its way down: an apron, a
// patch pocket. It bends with the cloth, and its picture runs on from the cloth's.
Shape Panel(const ItemLine& item, const Cloth& cloth, Vec2 angles, Vec2 along, float out, int columns) {
  auto at = [&](float u, float v) {
    return ClothAt(cloth, glm::mix(angles.x, angles.y, u), glm::mix(along.x, along.y, v), -out);
  };
  Vec2 tiles{cloth.tiles.x * (angles.y - angles.x) / (2 * kPi), cloth.tiles.y * (along.y - along.x)};
  int rows = std::max(1, int(float(Rows(item, cloth)) * (along.y - along.x) + 0.5f));
  return Grid(item.Segments(columns, 2), rows, at, false, tiles);
}

// A small flat shape lying on the cloth about (angle, v): a star sewn on.
Shape Patch(const Cloth& cloth, std::span<const Vec2> outline, float angle, float v, float scale, float out,
            int steps) {
  // The outline's x runs round the cloth and its y down it, both in metres, sampled onto the surface.
  Vec3 centre = OnCloth(cloth, angle, v, out);
  float radius = glm::length(Vec2(centre.x, centre.z));
  float span = cloth.top - cloth.hem;
  auto place = [&](Vec2 p) {
    float a = angle + p.x * scale / std::max(radius, 0.05f), w = v - p.y * scale / span;
    return OnCloth(cloth, a, std::clamp(w, 0.f, 1.f), out);
  };
  std::vector<Vec3> rim;
  for (std::size_t i = 0; i < outline.size(); ++i)
    for (int s = 0; s < steps; ++s)
      rim.push_back(place(glm::mix(outline[i], outline[(i + 1) % outline.size()], float(s) / float(steps))));
  Shape shape = Fill(rim, false);
  // The fan's middle lies on the cloth too, not on the chord between its edges.
  Vec3 middle(0);
  for (const Vec3& p : rim) middle += p;
  middle /= float(rim.size());
  for (Vertex& vertex : shape.vertices)
    if (glm::length(vertex.position - middle) < 1e-5f) vertex.position = OnCloth(cloth, angle, v, out);
  // Facing out.
  Vec3 normal = OutwardAt(cloth, angle, v);
  if (shape.indices.size() >= 3) {
    Vec3 a = shape.vertices[shape.indices[0]].position, b = shape.vertices[shape.indices[1]].position,
         c = shape.vertices[shape.indices[2]].position;
    if (glm::dot(glm::cross(b - a, c - a), normal) < 0)
      for (std::size_t t = 0; t < shape.indices.size(); t += 3) std::swap(shape.indices[t + 1], shape.indices[t + 2]);
  }
  // The cloth's picture runs on across it, as on the cloth beneath.
  for (Vertex& vertex : shape.vertices) {
    vertex.normal = normal;
    float around = std::atan2(vertex.position.x, -vertex.position.z) / (2 * kPi);
    vertex.uv = {around * cloth.tiles.x, (cloth.top - vertex.position.y) / span * cloth.tiles.y};
  }
  return shape;
}

std::vector<Vec2> Star(float outer, float inner) {
  std::vector<Vec2> points;
  for (int i = 0; i < 10; ++i) {
    float angle = kPi * float(i) / 5 - kPi / 2;
    float r = i % 2 ? inner : outer;
    points.push_back({r * std::cos(angle), r * std::sin(angle)});
  }
  return points;
}

// A bow on the cloth, lying across its outward direction there.
Shape BowOn(const Cloth& cloth, float angle, float v, float width) {
  Vec3 normal = OutwardAt(cloth, angle, v);
  return Bow(OnCloth(cloth, angle, v, 0.012f), width, normal);
}

// Buttons down the front, each a flattened bead standing just out from the cloth.
void AddButtons(ItemModel& model, const Cloth& cloth, int material, float angle, int count, float from, float to) {
  for (int i = 0; i < count; ++i) {
    float v = glm::mix(from, to, count > 1 ? float(i) / float(count - 1) : 0.5f);
    Vec3 normal = OutwardAt(cloth, angle, v);
    Vec3 centre = OnCloth(cloth, angle, v, 0.004f);
    EllipsoidOptions options;
    options.rings = 4;
    options.segments = 8;
    Shape button = Ellipsoid(centre, {0.009f, 0.009f, 0.009f}, options);
    // Flattened along the way out.
    for (Vertex& vertex : button.vertices) {
      Vec3 d = vertex.position - centre;
      vertex.position = centre + d - normal * glm::dot(d, normal) * 0.6f;
    }
    button.ComputeNormals();
    model.Add(std::move(button), material);
  }
}

// The trims that many silhouettes share, as the line names them.
void AddTrims(ItemModel& model, const ItemLine& item, const Look& look, const Cloth& cloth, bool hasBand = true) {
  if (hasBand) {
    Cloth band = Band(cloth, 0.03f);
    AddCloth(model, item, look, band, look.second);
  }
  if (item.HasTrim("lace")) AddLace(model, item, look, cloth, 0.03f);
  if (item.HasTrim("piping")) model.Add(Cord(item, cloth, 1, 0.004f, 0.001f), look.second);
  if (item.HasTrim("bow")) model.Add(BowOn(cloth, kPi, 0.12f, 0.06f), look.accent);
  if (item.HasTrim("backbow")) model.Add(BowOn(cloth, 0, 0.12f, 0.075f), look.accent);
}

// Skirt shapes by how the half widths run down the cloth.
std::function<Vec2(float)> Flare(Vec2 top, Vec2 hem, float curve = 1) {
  return [=](float v) { return glm::mix(top, hem, std::pow(v, curve)); };
}

// A short skirt of knife pleats all round: a steady cosine ripple.
ItemModel Pleated(const ItemLine& item, const FigureRig&) {
  ItemModel model;
  Look look = Materials(model, item);
  Cloth cloth;
  cloth.hem = item.Measure("hem", 0.56f, 0.46f, 0.7f);
  float width = item.Measure("width", 0.22f, 0.16f, 0.3f);
  cloth.flare = Flare({0.112f, 0.094f}, {width, width * 0.8f}, 0.9f);
  cloth.waves = float(int(item.Measure("pleats", 16, 8, 28)));
  cloth.ripple = 0.06f;
  cloth.rippleFrom = -0.3f;
  cloth.tiles = {4, 1.5f};
  AddCloth(model, item, look, cloth);
  AddTrims(model, item, look, cloth);
  return model;
}

// Layers of netting, each flaring out from under the band: the outer ones shorter and wider at every height, so
// that none cuts through another.
ItemModel Tutu(const ItemLine& item, const FigureRig&) {
  ItemModel model;
  Look look = Materials(model, item);
  int layers = int(item.Measure("layers", 3, 2, 3));
  float hem = item.Measure("hem", 0.6f, 0.5f, 0.7f), width = item.Measure("width", 0.3f, 0.22f, 0.36f);
  int net = model.Material("Net", item.Colour(0), Json{{"specular", 0.2}});
  int net2 = model.Material("NetLight", glm::mix(item.Colour(0), kWhite, 0.35f), Json{{"specular", 0.2}});
  Cloth last;
  for (int layer = layers - 1; layer >= 0; --layer) {
    // Layer 0 is the outermost: it ends highest and stands widest.
    Cloth cloth;
    cloth.top = 0.84f;
    cloth.hem = hem + 0.035f * float(layer == 0 ? 1 : 0) - 0.02f * float(layer);
    float k = float(layers - 1 - layer);
    Vec2 out{width - 0.02f * float(layer), (width - 0.02f * float(layer)) * 0.85f};
    cloth.flare = Flare({0.12f, 0.1f}, out, 0.55f);
    cloth.grow = 0.012f * k;
    cloth.ripple = 0.045f;
    cloth.waves = 12;
    cloth.rows = 2;
    cloth.phase = 0;
    cloth.rippleFrom = 0.2f;
    cloth.tiles = {6, 1};
    AddCloth(model, item, look, cloth, layer % 2 ? net2 : net);
    last = cloth;
  }
  Cloth band = Band(last, 0.035f);
  band.top = 0.885f;
  band.flare = [](float) { return Vec2(0.112f, 0.094f); };
  band.grow = 0.014f * float(layers);
  AddCloth(model, item, look, band, look.second);
  if (item.HasTrim("sparkle"))
    for (int i = 0; i < 8; ++i)
      model.Add(Bead(OnCloth(last, 2 * kPi * (float(i) + 0.25f) / 8, 0.7f, 0.006f), 0.007f, 3, 5), look.metal);
  if (item.HasTrim("bow")) model.Add(BowOn(band, kPi, 0.5f, 0.06f), look.accent);
  return model;
}

// A plain A-line, straight from the hips to a wider hem, buttoned down the front.
ItemModel ALine(const ItemLine& item, const FigureRig&) {
  ItemModel model;
  Look look = Materials(model, item);
  Cloth cloth;
  cloth.hem = item.Measure("hem", 0.5f, 0.46f, 0.62f);
  float width = item.Measure("width", 0.24f, 0.18f, 0.3f);
  cloth.flare = Flare({0.112f, 0.094f}, {width, width * 0.78f});
  cloth.ripple = 0.018f;
  cloth.waves = 6;
  cloth.rippleFrom = 0.4f;
  cloth.tiles = {4, 2};
  AddCloth(model, item, look, cloth);
  AddTrims(model, item, look, cloth);
  if (item.HasTrim("buttons")) AddButtons(model, cloth, look.accent, kPi, 5, 0.14f, 0.85f);
  return model;
}

// Full and round, tucked back in at the hem like a balloon.
ItemModel Bubble(const ItemLine& item, const FigureRig&) {
  ItemModel model;
  Look look = Materials(model, item);
  Cloth cloth;
  cloth.hem = item.Measure("hem", 0.58f, 0.5f, 0.66f);
  float width = item.Measure("width", 0.25f, 0.2f, 0.3f);
  cloth.flare = [width](float v) {
    float puff = std::sin(kPi * std::min(v * 0.85f, 1.f) * 0.95f + 0.25f);
    float r = glm::mix(0.14f, width, puff);
    return Vec2(r, r * 0.82f);
  };
  cloth.ripple = 0.03f;
  cloth.waves = 12;
  cloth.rippleFrom = 0;
  cloth.tiles = {4, 1.5f};
  AddCloth(model, item, look, cloth);
  model.Add(Cord(item, cloth, 1, 0.006f), look.second);
  AddTrims(model, item, look, cloth);
  return model;
}

// Three ruffled tiers, each wider than the one above and starting under its hem.
ItemModel Tiered(const ItemLine& item, const FigureRig&) {
  ItemModel model;
  Look look = Materials(model, item);
  int tiers = int(item.Measure("tiers", 3, 2, 4));
  float hem = item.Measure("hem", 0.48f, 0.46f, 0.55f), width = item.Measure("width", 0.28f, 0.22f, 0.34f);
  float span = 0.88f - hem;
  int second = model.Material("Tier", item.Colour(3));
  Cloth first;
  for (int tier = tiers - 1; tier >= 0; --tier) {
    // From the bottom tier up: each upper one overlaps the top of the one below, standing out past it.
    Cloth cloth;
    float from = float(tier) / float(tiers), to = float(tier + 1) / float(tiers);
    cloth.top = 0.88f - span * from + (tier > 0 ? 0.02f : 0);
    cloth.hem = 0.88f - span * to;
    Vec2 start{glm::mix(0.112f, width, from * 0.8f), 0}, end{glm::mix(0.112f, width, to), 0};
    start.y = start.x * 0.84f;
    end.y = end.x * 0.84f;
    float lift = 0.022f * float(tiers - 1 - tier);
    cloth.flare = Flare(start, end, 0.8f);
    cloth.grow = lift;
    cloth.ripple = 0.05f;
    cloth.waves = float(12 + 2 * tier);
    cloth.rows = 2;
    cloth.rippleFrom = 0.25f;
    cloth.tiles = {float(4 + tier), 1};
    AddCloth(model, item, look, cloth, tier % 2 ? second : look.main);
    if (item.HasTrim("lace") && tier == tiers - 1) model.Add(Cord(item, cloth, 1, 0.004f), look.second);
    first = cloth;
  }
  AddCloth(model, item, look, Band(first, 0.03f), look.second);
  if (item.HasTrim("bow")) model.Add(BowOn(first, kPi, 0.12f, 0.06f), look.accent);
  return model;
}

// Narrow to the knee, with a modest slit at the back.
ItemModel Pencil(const ItemLine& item, const FigureRig&) {
  ItemModel model;
  Look look = Materials(model, item);
  Cloth cloth;
  cloth.hem = item.Measure("hem", 0.46f, 0.46f, 0.52f);
  // Close at the waist and over the hips; below them straight, with room for a stride.
  cloth.flare = [](float v) { return glm::mix(Vec2(0.1f, 0.08f), Vec2(0.158f, 0.155f), Smooth(0.25f, 0.5f, v)); };
  float slit = item.Measure("slit", 0.25f, 0, 0.35f);
  cloth.lift = [slit](float angle) {
    float from = std::abs(std::remainder(angle, 2 * kPi));
    return slit * std::max(0.f, 1 - from / 0.22f);
  };
  cloth.tiles = {4, 2};
  AddCloth(model, item, look, cloth);
  AddTrims(model, item, look, cloth);
  if (item.HasTrim("buttons")) AddButtons(model, cloth, look.accent, kPi * 0.72f, 3, 0.05f, 0.2f);
  return model;
}

// A soft skirt to just above the knee, falling in deep slow folds.
ItemModel Midi(const ItemLine& item, const FigureRig&) {
  ItemModel model;
  Look look = Materials(model, item);
  Cloth cloth;
  cloth.hem = item.Measure("hem", 0.48f, 0.47f, 0.52f);
  float width = item.Measure("width", 0.27f, 0.2f, 0.34f);
  cloth.flare = Flare({0.112f, 0.094f}, {width, width * 0.8f}, 1.2f);
  cloth.ripple = 0.09f;
  cloth.waves = 9;
  cloth.rippleFrom = 0.2f;
  cloth.tiles = {5, 4};
  AddCloth(model, item, look, cloth);
  AddTrims(model, item, look, cloth);
  return model;
}

// A short denim skirt with patch pockets and a stitched yoke.
ItemModel Denim(const ItemLine& item, const FigureRig&) {
  ItemModel model;
  Look look = Materials(model, item);
  Cloth cloth;
  cloth.hem = item.Measure("hem", 0.58f, 0.5f, 0.66f);
  float width = item.Measure("width", 0.2f, 0.17f, 0.24f);
  cloth.flare = Flare({0.112f, 0.094f}, {width, width * 0.78f});
  cloth.tiles = {6, 2};
  AddCloth(model, item, look, cloth);
  AddTrims(model, item, look, cloth);
  // Stitches: a yoke's seam and the hem's, in the thread's colour.
  int thread = model.Material("Thread", item.Colour(2));
  model.Add(Cord(item, cloth, 0.35f, 0.0018f, 0.001f), thread);
  model.Add(Cord(item, cloth, 0.93f, 0.0018f, 0.001f), thread);
  // Patch pockets, two in front and two behind, each edged with a stitch along its top.
  for (float middle : {kPi - 0.62f, kPi + 0.62f, -0.5f, 0.5f}) {
    Vec2 angles{middle - 0.3f, middle + 0.3f}, along{0.42f, 0.78f};
    model.Add(Panel(item, cloth, angles, along, 0.0035f, 4), look.second);
    for (float at : {angles.x, angles.y}) model.Add(Bead(OnCloth(cloth, at, along.x, 0.004f), 0.0035f, 2, 4), thread);
    if (item.HasTrim("rivets")) model.Add(Bead(OnCloth(cloth, middle, along.x, 0.005f), 0.005f, 3, 6), look.metal);
  }
  if (item.HasTrim("buttons")) AddButtons(model, cloth, look.metal, kPi, 1, 0.06f, 0.06f);
  return model;
}

// A wrapped kilt: pleated at the back and sides, a flat apron in front whose edge a pin holds.
ItemModel Kilt(const ItemLine& item, const FigureRig&) {
  ItemModel model;
  Look look = Materials(model, item);
  Cloth cloth;
  cloth.hem = item.Measure("hem", 0.5f, 0.46f, 0.6f);
  float width = item.Measure("width", 0.21f, 0.17f, 0.26f);
  cloth.flare = Flare({0.112f, 0.094f}, {width, width * 0.8f});
  cloth.ripple = 0.05f;
  cloth.waves = 18;
  cloth.rippleFrom = -0.2f;
  cloth.tiles = {4, 1.5f};
  AddCloth(model, item, look, cloth);
  // The apron lies over the front, flat, and a little proud of the pleats.
  Cloth apron = cloth;
  apron.ripple = 0;
  apron.grow = 0.004f + cloth.ripple * width;
  float half = 0.9f;
  model.Add(Panel(item, apron, {kPi - half, kPi + half}, {0, 1}, 0, 8), look.main);
  // The wrap's edge: fringe-like cord down the apron's right side, and the pin across it.
  float edge = kPi - half * 0.97f;
  std::vector<Knot> seam;
  for (int i = 0; i <= 6; ++i) seam.push_back({OnCloth(apron, edge, float(i) / 6, 0.002f), 0.003f});
  TubeOptions options;
  options.segments = item.Segments(6, 4);
  model.Add(Tube(seam, options), look.second);
  if (item.HasTrim("pin")) {
    Vec3 a = OnCloth(apron, edge + 0.15f, 0.62f, 0.007f), b = OnCloth(apron, edge - 0.05f, 0.8f, 0.007f);
    std::vector<Knot> bar{{a, 0.0028f}, {(a + b) / 2.f, 0.0028f}, {b, 0.0028f}};
    model.Add(Tube(bar, options), look.metal);
    model.Add(Bead(a, 0.007f, 4, 8), look.accent);
  }
  AddCloth(model, item, look, Band(cloth, 0.028f), look.second);
  return model;
}

// A tennis skort: pleats at the back, a smooth front, a striped hem.
ItemModel Skort(const ItemLine& item, const FigureRig&) {
  ItemModel model;
  Look look = Materials(model, item);
  Cloth cloth;
  cloth.hem = item.Measure("hem", 0.6f, 0.52f, 0.66f);
  float width = item.Measure("width", 0.2f, 0.17f, 0.24f);
  cloth.flare = Flare({0.112f, 0.094f}, {width, width * 0.8f});
  cloth.ripple = 0.04f;
  cloth.waves = 20;
  cloth.rippleFrom = 0.2f;
  cloth.tiles = {4, 1};
  AddCloth(model, item, look, cloth);
  int stripe = model.Material("Stripe", item.Colour(2));
  model.Add(Cord(item, cloth, 0.9f, 0.0035f, 0.001f), stripe);
  model.Add(Cord(item, cloth, 0.96f, 0.0035f, 0.001f), look.second);
  AddTrims(model, item, look, cloth);
  return model;
}

// Grass: a thick deep ripple of blades with a ragged hem, and a ring of flowers at the waist.
ItemModel Hula(const ItemLine& item, const FigureRig&) {
  ItemModel model;
  Look look = Materials(model, item);
  Cloth cloth;
  cloth.hem = item.Measure("hem", 0.48f, 0.46f, 0.55f);
  float width = item.Measure("width", 0.2f, 0.17f, 0.26f);
  cloth.flare = Flare({0.112f, 0.094f}, {width, width * 0.8f}, 0.7f);
  cloth.ripple = 0.08f;
  cloth.waves = 24;
  cloth.rows = 5;
  cloth.rippleFrom = -0.2f;
  cloth.lift = [](float angle) { return 0.06f * (std::cos(angle * 13) * 0.5f + 0.5f) * std::cos(angle * 5 + 1); };
  cloth.tiles = {6, 1};
  AddCloth(model, item, look, cloth);
  Cloth band = Band(cloth, 0.02f);
  AddCloth(model, item, look, band, look.second);
  int flowers = item.Segments(9, 5);
  for (int i = 0; i < flowers; ++i) {
    float angle = 2 * kPi * (float(i) + 0.5f) / float(flowers);
    Vec3 centre = OnCloth(band, angle, 0.5f, 0.01f);
    int colour = i % 2 ? look.accent : look.metal;
    model.Add(Bead(centre, 0.014f, 3, 6), colour);
  }
  return model;
}

// Fitted over the hips, then flaring into a fish's tail at the knee.
ItemModel Mermaid(const ItemLine& item, const FigureRig&) {
  ItemModel model;
  Look look = Materials(model, item);
  Cloth cloth;
  cloth.hem = item.Measure("hem", 0.48f, 0.47f, 0.52f);
  float width = item.Measure("width", 0.25f, 0.2f, 0.3f);
  cloth.flare = [width](float v) {
    float r = glm::mix(0.1f, width, Smooth(0.5f, 1, v));
    return Vec2(r, r * 0.82f);
  };
  cloth.ripple = 0.07f;
  cloth.waves = 10;
  cloth.rippleFrom = 0.65f;
  cloth.tiles = {6, 5};
  AddCloth(model, item, look, cloth);
  AddTrims(model, item, look, cloth);
  return model;
}

// A flared skirt of the night sky with stars sewn on and a ring of planets at the waist.
ItemModel Space(const ItemLine& item, const FigureRig&) {
  ItemModel model;
  Look look = Materials(model, item);
  Cloth cloth;
  cloth.hem = item.Measure("hem", 0.53f, 0.46f, 0.62f);
  float width = item.Measure("width", 0.26f, 0.2f, 0.32f);
  cloth.flare = Flare({0.112f, 0.094f}, {width, width * 0.8f}, 0.8f);
  cloth.ripple = 0.035f;
  cloth.waves = 10;
  cloth.rippleFrom = 0.2f;
  cloth.tiles = {4, 1.5f};
  AddCloth(model, item, look, cloth);
  AddTrims(model, item, look, cloth);
  std::vector<Vec2> star = Star(0.02f, 0.009f);
  int stars = item.Segments(9, 5);
  for (int i = 0; i < stars; ++i) {
    float angle = 2 * kPi * (float(i) + 0.3f) / float(stars), v = 0.45f + 0.3f * float(i % 3) / 2;
    model.Add(Patch(cloth, star, angle, v, 1, 0.004f, 1), i % 2 ? look.metal : look.accent);
  }
  if (item.HasTrim("planets"))
    for (int i = 0; i < 3; ++i)
      model.Add(Bead(OnCloth(cloth, kPi + (float(i) - 1) * 0.5f, 0.08f, 0.016f), 0.011f), look.accent);
  return model;
}

// Binds every piece by where it lies: the waist between the spine and the hips, as the body there; lower down more
// and more to the thigh on its own side, so that a flared hem swings with the leg it hangs over, and in the middle,
// front and back, to both thighs, so that the cloth there stays between them as they scissor. Of the weights that
// this gives, each point keeps the two heaviest.
ItemModel Bound(ItemModel model, const FigureRig& rig, float stiffness) {
  std::array<std::string_view, 4> names{"Spine", "Hips", "RightUpperLeg", "LeftUpperLeg"};
  std::array<std::uint8_t, 4> joints{};
  const BakedModel& figure = rig.Figure();
  for (std::size_t i = 0; i < names.size(); ++i) {
    auto found = std::find_if(rig.Joints().begin(), rig.Joints().end(),
                              [&](int node) { return figure.nodes[std::size_t(node)].name == names[i]; });
    if (found == rig.Joints().end())
      throw std::invalid_argument(fmt::format("the figure has no bone \"{}\"", names[i]));
    joints[i] = std::uint8_t(found - rig.Joints().begin());
  }
  for (ItemModel::Piece& piece : model.pieces)
    for (Vertex& vertex : piece.shape.vertices) {
      Vec3 p = vertex.position;
      float spine = Smooth(0.8f, 0.96f, p.y);
      float legs = (1 - spine) * std::clamp((0.8f - p.y) / 0.15f, 0.f, 1.f) * (1 - stiffness);
      float other = 0.5f * (1 - Smooth(0, 0.04f, std::abs(p.x))) * Smooth(0.74f, 0.6f, p.y);
      std::size_t side = p.x >= 0 ? 0 : 1;
      std::array<float, 4> weights{};
      weights[0] = spine;
      weights[1] = (1 - spine) - legs;
      weights[2 + side] = legs * (1 - other);
      weights[3 - side] = legs * other;
      std::array<std::size_t, 4> order{0, 1, 2, 3};
      std::stable_sort(order.begin(), order.end(),
                       [&](std::size_t a, std::size_t b) { return weights[a] > weights[b]; });
      float total = weights[order[0]] + weights[order[1]];
      vertex.joints = {joints[order[0]], joints[order[1]]};
      vertex.weights = {weights[order[0]] / total, weights[order[1]] / total};
    }
  return model;
}

// A stiff skirt (netting) keeps that share of its weight on the hips however far it stands out, so that when the
// thighs come up it rests on the lap instead of turning up with them.
ItemGenerator Worn(ItemModel (*make)(const ItemLine&, const FigureRig&), float stiffness = 0) {
  return [make, stiffness](const ItemLine& item, const FigureRig& rig) {
    if (item.wear != Wear::Advanced) item.Fail("silhouette", "a skirt of this family is worn as AdvancedType");
    return Bound(make(item, rig), rig, stiffness);
  };
}

const ItemGenerators kSkirt("skirt", {
                                         {"skirt-pleated", Worn(Pleated)},
                                         {"skirt-tutu", Worn(Tutu, 0.3f)},
                                         {"skirt-aline", Worn(ALine)},
                                         {"skirt-bubble", Worn(Bubble)},
                                         {"skirt-tiered", Worn(Tiered)},
                                         {"skirt-pencil", Worn(Pencil)},
                                         {"skirt-midi", Worn(Midi)},
                                         {"skirt-denim", Worn(Denim)},
                                         {"skirt-kilt", Worn(Kilt)},
                                         {"skirt-skort", Worn(Skort)},
                                         {"skirt-hula", Worn(Hula)},
                                         {"skirt-mermaid", Worn(Mermaid)},
                                         {"skirt-space", Worn(Space)},
                                     });

}  // namespace
}  // namespace sashay::bake
