// Shoes, skinned to the figure's feet and shins. Each is shaped for the right foot from the body's own foot and
// lower leg, a little larger, then mirrored for the left, so that no toe or heel shows through in any pose. The
// soles' undersides lie a hair below the bare foot's lowest point, which is where the clips keep the floor.

#include <cmath>
#include <functional>
#include <numbers>

#include <fmt/format.h>

#include "bake/items/patterns.h"
#include "bake/items/registry.h"
#include "bake/items/shapes.h"

namespace sashay::bake {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// An ellipse across an axis: its centre and half sizes in the other two coordinates.
struct Section {
  Vec2 center{0}, half{0};
};

// The body's right foot and shin, as cut by planes.
class Body {
 public:
  explicit Body(const FigureRig& rig)
      : foot_(MeshShape(rig, "SkinRightFoot")), leg_(MeshShape(rig, "rightLegDownMesh")) {
    heel_ = kInfinity, toe_ = -kInfinity, bottom_ = kInfinity, legBottom_ = kInfinity;
    for (const Vertex& vertex : foot_.vertices) {
      heel_ = std::min(heel_, vertex.position.z);
      toe_ = std::max(toe_, vertex.position.z);
      bottom_ = std::min(bottom_, vertex.position.y);
    }
    for (const Vertex& vertex : leg_.vertices) legBottom_ = std::min(legBottom_, vertex.position.y);
  }

  float Heel() const { return heel_; }
  float Toe() const { return toe_; }
  float Length() const { return toe_ - heel_; }
  // Just below the bare sole.
  float Floor() const { return bottom_ - 0.002f; }
  // Across the foot at a depth, with the round end of the legs' layer above the ankle: centre and half sizes in x
  // and y.
  Section FootAt(float z) const {
    z = std::clamp(z, heel_ + 0.0015f, toe_ - 0.0015f);
    Section foot = Cut(foot_, 2, z), ankle = Cut(leg_, 2, z, legBottom_ + 0.03f);
    if (ankle.half.x <= 0) return foot;
    Vec2 low = glm::min(foot.center - foot.half, ankle.center - ankle.half);
    Vec2 high = glm::max(foot.center + foot.half, ankle.center + ankle.half);
    return {(low + high) / 2.f, (high - low) / 2.f};
  }
  // Across the bare foot alone.
  Section BareFootAt(float z) const { return Cut(foot_, 2, std::clamp(z, heel_ + 0.0015f, toe_ - 0.0015f)); }
  // The back of the heel at a height: the least z of the foot and the shin there.
  float BackAt(float y) const {
    Section foot = Cut(foot_, 1, y), leg = LegAt(y);
    float back = leg.center.y - leg.half.y;
    return foot.half.x > 0 ? std::min(back, foot.center.y - foot.half.y) : back;
  }
  // Across the shin (over the bottoms' layer) at a height: centre and half sizes in x and z.
  Section LegAt(float y) const { return Cut(leg_, 1, std::max(y, legBottom_ + 0.012f)); }

 private:
  static Shape MeshShape(const FigureRig& rig, std::string_view name) {
    for (const BakedMesh& mesh : rig.Figure().meshes)
      if (mesh.name == name) {
        Shape shape;
        for (const BakedMesh::Part& part : mesh.parts) shape.Append(part.shape);
        return shape;
      }
    throw std::invalid_argument(fmt::format("the figure has no mesh \"{}\" to fit shoes to", name));
  }

  // The bounds of where the triangles' edges cross the plane `axis` = `at`, in the other two coordinates.
  static Section Cut(const Shape& shape, int axis, float at, float below = kInfinity) {
    int u = axis == 0 ? 1 : 0, v = axis == 2 ? 1 : 2;
    Vec2 low(kInfinity), high(-kInfinity);
    for (std::size_t i = 0; i + 2 < shape.indices.size(); i += 3)
      for (int edge = 0; edge < 3; ++edge) {
        const Vec3& a = shape.vertices[shape.indices[i + std::size_t(edge)]].position;
        const Vec3& b = shape.vertices[shape.indices[i + std::size_t((edge + 1) % 3)]].position;
        float da = a[axis] - at, db = b[axis] - at;
        if ((da < 0) == (db < 0)) continue;
        Vec3 p = glm::mix(a, b, da / (da - db));
        if (p.y > below) continue;
        low = glm::min(low, Vec2(p[u], p[v]));
        high = glm::max(high, Vec2(p[u], p[v]));
      }
    if (low.x > high.x) return {};
    return {(low + high) / 2.f, (high - low) / 2.f};
  }

  Shape foot_, leg_;
  float heel_, toe_, bottom_, legBottom_;
};

struct Look {
  int upper, trim, sole, accent;
};

// The upper with the line's pattern on it; the trim (linings, straps, laces), the sole and an accent.
Look Materials(ItemModel& model, const ItemLine& item, bool isGlossy = false) {
  Look look;
  std::string tile;
  tile = PaintLinePattern(item);
  Json shine = isGlossy ? Json{{"specular", 0.8}} : Json::object();
  if (tile.empty()) {
    look.upper = model.Material("Upper", item.Colour(0), shine);
  } else {
    model.images.push_back(std::move(tile));
    look.upper = model.Material("Upper", kWhite, shine, int(model.images.size() - 1));
  }
  look.trim = model.Material("Trim", item.Colour(1));
  look.sole = model.Material("Sole", item.palette.size() > 2 ? item.Colour(2) : Color(1, 1, 1, 1));
  look.accent = model.Material("Accent", item.palette.size() > 3 ? item.Colour(3) : Color(1.f, 0.82f, 0.4f, 1),
                               Json{{"specular", 0.9}});
  return look;
}

float Smooth(float from, float to, float t) {
  float s = std::clamp((t - from) / (to - from), 0.f, 1.f);
  return s * s * (3 - 2 * s);
}

// Turns a triangle so that it faces along `out`.
void Face(Shape& shape, std::size_t first, Vec3 out) {
  const Vec3& a = shape.vertices[shape.indices[first]].position;
  const Vec3& b = shape.vertices[shape.indices[first + 1]].position;
  const Vec3& c = shape.vertices[shape.indices[first + 2]].position;
  if (glm::dot(glm::cross(b - a, c - a), out) < 0) std::swap(shape.indices[first + 1], shape.indices[first + 2]);
}

// How a shell over the foot is cut: it covers the foot up to `Opening(t)` above the floor, t running 0 at the
// heel to 1 at the toe; where that lies above the foot's top, the shell closes over it.
struct ShellCut {
  std::function<float(float)> opening;
  float gap = 0.006f;  // Out from the skin.
  float point = 0;     // A toe drawn out this far past the foot, and narrowed.
  float bottom = -1;   // The lowest the shell may reach (above the sole's underside).
  float start = 0;     // Where it begins along the foot: above 0, a cap over the front alone, open behind.
};

class Shell {
 public:
  Shell(const Body& body, const ItemLine& item, ShellCut cut) : body_(body), cut_(std::move(cut)) {
    // Few rows along the foot, where the sides run nearly straight; more around it, which makes the outline.
    rows_ = cut_.start > 0 ? item.Segments(3, 2) : item.Segments(7, 4);
    columns_ = item.Segments(8, 6) & ~1;
    for (int i = 0; i <= rows_; ++i) {
      float t = 0.5f - 0.5f * std::cos(kPi * float(i) / float(rows_));
      ts_.push_back(cut_.start > 0 ? glm::mix(cut_.start, 1.f, std::sin(kPi / 2 * float(i) / float(rows_))) : t);
    }
  }

  // The point at angle `phi` from the bottom of row `t`, `inset` in from the outer surface.
  Vec3 At(float t, float phi, float inset = 0) const {
    Row row = RowAt(t, inset);
    return {row.center.x + row.half.x * std::sin(phi), row.center.y - row.half.y * std::cos(phi), row.z};
  }
  // The half angle the shell covers at `t`, from the bottom; pi when closed.
  float Covered(float t) const {
    Row row = RowAt(t, 0);
    float c = (row.center.y - cut_.opening(t)) / row.half.y;
    if (c <= -1) return kPi;
    return std::acos(std::clamp(c, -1.f, 1.f));
  }
  bool IsOpen(float t) const { return Covered(t) < kPi - 1e-3f; }

  // The outer surface; with `inset`, the lining, facing in, only where it can be seen through the opening.
  Shape Surface(float inset = 0) const {
    Shape shape;
    bool isLining = inset > 0;
    int stride = columns_ + 1;
    std::vector<int> rows;
    for (int i = 0; i <= rows_; ++i) {
      bool show = !isLining || IsOpen(ts_[std::size_t(i)]) || (i > 0 && IsOpen(ts_[std::size_t(i - 1)])) ||
                  (i < rows_ && IsOpen(ts_[std::size_t(i + 1)]));
      if (show) rows.push_back(i);
    }
    for (int i : rows) {
      float t = ts_[std::size_t(i)], theta = Covered(t);
      for (int j = 0; j <= columns_; ++j) {
        float phi = -theta + 2 * theta * float(j) / float(columns_);
        Vertex vertex;
        vertex.position = At(t, phi, inset);
        vertex.uv = {3 * float(j) / float(columns_), 2 * t};
        shape.vertices.push_back(vertex);
      }
    }
    for (std::size_t r = 0; r + 1 < rows.size(); ++r) {
      if (rows[r + 1] != rows[r] + 1) continue;
      Row near = RowAt(ts_[std::size_t(rows[r])], inset), far = RowAt(ts_[std::size_t(rows[r + 1])], inset);
      for (int j = 0; j < columns_; ++j) {
        auto index = [&](std::size_t row, int column) { return std::uint32_t(int(row) * stride + column); };
        std::array<std::uint32_t, 4> quad{index(r, j), index(r + 1, j), index(r + 1, j + 1), index(r, j + 1)};
        for (auto [a, b, c] : {std::array{0, 1, 2}, std::array{0, 2, 3}}) {
          std::size_t first = shape.indices.size();
          shape.indices.insert(shape.indices.end(), {quad[std::size_t(a)], quad[std::size_t(b)], quad[std::size_t(c)]});
          Vec3 mid = (shape.vertices[quad[std::size_t(a)]].position + shape.vertices[quad[std::size_t(b)]].position +
                      shape.vertices[quad[std::size_t(c)]].position) /
                     3.f;
          Vec3 axis{(near.center.x + far.center.x) / 2, (near.center.y + far.center.y) / 2, mid.z};
          Face(shape, first, isLining ? axis - mid : mid - axis);
        }
      }
    }
    // Round caps at the heel and the toe, which the rows alone leave open.
    if (!isLining) {
      Vec3 middle = At(0.5f, 0);
      middle.y += RowAt(0.5f, 0).half.y;
      for (int end : {0, rows_}) {
        if (rows.empty() || rows.front() != 0 || rows.back() != rows_) break;
        if (end == 0 && cut_.start > 0) continue;
        Row row = RowAt(ts_[std::size_t(end)], 0);
        Vertex pole;
        pole.position = {row.center.x, row.center.y, row.z + (end == 0 ? -0.35f : 0.35f) * cut_.gap};
        pole.uv = {1.5f, end == 0 ? 0.f : 2.f};
        auto poleIndex = std::uint32_t(shape.vertices.size());
        shape.vertices.push_back(pole);
        for (int j = 0; j < columns_; ++j) {
          std::size_t first = shape.indices.size();
          shape.indices.insert(shape.indices.end(),
                               {poleIndex, std::uint32_t(end * stride + j), std::uint32_t(end * stride + j + 1)});
          Face(shape, first, pole.position - middle);
        }
      }
    }
    shape.ComputeNormals();
    return shape;
  }

  // The edge of the opening as one closed path, for piping; empty when the shell is closed all over.
  std::vector<Vec3> Edge(float lift = 0) const {
    int first = -1, last = -1;
    for (int i = 0; i <= rows_; ++i)
      if (IsOpen(ts_[std::size_t(i)])) {
        if (first < 0) first = i;
        last = i;
      }
    if (first < 0) return {};
    std::vector<Vec3> path;
    auto edge = [&](int i, float side) {
      float t = ts_[std::size_t(i)];
      path.push_back(At(t, side * Covered(t), -lift));
    };
    // Over the top of the closed rows on either end, so that the path follows the surface.
    auto across = [&](int i, float from, float to) {
      if (i < 0 || i > rows_) return;
      for (int k = 1; k < 4; ++k) {
        float phi = glm::mix(from, to, float(k) / 4);
        path.push_back(At(ts_[std::size_t(i)], phi, -lift));
      }
    };
    for (int i = first; i <= last; ++i) edge(i, 1);
    across(last + 1, Covered(ts_[std::size_t(last)]), 2 * kPi - Covered(ts_[std::size_t(last)]));
    for (int i = last; i >= first; --i) edge(i, -1);
    across(first - 1, -Covered(ts_[std::size_t(first)]), -2 * kPi + Covered(ts_[std::size_t(first)]));
    return path;
  }

  float Gap() const { return cut_.gap; }

 private:
  struct Row {
    Vec2 center, half;
    float z;
  };

  Row RowAt(float t, float inset) const {
    float length = body_.Length() + 2 * cut_.gap;
    float z = body_.Heel() - cut_.gap + t * length + cut_.point * Smooth(0.55f, 1, t);
    Section section = body_.FootAt(body_.Heel() + t * body_.Length());
    float grow = cut_.gap - inset;
    // Round the two ends, which the cut alone leaves blunt.
    float end = std::sqrt(std::max(0.f, 1 - std::pow(2 * t - 1, 8.f)));
    Vec2 half = section.half + Vec2(grow * std::max(end, 0.25f));
    if (cut_.point > 0) half.x = std::max(half.x * (1 - 0.45f * Smooth(0.7f, 1, t)), section.half.x + 0.4f * grow);
    Vec2 center = section.center;
    float bottom = cut_.bottom + inset;
    if (center.y - half.y < bottom) {
      float top = center.y + half.y;
      half.y = (top - bottom) / 2;
      center.y = bottom + half.y;
    }
    return {center, half, z};
  }

  const Body& body_;
  ShellCut cut_;
  int rows_ = 14, columns_ = 14;
  std::vector<float> ts_;
};

// A sole under the whole foot, from the floor up to `height` above it and `lip` wider than the shell. Under the
// foot its top dips into a footbed just below the skin, so that the sole of a sandal never cuts through the foot;
// only an open shoe shows that footbed, so only it takes a fine grid across. The underside, flat on the floor, is
// one fan.
Shape Sole(const Body& body, const ItemLine& item, float gap, float height, float lip, float point = 0,
           bool isOpen = false) {
  int count = item.Segments(6, 4), across = isOpen ? item.Segments(6, 4) & ~1 : 2;
  float heel = body.Heel() - gap - lip, toe = body.Toe() + gap + lip + point;
  float floor = body.Floor(), top = floor + height;
  int stride = across + 1;
  Shape shape;
  // The top's grid, then the bottom's, each row across the foot at one depth.
  for (bool isTop : {true, false})
    for (int k = 0; k <= count; ++k) {
      float t = 0.5f - 0.5f * std::cos(kPi * float(k) / float(count));
      float end = std::sqrt(std::max(0.f, 1 - std::pow(2 * t - 1, 6.f)));
      float z = glm::mix(heel, toe, t);
      Section foot = body.BareFootAt(z);
      float half = (body.FootAt(body.Heel() + t * body.Length()).half.x + gap + lip) * std::max(end, 0.15f) *
                   (1 - 0.45f * Smooth(0.7f, 1, t) * (point > 0 ? 1.f : 0.f));
      float center = body.FootAt(body.Heel() + t * body.Length()).center.x;
      for (int j = 0; j <= across; ++j) {
        float x = center + half * (2 * float(j) / float(across) - 1);
        float y = floor;
        if (isTop) {
          y = top;
          float reach = foot.half.x + 0.002f, off = (x - foot.center.x) / reach;
          if (std::abs(off) < 1 && foot.half.x > 0)
            y = std::min(y, foot.center.y - foot.half.y * std::sqrt(1 - off * off) - 0.0018f);
          y = std::max(y, floor + 0.0008f);
        }
        Vertex vertex;
        vertex.position = {x, y, z};
        vertex.uv = {float(j) / float(across), t * 2};
        shape.vertices.push_back(vertex);
      }
    }
  auto at = [&](bool isTop, int k, int j) { return std::uint32_t((isTop ? 0 : count + 1) * stride + k * stride + j); };
  auto add = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c, Vec3 out) {
    std::size_t first = shape.indices.size();
    shape.indices.insert(shape.indices.end(), {a, b, c});
    Face(shape, first, out);
  };
  for (int k = 0; k < count; ++k)
    for (int j = 0; j < across; ++j) {
      add(at(true, k, j), at(true, k + 1, j), at(true, k + 1, j + 1), kUp);
      add(at(true, k, j), at(true, k + 1, j + 1), at(true, k, j + 1), kUp);
    }
  // The wall round the edge, from the top's rim down to the bottom's.
  std::vector<std::pair<int, int>> rim;
  for (int k = 0; k <= count; ++k) rim.push_back({k, across});
  for (int j = across - 1; j >= 0; --j) rim.push_back({count, j});
  for (int k = count - 1; k >= 0; --k) rim.push_back({k, 0});
  for (int j = 1; j < across; ++j) rim.push_back({0, j});
  Vec3 middle{body.FootAt(body.Heel() + body.Length() / 2).center.x, 0, (heel + toe) / 2};
  Vertex centre;
  centre.position = {middle.x, floor, middle.z};
  centre.uv = {0.5f, 1};
  auto hub = std::uint32_t(shape.vertices.size());
  shape.vertices.push_back(centre);
  for (std::size_t r = 0; r < rim.size(); ++r) {
    auto [k0, j0] = rim[r];
    auto [k1, j1] = rim[(r + 1) % rim.size()];
    add(hub, at(false, k0, j0), at(false, k1, j1), -kUp);
  }
  for (std::size_t r = 0; r < rim.size(); ++r) {
    auto [k0, j0] = rim[r];
    auto [k1, j1] = rim[(r + 1) % rim.size()];
    Vec3 out = shape.vertices[at(true, k0, j0)].position - middle;
    out.y = 0;
    add(at(true, k0, j0), at(false, k0, j0), at(false, k1, j1), out);
    add(at(true, k0, j0), at(false, k1, j1), at(true, k1, j1), out);
  }
  shape.ComputeNormals();
  return shape;
}

// A band across the top of the foot at `t`, lying on the shell.
Shape Band(const ItemLine& item, const Shell& shell, float t, float halfAngle, float width, float lift = 0.0015f) {
  std::vector<Knot> knots;
  int count = item.Segments(3, 2);
  for (int k = 0; k <= count; ++k) {
    float phi = kPi - halfAngle + 2 * halfAngle * float(k) / float(count);
    knots.push_back({shell.At(t, phi, -lift), width, 0.35f});
  }
  TubeOptions options;
  options.segments = 3;
  options.steps = 1;
  options.side = kForward;
  return Tube(knots, options);
}

// A shaft up the shin from `from` to `to`, `gap` out from the leg, open at the top with a lining and a rim.
struct Shaft {
  float from = 0.03f, to = 0.2f, gap = 0.008f;
  float flare = 0;  // Wider at the top by this much.
  float puff = 0;   // Soft bands round it, like a padded boot.
  float rim = 0.004f;
};

void AddShaft(ItemModel& model, const Body& body, const ItemLine& item, const Shaft& shaft, int material,
              int rimMaterial) {
  int steps = item.Segments(std::max(3, int((shaft.to - shaft.from) / 0.04f)), 2);
  int segments = item.Segments(10, 6);
  auto ring = [&](float y, float inset) {
    float t = (y - shaft.from) / (shaft.to - shaft.from);
    Section section = body.LegAt(y);
    float grow = shaft.gap + shaft.flare * t * t - inset + shaft.puff * std::abs(std::sin(t * kPi * 3.5f));
    return Ring{{section.center.x, y, section.center.y}, section.half.x + grow, section.half.y + grow};
  };
  std::vector<Ring> rings;
  for (int k = 0; k <= steps; ++k) rings.push_back(ring(glm::mix(shaft.from, shaft.to, float(k) / float(steps)), 0));
  LoftOptions options;
  options.segments = segments;
  Shape outer = Loft(rings, options);
  std::vector<Ring> inner{ring(shaft.to, shaft.rim * 0.8f), ring(shaft.to - 0.035f, shaft.rim * 0.8f)};
  Shape lining = Loft(inner, options);
  auto orient = [](Shape& shape, bool isOut) {
    // Judged by its first triangle: a loft faces one way all over.
    const Vec3& a = shape.vertices[shape.indices[0]].position;
    Vec3 normal =
        glm::cross(shape.vertices[shape.indices[1]].position - a, shape.vertices[shape.indices[2]].position - a);
    Vec3 centre(0);
    for (const Vertex& vertex : shape.vertices) centre += vertex.position;
    centre /= float(shape.vertices.size());
    Vec3 out = a - centre;
    out.y = 0;
    if ((glm::dot(normal, out) < 0) == isOut)
      for (std::size_t i = 0; i + 2 < shape.indices.size(); i += 3)
        std::swap(shape.indices[i + 1], shape.indices[i + 2]);
    shape.ComputeNormals();
  };
  orient(outer, true);
  orient(lining, false);
  for (Vertex& vertex : outer.vertices) vertex.uv *= Vec2(3, 3 * (shaft.to - shaft.from) / 0.1f);
  model.Add(std::move(outer), material);
  model.Add(std::move(lining), rimMaterial);
  Ring top = ring(shaft.to, 0);
  std::vector<Vec3> edge;
  for (int k = 0; k < segments; ++k) {
    float a = 2 * kPi * float(k) / float(segments);
    edge.push_back(top.center +
                   Vec3(std::cos(a) * (top.rx - shaft.rim * 0.4f), 0, std::sin(a) * (top.rz - shaft.rim * 0.4f)));
  }
  model.Add(Loop(edge, shaft.rim, 1, 3), rimMaterial);
}

void AddPiping(ItemModel& model, const Shell& shell, float radius, int material, int segments = 3) {
  std::vector<Vec3> edge = shell.Edge(-radius * 0.2f);
  if (edge.size() > 2) model.Add(Loop(edge, radius, 1, segments), material);
}

// Little bows, flowers, pompoms and studs on the vamp, as the line's trims ask.
void AddTrims(ItemModel& model, const ItemLine& item, const Shell& shell, const Look& look, float t) {
  Vec3 top = shell.At(t, kPi, -0.002f);
  if (item.HasTrim("bow"))
    model.Add(Bow(top + Vec3(0, 0.004f, 0.002f), 0.036f, NormalizeOrZero(Vec3(0, 0.5f, 1)), 3), look.trim);
  if (item.HasTrim("pompom")) model.Add(Bead(top + Vec3(0, 0.008f, 0), 0.013f, 6, 8), look.trim);
  if (item.HasTrim("flower")) {
    for (int i = 0; i < 5; ++i) {
      float a = 2 * kPi * float(i) / 5;
      model.Add(Bead(top + Vec3(std::cos(a) * 0.008f, 0.003f, std::sin(a) * 0.008f), 0.006f, 3, 5), look.trim);
    }
    model.Add(Bead(top + Vec3(0, 0.005f, 0), 0.005f, 3, 5), look.accent);
  }
  if (item.HasTrim("gem")) model.Add(Bead(top + Vec3(0, 0.002f, 0), 0.007f, 4, 6), look.accent);
  if (item.HasTrim("ears")) {
    for (float s : {-1.f, 1.f}) {
      Vec3 at = shell.At(t - 0.08f, kPi + s * 0.5f, -0.002f);
      model.Add(Ellipsoid(at + Vec3(0, 0.022f, -0.004f), {0.008f, 0.024f, 0.004f}, {4, 8, {}}), look.trim);
    }
  }
  if (item.HasTrim("stars")) {
    for (int i = 0; i < 3; ++i) {
      float u = float(i) / 2;
      Vec3 at = shell.At(glm::mix(0.3f, 0.7f, u), 1.6f, -0.001f);
      model.Add(Bead(at, 0.005f, 3, 5), look.accent);
    }
  }
}

// A closed low shoe with a padded collar and a chunky sole, blocked in colours: a toe cap in the trim's colour,
// laces over the instep and a heel tab in the accent.
ItemModel Sneaker(const ItemLine& item, const FigureRig& rig) {
  ItemModel model;
  Body body(rig);
  Look look = Materials(model, item);
  float sole = item.Measure("sole", 0.018f, 0.008f, 0.03f);
  float collar = item.Measure("collar", 0.055f, 0.04f, 0.08f);
  Shell shell(
      body, item,
      {[=](float t) { return glm::mix(collar, 0.2f, Smooth(0.38f, 0.58f, t)); }, 0.007f, 0, body.Floor() + 0.001f});
  model.Add(shell.Surface(), look.upper);
  model.Add(shell.Surface(0.003f), look.trim);
  AddPiping(model, shell, 0.0045f, look.trim);
  model.Add(Sole(body, item, shell.Gap(), sole, 0.003f), look.sole);
  Shell cap(body, item, {[](float) { return 1.f; }, 0.0088f, 0, body.Floor() + 0.001f, 0.76f});
  model.Add(cap.Surface(), look.trim);
  // The tongue fills the opening over the instep, under the laces; elsewhere the upper hides it.
  Shell tongue(body, item, {[](float) { return 1.f; }, 0.0062f, 0, body.Floor() + 0.001f, 0.4f});
  model.Add(tongue.Surface(), look.upper);
  for (float t : {0.5f, 0.62f}) model.Add(Band(item, shell, t, 0.6f, 0.0055f), look.sole);
  // The heel tab: a small pull up the back of the collar.
  Vec3 back = shell.At(0, 0, -0.001f);
  back.y = body.Floor() + collar + 0.004f;
  model.Add(Ellipsoid(back + Vec3(0, -0.006f, -0.002f), {0.009f, 0.014f, 0.004f}, {3, 6, {}}), look.accent);
  AddTrims(model, item, shell, look, 0.7f);
  return model;
}

// A ballet flat: a thin sole and a low, rounded throat; "strap" adds a bar over the instep.
ItemModel Flat(const ItemLine& item, const FigureRig& rig) {
  ItemModel model;
  Body body(rig);
  // Patent leather: the shine is what tells a flat from a soft slipper at a glance.
  Look look = Materials(model, item, true);
  float throat = item.Measure("throat", 0.6f, 0.4f, 0.8f), side = item.Measure("side", 0.028f, 0.015f, 0.045f);
  float point = item.Measure("point", 0, 0, 0.03f);
  Shell shell(body, item,
              {[=](float t) { return glm::mix(side + 0.006f, 0.2f, Smooth(throat - 0.12f, throat + 0.06f, t)); },
               0.005f, point, body.Floor() + 0.001f});
  model.Add(shell.Surface(), look.upper);
  model.Add(shell.Surface(0.0025f), look.trim);
  AddPiping(model, shell, 0.0025f, look.trim);
  model.Add(Sole(body, item, shell.Gap(), 0.007f, 0.0015f, point), look.sole);
  if (item.HasTrim("strap")) {
    model.Add(Band(item, shell, throat - 0.18f, 1.45f, 0.0045f, 0.004f), look.trim);
    model.Add(Bead(shell.At(throat - 0.18f, kPi - 1.2f, -0.006f), 0.0045f, 3, 6), look.accent);
  }
  AddTrims(model, item, shell, look, throat + 0.04f);
  return model;
}

// A pump: a pointed toe, a low throat and a heel that flares out behind.
ItemModel Heel(const ItemLine& item, const FigureRig& rig) {
  ItemModel model;
  Body body(rig);
  Look look = Materials(model, item);
  float point = item.Measure("point", 0.02f, 0, 0.035f), throat = item.Measure("throat", 0.62f, 0.45f, 0.8f);
  Shell shell(body, item,
              {[=](float t) { return glm::mix(0.032f, 0.2f, Smooth(throat - 0.15f, throat + 0.08f, t)); }, 0.005f,
               point, body.Floor() + 0.001f});
  model.Add(shell.Surface(), look.upper);
  model.Add(shell.Surface(0.0025f), look.trim);
  AddPiping(model, shell, 0.0022f, look.upper);
  model.Add(Sole(body, item, shell.Gap(), 0.006f, 0.001f, point), look.sole);
  // The heel: from under the back of the foot down and out to a small tip on the floor.
  Section back = body.FootAt(body.Heel() + 0.1f * body.Length());
  float x = back.center.x, z = body.Heel();
  std::vector<Knot> heel{{{x, 0.006f, z - 0.004f}, 0.008f, 0.8f},
                         {{x, 0.f, z - 0.008f}, 0.0065f, 0.8f},
                         {{x, body.Floor() + 0.004f, z - 0.012f}, 0.0045f, 0.8f},
                         {{x, body.Floor() + 0.002f, z - 0.014f}, 0.004f, 0.8f}};
  model.Add(Tube(heel, {item.Segments(5, 3), 2, kRight, true, true}), look.sole);
  if (item.HasTrim("ankleStrap")) {
    Section ankle = body.LegAt(0.075f);
    std::vector<Vec3> loop;
    for (int k = 0; k < 10; ++k) {
      float a = 2 * kPi * float(k) / 10;
      loop.push_back({ankle.center.x + std::cos(a) * (ankle.half.x + 0.004f), 0.07f,
                      ankle.center.y + std::sin(a) * (ankle.half.y + 0.004f)});
    }
    model.Add(Loop(loop, 0.0032f, 1, 3), look.upper);
    // Up the back of the heel to the strap, which would float without it.
    std::vector<Knot> up;
    for (int k = 0; k <= 3; ++k) {
      float y = glm::mix(0.03f, 0.07f, float(k) / 3);
      up.push_back({{ankle.center.x, y, body.BackAt(y) - 0.0055f}, 0.0035f, 0.4f});
    }
    model.Add(Tube(up, {3, 1, kRight, true, true}), look.upper);
  }
  AddTrims(model, item, shell, look, throat + 0.06f);
  return model;
}

// A sandal: a sole, straps over the toes and round the ankle.
ItemModel Sandal(const ItemLine& item, const FigureRig& rig) {
  ItemModel model;
  Body body(rig);
  Look look = Materials(model, item);
  float sole = item.Measure("sole", 0.012f, 0.006f, 0.03f);
  // An invisible shell, only to lay the straps on the foot.
  Shell shell(body, item, {[](float) { return 1.f; }, 0.003f, 0, body.Floor() + 0.001f});
  Shape base = Sole(body, item, 0.004f, sole, 0.004f, 0, true);
  for (Vertex& vertex : base.vertices) vertex.uv *= 6.f;
  model.Add(std::move(base), look.upper);
  model.Add(Band(item, shell, 0.72f, 1.7f, 0.007f, 0.0025f), look.trim);
  if (!item.HasTrim("slide")) {
    model.Add(Band(item, shell, 0.5f, 1.7f, 0.005f, 0.0025f), look.trim);
    Section ankle = body.LegAt(0.078f);
    std::vector<Vec3> loop;
    for (int k = 0; k < 10; ++k) {
      float a = 2 * kPi * float(k) / 10;
      loop.push_back({ankle.center.x + std::cos(a) * (ankle.half.x + 0.004f), 0.074f,
                      ankle.center.y + std::sin(a) * (ankle.half.y + 0.004f)});
    }
    model.Add(Loop(loop, 0.0035f, 1, 3), look.trim);
    // Up the back of the heel to the ankle strap.
    std::vector<Knot> back;
    for (int k = 0; k <= 6; ++k) {
      float y = glm::mix(body.Floor() + sole * 0.7f, 0.074f, float(k) / 6);
      back.push_back({{ankle.center.x, y, body.BackAt(std::max(y, 0.004f)) - 0.0065f}, 0.0045f, 0.4f});
    }
    model.Add(Tube(back, {item.Segments(4, 3), 1, kRight, true, true}), look.trim);
  } else {
    model.Add(Band(item, shell, 0.55f, 1.7f, 0.012f, 0.0028f), look.trim);
  }
  AddTrims(model, item, shell, look, 0.72f);
  return model;
}

// An ankle boot or a high-top: a closed foot and a short shaft; "laces" criss-cross its front.
ItemModel HighTop(const ItemLine& item, const FigureRig& rig) {
  ItemModel model;
  Body body(rig);
  Look look = Materials(model, item);
  float sole = item.Measure("sole", 0.016f, 0.006f, 0.03f), height = item.Measure("height", 0.15f, 0.1f, 0.22f);
  Shell shell(body, item, {[](float) { return 1.f; }, 0.008f, 0, body.Floor() + 0.001f});
  model.Add(shell.Surface(), look.upper);
  model.Add(Sole(body, item, shell.Gap(), sole, 0.003f), look.sole);
  Shaft shaft{0.062f, height, 0.009f, 0.004f, 0, 0.0045f};
  AddShaft(model, body, item, shaft, look.upper, look.trim);
  if (item.HasTrim("laces")) {
    for (int k = 0; k < 3; ++k) {
      float y = glm::mix(0.085f, height - 0.025f, float(k) / 2);
      Section leg = body.LegAt(y);
      Vec3 front{leg.center.x, y, leg.center.y + leg.half.y + shaft.gap + 0.0015f};
      model.Add(Strap(std::vector<Vec3>{front + Vec3(-0.012f, 0, -0.0025f), front, front + Vec3(0.012f, 0, -0.0025f)},
                      0.004f, 0.002f, kUp, 3),
                look.sole);
    }
  }
  AddTrims(model, item, shell, look, 0.72f);
  return model;
}

// A tall boot to just under the knee, with a folded cuff and a small block heel.
ItemModel KneeBoot(const ItemLine& item, const FigureRig& rig) {
  ItemModel model;
  Body body(rig);
  Look look = Materials(model, item);
  float height = item.Measure("height", 0.34f, 0.24f, 0.37f);
  Shell shell(body, item, {[](float) { return 1.f; }, 0.007f, 0, body.Floor() + 0.001f});
  model.Add(shell.Surface(), look.upper);
  model.Add(Sole(body, item, shell.Gap(), 0.008f, 0.002f), look.sole);
  Shaft shaft{0.062f, height, 0.007f, 0.003f, 0, 0.004f};
  AddShaft(model, body, item, shaft, look.upper, look.trim);
  if (item.HasTrim("cuff")) {
    Shaft cuff{height - 0.04f, height + 0.005f, 0.011f, 0.003f, 0, 0.004f};
    AddShaft(model, body, item, cuff, look.trim, look.trim);
  }
  Section back = body.FootAt(body.Heel() + 0.1f * body.Length());
  std::vector<Knot> heel{{{back.center.x, 0.002f, body.Heel() - 0.004f}, 0.01f, 0.9f},
                         {{back.center.x, body.Floor() + 0.004f, body.Heel() - 0.006f}, 0.009f, 0.9f}};
  model.Add(Tube(heel, {item.Segments(5, 3), 1, kRight, true, true}), look.sole);
  if (item.HasTrim("buckle"))
    model.Add(Ellipsoid({body.LegAt(0.1f).center.x + body.LegAt(0.1f).half.x + 0.013f, 0.1f, body.LegAt(0.1f).center.y},
                        {0.003f, 0.01f, 0.012f}, {4, 8, {}}),
              look.accent);
  AddTrims(model, item, shell, look, 0.72f);
  return model;
}

// A wellington: roomy, glossy, with a thick tread and a rolled rim.
ItemModel RainBoot(const ItemLine& item, const FigureRig& rig) {
  ItemModel model;
  Body body(rig);
  Look look = Materials(model, item, true);
  float height = item.Measure("height", 0.26f, 0.18f, 0.32f);
  Shell shell(body, item, {[](float) { return 1.f; }, 0.011f, 0, body.Floor() + 0.001f});
  model.Add(shell.Surface(), look.upper);
  model.Add(Sole(body, item, shell.Gap(), 0.02f, 0.003f), look.sole);
  Shaft shaft{0.062f, height, 0.009f, 0.005f, 0, 0.005f};
  AddShaft(model, body, item, shaft, look.upper, look.trim);
  AddTrims(model, item, shell, look, 0.72f);
  return model;
}

// A soft slipper: plump, open at the heel like a mule, often with ears or a pompom.
ItemModel Slipper(const ItemLine& item, const FigureRig& rig) {
  ItemModel model;
  Body body(rig);
  Look look = Materials(model, item);
  Shell shell(
      body, item,
      {[](float t) { return glm::mix(0.022f, 0.2f, Smooth(0.3f, 0.5f, t)); }, 0.011f, 0, body.Floor() + 0.001f});
  model.Add(shell.Surface(), look.upper);
  model.Add(shell.Surface(0.004f), look.trim);
  // A plush roll round the opening, which no other shoe has.
  AddPiping(model, shell, 0.0095f, look.trim, item.Segments(6, 4));
  model.Add(Sole(body, item, shell.Gap(), 0.01f, 0.001f), look.sole);
  AddTrims(model, item, shell, look, 0.68f);
  return model;
}

// A roller skate: a laced high-top on a plate with four wheels and a toe stop.
ItemModel RollerSkate(const ItemLine& item, const FigureRig& rig) {
  ItemModel model;
  Body body(rig);
  Look look = Materials(model, item);
  Shell shell(body, item, {[](float) { return 1.f; }, 0.008f, 0, body.Floor() + 0.001f});
  model.Add(shell.Surface(), look.upper);
  model.Add(Sole(body, item, shell.Gap(), 0.014f, 0.002f), look.sole);
  Shaft shaft{0.062f, item.Measure("height", 0.15f, 0.1f, 0.2f), 0.009f, 0.004f, 0, 0.005f};
  AddShaft(model, body, item, shaft, look.upper, look.trim);
  for (float t : {0.48f, 0.62f}) model.Add(Band(item, shell, t, 0.55f, 0.0045f), look.trim);
  // Wheels on either side of the plate, resting on the floor.
  float radius = 0.013f;
  for (float t : {0.14f, 0.82f}) {
    Section section = body.FootAt(body.Heel() + t * body.Length());
    float z = body.Heel() + t * body.Length();
    for (float s : {-1.f, 1.f}) {
      Vec3 centre{section.center.x + s * (section.half.x + shell.Gap() + 0.007f), body.Floor() + radius, z};
      model.Add(Ellipsoid(centre, {0.0055f, radius, radius}, {3, item.Segments(7, 5), {}}), look.accent);
    }
  }
  Section toe = body.FootAt(body.Toe() - 0.01f);
  model.Add(Ellipsoid({toe.center.x, body.Floor() + 0.009f, body.Toe() + 0.012f}, {0.012f, 0.009f, 0.008f}, {4, 8, {}}),
            look.accent);
  AddTrims(model, item, shell, look, 0.72f);
  return model;
}

// A puffy snow or moon boot: padded bands up a wide shaft, on a thick round sole.
ItemModel MoonBoot(const ItemLine& item, const FigureRig& rig) {
  ItemModel model;
  Body body(rig);
  Look look = Materials(model, item, item.HasTrim("shiny"));
  Shell shell(body, item, {[](float) { return 1.f; }, 0.013f, 0, body.Floor() + 0.001f});
  model.Add(shell.Surface(), look.upper);
  model.Add(Sole(body, item, shell.Gap(), 0.022f, 0.003f), look.sole);
  Shaft shaft{0.062f, item.Measure("height", 0.2f, 0.14f, 0.26f), 0.01f, 0.003f, 0.004f, 0.006f};
  AddShaft(model, body, item, shaft, look.upper, look.trim);
  AddTrims(model, item, shell, look, 0.72f);
  return model;
}

// The skin of the figure's foot and shin on one side, as bound to its bones.
std::vector<const Shape*> SkinOf(const FigureRig& rig, bool isRight) {
  std::string_view side = isRight ? "Right" : "Left", layer = isRight ? "right" : "left";
  std::vector<const Shape*> shapes;
  for (const BakedMesh& mesh : rig.Figure().meshes)
    if (mesh.name == fmt::format("Skin{}Foot", side) || mesh.name == fmt::format("{}LegDownMesh", layer))
      for (const BakedMesh::Part& part : mesh.parts) shapes.push_back(&part.shape);
  if (shapes.size() < 2) throw std::invalid_argument(fmt::format("the figure lacks the {} foot or shin", side));
  return shapes;
}

// Each vertex takes the bones and weights of the nearest point of the skin, so that the shoe bends at the ankle
// exactly as the foot inside it does.
void BindLike(Shape& shape, std::span<const Shape* const> skin) {
  for (Vertex& vertex : shape.vertices) {
    const Vertex* nearest = nullptr;
    float distance = kInfinity;
    for (const Shape* part : skin)
      for (const Vertex& other : part->vertices) {
        Vec3 d = other.position - vertex.position;
        float squared = glm::dot(d, d);
        if (squared < distance) distance = squared, nearest = &other;
      }
    vertex.joints = nearest->joints;
    vertex.weights = nearest->weights;
  }
}

// Every shoe on both feet: made for the right, mirrored for the left, and bound like the skin of each.
template <ItemModel (*Make)(const ItemLine&, const FigureRig&)>
ItemModel Paired(const ItemLine& item, const FigureRig& rig) {
  ItemModel right = Make(item, rig);
  ItemModel model;
  model.materials = right.materials;
  model.images = right.images;
  std::vector<const Shape*> rightSkin = SkinOf(rig, true), leftSkin = SkinOf(rig, false);
  for (ItemModel::Piece& piece : right.pieces) {
    Shape left = piece.shape;
    for (Vertex& vertex : left.vertices) {
      vertex.position.x = -vertex.position.x;
      vertex.normal.x = -vertex.normal.x;
    }
    for (std::size_t i = 0; i + 2 < left.indices.size(); i += 3) std::swap(left.indices[i + 1], left.indices[i + 2]);
    BindLike(piece.shape, rightSkin);
    BindLike(left, leftSkin);
    model.Add(std::move(piece.shape), piece.material);
    model.Add(std::move(left), piece.material);
  }
  return model;
}

const ItemGenerators kShoe("shoe", {
                                       {"sneaker", Paired<Sneaker>},
                                       {"flat", Paired<Flat>},
                                       {"heel", Paired<Heel>},
                                       {"sandal", Paired<Sandal>},
                                       {"highTop", Paired<HighTop>},
                                       {"kneeBoot", Paired<KneeBoot>},
                                       {"rainBoot", Paired<RainBoot>},
                                       {"slipper", Paired<Slipper>},
                                       {"rollerSkate", Paired<RollerSkate>},
                                       {"moonBoot", Paired<MoonBoot>},
                                   });

}  // namespace
}  // namespace sashay::bake
