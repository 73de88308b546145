// Wings, worn on the back. Holder space: the origin lies on the spine at chest height, just behind the back;
// x to the figure's right, y up, z forward (into the body). Every wing is made once, as the figure's right
// wing, in a plane of its own (x out from the root, y up, z its thickness), then swept back and mirrored: the
// root sits a little behind the back, and each wing slants back as it reaches out, so that the arms, which
// swing back in the clips, pass in front of it.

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
// Where both wings meet, between the shoulder blades at chest height; the back lies at z about 0.01 here.
constexpr Vec3 kRoot{0.012f, 0.01f, -0.037f};
constexpr float kCurl = 0.5f;

float Radians(float degrees) { return degrees * kPi / 180; }
Vec2 Turned(Vec2 v, float degrees) {
  float a = Radians(degrees);
  return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a)};
}

// The materials every wing has: its face (with the line's pattern, if any), its second colour and its accents.
struct Look {
  int face, second, accent;
  bool isPatterned;
};

Look Materials(ItemModel& model, const ItemLine& item, bool isSheer) {
  Look look{};
  std::string tile;
  tile = PaintLinePattern(item);
  look.isPatterned = !tile.empty();
  int image = -1;
  if (look.isPatterned) {
    model.images.push_back(std::move(tile));
    image = int(model.images.size() - 1);
  }
  // The face's colour comes from the vertices, so that it can fade from root to tip.
  look.face = model.Material("Face", kWhite, isSheer ? Json{{"outline", false}} : Json::object(), image);
  if (isSheer) {
    model.materials[std::size_t(look.face)].blend = BakedMaterial::Blend::Transparent;
    model.materials[std::size_t(look.face)].color.a = item.Measure("sheer", 0.6f, 0.3f, 0.9f);
  }
  look.second = model.Material("Second", item.Colour(1));
  look.accent = model.Material("Accent", item.palette.size() > 2 ? item.Colour(2) : Color(1.f, 0.85f, 0.45f, 1),
                               Json{{"specular", 0.7}});
  return look;
}

// A flat outline about `centre` in the wing's plane: its radius by angle, scaled and turned. Being one radius
// per angle about its centre, any such outline fans from there without overlap.
using Radius = std::function<float(float angle)>;
std::vector<Vec2> Outline(const Radius& radius, Vec2 size, float turn, int points) {
  std::vector<Vec2> outline;
  for (int i = 0; i < points; ++i) {
    float t = 2 * kPi * float(i) / float(points);
    outline.push_back(Turned(Vec2(std::cos(t), std::sin(t)) * radius(t) * size, turn));
  }
  return outline;
}

// A lobe of the wing: the outline as a thin slab at depth `z` of the wing's plane, rounded at its edge when
// `puff` is above 0. Its uv is flat on the plane, so that a pattern lies on the face undistorted.
Shape Slab(std::span<const Vec2> outline, Vec2 centre, float z, float thickness, float puff = 0) {
  std::vector<Level> levels;
  if (puff > 0) {
    levels = {{z - thickness / 2, {1 - puff, 1 - puff}, centre},
              {z, {1, 1}, centre},
              {z + thickness / 2, {1 - puff, 1 - puff}, centre}};
  } else {
    levels = {{z - thickness / 2, {1, 1}, centre}, {z + thickness / 2, {1, 1}, centre}};
  }
  Shape shape = Stack(outline, levels, false, true, true);
  for (Vertex& vertex : shape.vertices) vertex.uv = Vec2(vertex.position.x, vertex.position.y) * 7.f;
  return shape;
}

// Fades the vertices from `inner` at the root to `outer` at `reach` from it.
void Fade(Shape& shape, Color inner, Color outer, float reach) {
  for (Vertex& vertex : shape.vertices) {
    float t = std::clamp(glm::length(Vec2(vertex.position.x, vertex.position.y)) / reach, 0.f, 1.f);
    vertex.color = glm::mix(inner, outer, t * t * (3 - 2 * t));
  }
}

// The right wing's pieces, made in its own plane; Finish sweeps them back and adds their mirror images.
struct Wing {
  std::vector<ItemModel::Piece> pieces;
  void Add(Shape shape, int material) { pieces.push_back({std::move(shape), material}); }
};

void Finish(ItemModel& model, Wing& wing, const ItemLine& item, float sweep) {
  float yaw = Radians(item.Measure("sweep", sweep, 10, 50));
  float lift = item.Measure("lift", 0, -20, 30);
  float scale = item.Measure("scale", 1.2f, 0.7f, 1.6f);
  Mat4 place = glm::translate(Mat4(1), kRoot) * glm::rotate(Mat4(1), yaw, kUp) *
               glm::rotate(Mat4(1), Radians(lift), Vec3(0, 0, 1)) * glm::scale(Mat4(1), Vec3(scale, scale, 1));
  for (ItemModel::Piece& piece : wing.pieces) {
    for (Vertex& vertex : piece.shape.vertices) {
      Vec3& p = vertex.position;
      p = Vec3(place * Vec4(p, 1));
      // What hangs below the root curls back, out of the way of elbows that swing back in a crouch.
      p.z -= kCurl * std::max(0.f, kRoot.y - p.y) * std::clamp(std::abs(p.x) / 0.1f, 0.f, 1.f);
    }
    piece.shape.ComputeNormals();
    ItemModel::Piece mirror = piece;
    for (Vertex& vertex : mirror.shape.vertices) {
      vertex.position.x = -vertex.position.x;
      vertex.normal.x = -vertex.normal.x;
    }
    for (std::size_t i = 0; i + 2 < mirror.shape.indices.size(); i += 3)
      std::swap(mirror.shape.indices[i + 1], mirror.shape.indices[i + 2]);
    model.pieces.push_back(std::move(piece));
    model.pieces.push_back(std::move(mirror));
  }
}

// The small mount between the shoulder blades where both wings meet.
void Mount(ItemModel& model, int material, float size = 1) {
  model.Add(Ellipsoid({0, kRoot.y, kRoot.z + 0.022f}, Vec3(0.03f, 0.035f, 0.022f) * size, {6, 10, {}}), material);
}

// Sparkles scattered on the wing's face, towards the viewer in front.
void Sparkles(Wing& wing, const ItemLine& item, int material, std::span<const Vec2> at, float z) {
  if (!item.HasTrim("sparkle")) return;
  for (std::size_t i = 0; i < at.size(); ++i)
    wing.Add(Bead(Vec3(at[i], z), 0.006f + 0.003f * float(i % 2), 3, 6), material);
}

// A lobe with a border: the lobe in front of a slightly larger one in the second colour.
void Bordered(Wing& wing, const ItemLine& item, const Look& look, const Radius& radius, Vec2 centre, Vec2 size,
              float turn, float z, float border, float puff = 0) {
  int points = item.Segments(26, 12);
  std::vector<Vec2> inner = Outline(radius, size, turn, points);
  Shape face = Slab(inner, centre, z + 0.003f, 0.006f, puff);
  Fade(face, look.isPatterned ? kWhite : item.Colour(0),
       look.isPatterned ? kWhite : glm::mix(item.Colour(0), kWhite, 0.45f), 0.3f);
  wing.Add(std::move(face), look.face);
  if (border > 0) {
    std::vector<Vec2> outer = Outline(radius, size * (1 + border), turn, points);
    wing.Add(Slab(outer, centre, z - 0.002f, 0.005f), look.second);
  }
}

// Feathered angel wings: a soft arm from the root over the top, and three rows of feathers hanging from it,
// long primaries fanned out at the tip, secondaries below the arm and short coverts over them.
ItemModel Angel(const ItemLine& item, const FigureRig&) {
  ItemModel model;
  Look look = Materials(model, item, false);
  Wing wing;
  float span = item.Measure("span", 0.3f, 0.2f, 0.44f);
  int feathers = item.Segments(int(item.Measure("feathers", 7, 4, 10)), 3);
  // The arm, as a curve from the root (0) to the tip (1).
  auto arm = [&](float t) { return Vec2(span * 0.8f * t, span * 0.65f * std::sin(kPi * 0.72f * t)); };
  // A feather: pointed at its tip, round at its quill, about its middle.
  Radius feather = [](float t) { return 0.62f + 0.38f * std::pow(std::abs(std::cos(t)), 0.7f) - 0.1f * std::cos(t); };
  int points = item.Segments(8, 5);
  Color tip = glm::mix(item.Colour(0), item.Colour(1), 0.55f);
  auto row = [&](int count, float from, float to, float length, float width, float angleFrom, float angleTo, float z,
                 Color root) {
    for (int i = 0; i < count; ++i) {
      float u = count > 1 ? float(i) / float(count - 1) : 0.5f;
      float angle = glm::mix(angleFrom, angleTo, u), reach = length * glm::mix(0.75f, 1.f, u);
      Vec2 base = arm(glm::mix(from, to, u)), dir = Turned({1, 0}, angle);
      Vec2 centre = base + dir * reach * 0.45f;
      std::vector<Vec2> outline = Outline(feather, Vec2(reach * 0.5f, reach * width), angle, points);
      Shape shape = Slab(outline, centre, z + 0.0015f * float(i % 2), 0.004f);
      for (Vertex& vertex : shape.vertices) {
        float along = std::clamp(glm::dot(Vec2(vertex.position) - base, dir) / reach, 0.f, 1.f);
        vertex.color = look.isPatterned ? kWhite : glm::mix(root, tip, along * along);
      }
      wing.Add(std::move(shape), look.face);
    }
  };
  row(feathers, 0.5f, 1.f, span * 0.72f, 0.22f, -88, -38, -0.012f, item.Colour(0));
  row(std::max(3, feathers - 2), 0.06f, 0.5f, span * 0.62f, 0.26f, -100, -90, -0.004f, item.Colour(0));
  row(std::max(3, feathers - 3), 0.1f, 0.92f, span * 0.32f, 0.34f, -98, -55, 0.004f,
      glm::mix(item.Colour(0), kWhite, 0.5f));
  std::vector<Knot> bone;
  for (float t : {0.f, 0.3f, 0.6f, 0.85f, 1.f})
    bone.push_back({Vec3(arm(t), 0.008f), glm::mix(0.014f, 0.006f, t), 0.7f});
  wing.Add(Tube(bone, {item.Segments(6, 4), item.Segments(3, 2), kForward, true, true}), look.second);
  std::vector<Vec2> glints{arm(0.5f) + Vec2(0, -span * 0.2f), arm(0.85f) + Vec2(0.02f, -span * 0.3f),
                           arm(0.3f) + Vec2(0, -span * 0.45f)};
  Sparkles(wing, item, look.accent, glints, 0.012f);
  Finish(model, wing, item, 28);
  Mount(model, look.second);
  return model;
}

// Butterfly wings: a broad upper wing and a rounder lower one, bordered, with spots.
ItemModel Butterfly(const ItemLine& item, const FigureRig&) {
  ItemModel model;
  Look look = Materials(model, item, false);
  Wing wing;
  float span = item.Measure("span", 0.26f, 0.16f, 0.38f);
  float tail = item.Measure("tail", 0, 0, 0.6f);  // A swallowtail's point on the lower wing.
  Radius upper = [](float t) { return 0.85f + 0.2f * std::cos(t) - 0.08f * std::cos(2 * t); };
  Radius lower = [tail](float t) {
    float r = 0.9f + 0.1f * std::cos(t);
    return r + tail * std::pow(std::max(0.f, std::cos(t - 0.1f)), 16.f);
  };
  Bordered(wing, item, look, upper, {span * 0.5f, span * 0.36f}, {span * 0.52f, span * 0.42f}, 32, 0, 0.09f);
  Bordered(wing, item, look, lower, {span * 0.33f, -span * 0.2f}, {span * 0.36f, span * 0.3f}, -42, -0.004f, 0.1f);
  // Spots of the accent colour near the upper wing's edge.
  int spots = int(item.Measure("spots", 3, 0, 5));
  for (int i = 0; i < spots; ++i) {
    float a = Radians(10 + 28 * float(i));
    Vec2 at = Vec2(span * 0.5f, span * 0.36f) + Vec2(std::cos(a) * span * 0.36f, std::sin(a) * span * 0.3f);
    std::vector<Vec2> dot =
        Outline([](float) { return 1.f; }, Vec2(0.016f + 0.004f * float(i % 2)), 0, item.Segments(8, 5));
    wing.Add(Slab(dot, at, 0.008f, 0.003f), look.accent);
  }
  // The body between the wings, and two curled feelers.
  model.Add(Ellipsoid({0, kRoot.y, kRoot.z + 0.01f}, {0.016f, 0.07f, 0.016f}, {6, 8, {}}), look.second);
  for (float s : {1.f, -1.f}) {
    std::vector<Knot> feeler{{{0.006f * s, kRoot.y + 0.06f, kRoot.z + 0.01f}, 0.003f},
                             {{0.03f * s, kRoot.y + 0.12f, kRoot.z}, 0.003f},
                             {{0.05f * s, kRoot.y + 0.14f, kRoot.z - 0.005f}, 0.003f}};
    model.Add(Tube(feeler, {5, 3, kForward, true, true}), look.second);
    model.Add(Bead({0.052f * s, kRoot.y + 0.142f, kRoot.z - 0.005f}, 0.008f, 4, 6), look.accent);
  }
  Finish(model, wing, item, 24);
  return model;
}

// Fairy wings: long sheer teardrops fading at the tips, with a clear rim and veins.
ItemModel Fairy(const ItemLine& item, const FigureRig&) {
  ItemModel model;
  Look look = Materials(model, item, true);
  Wing wing;
  float span = item.Measure("span", 0.3f, 0.16f, 0.4f);
  float slim = item.Measure("slim", 0.42f, 0.25f, 0.7f);
  // A teardrop: round at the root end, drawn out to a soft point.
  Radius drop = [](float t) { return 0.75f + 0.25f * std::cos(t) + 0.1f * std::pow(std::max(0.f, std::cos(t)), 6.f); };
  struct Blade {
    float length, angle;
  };
  std::vector<Blade> blades{{span, 38}, {span * 0.62f, -35}};
  if (item.HasTrim("third")) blades.push_back({span * 0.48f, 8});
  int points = item.Segments(20, 12);
  for (const Blade& blade : blades) {
    Vec2 dir = Turned({1, 0}, blade.angle);
    Vec2 centre = dir * blade.length * 0.5f;
    std::vector<Vec2> outline =
        Outline(drop, Vec2(blade.length * 0.5f, blade.length * slim * 0.5f), blade.angle, points);
    Shape face = Slab(outline, centre, 0, 0.004f);
    Color root = item.Colour(0), tip = glm::mix(item.Colour(1), kWhite, 0.2f);
    Fade(face, look.isPatterned ? kWhite : root, look.isPatterned ? kWhite : tip, blade.length);
    wing.Add(std::move(face), look.face);
    // The rim, so that the sheer face keeps a clear edge.
    std::vector<Vec3> rim;
    for (Vec2 point : outline) rim.push_back(Vec3(centre + point * 1.01f, 0));
    wing.Add(Loop(rim, 0.0025f, 1, 3), look.second);
    // A vein down the middle that forks.
    std::vector<Knot> vein{
        {{0, 0, 0.002f}, 0.002f},
        {Vec3(dir * blade.length * 0.45f, 0.002f), 0.0018f},
        {Vec3(dir * blade.length * 0.85f + Turned(dir, 90) * blade.length * 0.04f, 0.002f), 0.0012f}};
    wing.Add(Tube(vein, {4, item.Segments(3, 2), kForward, true, true}), look.second);
    std::vector<Vec2> glints{centre + Turned(dir, 90) * blade.length * 0.08f, centre + dir * blade.length * 0.25f};
    Sparkles(wing, item, look.accent, glints, 0.004f);
  }
  Finish(model, wing, item, 26);
  Mount(model, look.second, 0.7f);
  return model;
}

// A membrane wing as bats and dragons have: an arm from the root up to the wrist, fingers fanned from the
// wrist, and the skin between them scalloped in towards the wrist. The membrane fans from a point just below
// the wrist, from where every part of its edge is seen once.
struct Membrane {
  Vec2 wrist;
  std::vector<Vec2> tips;
  std::vector<Vec2> outline;  // About `centre`.
  Vec2 centre;
};

Membrane MakeMembrane(float span, int fingers, float scallop, float spike, int perGap) {
  Membrane made;
  made.wrist = Vec2(span * 0.42f, span * 0.5f);
  made.centre = made.wrist + Vec2(0.05f, -0.14f) * span * 2.f;
  for (int i = 0; i <= fingers; ++i) {
    float u = float(i) / float(fingers);
    float angle = glm::mix(12.f, -118.f, u), length = span * glm::mix(0.95f, 0.85f, u) * (1 - 0.15f * u * u);
    made.tips.push_back(made.wrist + Turned({1, 0}, angle) * length);
  }
  std::vector<Vec2> edge{Vec2(0.01f, 0.02f), made.wrist};
  edge.push_back(made.tips[0]);
  // Between tips, and from the last tip back to the root, the edge bows in towards the wrist.
  std::vector<Vec2> ends = made.tips;
  ends.push_back(Vec2(0.02f, -span * 0.05f));
  for (std::size_t i = 0; i + 1 < ends.size(); ++i) {
    Vec2 from = ends[i], to = ends[i + 1], middle = (from + to) / 2.f;
    Vec2 bow = glm::mix(middle, made.wrist, i + 2 < ends.size() ? scallop : scallop * 0.5f);
    for (int k = 1; k <= perGap; ++k) {
      float t = float(k) / float(perGap + 1);
      // A quadratic bow with its sharpness by `spike`, so that dragon tips stand out as claws.
      float w = std::pow(4 * t * (1 - t), spike);
      edge.push_back(glm::mix(glm::mix(from, to, t), bow, w));
    }
    if (i + 2 < ends.size()) edge.push_back(to);
  }
  edge.push_back(ends.back());
  for (auto it = edge.rbegin(); it != edge.rend(); ++it) made.outline.push_back(*it - made.centre);
  return made;
}

void AddMembrane(Wing& wing, const ItemLine& item, const Look& look, const Membrane& membrane, float span, float bone,
                 Color tip) {
  Shape face = Slab(membrane.outline, membrane.centre, 0, 0.006f);
  Fade(face, look.isPatterned ? kWhite : item.Colour(0), look.isPatterned ? kWhite : tip, span);
  wing.Add(std::move(face), look.face);
  std::vector<Knot> arm{{{0, 0, 0.006f}, bone * 1.3f},
                        {Vec3(membrane.wrist * 0.5f + Vec2(-0.01f, 0.02f), 0.006f), bone * 1.1f},
                        {Vec3(membrane.wrist, 0.006f), bone}};
  wing.Add(Tube(arm, {item.Segments(6, 4), item.Segments(3, 2), kForward, true, true}), look.second);
  for (Vec2 tipAt : membrane.tips) {
    std::vector<Knot> finger{{Vec3(membrane.wrist, 0.006f), bone * 0.7f}, {Vec3(tipAt, 0.006f), bone * 0.25f}};
    wing.Add(Tube(finger, {item.Segments(5, 3), 2, kForward, true, true}), look.second);
  }
}

// Bat wings: a scalloped membrane between long fingers, a little claw at the wrist.
ItemModel Bat(const ItemLine& item, const FigureRig&) {
  ItemModel model;
  Look look = Materials(model, item, false);
  Wing wing;
  float span = item.Measure("span", 0.26f, 0.16f, 0.4f);
  int fingers = int(item.Measure("fingers", 3, 2, 5));
  Membrane membrane = MakeMembrane(span, fingers, 0.32f, 1, item.Segments(4, 2));
  AddMembrane(wing, item, look, membrane, span, 0.008f, glm::mix(item.Colour(0), item.Colour(1), 0.35f));
  std::vector<Knot> claw{{Vec3(membrane.wrist, 0.006f), 0.006f},
                         {Vec3(membrane.wrist + Vec2(-0.005f, 0.03f), 0.006f), 0.0015f}};
  wing.Add(Tube(claw, {5, 2, kForward, true, true}), look.accent);
  Finish(model, wing, item, 30);
  Mount(model, look.second, 0.8f);
  return model;
}

// Dragon wings: bigger and spikier than a bat's, with a horn at the wrist and spines along the arm.
ItemModel Dragon(const ItemLine& item, const FigureRig&) {
  ItemModel model;
  Look look = Materials(model, item, false);
  Wing wing;
  float span = item.Measure("span", 0.32f, 0.2f, 0.42f);
  int fingers = int(item.Measure("fingers", 4, 3, 5));
  Membrane membrane = MakeMembrane(span, fingers, 0.22f, 0.5f, item.Segments(4, 2));
  AddMembrane(wing, item, look, membrane, span, 0.01f, glm::mix(item.Colour(0), kWhite, 0.4f));
  std::vector<Knot> horn{{Vec3(membrane.wrist, 0.006f), 0.01f},
                         {Vec3(membrane.wrist + Vec2(0.015f, 0.05f), 0.006f), 0.002f}};
  wing.Add(Tube(horn, {5, 2, kForward, true, true}), look.accent);
  if (item.HasTrim("spines"))
    for (int i = 1; i <= 3; ++i) {
      Vec2 at = membrane.wrist * (float(i) / 4);
      std::vector<Knot> spine{{Vec3(at, 0.006f), 0.006f}, {Vec3(at + Vec2(-0.012f, 0.028f), 0.006f), 0.0015f}};
      wing.Add(Tube(spine, {4, 2, kForward, true, true}), look.accent);
    }
  Finish(model, wing, item, 32);
  Mount(model, look.second);
  return model;
}

// The classic heart: dimpled at the top, pointed below.
float HeartRadius(float t) {
  // A heart's curve in polar form about its middle, smoothed so that the dimple stays shallow.
  Vec2 p(16 * std::pow(std::sin(t), 3.f),
         13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t));
  return glm::length(p + Vec2(0, 2.5f)) / 15.f;
}
Radius HeartShape() {
  // Sample the parametric heart at the angle it makes about its middle, so that the radius is one per angle.
  return [](float angle) {
    float best = 0, bestError = 10;
    for (int i = 0; i < 90; ++i) {
      float t = 2 * kPi * float(i) / 90;
      Vec2 p(16 * std::pow(std::sin(t), 3.f),
             13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t) + 2.5f);
      float error = std::abs(std::remainder(std::atan2(p.y, p.x) - angle, 2 * kPi));
      if (error < bestError) bestError = error, best = HeartRadius(t);
    }
    return best;
  };
}

// Heart wings: a puffy heart leaning outwards, a smaller one below it.
ItemModel Heart(const ItemLine& item, const FigureRig&) {
  ItemModel model;
  Look look = Materials(model, item, false);
  Wing wing;
  float span = item.Measure("span", 0.22f, 0.14f, 0.32f);
  Radius heart = HeartShape();
  Bordered(wing, item, look, heart, {span * 0.55f, span * 0.3f}, Vec2(span * 0.55f), -22, 0, 0.08f, 0.2f);
  if (!item.HasTrim("single"))
    Bordered(wing, item, look, heart, {span * 0.45f, -span * 0.35f}, Vec2(span * 0.32f), -70, -0.006f, 0.1f, 0.2f);
  std::vector<Vec2> glints{{span * 0.4f, span * 0.45f}, {span * 0.75f, span * 0.2f}};
  Sparkles(wing, item, look.accent, glints, 0.01f);
  Finish(model, wing, item, 24);
  if (item.HasTrim("bow"))
    model.Add(Bow({0, kRoot.y, kRoot.z - 0.004f}, 0.09f, -kForward), look.second);
  else
    Mount(model, look.second, 0.8f);
  return model;
}

// Ribbon wings: a great bow on the back, two loops out to the sides and two tails hanging down.
ItemModel Ribbon(const ItemLine& item, const FigureRig&) {
  ItemModel model;
  Look look = Materials(model, item, false);
  Wing wing;
  float span = item.Measure("span", 0.31f, 0.16f, 0.4f);
  // A loop: a teardrop pinched at the knot and round at its far end, its shaded inside in front.
  Radius loop = [](float t) { return 0.55f + 0.45f * std::cos(t); };
  Vec2 size{span * 0.5f, span * 0.34f};
  Vec2 centre = Turned({0.025f + 0.1f * size.x, 0}, 18);
  std::vector<Vec2> outline = Outline(loop, size, 18, item.Segments(28, 12));
  Shape face = Slab(outline, centre, 0, 0.008f, 0.1f);
  Fade(face, look.isPatterned ? kWhite : item.Colour(0),
       look.isPatterned ? kWhite : glm::mix(item.Colour(0), kWhite, 0.3f), span);
  wing.Add(std::move(face), look.face);
  std::vector<Vec2> inside = Outline(loop, size * Vec2(0.6f, 0.5f), 18, item.Segments(20, 10));
  wing.Add(Slab(inside, centre + Turned({size.x * 0.25f, 0}, 18), 0.005f, 0.004f), look.second);
  // The tail: a strip that falls and flares, with a notched end.
  float fall = item.Measure("tail", 0.3f, 0.1f, 0.45f);
  std::vector<Vec2> strip{
      {0.01f, 0.01f},       {0.045f, -0.01f},  {fall * 0.55f, -fall * 0.95f}, {fall * 0.4f, -fall * 0.82f},
      {fall * 0.3f, -fall}, {-0.015f, -0.005f}};
  Vec2 mid{0};
  for (Vec2 p : strip) mid += p / float(strip.size());
  std::vector<Vec2> relative;
  for (auto it = strip.rbegin(); it != strip.rend(); ++it) relative.push_back(*it - mid);
  Shape tails = Slab(relative, mid, -0.008f, 0.006f);
  Fade(tails, look.isPatterned ? kWhite : item.Colour(0),
       look.isPatterned ? kWhite : glm::mix(item.Colour(0), item.Colour(1), 0.4f), fall);
  wing.Add(std::move(tails), look.face);
  Finish(model, wing, item, 22);
  // The knot.
  model.Add(Ellipsoid({0, kRoot.y + 0.005f, kRoot.z - 0.006f}, {0.04f, 0.035f, 0.02f}, {6, 10, {}}), look.second);
  if (item.HasTrim("pearl")) model.Add(Bead({0, kRoot.y + 0.005f, kRoot.z - 0.028f}, 0.014f, 5, 8), look.accent);
  return model;
}

// Star wings: a big puffy star reaching out and up, a little one below, sparkles about them.
ItemModel Star(const ItemLine& item, const FigureRig&) {
  ItemModel model;
  Look look = Materials(model, item, false);
  Wing wing;
  float span = item.Measure("span", 0.24f, 0.14f, 0.34f);
  float points = item.Measure("points", 5, 4, 7);
  Radius star = [points](float t) {
    float r = 0.5f + 0.5f * std::cos(points * t);
    return 0.5f + 0.5f * std::pow(r, 1.6f);
  };
  Bordered(wing, item, look, star, {span * 0.55f, span * 0.32f}, Vec2(span * 0.5f), 8, 0, 0.08f, 0.25f);
  Bordered(wing, item, look, star, {span * 0.4f, -span * 0.3f}, Vec2(span * 0.28f), -20, -0.004f, 0.1f, 0.25f);
  std::vector<Vec2> glints{{span * 1.05f, span * 0.7f}, {span * 0.9f, -span * 0.1f}, {span * 0.15f, span * 0.7f}};
  Sparkles(wing, item, look.accent, glints, 0);
  Finish(model, wing, item, 24);
  Mount(model, look.accent, 0.7f);
  return model;
}

// Petal wings: three long petals fanned out like a flower's, a vein down each.
ItemModel Petal(const ItemLine& item, const FigureRig&) {
  ItemModel model;
  Look look = Materials(model, item, false);
  Wing wing;
  float span = item.Measure("span", 0.27f, 0.16f, 0.38f);
  float width = item.Measure("width", 0.36f, 0.22f, 0.6f);
  // Round and full at the far end, narrowing towards the root.
  Radius petal = [](float t) { return 0.78f + 0.2f * std::cos(t) - 0.12f * std::cos(2 * t) * (std::cos(t) < 0); };
  float angles[] = {52, 14, -28};
  float lengths[] = {1, 0.92f, 0.72f};
  for (int i = 0; i < 3; ++i) {
    float length = span * lengths[i];
    Vec2 dir = Turned({1, 0}, angles[i]);
    Vec2 centre = dir * length * 0.52f;
    std::vector<Vec2> outline =
        Outline(petal, Vec2(length * 0.5f, length * width * 0.5f), angles[i], item.Segments(24, 10));
    Shape face = Slab(outline, centre, -0.004f * float(i), 0.006f, 0.15f);
    Fade(face, look.isPatterned ? kWhite : glm::mix(item.Colour(0), kWhite, 0.35f),
         look.isPatterned ? kWhite : item.Colour(0), length);
    wing.Add(std::move(face), look.face);
    std::vector<Knot> vein{{Vec3(dir * 0.02f, 0.004f), 0.003f}, {Vec3(dir * length * 0.8f, 0.004f), 0.0015f}};
    wing.Add(Tube(vein, {4, 2, kForward, true, true}), look.second);
  }
  std::vector<Vec2> glints{{span * 0.5f, span * 0.55f}, {span * 0.7f, 0}};
  Sparkles(wing, item, look.accent, glints, 0.008f);
  Finish(model, wing, item, 26);
  // A flower where the petals meet.
  for (int i = 0; i < 5; ++i) {
    float a = 2 * kPi * float(i) / 5;
    model.Add(Bead({std::cos(a) * 0.022f, kRoot.y + std::sin(a) * 0.022f, kRoot.z - 0.004f}, 0.016f, 4, 7),
              look.second);
  }
  model.Add(Bead({0, kRoot.y, kRoot.z - 0.014f}, 0.014f, 4, 7), look.accent);
  return model;
}

// Crystal wings: clear cut shards fanning out, each a sharp lozenge with flat facets.
ItemModel Crystal(const ItemLine& item, const FigureRig&) {
  ItemModel model;
  Look look = Materials(model, item, true);
  Wing wing;
  float span = item.Measure("span", 0.3f, 0.18f, 0.4f);
  int shards = int(item.Measure("shards", 4, 3, 5));
  // A lozenge: four straight sides, longer towards the tip.
  Radius lozenge = [](float t) {
    float c = std::abs(std::cos(t)), s = std::abs(std::sin(t));
    return 1.f / (c + s * 3.2f) * (std::cos(t) > 0 ? 1.f : 0.55f) * 1.2f;
  };
  for (int i = 0; i < shards; ++i) {
    float angle = glm::mix(60.f, -40.f, float(i) / float(shards - 1));
    float length = span * (i == 0 || i == shards - 1 ? 0.72f : 1.f) * (1 - 0.08f * float(i % 2));
    Vec2 dir = Turned({1, 0}, angle);
    Vec2 centre = dir * length * 0.45f;
    std::vector<Vec2> outline = Outline(lozenge, Vec2(length * 0.5f), angle, 8);
    Shape face = Slab(outline, centre, -0.003f * float(i % 2), 0.01f, 0.3f);
    Fade(face, look.isPatterned ? kWhite : glm::mix(item.Colour(0), kWhite, 0.3f),
         look.isPatterned ? kWhite : item.Colour(1), length);
    wing.Add(std::move(face), look.face);
    std::vector<Vec3> rim;
    for (Vec2 point : outline) rim.push_back(Vec3(centre + point, -0.003f * float(i % 2)));
    wing.Add(Loop(rim, 0.002f, 1, 3), look.accent);
  }
  std::vector<Vec2> glints{{span * 0.6f, span * 0.5f}, {span * 0.8f, 0}, {span * 0.5f, -span * 0.3f}};
  Sparkles(wing, item, look.accent, glints, 0.006f);
  Finish(model, wing, item, 28);
  Mount(model, look.second, 0.7f);
  return model;
}

const ItemGenerators kWing("wing", {
                                       {"angel", Angel},
                                       {"butterfly", Butterfly},
                                       {"fairy", Fairy},
                                       {"bat", Bat},
                                       {"dragon", Dragon},
                                       {"heart", Heart},
                                       {"ribbon", Ribbon},
                                       {"star", Star},
                                       {"petal", Petal},
                                       {"crystal", Crystal},
                                   });

}  // namespace
}  // namespace sashay::bake
