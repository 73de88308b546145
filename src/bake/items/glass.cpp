// Glasses: two lenses in rims (or one wrap-around visor), a bridge and temples that run back over the ears.
// Holder space: the origin lies between the eyes, just in front of the face; x to the figure's right, z out.

#include <cmath>
#include <numbers>

#include <fmt/format.h>

#include "bake/items/registry.h"
#include "bake/items/shapes.h"

namespace sashay::bake {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// A lens's outline about its centre, for the lens on the figure's right (+x); `outer` is towards the temple.
using Outline = std::vector<Vec2> (*)(float width, float height, int points);

// The points of every outline; fewer for the shelf model.
int OutlinePoints(const ItemLine& item) { return item.Segments(40, 20); }

std::vector<Vec2> Sampled(int count, const std::function<Vec2(float)>& at) {
  std::vector<Vec2> points;
  for (int i = 0; i < count; ++i) points.push_back(at(2 * kPi * float(i) / float(count)));
  return points;
}

std::vector<Vec2> Round(float width, float height, int count) {
  return Sampled(count, [&](float t) { return Vec2(std::cos(t) * width / 2, std::sin(t) * height / 2); });
}

// Upswept to a point at the outer top corner.
std::vector<Vec2> CatEye(float width, float height, int count) {
  return Sampled(count, [&](float t) {
    Vec2 point(std::cos(t) * width / 2, std::sin(t) * height / 2);
    float lift = std::max(0.f, std::cos(t - 0.6f));
    lift = lift * lift * lift * lift;
    point += Vec2(0.28f * width, 0.45f * height) * lift;
    if (std::sin(t) < 0) point.y *= 0.8f;
    return point;
  });
}

std::vector<Vec2> Star(float width, float height, int count) {
  return Sampled(count, [&](float t) {
    // Five soft points, one straight up.
    float r = 0.72f + 0.28f * std::cos(5 * (t - kPi / 2));
    r = 0.62f + 0.38f * std::pow(std::max(r - 0.44f, 0.f) / 0.56f, 1.6f);
    return Vec2(std::cos(t) * width / 2 * r * 1.1f, std::sin(t) * height / 2 * r * 1.1f);
  });
}

std::vector<Vec2> Heart(float width, float height, int count) {
  return Sampled(count, [&](float t) {
    float x = 16 * std::pow(std::sin(t), 3.f);
    float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
    return Vec2(x / 34 * width, (y + 2.5f) / 30 * height);
  });
}

// A teardrop: broad and flat along the brow, drooping towards the cheek on the inside.
std::vector<Vec2> Aviator(float width, float height, int count) {
  return Sampled(count, [&](float t) {
    Vec2 point(std::cos(t) * width / 2, std::sin(t) * height / 2);
    if (point.y > 0) point.y *= 0.72f;
    if (point.y < 0) point.x -= 0.18f * width * std::pow(-std::sin(t), 2.f) * (1 - std::cos(t)) / 2;
    return point;
  });
}

std::vector<Vec2> Square(float width, float height, int count) {
  return RoundedRectangle({width / 2, height / 2}, std::min(width, height) * 0.18f, std::max(2, count / 7));
}

// Six soft petals.
std::vector<Vec2> Flower(float width, float height, int count) {
  return Sampled(count, [&](float t) {
    float r = 0.7f + 0.3f * std::sqrt(std::abs(std::cos(3 * t)));
    return Vec2(std::cos(t) * width / 2 * r, std::sin(t) * height / 2 * r);
  });
}

std::vector<Vec2> Hexagon(float width, float height, int count) {
  std::vector<Vec2> points;
  int perSide = std::max(2, count / 6);
  for (int i = 0; i < 6; ++i)
    for (int s = 0; s < perSide; ++s) {
      float a = (float(i) + 0.0f) * kPi / 3, b = float(i + 1) * kPi / 3;
      Vec2 from(std::cos(a), std::sin(a)), to(std::cos(b), std::sin(b));
      Vec2 point = glm::mix(from, to, float(s) / float(perSide));
      points.push_back(point * Vec2(width / 2, height / 2));
    }
  return points;
}

struct Frame {
  float apart, width, height, rim, wrap;
  float templeX;
};

// The front's curve: the rims follow the face a little, further out towards the temples.
Vec3 OnFront(Vec3 point, float wrap) { return point - Vec3(0, 0, wrap * point.x * point.x); }

Frame ReadFrame(const ItemLine& item, float width, float height) {
  Frame frame;
  frame.width = item.Measure("width", width, 0.06f, 0.2f);
  frame.height = item.Measure("height", height, 0.04f, 0.16f);
  frame.apart = item.Measure("apart", 0.088f, 0.06f, 0.12f);
  frame.rim = item.Measure("rim", 0.007f, 0.002f, 0.02f);
  frame.wrap = item.Measure("wrap", 1.6f, 0, 4);
  frame.templeX = 0.238f;
  return frame;
}

int LensMaterial(ItemModel& model, const ItemLine& item) {
  Color lens = item.Colour(1);
  if (lens.a > 0.95f) lens.a = 0.55f;
  model.materials.push_back(
      {"Lens", lens, -1, BakedMaterial::Blend::Transparent, true, Json{{"outline", false}, {"specular", 0.8}}});
  return int(model.materials.size() - 1);
}

// Colours a shape's vertices by height, from `top` over the upper part to `bottom` below.
void Gradient(Shape& shape, Color top, Color bottom, float high, float low) {
  for (Vertex& vertex : shape.vertices)
    vertex.color = glm::mix(bottom, top, std::clamp((vertex.position.y - low) / (high - low), 0.f, 1.f));
}

// Temples from the hinges back over the ears, where they bend down behind them.
void AddTemples(ItemModel& model, const Frame& frame, Vec3 hinge, int material, float thickness, int segments) {
  for (float s : {1.f, -1.f}) {
    Vec3 start{s * hinge.x, hinge.y, hinge.z};
    std::vector<Vec3> path{start,
                           {s * (frame.templeX - 0.004f), hinge.y + 0.004f, -0.1f},
                           {s * frame.templeX, 0.004f, -0.2f},
                           {s * (frame.templeX - 0.012f), -0.03f, -0.27f}};
    model.Add(Strap(path, thickness * 1.6f, thickness, kUp, segments), material);
  }
}

void AddTrims(ItemModel& model, const ItemLine& item, const Frame& frame, const std::vector<Vec3>& rightRim,
              int accent) {
  if (item.HasTrim("gems")) {
    // A gem at each outer top corner and along the brow.
    for (float s : {1.f, -1.f})
      for (int i : {3, 6, 9}) {
        Vec3 at = rightRim[std::size_t(i) % rightRim.size()];
        model.Add(Bead({s * at.x, at.y, at.z + frame.rim}, frame.rim * 1.3f, item.Segments(4), item.Segments(6)),
                  accent);
      }
  }
  if (item.HasTrim("bow")) {
    Vec3 corner = rightRim[rightRim.size() / 8];
    for (float s : {1.f, -1.f})
      model.Add(Bow({s * (corner.x + 0.01f), corner.y + 0.01f, corner.z + 0.008f}, 0.05f, kForward, item.Segments(6)),
                accent);
  }
  if (item.HasTrim("chain")) {
    // Beads hanging from the hinges.
    for (float s : {1.f, -1.f})
      for (int i = 0; i < 9; ++i) {
        float t = float(i) / 8;
        Vec3 at{s * (frame.templeX - 0.01f), -0.02f - 0.16f * std::sin(t * kPi / 2), -0.02f - 0.06f * t};
        model.Add(Bead(at, 0.0045f, 3, 5), accent);
      }
  }
  if (item.HasTrim("brow")) {
    // A thick bar along the top of both rims.
    for (float s : {1.f, -1.f}) {
      std::vector<Vec3> path;
      for (int i = int(rightRim.size()) / 2 + 3; i >= 2; --i) {
        Vec3 point = rightRim[std::size_t(i) % rightRim.size()];
        if (point.y > frame.height * 0.05f) path.push_back({s * point.x, point.y + frame.rim * 0.5f, point.z + 0.002f});
      }
      if (path.size() >= 2) model.Add(Strap(path, frame.rim * 3, frame.rim * 1.8f, kForward, item.Segments(6)), accent);
    }
  }
}

ItemModel Spectacles(const ItemLine& item, Outline outline, float width, float height) {
  ItemModel model;
  Frame frame = ReadFrame(item, width, height);
  int rim = model.Material("Frame", item.Colour(0), Json{{"specular", 0.6}});
  int lens = LensMaterial(model, item);
  int accent = model.Material("Accent", item.Colour(2), Json{{"specular", 0.8}});
  std::vector<Vec2> shape = outline(frame.width, frame.height, OutlinePoints(item));
  std::vector<Vec3> rightRim;
  for (float s : {1.f, -1.f}) {
    Vec3 centre{s * frame.apart, 0, 0.03f};
    std::vector<Vec3> points;
    for (Vec2 point : shape) points.push_back(OnFront(centre + Vec3(s * point.x, point.y, 0), frame.wrap));
    if (s < 0) std::reverse(points.begin(), points.end());
    if (s > 0) rightRim = points;
    Shape ring = Loop(points, frame.rim, 0.8f, item.Segments(6));
    if (item.pattern == "twoTone")
      Gradient(ring, item.Colour(0), item.Colour(2), frame.height * 0.1f, -frame.height * 0.2f);
    model.Add(std::move(ring), rim);
    std::vector<Vec3> inner;
    for (Vec3 point : points) inner.push_back(point - Vec3(0, 0, 0.002f));
    Shape glass = Fill(inner, true);
    if (item.pattern == "gradient")
      Gradient(glass, kWhite, Color(1, 1, 1, 0.35f), frame.height * 0.4f, -frame.height * 0.5f);
    model.Add(std::move(glass), lens);
  }
  // The bridge: an arch between the inner edges, a little above the middle.
  float inner = frame.apart - frame.width / 2;
  std::vector<Vec3> bridge{OnFront({inner + 0.006f, frame.height * 0.12f, 0.03f}, frame.wrap),
                           {0, frame.height * 0.22f + 0.006f, 0.036f},
                           OnFront({-inner - 0.006f, frame.height * 0.12f, 0.03f}, frame.wrap)};
  model.Add(Strap(bridge, frame.rim * 1.6f, frame.rim * 1.4f, kForward, item.Segments(6)), rim);
  // Hinges at the outer edges, at the height of the widest point.
  float outer = frame.apart + frame.width / 2;
  Vec3 hinge = OnFront({outer + 0.006f, frame.height * 0.15f, 0.03f}, frame.wrap);
  for (float s : {1.f, -1.f}) {
    std::vector<Vec3> end{OnFront({s * (outer - 0.006f), frame.height * 0.15f, 0.03f}, frame.wrap),
                          {s * hinge.x, hinge.y, hinge.z}};
    model.Add(Strap(end, frame.rim * 2.2f, frame.rim * 1.5f, kUp, item.Segments(6)), rim);
  }
  AddTemples(model, frame, hinge, rim, frame.rim * 1.1f, item.Segments(6));
  AddTrims(model, item, frame, rightRim, accent);
  return model;
}

// One curved shield across both eyes, with a sporty band on top.
ItemModel Visor(const ItemLine& item, const FigureRig&) {
  ItemModel model;
  Frame frame = ReadFrame(item, 0.34f, 0.085f);
  int rim = model.Material("Frame", item.Colour(0), Json{{"specular", 0.6}});
  int lens = LensMaterial(model, item);
  int accent = model.Material("Accent", item.Colour(2), Json{{"specular", 0.8}});
  // A shield: flat top, lower edge dipping over the nose, wrapped around the face.
  std::vector<Vec3> points;
  float half = frame.width / 2;
  int count = OutlinePoints(item);
  for (int i = 0; i < count; ++i) {
    float t = 2 * kPi * float(i) / float(count);
    float x = std::cos(t) * half;
    float y = std::sin(t) > 0 ? std::pow(std::sin(t), 0.35f) * frame.height * 0.5f
                              : std::sin(t) * frame.height * (0.5f + 0.25f * std::pow(std::cos(t), 2.f));
    if (std::sin(t) < 0 && std::abs(x) < 0.03f) y *= 0.6f + 0.4f * std::abs(x) / 0.03f;  // Over the nose.
    points.push_back(OnFront({x, y, 0.045f}, frame.wrap * 1.4f));
  }
  Shape shield = Fill(points, true);
  if (item.pattern == "gradient")
    Gradient(shield, kWhite, Color(1, 1, 1, 0.4f), frame.height * 0.4f, -frame.height * 0.5f);
  model.Add(std::move(shield), lens);
  model.Add(Loop(points, frame.rim * 0.8f, 0.8f, item.Segments(5)), rim);
  std::vector<Vec3> band;
  for (int i = 0; i <= 12; ++i) {
    float x = glm::mix(-half, half, float(i) / 12);
    band.push_back(OnFront({x, frame.height * 0.5f + frame.rim, 0.047f}, frame.wrap * 1.4f));
  }
  model.Add(Strap(band, frame.rim * 3.2f, frame.rim * 2, kForward, item.Segments(6)), accent);
  Vec3 hinge = OnFront({half - 0.004f, frame.height * 0.3f, 0.045f}, frame.wrap * 1.4f);
  AddTemples(model, frame, hinge, rim, frame.rim * 1.5f, item.Segments(6));
  std::vector<Vec3> rightRim(points.begin(), points.begin() + count / 2);
  AddTrims(model, item, frame, rightRim, accent);
  return model;
}

template <Outline Shape, int Width, int Height>
ItemModel Make(const ItemLine& item, const FigureRig&) {
  return Spectacles(item, Shape, float(Width) / 1000, float(Height) / 1000);
}

const ItemGenerators kGlass("glass", {
                                         {"round", Make<Round, 110, 100>},
                                         {"catEye", Make<CatEye, 120, 80>},
                                         {"star", Make<Star, 130, 125>},
                                         {"heart", Make<Heart, 125, 115>},
                                         {"aviator", Make<Aviator, 120, 100>},
                                         {"square", Make<Square, 120, 85>},
                                         {"flower", Make<Flower, 125, 120>},
                                         {"hexagon", Make<Hexagon, 118, 100>},
                                         {"visor", Visor},
                                     });

}  // namespace
}  // namespace sashay::bake
