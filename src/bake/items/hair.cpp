// Hair: a cap over the figure's own short hair, bangs over the forehead, and by silhouette a curtain of locks,
// tails, buns or braids. Holder space: the origin is the head's centre; x to the figure's right, y up, z out of
// the face. Every hairdo is made of the same few parts, each silhouette choosing and shaping them.
//
// Rules that every part keeps, so that any hair goes with any hat and any pose:
//   - the cap lies outside the figure's base hair everywhere, its bangs over the base bangs, so none shows through;
//   - the crown stays within kCrownGap of the skull, and nothing stands on top of the head where hats sit: buns
//     and puffs sit low, below the band of any hat, and behind the ears, clear of headphones;
//   - what hangs below the chin stays behind the back, gathered in from the arms' swing, and nothing hangs below
//     it at the sides, where raised arms pass.
// The texture is near-white strands, so that the material's colour (the palette's first) tints it and the game
// can recolour it.

#include <cmath>
#include <numbers>

#include "bake/items/registry.h"
#include "bake/items/shapes.h"
#include "bake/painter.h"

namespace sashay::bake {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// The figure's head, as its recipe builds it: radii and the narrowing of the jaw.
constexpr Vec3 kHeadRadii{0.235f, 0.225f, 0.22f};
constexpr float kJaw = 0.16f;
constexpr float kCrownGap = 0.046f, kEdgeGap = 0.026f, kSkinGap = 0.016f;
// Over the forehead the base hair's bangs lie thick, so the cap stands further out there.
constexpr float kFrontGap = 0.02f;
constexpr float kFlat = 0.36f;  // Depth of a lock over its width.
// The chin's height below the head's centre: locks at the sides and in front end above it.
constexpr float kChin = -0.17f;

float Ease(float from, float to, float at) {
  float t = std::clamp((at - from) / (to - from), 0.f, 1.f);
  return t * t * (3 - 2 * t);
}

Vec3 Direction(float elevation, float longitude) {
  float up = glm::radians(elevation), round = glm::radians(longitude);
  return {std::cos(up) * std::sin(round), std::sin(up), std::cos(up) * std::cos(round)};
}

// A point `grow` out from the skin, at an elevation and a longitude in degrees (0 the middle of the face, growing
// towards the figure's right).
Vec3 OverHead(float elevation, float longitude, float grow) {
  Vec3 direction = Direction(elevation, longitude);
  float t = Ease(0.05f, -0.85f, direction.y);
  Vec3 shape{1 - kJaw * t, 1, 1 - kJaw * 0.35f * t};
  return kHeadRadii * direction * shape + direction * grow;
}

// Across a lock that hangs at a longitude: along the head's surface, round it.
Vec3 Around(float longitude) {
  float round = glm::radians(longitude);
  return {std::cos(round), 0, -std::sin(round)};
}

struct Tail {
  float elevation, longitude;
  float length;  // How far below its root it hangs.
  float radius;
  Vec3 out;  // Which way it leaves the head.
  float curl = 0;
  bool isBraid = false;
};

struct Bun {
  float elevation, longitude, radius;
};

// What a hairdo is made of. Elevations and longitudes in degrees; lengths in holder space.
struct Style {
  // The cap's edge at the front, the sides and the back, and how far its points reach below it.
  float front = 5, side = -22, back = -48, points = 0;
  float volume = 1;  // Of the crown's gap.
  // Bangs from near the crown down over the forehead.
  int bangs = 7;
  float bangRoot = 72, parting = 34, spread = 92, sweep = 16, bangWidth = 0.044f, bangTip = 3;
  bool isSplit = false;  // Parted in the middle, each half swept outwards.
  std::vector<float> bangJitter{0, 6, -2, 7, 2, 5, -1, 4, 1};
  // A lock before each ear, and how low it hangs (a y).
  float frame = -0.03f, frameLongitude = 70, frameWidth = 0.04f;
  // The curtain of locks round the back, from `from` to 360 - `from`, down to `length` (a y).
  int locks = 0;
  float from = 100, length = -0.2f, lockWidth = 0.05f;
  float tuck = 0.9f;         // Of the tips' distance from the axis: below 1 turns them in, above flicks them out.
  float layers = 0;          // Every other lock shorter by this.
  float curl = 0, wave = 0;  // Radius of a spiral, amplitude of a sideways wave.
  float hug = 0.82f;         // How close long hair comes in towards the back at its ends.
  std::vector<Tail> tails;
  std::vector<Bun> buns;
};

struct Looks {
  int hair, tie, accent;
};

class Builder {
 public:
  Builder(const ItemLine& item, ItemModel& model, const Style& style) : item_(item), model_(model), style_(style) {
    model_.images.push_back(PaintHairStrands(256));
    looks_.hair = model_.Material("Hair", item.Colour(0), Json{{"specular", 0.3}, {"part", "hair"}}, 0);
    looks_.tie = model_.Material("Tie", item.palette.size() > 1 ? item.Colour(1) : Color(1.f, 0.62f, 0.78f, 1));
    looks_.accent = model_.Material("Accent", item.palette.size() > 2 ? item.Colour(2) : Color(1.f, 0.93f, 0.6f, 1),
                                    Json{{"specular", 0.6}});
  }

  void Build() {
    Cap();
    Bangs();
    for (float side : {1.f, -1.f})
      if (style_.frame < 0.2f)
        Hanging(side * style_.frameLongitude, std::max(style_.frame, kChin), style_.frameWidth, 0.95f, 0,
                style_.wave * 0.5f);
    Curtain();
    for (const Tail& tail : style_.tails) MakeTail(tail);
    for (const Bun& bun : style_.buns) MakeBun(bun);
    Trims();
  }

 private:
  float EdgeAt(float longitude) const {
    float around = std::abs(std::remainder(longitude, 360.f));
    float edge = glm::mix(style_.front, style_.side, Ease(38, 72, around));
    return glm::mix(edge, style_.back, Ease(110, 170, around));
  }
  // The cap's gap at `v`, 0 at the crown and 1 at the edge.
  float GapAt(float v, float longitude = 180) const {
    float front = 1 - Ease(40, 90, std::abs(std::remainder(longitude, 360.f)));
    return kEdgeGap + (kCrownGap * style_.volume - kEdgeGap) * (1 - v * v) + kFrontGap * front * std::sin(kPi * v);
  }
  // How far out a point over the head lies: on the cap, or on the skin once past its edge.
  float Grow(float elevation, float longitude) const {
    float edge = EdgeAt(longitude);
    if (elevation < edge) return kSkinGap;
    return GapAt(std::clamp((90 - elevation) / (90 - edge), 0.f, 1.f), longitude);
  }

  void Add(Shape shape, int material) { model_.Add(std::move(shape), material); }

  void Cap() {
    // A worn cap keeps all its rows: between fewer, it sags in over the figure's base hair as the head turns.
    int columns = item_.Segments(18, 10), rows = IsShelf() ? item_.Segments(5, 3) : 5;
    if (columns % 2) ++columns;
    Shape cap;
    for (int row = 0; row <= rows; ++row)
      for (int column = 0; column <= columns; ++column) {
        float u = float(column) / float(columns), v = float(row) / float(rows);
        float longitude = 180 + 360 * u;  // The seam at the back.
        bool isPoint = column % 2 == 1;
        float edge = EdgeAt(longitude) - (isPoint ? style_.points : 0) * std::pow(v, 4.f);
        Vertex& vertex = cap.vertices.emplace_back();
        vertex.position = OverHead(glm::mix(90.f, edge, v), longitude, GapAt(v, longitude));
        vertex.uv = {u * 6, v};
      }
    // An inside a little within, so that from below one sees hair and not through it.
    std::size_t outside = cap.vertices.size();
    for (std::size_t i = 0; i < outside; ++i) {
      Vertex inner = cap.vertices[i];
      inner.position *= 0.985f;
      cap.vertices.push_back(inner);
    }
    auto corner = [&](int column, int row) { return std::uint32_t(row * (columns + 1) + column); };
    auto add = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
      Vec3 pa = cap.vertices[a].position, pb = cap.vertices[b].position, pc = cap.vertices[c].position;
      Vec3 face = glm::cross(pb - pa, pc - pa);
      if (glm::length(face) < 1e-12f) return;  // Where the rows meet at the crown.
      if (glm::dot(face, (pa + pb + pc) / 3.f) < 0) std::swap(b, c);
      cap.indices.insert(cap.indices.end(), {a, b, c});
    };
    for (int row = 0; row < rows; ++row)
      for (int column = 0; column < columns; ++column) {
        add(corner(column, row), corner(column + 1, row), corner(column, row + 1));
        add(corner(column + 1, row), corner(column + 1, row + 1), corner(column, row + 1));
      }
    // The inside faces in, and only where the cap comes low enough to be seen into.
    std::size_t outer = cap.indices.size();
    auto inner = [&](std::uint32_t index) { return std::uint32_t(index + outside); };
    for (std::size_t i = 0; i < outer && item_.detail >= 1; i += 3)  // On the shelf the head form fills it.
      if (cap.vertices[cap.indices[i]].uv.y > 0.3f)
        cap.indices.insert(cap.indices.end(),
                           {inner(cap.indices[i]), inner(cap.indices[i + 2]), inner(cap.indices[i + 1])});
    cap.ComputeNormals();
    Add(std::move(cap), looks_.hair);
  }

  TubeOptions LockOptions(Vec3 side, int knots) const {
    TubeOptions options;
    options.segments = 4;  // Flattened, four sides read as a lock; three show a dark facet.
    options.steps = knots > 7 || item_.detail < 1 ? 1 : 2;
    options.side = side;
    options.capStart = false;  // Roots lie in the cap.
    return options;
  }

  // Flattened locks from near the crown over the forehead, their tips at uneven lengths.
  // The shelf model keeps fewer locks, each a little wider, so that it stays light without thinning to shreds.
  float Thinning() const { return item_.detail < 1 ? 0.5f : 1.f; }
  bool IsShelf() const { return item_.detail < 1; }

  void Bangs() {
    int count = std::max(5, int(float(style_.bangs) * Thinning() + 0.5f));
    for (int i = 0; i < count; ++i) {
      float f = count == 1 ? 0.5f : float(i) / float(count - 1);
      float root = style_.isSplit ? glm::mix(-style_.spread / 2, style_.spread / 2, f)
                                  : style_.parting - style_.spread * (1 - f);
      float sweep = style_.isSplit ? (root < 0 ? -1.f : 1.f) * -style_.sweep : style_.sweep;
      float tip = style_.bangTip + style_.bangJitter[std::size_t(i) % style_.bangJitter.size()];
      float width = style_.bangWidth * (item_.detail < 1 ? 1.25f : 1.f);
      auto at = [&](float t, float radius) {
        float elevation = glm::mix(style_.bangRoot, tip, t);
        float longitude = root - sweep * t - sweep * 0.25f * std::sin(kPi * t);
        return Knot{OverHead(elevation, longitude, Grow(elevation, longitude) + 0.006f + radius * kFlat * 0.8f), radius,
                    kFlat};
      };
      std::vector<Knot> knots{at(0, width), at(0.35f, width * 1.15f), at(0.7f, width * 0.85f), at(1, width * 0.16f)};
      Add(Tube(knots, LockOptions(Around(root - sweep * 0.5f), 4)), looks_.hair);
    }
  }

  // A lock that leaves the cap at a longitude, runs down the head and hangs to `bottom`, its tip at `tuck` of
  // its distance from the axis; `curl` and `wave` bend it on the way.
  void Hanging(float longitude, float bottom, float width, float tuck, float curl, float wave) {
    float edge = EdgeAt(longitude);
    float start = std::min(84.f, std::max(edge, 0.f) + 34);
    std::vector<Knot> knots;
    auto over = [&](float elevation, float radius) {
      knots.push_back(
          {OverHead(elevation, longitude, Grow(elevation, longitude) + radius * kFlat * 0.7f), radius, kFlat});
    };
    over(start, width * 0.8f);
    if (IsShelf()) {
      over(glm::mix(start, 0.f, 0.5f), width);
    } else {
      over(glm::mix(start, 0.f, 0.36f), width);
      over(glm::mix(start, 0.f, 0.7f), width);
    }
    Vec3 equator = OverHead(0, longitude, Grow(0, longitude) + width * kFlat * 0.7f);
    knots.push_back({equator, width * 1.05f, kFlat});
    Vec3 out{equator.x, 0, equator.z};
    Vec3 side = Around(longitude), radial = glm::normalize(out);
    // Below the head the lock falls straight, a little nearer the axis as it goes; so much further down, so
    // many more knots, and more still for a curl.
    float drop = equator.y - bottom;
    if (drop > 0.02f) {
      int steps = std::clamp(int(drop / (curl > 0 ? 0.048f : 0.16f)), 1, curl > 0 ? (IsShelf() ? 7 : 12) : 4);
      for (int i = 1; i <= steps; ++i) {
        float s = float(i) / float(steps);
        float pull = glm::mix(1.f, tuck, s * s * s);
        float inwards = glm::mix(1.f, style_.hug, Ease(0, 1, drop * s / 0.5f));
        Vec3 at = out * pull * inwards + Vec3(0, equator.y - drop * s, 0);
        // Long hair behind the shoulders gathers towards the middle of the back and stays well behind it, out of
        // the arms' swing.
        if (std::abs(std::remainder(longitude, 360.f)) > 100) {
          float below = Ease(0.1f, 0.4f, drop * s);
          at.x *= glm::mix(1.f, 0.42f, below);
          at.z = glm::mix(at.z, std::min(at.z, -0.24f), below);
        }
        if (curl > 0) {
          float phase = s * drop / 0.11f * 2 * kPi + longitude * 0.05f;
          float reach = curl * glm::mix(0.4f, 1.f, s);
          at += side * std::cos(phase) * reach + radial * (0.6f + 0.4f * std::sin(phase)) * reach;
        }
        if (wave > 0) at += side * std::sin(s * drop / 0.16f * 2 * kPi) * wave * s;
        float radius = width * glm::mix(1.f, 0.25f, Ease(0.55f, 1, s));
        knots.push_back({at, radius, kFlat * (curl > 0 ? 1.6f : 1)});
      }
    } else {
      knots.back().radius = width * 0.3f;
    }
    TubeOptions options = LockOptions(side, int(knots.size()));
    options.steps = 1;  // Knots close enough that the chords read as a curve.
    Add(Tube(knots, options), looks_.hair);
  }

  void Curtain() {
    int count = style_.locks ? std::max(4, int(float(style_.locks) * Thinning() + 0.5f)) : 0;
    for (int i = 0; i < count; ++i) {
      float f = count == 1 ? 0.5f : float(i) / float(count - 1);
      float longitude = glm::mix(style_.from, 360 - style_.from, f);
      float bottom = style_.length + (i % 2 ? style_.layers : 0);
      if (std::abs(std::remainder(longitude, 360.f)) < 100) bottom = std::max(bottom, kChin);
      Hanging(longitude, bottom, style_.lockWidth / std::sqrt(Thinning()), style_.tuck, style_.curl, style_.wave);
    }
  }

  // A ring of the tie colour about `centre`, square to `axis`.
  void Tie(Vec3 centre, Vec3 axis, float radius) {
    Vec3 a = glm::normalize(glm::cross(axis, std::abs(axis.y) > 0.9f ? kRight : kUp));
    Vec3 b = glm::cross(axis, a);
    std::vector<Vec3> ring;
    int points = item_.Segments(9, 6);
    for (int i = 0; i < points; ++i) {
      float t = 2 * kPi * float(i) / float(points);
      ring.push_back(centre + (a * std::cos(t) + b * std::sin(t)) * radius);
    }
    Add(Loop(ring, radius * 0.3f, 1, IsShelf() ? 3 : 4), looks_.tie);
    ties_.push_back({centre, axis});
  }

  // An ellipsoid turned so that its y runs along `along`, tilted about its depth by `tilt` radians.
  static Shape Segment(Vec3 centre, Vec3 radii, Vec3 along, Vec3 across, float tilt, int rings, int segments) {
    EllipsoidOptions options;
    options.rings = rings;
    options.segments = segments;
    Shape shape = Ellipsoid(Vec3(0), radii, options);
    Vec3 y = glm::normalize(along), x = glm::normalize(across - y * glm::dot(across, y)), z = glm::cross(x, y);
    float c = std::cos(tilt), s = std::sin(tilt);
    Vec3 tx = x * c + y * s, ty = y * c - x * s;
    for (Vertex& vertex : shape.vertices) {
      Vec3 p = vertex.position, n = vertex.normal;
      vertex.position = centre + tx * p.x + ty * p.y + z * p.z;
      vertex.normal = glm::normalize(tx * n.x + ty * n.y + z * n.z);
    }
    return shape;
  }

  void MakeTail(const Tail& tail) {
    Vec3 root = OverHead(tail.elevation, tail.longitude, Grow(tail.elevation, tail.longitude));
    Vec3 out = glm::normalize(tail.out), down{0, -1, 0};
    float r = tail.radius;
    // Out from the head, over in a soft arc, then down to the tip.
    std::vector<Vec3> path{root - out * 0.01f,
                           root + out * 0.05f + kUp * 0.015f,
                           root + out * 0.12f + kUp * 0.02f,
                           root + out * 0.16f + down * (tail.length * 0.3f),
                           root + out * 0.16f + down * (tail.length * 0.65f),
                           root + out * 0.13f + down * tail.length};
    Vec3 side = std::abs(out.x) > 0.6f ? kForward : kRight;
    Tie(root + out * 0.035f, glm::normalize(out + kUp * 0.3f), r * 0.62f);
    if (tail.isBraid) {
      // A chain of plump segments, tilted in turn, which reads as three strands plaited.
      std::vector<Vec3> points;
      int knots = 36;
      for (int i = 0; i <= knots; ++i) {
        float t = float(i) / float(knots) * float(path.size() - 1);
        std::size_t k = std::min(std::size_t(t), path.size() - 2);
        float w = t - float(k);
        Vec3 a = path[k == 0 ? 0 : k - 1], b = path[k], c = path[k + 1], d = path[std::min(k + 2, path.size() - 1)];
        points.push_back(CatmullRom(a, b, c, d, w));
      }
      int count = IsShelf() ? 6 : 8;
      float walked = 0, total = 0;
      for (std::size_t i = 1; i < points.size(); ++i) total += glm::length(points[i] - points[i - 1]);
      std::size_t at = 1;
      for (int i = 0; i < count; ++i) {
        float target = (float(i) + 0.5f) / float(count) * total;
        while (at + 1 < points.size() && walked + glm::length(points[at] - points[at - 1]) < target)
          walked += glm::length(points[at] - points[at - 1]), ++at;
        Vec3 centre = points[at], along = points[at] - points[at - 1];
        float taper = glm::mix(1.f, 0.55f, float(i) / float(count - 1));
        float radius = r * 0.78f * taper, length = total / float(count) * 0.8f;
        Vec3 across = glm::cross(along, side);
        Vec3 shift = glm::normalize(glm::cross(across, along)) * (i % 2 ? 1.f : -1.f) * radius * 0.22f;
        Add(Segment(centre + shift, {radius, length, radius * 0.72f}, -along, side, (i % 2 ? 0.45f : -0.45f),
                    IsShelf() ? 3 : 4, item_.Segments(7, 5)),
            looks_.hair);
      }
      Vec3 end = points.back();
      Tie(end + Vec3(0, 0.02f, 0), kUp, r * 0.42f);
      // A little tuft below the last tie.
      std::vector<Knot> tuft{{end + Vec3(0, 0.025f, 0), r * 0.4f, 0.8f},
                             {end - Vec3(0, 0.02f, 0), r * 0.5f, 0.8f},
                             {end - Vec3(0, 0.06f, 0), r * 0.1f, 0.8f}};
      Add(Tube(tuft, LockOptions(side, 3)), looks_.hair);
      return;
    }
    std::vector<Knot> knots;
    std::vector<float> radii{0.55f, 0.9f, 1, 0.95f, 0.75f, 0.15f};
    for (std::size_t i = 0; i < path.size(); ++i) knots.push_back({path[i], r * radii[i], 0.75f});
    if (tail.curl > 0) {
      // Ringlets: the lower half wound into a spiral about its axis.
      std::vector<Knot> wound(knots.begin(), knots.begin() + 3);
      Vec3 top = path[3] - down * (tail.length * 0.1f), bottom = path.back();
      int turns = IsShelf() ? 12 : 20;
      Vec3 across = glm::normalize(glm::cross(out, kUp));
      Vec3 outer = glm::normalize(glm::cross(across, kUp));
      for (int i = 0; i <= turns; ++i) {
        float s = float(i) / float(turns), phase = s * 3.2f * 2 * kPi;
        float reach = tail.curl * glm::mix(1.f, 0.7f, s);
        Vec3 at = glm::mix(top, bottom, s) + (across * std::cos(phase) + outer * std::sin(phase)) * reach;
        wound.push_back({at, r * glm::mix(0.75f, 0.3f, s * s), 0.9f});
      }
      knots = std::move(wound);
    }
    TubeOptions options = LockOptions(side, int(knots.size()));
    options.segments = item_.Segments(tail.curl > 0 ? 6 : 8, 5);
    options.capStart = true;
    Add(Tube(knots, options), looks_.hair);
  }

  void MakeBun(const Bun& bun) {
    Vec3 normal = Direction(bun.elevation, bun.longitude);
    Vec3 centre = OverHead(bun.elevation, bun.longitude, Grow(bun.elevation, bun.longitude) + bun.radius * 0.62f);
    EllipsoidOptions options;
    options.rings = item_.Segments(9, 5);
    options.segments = item_.Segments(14, 8);
    // Coiled: soft ridges wound round the bun.
    options.shape = [](Vec3 d) {
      float ridge = 1 + 0.07f * std::sin(7 * std::atan2(d.z, d.x) + 9 * d.y);
      return Vec3(ridge);
    };
    Shape shape = Ellipsoid(centre, Vec3(bun.radius, bun.radius * 0.92f, bun.radius), options);
    for (Vertex& vertex : shape.vertices) vertex.uv *= Vec2(3, 1);
    Add(std::move(shape), looks_.hair);
    Tie(centre - normal * bun.radius * 0.55f, normal, bun.radius * 0.78f);
  }

  // Accessories that the line names, at the ties, or on the side of the head where there are none.
  void Trims() {
    float side = style_.parting >= 0 ? -1.f : 1.f;  // Opposite the parting, where the bangs leave room.
    Vec3 temple = OverHead(46, side * 58, kCrownGap + 0.006f);
    Vec3 templeOut = glm::normalize(Direction(46, side * 58));
    if (item_.HasTrim("bow")) {
      if (ties_.empty()) {
        Vec3 back = OverHead(28, 180, GapAt(0.7f) + 0.012f);
        Add(Bow(back, 0.12f, -kForward, IsShelf() ? 3 : 4), looks_.tie);
      }
      for (const auto& [centre, axis] : ties_)
        if (axis.y < 0.9f) Add(Bow(centre + axis * 0.012f, 0.085f, axis, IsShelf() ? 3 : 4), looks_.tie);
    }
    if (item_.HasTrim("flower")) {
      for (int i = 0; i < 5; ++i) {
        float a = 2 * kPi * float(i) / 5;
        Vec3 u = glm::normalize(glm::cross(templeOut, kUp)), v = glm::cross(u, templeOut);
        Add(Bead(temple + (u * std::cos(a) + v * std::sin(a)) * 0.019f, 0.016f, 4, 7), looks_.tie);
      }
      Add(Bead(temple + templeOut * 0.008f, 0.011f, 4, 7), looks_.accent);
    }
    if (item_.HasTrim("clips")) {
      for (int i = 0; i < 2; ++i) {
        Vec3 at = OverHead(40 - 11 * float(i), side * (50 + 6 * float(i)), kCrownGap + 0.004f);
        Vec3 out = glm::normalize(Direction(40 - 11 * float(i), side * (50 + 6 * float(i))));
        Add(Segment(at, {0.007f, 0.024f, 0.005f}, Vec3(side * 0.4f, 1, 0), out, side * 0.9f, 4, 6), looks_.accent);
      }
    }
    if (item_.HasTrim("pearls")) {
      // Along the parting, or round each bun.
      if (style_.buns.empty()) {
        for (int i = 0; i < 7; ++i) {
          float elevation = glm::mix(52.f, 28.f, float(i) / 6), longitude = side * glm::mix(34.f, 74.f, float(i) / 6);
          Add(Bead(OverHead(elevation, longitude, kCrownGap * 0.85f + 0.01f), 0.0085f, 3, IsShelf() ? 4 : 6),
              looks_.accent);
        }
      }
      for (const Bun& bun : style_.buns) {
        Vec3 normal = Direction(bun.elevation, bun.longitude);
        Vec3 centre = OverHead(bun.elevation, bun.longitude, Grow(bun.elevation, bun.longitude) + bun.radius * 0.62f);
        Vec3 u = glm::normalize(glm::cross(normal, kUp)), v = glm::cross(u, normal);
        for (int i = 0; i < 6; ++i) {
          float a = 2 * kPi * float(i) / 6;
          Add(Bead(centre + (u * std::cos(a) + v * std::sin(a)) * bun.radius, 0.01f, 3, IsShelf() ? 4 : 6),
              looks_.accent);
        }
      }
    }
    if (item_.HasTrim("star")) {
      std::vector<Vec2> star;
      for (int i = 0; i < 10; ++i) {
        float a = kPi / 2 + 2 * kPi * float(i) / 10, r = i % 2 ? 0.012f : 0.028f;
        star.push_back({std::cos(a) * r, std::sin(a) * r});
      }
      Vec3 u = glm::normalize(glm::cross(kUp, templeOut)), v = glm::cross(templeOut, u);
      std::vector<Vec3> placed;
      for (Vec2 p : star) placed.push_back(temple + u * p.x + v * p.y);
      Add(Fill(placed, true), looks_.accent);
    }
  }

  const ItemLine& item_;
  ItemModel& model_;
  const Style& style_;
  Looks looks_{};
  std::vector<std::pair<Vec3, Vec3>> ties_;  // Centre and axis of every tie, for bows.
};

// The measures that any line may give, over the silhouette's own.
void Measured(const ItemLine& item, Style& style) {
  style.bangs = int(item.Measure("bangs", float(style.bangs), 5, 11) + 0.5f);
  style.bangTip = item.Measure("bangTip", style.bangTip, -6, 30);
  style.parting = item.Measure("parting", style.parting, -60, 60);
  style.sweep = item.Measure("sweep", style.sweep, -40, 40);
  style.spread = item.Measure("spread", style.spread, 60, 130);
  style.bangWidth = item.Measure("bangWidth", style.bangWidth, 0.03f, 0.06f);
  style.volume = item.Measure("volume", style.volume, 0.8f, 1.1f);
  style.length = item.Measure("length", style.length, -0.72f, 0.f);
  style.frame = item.Measure("frame", style.frame, -0.5f, 0.3f);
  style.curl = item.Measure("curl", style.curl, 0, 0.05f);
  style.wave = item.Measure("wave", style.wave, 0, 0.04f);
  style.points = item.Measure("points", style.points, 0, 16);
  float tails = item.Measure("tailLength", 0, 0, 0.7f);
  float bun = item.Measure("bunSize", 0, 0, 0.12f);
  for (Tail& tail : style.tails) {
    if (tails > 0) tail.length = tails;
    tail.curl = item.Measure("tailCurl", tail.curl, 0, 0.05f);
  }
  for (Bun& each : style.buns)
    if (bun > 0) each.radius = bun;
}

ItemModel Made(const ItemLine& item, Style style) {
  Measured(item, style);
  ItemModel model;
  Builder(item, model, style).Build();
  return model;
}

// Chin-length, the tips turned in, blunt bangs.
ItemModel BobCut(const ItemLine& item, const FigureRig&) {
  Style style;
  style.locks = 12, style.from = 62, style.length = -0.17f, style.tuck = 0.8f, style.lockWidth = 0.056f;
  style.frame = 1, style.bangs = 8, style.sweep = 4, style.spread = 100, style.parting = 50, style.bangTip = 4;
  style.bangJitter = {0, 1, -1, 1, 0, 1, -1, 0};
  return Made(item, style);
}

// Straight to the waist, a lock down each side in front of the shoulders.
ItemModel LongStraight(const ItemLine& item, const FigureRig&) {
  Style style;
  style.locks = 11, style.from = 112, style.length = -0.58f, style.lockWidth = 0.06f, style.tuck = 0.95f;
  style.frame = -0.32f, style.frameLongitude = 84, style.frameWidth = 0.05f;
  return Made(item, style);
}

// A princess cut: blunt bangs, cheek-length side locks, long straight at the back.
ItemModel Hime(const ItemLine& item, const FigureRig&) {
  Style style;
  style.locks = 11, style.from = 112, style.length = -0.6f, style.lockWidth = 0.06f, style.tuck = 0.96f;
  style.frame = -0.2f, style.frameLongitude = 76, style.frameWidth = 0.05f;
  style.bangs = 9, style.sweep = 0, style.spread = 112, style.parting = 56, style.bangTip = 2;
  style.bangJitter = {0, 0.5f, 0, 0.5f};
  return Made(item, style);
}

// Two high tails, one each side.
ItemModel TwinTails(const ItemLine& item, const FigureRig&) {
  Style style;
  style.frame = -0.03f;
  for (float side : {1.f, -1.f}) style.tails.push_back({18, side * 112, 0.42f, 0.076f, {side, -0.25f, -0.75f}});
  return Made(item, style);
}

// One tail high at the back of the head.
ItemModel Ponytail(const ItemLine& item, const FigureRig&) {
  Style style;
  style.frame = -0.03f, style.sweep = 22;
  style.tails.push_back({12, 180, 0.46f, 0.082f, {0, 0.1f, -1}});
  return Made(item, style);
}

// A low tail over one side.
ItemModel SideTail(const ItemLine& item, const FigureRig&) {
  Style style;
  style.frame = -0.03f, style.sweep = 26, style.parting = 44;
  style.tails.push_back({-6, -108, 0.36f, 0.08f, {-1, 0, -0.25f}});
  return Made(item, style);
}

// A coiled bun low at the back.
ItemModel Chignon(const ItemLine& item, const FigureRig&) {
  Style style;
  style.frame = -0.03f, style.sweep = 20;
  style.buns.push_back({-13, 180, 0.085f});
  return Made(item, style);
}

// Two buns on the sides behind the ears, low enough that a hat's band passes over them.
ItemModel SpaceBuns(const ItemLine& item, const FigureRig&) {
  Style style;
  style.frame = -0.03f, style.isSplit = true, style.sweep = 10, style.spread = 96;
  for (float side : {1.f, -1.f}) style.buns.push_back({-11, side * 126, 0.075f});
  return Made(item, style);
}

// Long spirals all round.
ItemModel Curls(const ItemLine& item, const FigureRig&) {
  Style style;
  style.locks = 9, style.from = 122, style.length = -0.46f, style.lockWidth = 0.05f, style.curl = 0.028f;
  style.tuck = 1, style.frame = -0.26f, style.frameLongitude = 84, style.frameWidth = 0.045f, style.volume = 1.05f;
  return Made(item, style);
}

// Soft waves past the shoulders.
ItemModel Waves(const ItemLine& item, const FigureRig&) {
  Style style;
  style.locks = 11, style.from = 118, style.length = -0.48f, style.lockWidth = 0.06f, style.wave = 0.026f;
  style.frame = -0.3f, style.frameLongitude = 82, style.frameWidth = 0.05f, style.isSplit = true;
  style.sweep = 18, style.spread = 100;
  return Made(item, style);
}

// One plait down the back.
ItemModel Braid(const ItemLine& item, const FigureRig&) {
  Style style;
  style.frame = -0.03f, style.sweep = 18;
  style.tails.push_back({6, 180, 0.5f, 0.078f, {0, -0.3f, -1}, 0, true});
  return Made(item, style);
}

// A plait behind each ear.
ItemModel TwinBraids(const ItemLine& item, const FigureRig&) {
  Style style;
  style.frame = -0.03f, style.isSplit = true, style.sweep = 12;
  for (float side : {1.f, -1.f}) style.tails.push_back({-10, side * 116, 0.42f, 0.066f, {side, -0.4f, -0.5f}, 0, true});
  return Made(item, style);
}

// Short and tousled: a pointed nape and long swept bangs.
ItemModel Pixie(const ItemLine& item, const FigureRig&) {
  Style style;
  style.points = 12, style.side = -22, style.back = -50, style.front = 6;
  style.frame = -0.02f, style.frameWidth = 0.034f, style.sweep = 30, style.bangTip = 4, style.spread = 100;
  style.bangJitter = {4, -2, 6, 0, 8, 2, 5, -1};
  return Made(item, style);
}

// Ringlet tails that coil like springs.
ItemModel Drills(const ItemLine& item, const FigureRig&) {
  Style style;
  style.frame = -0.03f;
  for (float side : {1.f, -1.f}) {
    Tail tail{18, side * 112, 0.44f, 0.062f, {side, -0.1f, -0.7f}};
    tail.curl = 0.03f;
    style.tails.push_back(tail);
  }
  return Made(item, style);
}

// Two round puffs of curls, one each side behind the ears, under a hat's band.
ItemModel Puffs(const ItemLine& item, const FigureRig&) {
  Style style;
  style.frame = -0.03f, style.isSplit = true, style.sweep = 14, style.volume = 1.05f;
  for (float side : {1.f, -1.f}) style.buns.push_back({-15, side * 128, 0.1f});
  return Made(item, style);
}

// Shoulder length in two layers, the ends flicked out.
ItemModel Layered(const ItemLine& item, const FigureRig&) {
  Style style;
  style.locks = 12, style.from = 64, style.length = -0.3f, style.layers = 0.09f, style.tuck = 1.08f;
  style.lockWidth = 0.054f, style.frame = 1, style.sweep = 24, style.bangTip = 5, style.hug = 1;
  return Made(item, style);
}

// A tail on top of long hair: half up, half down.
ItemModel HalfUp(const ItemLine& item, const FigureRig&) {
  Style style;
  style.locks = 10, style.from = 112, style.length = -0.5f, style.lockWidth = 0.06f;
  style.frame = -0.28f, style.frameLongitude = 82, style.frameWidth = 0.048f;
  style.buns.push_back({-12, 180, 0.06f});
  return Made(item, style);
}

const ItemGenerators kHair("hair", {
                                       {"bob", BobCut},
                                       {"long", LongStraight},
                                       {"hime", Hime},
                                       {"twinTails", TwinTails},
                                       {"ponytail", Ponytail},
                                       {"sideTail", SideTail},
                                       {"chignon", Chignon},
                                       {"spaceBuns", SpaceBuns},
                                       {"curls", Curls},
                                       {"waves", Waves},
                                       {"braid", Braid},
                                       {"twinBraids", TwinBraids},
                                       {"pixie", Pixie},
                                       {"drills", Drills},
                                       {"puffs", Puffs},
                                       {"layered", Layered},
                                       {"halfUp", HalfUp},
                                   });

}  // namespace
}  // namespace sashay::bake
