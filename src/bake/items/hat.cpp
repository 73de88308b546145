// Hats, headphones, bands and bows: everything worn on the top of the head.
// Holder space: the origin lies on the crown of the bare head; the head's centre is kHead below it, x to the
// figure's right, z out of the face. Everything sits on a head a little larger than the bare one (kFit), so
// that it clears the hair cap and the fuller hairs beneath it.

#include <cmath>
#include <numbers>

#include "bake/items/patterns.h"
#include "bake/items/registry.h"
#include "bake/items/shapes.h"

namespace sashay::bake {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr Vec3 kHead{0, -0.225f, 0};
// Shapes are drawn about a head of radius kFit and worn scaled up to kWorn: the locks and bangs over the hair
// cap reach about 0.33 from the head's centre on every hair but those with buns or tails on top.
constexpr float kFit = 0.28f;
constexpr float kWorn = 0.33f;
// The shelf shows the item on a bare head form (about 0.205 across), without hair: it sits on that instead.
constexpr float kShelfHead = 0.215f;

struct Look {
  int main, second, accent;
};

// The main material, with the line's pattern painted on it, a second colour for bands and ribbons, and a
// shiny accent for gems, buttons and metal.
Look Materials(ItemModel& model, const ItemLine& item) {
  Look look;
  std::string tile;
  // Straw is woven of its own colour, whatever the ribbon's.
  std::vector<Color> colours = item.palette;
  if (item.pattern == "weave")
    colours = {item.Colour(0), glm::mix(item.Colour(0), Color(0.55f, 0.4f, 0.25f, 1), 0.22f),
               glm::mix(item.Colour(0), kWhite, 0.4f)};
  tile = PaintLinePattern(item, colours);
  if (tile.empty()) {
    look.main = model.Material("Main", item.Colour(0));
  } else {
    model.images.push_back(std::move(tile));
    look.main = model.Material("Main", kWhite, Json::object(), int(model.images.size() - 1));
  }
  look.second = model.Material("Second", item.Colour(1));
  look.accent = model.Material("Accent", item.Colour(2), Json{{"specular", 0.85}});
  return look;
}

// The radius of the fitted head at a height above its centre.
float FitAt(float height, float fit = kFit) { return std::sqrt(std::max(fit * fit - height * height, 1e-4f)); }

// A point on the fitted head: `theta` from the top towards the figure's right, `lean` towards the face.
Vec3 OnHead(float theta, float lean, float fit = kFit) {
  Vec3 direction = NormalizeOrZero(Vec3(std::sin(theta), std::cos(theta), lean));
  return kHead + direction * fit;
}

// A solid of revolution about the y axis through a profile of (radius, height), from the axis below round to
// the axis above. `place` may move a profile point, given its index and its angle (0 at +x, turning to +z).
Shape Revolve(std::span<const Vec2> profile, int segments, Vec2 tiles,
              const std::function<Vec3(std::size_t, float, Vec3)>& place = {}) {
  Shape shape;
  std::vector<float> along{0};
  for (std::size_t i = 1; i < profile.size(); ++i)
    along.push_back(along.back() + glm::length(profile[i] - profile[i - 1]));
  for (std::size_t i = 0; i < profile.size(); ++i)
    for (int j = 0; j <= segments; ++j) {
      float angle = 2 * kPi * float(j) / float(segments);
      Vec3 point(profile[i].x * std::cos(angle), profile[i].y, profile[i].x * std::sin(angle));
      if (place) point = place(i, angle, point);
      Vertex& vertex = shape.vertices.emplace_back();
      vertex.position = point;
      vertex.uv = {float(j) / float(segments) * tiles.x, along[i] / std::max(along.back(), 1e-4f) * tiles.y};
    }
  auto at = [&](std::size_t i, int j) { return std::uint32_t(i * std::size_t(segments + 1) + std::size_t(j)); };
  for (std::size_t i = 0; i + 1 < profile.size(); ++i)
    for (int j = 0; j < segments; ++j)
      shape.indices.insert(shape.indices.end(),
                           {at(i, j), at(i + 1, j), at(i, j + 1), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)});
  shape.ComputeNormals();
  return shape;
}

// A profile made smooth through a Catmull-Rom spline, keeping its two ends.
std::vector<Vec2> SmoothProfile(std::span<const Vec2> points, const ItemLine& item) {
  int steps = item.Segments(3, 1);
  std::vector<Vec2> smooth;
  auto count = std::ptrdiff_t(points.size());
  auto at = [&](std::ptrdiff_t i) { return points[std::size_t(std::clamp<std::ptrdiff_t>(i, 0, count - 1))]; };
  for (std::ptrdiff_t i = 0; i + 1 < count; ++i)
    for (int s = 0; s < steps; ++s)
      smooth.push_back(CatmullRom(at(i - 1), at(i), at(i + 1), at(i + 2), float(s) / float(steps)));
  smooth.push_back(points.back());
  for (Vec2& point : smooth) point.x = std::max(point.x, 0.f);
  return smooth;
}

// A horizontal ring of points about the y axis.
std::vector<Vec3> Circle(float radius, float height, int count, float squash = 1) {
  std::vector<Vec3> points;
  for (int i = 0; i < count; ++i) {
    float angle = 2 * kPi * float(i) / float(count);
    points.push_back({radius * std::cos(angle), height, radius * squash * std::sin(angle)});
  }
  return points;
}

// Turns a whole model about the head's centre: `roll` tips it towards the figure's right, `pitch` back.
void Tilt(ItemModel& model, float roll, float pitch) {
  float r = glm::radians(roll), p = glm::radians(pitch);
  for (ItemModel::Piece& piece : model.pieces)
    for (Vertex& vertex : piece.shape.vertices) {
      auto turn = [&](Vec3 v) {
        v = {v.x * std::cos(r) + v.y * std::sin(r), -v.x * std::sin(r) + v.y * std::cos(r), v.z};
        return Vec3(v.x, v.y * std::cos(p) + v.z * std::sin(p), -v.y * std::sin(p) + v.z * std::cos(p));
      };
      vertex.position = kHead + turn(vertex.position - kHead);
      vertex.normal = turn(vertex.normal);
    }
}

// A flower of round petals, cupped towards `out`: one two-sided fill, so that a garland of them stays light.
Shape Flower(Vec3 center, float size, Vec3 out, int petals, int detail) {
  Vec3 side = NormalizeOrZero(glm::cross(kUp, out));
  if (side == Vec3(0)) side = kRight;
  Vec3 up = glm::cross(out, side);
  std::vector<Vec3> points;
  int count = petals * std::max(4, detail / 2);
  for (int i = 0; i < count; ++i) {
    float a = 2 * kPi * float(i) / float(count);
    float r = size * (0.5f + 0.5f * std::sqrt(std::abs(std::cos(float(petals) * a / 2))));
    points.push_back(center + (side * std::cos(a) + up * std::sin(a)) * r + out * (0.3f * r * r / size));
  }
  return Fill(points, true);
}

// A pointed ear from `base` out along `out`, flat across `face`.
Shape Ear(Vec3 base, Vec3 out, Vec3 face, float width, float length, float roundness, int segments) {
  std::vector<Knot> knots{{base - out * 0.01f, width * 0.5f, 0.35f},
                          {base + out * (length * 0.45f), width * 0.42f, 0.35f},
                          {base + out * (length * 0.85f), width * (0.1f + 0.2f * roundness), 0.4f},
                          {base + out * length, width * (0.02f + 0.1f * roundness), 0.5f}};
  TubeOptions options;
  options.segments = segments;
  options.steps = 3;
  options.side = NormalizeOrZero(glm::cross(face, out));
  return Tube(knots, options);
}

// A small sparkle of five points facing out, as gems and stars on a tiara or a crown.
Shape Star(Vec3 center, float size, Vec3 out) {
  std::vector<Vec3> points;
  Vec3 side = NormalizeOrZero(glm::cross(kUp, out));
  if (side == Vec3(0)) side = kRight;
  Vec3 up = glm::cross(out, side);
  for (int i = 0; i < 10; ++i) {
    float a = kPi / 2 + 2 * kPi * float(i) / 10;
    float r = i % 2 ? size * 0.45f : size;
    points.push_back(center + side * (r * std::cos(a)) + up * (r * std::sin(a)));
  }
  Shape shape = Fill(points, true);
  for (Vertex& vertex : shape.vertices) vertex.position += out * 0.003f;
  return shape;
}

// The trims that any hat may carry, about its band: the ring where the crown meets the brim.
void AddBandTrims(ItemModel& model, const ItemLine& item, const Look& look, float radius, float height) {
  int detail = item.Segments(8, 5);
  Vec3 side = NormalizeOrZero(Vec3(0.8f, 0, 0.6f));
  Vec3 at = side * radius + Vec3(0, height, 0);
  if (item.HasTrim("ribbon"))
    model.Add(Loop(Circle(radius, height + 0.012f, item.Segments(32, 12)), 0.006f, 2.2f, item.Segments(5)),
              look.second);
  if (item.HasTrim("bow"))
    model.Add(Bow(at + side * 0.012f + Vec3(0, 0.01f, 0), 0.09f, side, item.Segments(6)), look.second);
  if (item.HasTrim("flower")) {
    model.Add(Flower(at + side * 0.01f + Vec3(0, 0.015f, 0), 0.05f, side, 6, detail), look.second);
    model.Add(Bead(at + side * 0.022f + Vec3(0, 0.015f, 0), 0.016f, 4, detail), look.accent);
  }
  if (item.HasTrim("feather")) {
    Vec3 base = at + side * 0.01f + Vec3(0, 0.01f, 0);
    std::vector<Knot> feather{{base, 0.006f, 0.3f},
                              {base + Vec3(-0.02f, 0.06f, -0.04f), 0.028f, 0.22f},
                              {base + Vec3(-0.06f, 0.13f, -0.1f), 0.02f, 0.22f},
                              {base + Vec3(-0.1f, 0.16f, -0.17f), 0.002f, 0.3f}};
    TubeOptions options;
    options.segments = item.Segments(6);
    options.side = NormalizeOrZero(Vec3(-0.5f, 0, 0.8f));
    model.Add(Tube(feather, options), look.accent);
  }
  if (item.HasTrim("gems"))
    for (int i = -2; i <= 2; ++i) {
      float a = kPi / 2 + float(i) * 0.35f;
      model.Add(Bead({radius * std::cos(a) * 1.02f, height + 0.014f, radius * std::sin(a) * 1.02f}, 0.011f, 4, detail),
                look.accent);
    }
  if (item.HasTrim("stars"))
    for (int i = 0; i < 7; ++i) {
      float a = kPi / 2 + float(i - 3) * 0.5f;
      Vec3 out(std::cos(a), 0, std::sin(a));
      model.Add(Star(out * (radius + 0.002f) + Vec3(0, height + 0.045f + 0.02f * float(i % 2), 0), 0.022f, out),
                look.accent);
    }
}

// ---- Hats ----

// The profile of a brimmed hat: the underside from the axis out to the brim's edge, its top back to the crown,
// and the crown up to the axis. `crown` lists the crown's own profile above the band, from the band upwards.
struct Brimmed {
  float band;   // Height of the band above the head's centre.
  float brim;   // Radius of the brim's edge.
  float droop;  // How far the edge falls below the band (negative rises).
  float thickness;
  std::vector<Vec2> crown;  // (radius, height above the band); the last lies on the axis.
};

Shape BrimmedShape(const Brimmed& hat, const ItemLine& item, Vec2 tiles,
                   const std::function<Vec3(std::size_t, float, Vec3)>& place = {}) {
  float y = kHead.y + hat.band;
  float fit = FitAt(hat.band) + 0.004f;
  std::vector<Vec2> profile{{0, y - 0.01f}, {fit, y - 0.01f}};
  int brimSteps = std::max(2, item.Segments(4, 2));
  for (int i = 1; i <= brimSteps; ++i) {
    float t = float(i) / float(brimSteps);
    profile.push_back({glm::mix(fit, hat.brim, t), y - 0.01f - hat.droop * t * t});
  }
  profile.push_back({hat.brim + hat.thickness * 0.5f, y - 0.01f - hat.droop + hat.thickness * 0.5f});
  for (int i = brimSteps; i >= 1; --i) {
    float t = float(i) / float(brimSteps);
    profile.push_back({glm::mix(fit, hat.brim, t), y - 0.01f - hat.droop * t * t + hat.thickness});
  }
  for (Vec2 point : hat.crown) profile.push_back({point.x, y + point.y});
  return Revolve(profile, item.Segments(36, 14), tiles, place);
}

// Wide, soft and drooping, with a low round crown: a sun or straw hat.
ItemModel SunHat(const ItemLine& item, const FigureRig&) {
  ItemModel model;
  Look look = Materials(model, item);
  float brim = item.Measure("brim", 0.37f, 0.28f, 0.44f);
  float wave = item.Measure("wave", 0.012f, 0, 0.04f);
  float band = 0.075f, fit = FitAt(band) + 0.004f;
  Brimmed hat{band,
              brim,
              item.Measure("droop", 0.05f, -0.02f, 0.1f),
              0.014f,
              {{fit * 0.99f, 0.07f}, {fit * 0.93f, 0.15f}, {fit * 0.72f, 0.2f}, {fit * 0.35f, 0.215f}, {0, 0.22f}}};
  std::size_t brimEnd = 2 + 2 * std::size_t(std::max(2, item.Segments(4, 2))) + 1;
  model.Add(BrimmedShape(hat, item, {8, 4},
                         [&](std::size_t i, float angle, Vec3 p) {
                           if (i < brimEnd) {
                             float t = std::clamp((glm::length(Vec2(p.x, p.z)) - fit) / (brim - fit), 0.f, 1.f);
                             p.y += wave * std::cos(7 * angle) * t;
                           }
                           return p;
                         }),
            look.main);
  AddBandTrims(model, item, look, fit * 0.995f, kHead.y + band);
  Tilt(model, item.Measure("roll", -3, -20, 20), item.Measure("pitch", 8, -20, 20));
  return model;
}

// A small flat brim and a tall flat-topped crown, flaring or straight.
ItemModel TopHat(const ItemLine& item, const FigureRig&) {
  ItemModel model;
  Look look = Materials(model, item);
  float height = item.Measure("height", 0.24f, 0.18f, 0.34f);
  float flare = item.Measure("flare", 1.08f, 0.85f, 1.2f);
  float band = 0.12f, fit = FitAt(band) + 0.004f;
  Brimmed hat{band,
              fit + 0.07f,
              -0.012f,
              0.012f,
              {{fit * 0.96f, 0.02f},
               {fit * 0.96f * glm::mix(1.f, flare, 0.5f), height * 0.5f},
               {fit * 0.96f * flare, height},
               {fit * 0.96f * flare * 0.6f, height + 0.004f},
               {0, height + 0.005f}}};
  // The brim curls up at the sides.
  std::size_t brimEnd = 2 + 2 * std::size_t(std::max(2, item.Segments(4, 2))) + 1;
  model.Add(BrimmedShape(hat, item, {6, 3},
                         [&](std::size_t i, float angle, Vec3 p) {
                           if (i < brimEnd) {
                             float t = std::clamp((glm::length(Vec2(p.x, p.z)) - fit) / 0.07f, 0.f, 1.f);
                             p.y += 0.03f * std::pow(std::cos(angle), 2.f) * t * t;
                           }
                           return p;
                         }),
            look.main);
  model.Add(Loop(Circle(fit * 0.975f, kHead.y + band + 0.035f, item.Segments(32, 12)), 0.006f, 3.5f, item.Segments(5)),
            look.second);
  AddBandTrims(model, item, look, fit * 0.97f, kHead.y + band + 0.02f);
  Tilt(model, item.Measure("roll", -10, -25, 25), item.Measure("pitch", 4, -20, 20));
  return model;
}

// A wide brim and a tall cone whose tip bends back.
ItemModel WitchHat(const ItemLine& item, const FigureRig&) {
  ItemModel model;
  Look look = Materials(model, item);
  float height = item.Measure("height", 0.42f, 0.25f, 0.5f);
  float band = 0.095f, fit = FitAt(band) + 0.004f;
  std::vector<Vec2> crown;
  int steps = item.Segments(8, 4);
  for (int i = 0; i <= steps; ++i) {
    float t = float(i) / float(steps);
    // The cone rounds out over the fitted head near its base, so that the hair beneath never shows through.
    float cone = fit * (1 - t) * (1 - 0.15f * t) + 0.004f * (i == steps ? 0.f : 1.f);
    float head = band + height * t < kFit ? FitAt(band + height * t) + 0.01f : 0.f;
    crown.push_back({i == steps ? 0.f : std::max(cone, head), height * t});
  }
  crown.push_back({0, height});
  Brimmed hat{band, item.Measure("brim", 0.35f, 0.28f, 0.42f), 0.02f, 0.012f, crown};
  std::size_t brimEnd = 2 + 2 * std::size_t(std::max(2, item.Segments(4, 2))) + 1;
  model.Add(BrimmedShape(hat, item, {8, 5},
                         [&](std::size_t i, float, Vec3 p) {
                           if (i >= brimEnd) {
                             float t = std::clamp((p.y - kHead.y - band) / height, 0.f, 1.f);
                             p += Vec3(0.05f * t * t, -0.06f * t * t * t, -0.16f * t * t * t);
                           }
                           return p;
                         }),
            look.main);
  model.Add(Loop(Circle(fit * 0.99f, kHead.y + band + 0.02f, item.Segments(32, 12)), 0.006f, 3, item.Segments(5)),
            look.second);
  AddBandTrims(model, item, look, fit * 0.98f, kHead.y + band + 0.01f);
  Tilt(model, item.Measure("roll", -3, -20, 20), item.Measure("pitch", 6, -20, 20));
  return model;
}

// Brim turned up at both sides, a creased crown: a cowboy hat.
ItemModel Cowboy(const ItemLine& item, const FigureRig&) {
  ItemModel model;
  Look look = Materials(model, item);
  float band = 0.09f, fit = FitAt(band) + 0.004f;
  float brim = item.Measure("brim", 0.34f, 0.28f, 0.4f);
  Brimmed hat{band,
              brim,
              -0.01f,
              0.014f,
              {{fit * 0.95f, 0.09f}, {fit * 0.88f, 0.17f}, {fit * 0.7f, 0.2f}, {fit * 0.3f, 0.185f}, {0, 0.18f}}};
  std::size_t brimEnd = 2 + 2 * std::size_t(std::max(2, item.Segments(4, 2))) + 1;
  model.Add(BrimmedShape(hat, item, {8, 4},
                         [&](std::size_t i, float angle, Vec3 p) {
                           float r = glm::length(Vec2(p.x, p.z));
                           if (i < brimEnd) {
                             float t = std::clamp((r - fit) / (brim - fit), 0.f, 1.f);
                             p.y += 0.09f * std::pow(std::abs(std::cos(angle)), 1.5f) * t * t -
                                    0.02f * t * std::sin(angle);
                           } else {
                             // A pinch at the front of the crown.
                             p.z *= 1 - 0.12f * std::max(0.f, std::sin(angle)) *
                                            std::clamp((p.y - kHead.y - band) / 0.15f, 0.f, 1.f);
                           }
                           return p;
                         }),
            look.main);
  model.Add(Loop(Circle(fit * 0.985f, kHead.y + band + 0.02f, item.Segments(32, 12)), 0.006f, 2.5f, item.Segments(5)),
            look.second);
  AddBandTrims(model, item, look, fit * 0.98f, kHead.y + band + 0.01f);
  Tilt(model, item.Measure("roll", -6, -20, 20), item.Measure("pitch", 6, -20, 20));
  return model;
}

// A sloping brim and a short round crown with stitched rings: a bucket hat.
ItemModel Bucket(const ItemLine& item, const FigureRig&) {
  ItemModel model;
  Look look = Materials(model, item);
  // The brim stays above the ears, where the hands come up in a jump.
  float band = 0.07f, fit = FitAt(band) + 0.004f;
  Brimmed hat{
      band, fit + 0.09f, 0.04f, 0.012f, {{fit * 0.99f, 0.08f}, {fit * 0.9f, 0.17f}, {fit * 0.6f, 0.215f}, {0, 0.225f}}};
  model.Add(BrimmedShape(hat, item, {8, 3}), look.main);
  int points = item.Segments(32, 12);
  for (float t : {0.3f, 0.6f}) {
    float r = glm::mix(fit, fit + 0.09f, t) + 0.001f;
    model.Add(Loop(Circle(r, kHead.y + band - 0.01f - 0.06f * t * t + 0.014f, points), 0.002f, 1, 3), look.second);
  }
  AddBandTrims(model, item, look, fit * 0.995f, kHead.y + band);
  Tilt(model, item.Measure("roll", -4, -20, 20), item.Measure("pitch", 6, -20, 20));
  return model;
}

// A flat straw brim and a flat-topped cylinder, with a ribbon round it: a boater.
ItemModel Boater(const ItemLine& item, const FigureRig&) {
  ItemModel model;
  Look look = Materials(model, item);
  float band = 0.12f, fit = FitAt(band) + 0.004f;
  float height = item.Measure("height", 0.15f, 0.13f, 0.2f);
  Brimmed hat{band,
              item.Measure("brim", 0.32f, 0.28f, 0.4f),
              0,
              0.012f,
              {{fit, 0.01f}, {fit, height}, {fit * 0.7f, height + 0.012f}, {0, height + 0.016f}}};
  model.Add(BrimmedShape(hat, item, {8, 4}), look.main);
  model.Add(Loop(Circle(fit + 0.003f, kHead.y + band + 0.035f, item.Segments(32, 12)), 0.005f, 4, item.Segments(5)),
            look.second);
  AddBandTrims(model, item, look, fit, kHead.y + band + 0.02f);
  Tilt(model, item.Measure("roll", -10, -25, 25), item.Measure("pitch", 4, -20, 20));
  return model;
}

// A short brim turned down in front, a pinched crown with a band: a fedora.
ItemModel Fedora(const ItemLine& item, const FigureRig&) {
  ItemModel model;
  Look look = Materials(model, item);
  float band = 0.09f, fit = FitAt(band) + 0.004f;
  Brimmed hat{band,
              fit + 0.08f,
              0.0f,
              0.012f,
              {{fit * 0.97f, 0.08f}, {fit * 0.9f, 0.17f}, {fit * 0.6f, 0.2f}, {fit * 0.2f, 0.18f}, {0, 0.178f}}};
  std::size_t brimEnd = 2 + 2 * std::size_t(std::max(2, item.Segments(4, 2))) + 1;
  model.Add(BrimmedShape(hat, item, {8, 4},
                         [&](std::size_t i, float angle, Vec3 p) {
                           float r = glm::length(Vec2(p.x, p.z));
                           if (i < brimEnd) {
                             float t = std::clamp((r - fit) / 0.08f, 0.f, 1.f);
                             p.y += (0.025f - 0.05f * std::max(0.f, std::sin(angle))) * t * t;
                           } else {
                             float t = std::clamp((p.y - kHead.y - band) / 0.2f, 0.f, 1.f);
                             p.x *= 1 - 0.1f * t * std::abs(std::sin(angle));
                           }
                           return p;
                         }),
            look.main);
  model.Add(Loop(Circle(fit * 0.975f, kHead.y + band + 0.025f, item.Segments(32, 12)), 0.006f, 3, item.Segments(5)),
            look.second);
  AddBandTrims(model, item, look, fit * 0.97f, kHead.y + band + 0.015f);
  Tilt(model, item.Measure("roll", -8, -20, 20), item.Measure("pitch", 6, -20, 20));
  return model;
}

// The outline of a peak across the front of a band of radius `fit`, `span` radians to either side of the face,
// reaching `reach` out in the middle; in x and z, as a level of an upright stack takes it.
void PeakOutline(std::vector<Vec2>& outline, float fit, float reach, float span, int count) {
  for (int i = 0; i <= count; ++i) {
    float a = kPi / 2 + span * (2 * float(i) / float(count) - 1);
    outline.push_back({fit * 0.99f * std::cos(a), fit * 0.99f * std::sin(a)});
  }
  for (int i = count - 1; i >= 1; --i) {
    float t = 2 * float(i) / float(count) - 1, a = kPi / 2 + span * t;
    float out = reach * std::sqrt(std::max(0.f, 1 - t * t));
    outline.push_back({fit * std::cos(a), fit * std::sin(a) + out});
  }
}

// A soft dome hugging the head, a peak in front and a button on top: a cap.
ItemModel Cap(const ItemLine& item, const FigureRig&) {
  ItemModel model;
  Look look = Materials(model, item);
  float band = 0.07f, fit = FitAt(band) + 0.006f;
  std::vector<Vec2> profile{{0, kHead.y + band}, {fit, kHead.y + band}};
  int steps = item.Segments(7, 4);
  for (int i = 1; i <= steps; ++i) {
    float t = float(i) / float(steps) * kPi / 2;
    float a = glm::mix(std::asin(band / (kFit + 0.012f)), kPi / 2, t / (kPi / 2));
    profile.push_back(
        {std::cos(a) * (kFit + 0.012f) * (i == steps ? 0.f : 1.f), kHead.y + std::sin(a) * (kFit + 0.012f)});
  }
  model.Add(Revolve(profile, item.Segments(32, 12), {6, 2}), look.main);
  // The peak: a curved slab out of the front.
  std::vector<Vec2> outline;
  int count = item.Segments(16, 8);
  float reach = item.Measure("peak", 0.14f, 0.08f, 0.2f);
  PeakOutline(outline, fit, reach, 1.05f, count);
  std::vector<Level> levels{{kHead.y + band - 0.004f, {1, 1}, {0, 0}}, {kHead.y + band + 0.008f, {1, 1}, {0, 0}}};
  Shape peak = Stack(outline, levels, true, true, true);
  for (Vertex& vertex : peak.vertices) {
    float out = std::max(0.f, vertex.position.z - fit * 0.8f);
    vertex.position.y -= 0.3f * out * out / 0.1f + 0.2f * std::pow(vertex.position.x, 2.f);
  }
  peak.ComputeNormals();
  model.Add(std::move(peak), look.second);
  model.Add(Bead(kHead + Vec3(0, kFit + 0.012f, 0), 0.016f, 4, item.Segments(8, 5)), look.second);
  // Seams from the button down the crown.
  for (int s = 0; s < 6; ++s) {
    float a = kPi / 2 + float(s) * kPi / 3;
    std::vector<Vec3> seam;
    for (int i = 0; i <= 6; ++i) {
      float b = glm::mix(kPi / 2 - 0.05f, std::asin(band / (kFit + 0.012f)) + 0.05f, float(i) / 6);
      float r = (kFit + 0.014f);
      seam.push_back(kHead + Vec3(std::cos(b) * std::cos(a) * r, std::sin(b) * r, std::cos(b) * std::sin(a) * r));
    }
    if (!item.HasTrim("plainCrown"))
      model.Add(Strap(seam, 0.004f, 0.002f, Vec3(-std::sin(a), 0, std::cos(a)), 3), look.second);
  }
  AddBandTrims(model, item, look, fit, kHead.y + band + 0.01f);
  Tilt(model, item.Measure("roll", 0, -20, 20), item.Measure("pitch", 8, -20, 20));
  return model;
}

// A knitted dome, ribbed, with a turned-up cuff and a pompom: a beanie.
ItemModel Beanie(const ItemLine& item, const FigureRig&) {
  ItemModel model;
  Look look = Materials(model, item);
  float band = 0.06f, fit = kFit + 0.006f;  // The cuff clears the hands at the ears.
  float slouch = item.Measure("slouch", 0.02f, 0, 0.08f);
  std::vector<Vec2> profile{{0, kHead.y + band}};
  int steps = item.Segments(9, 5);
  for (int i = 0; i <= steps; ++i) {
    float a = glm::mix(std::asin(band / fit), kPi / 2, float(i) / float(steps));
    float r = fit + slouch * std::sin(a);
    profile.push_back(
        {std::cos(a) * r * (i == steps ? 0.f : 1.f), kHead.y + std::sin(a) * r + slouch * std::sin(a) * 0.6f});
  }
  model.Add(Revolve(profile, item.Segments(36, 14), {10, 4},
                    [&](std::size_t, float angle, Vec3 p) {
                      float rib = 1 + 0.012f * std::cos(28 * angle);
                      return Vec3(p.x * rib, p.y, p.z * rib);
                    }),
            look.main);
  // The cuff: a thick rolled band.
  float cuffY = kHead.y + band + 0.03f, cuffR = FitAt(band + 0.03f, fit) + 0.012f;
  std::vector<Vec2> cuff{{0, cuffY - 0.035f},     {cuffR - 0.02f, cuffY - 0.035f}, {cuffR, cuffY - 0.03f},
                         {cuffR + 0.006f, cuffY}, {cuffR, cuffY + 0.03f},          {cuffR - 0.02f, cuffY + 0.036f},
                         {0, cuffY + 0.036f}};
  model.Add(Revolve(cuff, item.Segments(36, 14), {12, 1},
                    [&](std::size_t, float angle, Vec3 p) {
                      float rib = 1 + 0.01f * std::cos(36 * angle);
                      return Vec3(p.x * rib, p.y, p.z * rib);
                    }),
            look.second);
  if (!item.HasTrim("noPompom")) {
    float size = item.Measure("pompom", 0.065f, 0.03f, 0.09f);
    EllipsoidOptions options{item.Segments(7, 4), item.Segments(12, 6),
                             [](Vec3 d) { return Vec3(1 + 0.08f * std::sin(9 * d.x) * std::sin(7 * d.z + 3 * d.y)); }};
    model.Add(Ellipsoid(kHead + Vec3(0, fit + slouch * 1.6f + size * 0.8f, 0), Vec3(size), options), look.accent);
  }
  AddBandTrims(model, item, look, cuffR, cuffY + 0.01f);
  Tilt(model, item.Measure("roll", -4, -20, 20), item.Measure("pitch", 4, -20, 20));
  return model;
}

// A wide soft disc tipped to one side with a stalk in the middle: a beret.
ItemModel Beret(const ItemLine& item, const FigureRig&) {
  ItemModel model;
  Look look = Materials(model, item);
  float band = 0.12f, fit = FitAt(band) + 0.006f;
  float wide = item.Measure("width", 0.3f, 0.26f, 0.34f);
  float y = kHead.y + band;
  std::vector<Vec2> profile{{0, y},
                            {fit, y},
                            {fit + 0.01f, y + 0.012f},
                            {wide, y + 0.07f},
                            {wide + 0.012f, y + 0.1f},
                            {wide * 0.9f, y + 0.135f},
                            {wide * 0.6f, y + 0.16f},
                            {0, y + 0.172f}};
  model.Add(Revolve(SmoothProfile(profile, item), item.Segments(32, 12), {6, 3}), look.main);
  model.Add(Loop(Circle(fit + 0.004f, y + 0.006f, item.Segments(28, 10)), 0.006f, 1.4f, item.Segments(5)), look.second);
  std::vector<Knot> stalk{
      {{0, y + 0.165f, 0}, 0.008f}, {{0.005f, y + 0.19f, 0}, 0.006f}, {{0.012f, y + 0.205f, 0}, 0.005f}};
  model.Add(Tube(stalk, {item.Segments(6), 3}), look.main);
  AddBandTrims(model, item, look, wide * 0.97f, y + 0.05f);
  Tilt(model, item.Measure("roll", -16, -30, 30), item.Measure("pitch", 4, -20, 20));
  return model;
}

// A metal ring with points round the top, each tipped with a ball, and gems round the band: a crown.
ItemModel Crown(const ItemLine& item, const FigureRig&) {
  ItemModel model;
  Look look = Materials(model, item);
  int points = int(item.Measure("points", 5, 3, 9));
  float height = item.Measure("height", 0.1f, 0.05f, 0.16f);
  float radius = item.Measure("radius", 0.13f, 0.08f, 0.16f);
  float band = std::sqrt(kFit * kFit - radius * radius) - 0.01f;
  float y = kHead.y + band, wall = 0.008f;
  std::vector<Vec2> profile{{0, y - 0.002f},
                            {radius - wall, y - 0.002f},
                            {radius, y},
                            {radius * 1.08f, y + height},
                            {radius * 1.08f - wall, y + height + 0.002f},
                            {radius - wall, y + 0.02f},
                            {0, y + 0.02f}};
  auto peak = [&](float angle) {
    float c = 0.5f + 0.5f * std::cos(float(points) * (angle - kPi / 2));
    return 0.35f + 0.65f * std::pow(c, 3.f);
  };
  model.Add(Revolve(profile, item.Segments(10 * points, 5 * points), {4, 1},
                    [&](std::size_t i, float angle, Vec3 p) {
                      if (i == 3 || i == 4) p.y = y + height * peak(angle);
                      return p;
                    }),
            look.main);
  for (int i = 0; i < points; ++i) {
    float a = kPi / 2 + 2 * kPi * float(i) / float(points);
    Vec3 out(std::cos(a), 0, std::sin(a));
    model.Add(Bead(out * radius * 1.08f + Vec3(0, y + height + 0.008f, 0), 0.012f, 4, item.Segments(6, 4)),
              look.accent);
    model.Add(Bead(out * radius * 1.03f + Vec3(0, y + height * 0.22f, 0), 0.013f, 4, item.Segments(6, 4)), look.second);
  }
  model.Add(Loop(Circle(radius * 1.01f, y + 0.008f, item.Segments(30, 12)), 0.004f, 1, 4), look.main);
  Tilt(model, item.Measure("roll", -10, -25, 25), item.Measure("pitch", 0, -20, 20));
  return model;
}

// A soft cone flopping to one side, a fur cuff and a pompom at the tip: a Christmas hat.
ItemModel Santa(const ItemLine& item, const FigureRig&) {
  ItemModel model;
  Look look = Materials(model, item);
  float band = 0.085f, fit = FitAt(band) + 0.008f;  // The cuff clears the hands at the ears.
  float height = item.Measure("height", 0.34f, 0.26f, 0.42f);
  std::vector<Vec2> profile{{0, kHead.y + band}};
  int steps = item.Segments(9, 5);
  for (int i = 0; i <= steps; ++i) {
    float t = float(i) / float(steps);
    profile.push_back(
        {fit * (1 - t) * (1 + 0.25f * t * (1 - t)) + (i == steps ? 0.f : 0.004f), kHead.y + band + height * t});
  }
  profile.push_back({0, kHead.y + band + height});
  float top = kHead.y + band + height;
  Vec3 tip{0, 0, 0};
  model.Add(Revolve(profile, item.Segments(28, 12), {6, 4},
                    [&](std::size_t, float, Vec3 p) {
                      float t = std::clamp((p.y - kHead.y - band - 0.1f) / (height - 0.1f), 0.f, 1.f);
                      // The upper part bends over to the figure's right and down.
                      float bend = t * t;
                      Vec3 moved = p + Vec3(0.17f * bend, -0.12f * bend * t, -0.03f * bend);
                      return moved;
                    }),
            look.main);
  tip = Vec3(0.17f, top - 0.12f, -0.03f);
  std::vector<Vec2> cuff{{0, kHead.y + band - 0.02f},
                         {fit + 0.005f, kHead.y + band - 0.025f},
                         {fit + 0.022f, kHead.y + band + 0.005f},
                         {FitAt(band + 0.05f) + 0.02f, kHead.y + band + 0.04f},
                         {FitAt(band + 0.06f), kHead.y + band + 0.055f},
                         {0, kHead.y + band + 0.055f}};
  EllipsoidOptions fur{item.Segments(7, 4), item.Segments(12, 6),
                       [](Vec3 d) { return Vec3(1 + 0.07f * std::sin(11 * d.x + 2) * std::sin(9 * d.z + 5 * d.y)); }};
  model.Add(Revolve(SmoothProfile(cuff, item), item.Segments(32, 12), {8, 1},
                    [&](std::size_t, float angle, Vec3 p) {
                      float puff = 1 + 0.015f * std::sin(13 * angle);
                      return Vec3(p.x * puff, p.y, p.z * puff);
                    }),
            look.second);
  model.Add(Ellipsoid(tip + Vec3(0.015f, -0.01f, 0), Vec3(0.045f), fur), look.second);
  AddBandTrims(model, item, look, fit + 0.02f, kHead.y + band + 0.02f);
  Tilt(model, item.Measure("roll", 4, -20, 20), item.Measure("pitch", 6, -20, 20));
  return model;
}

// A small cone worn at an angle, with a pompom: a party hat.
ItemModel PartyHat(const ItemLine& item, const FigureRig&) {
  ItemModel model;
  Look look = Materials(model, item);
  float radius = item.Measure("radius", 0.115f, 0.07f, 0.14f);
  float height = item.Measure("height", 0.27f, 0.14f, 0.32f);
  float y = kHead.y + std::sqrt(kFit * kFit - radius * radius) - 0.012f;
  std::vector<Vec2> profile{
      {0, y}, {radius, y}, {radius * 0.5f, y + height * 0.5f}, {0.004f, y + height}, {0, y + height}};
  model.Add(Revolve(profile, item.Segments(24, 10), {4, 3}), look.main);
  model.Add(Loop(Circle(radius * 1.02f, y + 0.006f, item.Segments(24, 10)), 0.008f, 1, item.Segments(5)), look.second);
  EllipsoidOptions fluff{item.Segments(7, 4), item.Segments(12, 6),
                         [](Vec3 d) { return Vec3(1 + 0.1f * std::sin(8 * d.x) * std::sin(8 * d.z + 4 * d.y)); }};
  model.Add(Ellipsoid({0, y + height + 0.02f, 0}, Vec3(0.032f), fluff), look.second);
  AddBandTrims(model, item, look, radius * 0.8f, y + height * 0.15f);
  Tilt(model, item.Measure("roll", -22, -35, 35), item.Measure("pitch", 0, -20, 20));
  return model;
}

// A band round the brow and a wide peak, with no crown: a sun visor.
ItemModel Visor(const ItemLine& item, const FigureRig&) {
  ItemModel model;
  Look look = Materials(model, item);
  float band = 0.07f, fit = FitAt(band) + 0.006f;
  float y = kHead.y + band;
  std::vector<Vec2> ring{{0, y - 0.001f},  {fit - 0.006f, y - 0.001f}, {fit, y},       {fit + 0.003f, y + 0.02f},
                         {fit, y + 0.04f}, {fit - 0.006f, y + 0.041f}, {0, y + 0.041f}};
  // Only the band's outside shows; its top and bottom discs hide inside the head and the hair.
  model.Add(Revolve(ring, item.Segments(32, 12), {8, 1}), look.main);
  std::vector<Vec2> outline;
  int count = item.Segments(16, 8);
  float reach = item.Measure("peak", 0.17f, 0.1f, 0.22f);
  PeakOutline(outline, fit, reach, 1.25f, count);
  std::vector<Level> levels{{y - 0.002f, {1, 1}, {0, 0}}, {y + 0.009f, {1, 1}, {0, 0}}};
  Shape peak = Stack(outline, levels, true, true, true);
  for (Vertex& vertex : peak.vertices) {
    float out = std::max(0.f, vertex.position.z - fit * 0.8f);
    vertex.position.y -= 0.2f * out * out / 0.1f;
  }
  peak.ComputeNormals();
  model.Add(std::move(peak), look.second);
  AddBandTrims(model, item, look, fit + 0.003f, y + 0.01f);
  Tilt(model, item.Measure("roll", 0, -20, 20), item.Measure("pitch", 0, -20, 20));
  return model;
}

// ---- Headphones ----

// A band over the head from ear to ear, round or square cups at the ears and optional ears on top.
ItemModel Headphones(const ItemLine& item, std::string_view ears, bool isFluffy, bool isSquare) {
  ItemModel model;
  Look look = Materials(model, item);
  float reach = kFit + 0.012f;
  float cup = item.Measure("cup", 0.062f, 0.045f, 0.075f);
  std::vector<Vec3> arc;
  int steps = item.Segments(14, 7);
  for (int i = 0; i <= steps; ++i) {
    float theta = glm::mix(-kPi / 2 + 0.12f, kPi / 2 - 0.12f, float(i) / float(steps));
    arc.push_back(kHead + Vec3(std::sin(theta) * reach, std::cos(theta) * reach + 0.01f, 0));
  }
  model.Add(Strap(arc, item.Measure("band", 0.034f, 0.015f, 0.06f), 0.016f, kForward, item.Segments(6)),
            isFluffy ? look.second : look.main);
  if (isSquare) {
    // A padded cushion under the middle of the band.
    std::vector<Vec3> pad;
    for (int i = 0; i <= steps; ++i) {
      float theta = glm::mix(-1.f, 1.f, float(i) / float(steps));
      pad.push_back(kHead + Vec3(std::sin(theta), std::cos(theta), 0) * (reach - 0.016f) + Vec3(0, 0.01f, 0));
    }
    model.Add(Strap(pad, 0.05f, 0.018f, kForward, item.Segments(6)), look.second);
  }
  int detail = item.Segments(14, 7);
  for (float s : {1.f, -1.f}) {
    // Over the ears, close in, a little high and back, so that hands raised to the ears pass below and in front.
    Vec3 at = kHead + Vec3(s * kFit, 0.03f, -0.04f);
    if (isFluffy) {
      EllipsoidOptions fur{detail / 2 + 1, detail, [](Vec3 d) {
                             return Vec3(1 + 0.06f * std::sin(9 * d.x + 1) * std::sin(8 * d.y + 6 * d.z));
                           }};
      model.Add(Ellipsoid(at + Vec3(s * 0.012f, 0, 0), Vec3(cup * 0.7f, cup * 1.05f, cup * 1.05f), fur), look.main);
      continue;
    }
    std::vector<Vec2> outline =
        isSquare ? RoundedRectangle({cup * 0.8f, cup}, cup * 0.35f, std::max(2, detail / 4)) : std::vector<Vec2>{};
    if (!isSquare)
      for (int i = 0; i < detail + 4; ++i) {
        float a = 2 * kPi * float(i) / float(detail + 4);
        outline.push_back({cup * std::cos(a), cup * 1.08f * std::sin(a)});
      }
    // The cushion against the head, then the shell, domed outwards; the stack runs along x as z.
    std::vector<Level> cushion{{0, {0.92f, 0.92f}, {0, 0}}, {0.012f, {1, 1}, {0, 0}}, {0.024f, {0.96f, 0.96f}, {0, 0}}};
    std::vector<Level> shell{{0.018f, {1.02f, 1.02f}, {0, 0}},
                             {0.036f, {1.05f, 1.05f}, {0, 0}},
                             {0.05f, {0.92f, 0.92f}, {0, 0}},
                             {0.058f, {0.6f, 0.6f}, {0, 0}}};
    auto place = [&](Shape shape) {
      // Stack depth (z) becomes outwards along x; its x becomes the head's depth.
      for (Vertex& vertex : shape.vertices) {
        Vec3 p = vertex.position, n = vertex.normal;
        vertex.position = at + Vec3(s * p.z, p.y, -s * p.x);
        vertex.normal = Vec3(s * n.z, n.y, -s * n.x);
      }
      return shape;
    };
    model.Add(place(Stack(outline, cushion, false, true, true)), look.second);
    model.Add(place(Stack(outline, shell, false, false, true)), look.main);
    if (item.HasTrim("glow"))
      model.Add(Loop(Placed(outline, at + Vec3(s * 0.046f, 0, 0), kForward * -s, kUp), 0.005f, 1, 4), look.accent);
    if (item.HasTrim("heart") || item.HasTrim("star")) {
      std::vector<Vec3> shape;
      for (int i = 0; i < 20; ++i) {
        float t = 2 * kPi * float(i) / 20;
        float x = 16 * std::pow(std::sin(t), 3.f),
              y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        Vec2 p = item.HasTrim("heart") ? Vec2(x, y + 2) * (cup * 0.7f / 17) : Vec2(0);
        if (item.HasTrim("star")) {
          float a = kPi / 2 + 2 * kPi * float(i) / 20, r = (i % 2 ? 0.45f : 1.f) * cup * 0.7f;
          p = {r * std::cos(a * 1.f), r * std::sin(a)};
        }
        shape.push_back(at + Vec3(s * 0.061f, p.y, -s * p.x));
      }
      if (item.HasTrim("star")) shape.resize(10);
      model.Add(Fill(shape, true), look.accent);
    }
  }
  if (!ears.empty()) {
    for (float s : {1.f, -1.f}) {
      float theta = s * 0.6f;
      Vec3 base = kHead + Vec3(std::sin(theta) * reach, std::cos(theta) * reach + 0.005f, 0);
      Vec3 out = NormalizeOrZero(Vec3(std::sin(theta) * 1.3f, std::cos(theta), 0));
      if (ears == "cat") {
        model.Add(Ear(base, out, kForward, 0.09f, 0.1f, 0.2f, item.Segments(6)), look.main);
        model.Add(Ear(base + Vec3(0, 0.008f, 0.008f), out, kForward, 0.055f, 0.075f, 0.2f, item.Segments(6)),
                  look.accent);
      } else {
        EllipsoidOptions round{detail / 2, detail, {}};
        model.Add(Ellipsoid(base + out * 0.035f, {0.042f, 0.042f, 0.018f}, round), look.main);
        model.Add(Ellipsoid(base + out * 0.035f + Vec3(0, 0, 0.01f), {0.026f, 0.026f, 0.012f}, round), look.accent);
      }
    }
  }
  return model;
}

ItemModel OverEar(const ItemLine& item, const FigureRig&) { return Headphones(item, "", false, false); }
ItemModel CatEar(const ItemLine& item, const FigureRig&) { return Headphones(item, "cat", false, false); }
ItemModel BearEar(const ItemLine& item, const FigureRig&) { return Headphones(item, "bear", false, false); }
ItemModel Earmuff(const ItemLine& item, const FigureRig&) { return Headphones(item, "", true, false); }
ItemModel Studio(const ItemLine& item, const FigureRig&) { return Headphones(item, "", false, true); }

// ---- Bands ----

// The arc of a headband over the head from ear to ear, a little in front of the crown.
std::vector<Vec3> BandArc(const ItemLine& item, float reach, float lean, float spread = 1.2f) {
  std::vector<Vec3> arc;
  int steps = item.Segments(14, 7);
  for (int i = 0; i <= steps; ++i) {
    float theta = glm::mix(-spread, spread, float(i) / float(steps));
    arc.push_back(kHead + Vec3(std::sin(theta) * reach, std::cos(theta) * reach * std::cos(lean),
                               std::cos(theta) * reach * std::sin(lean)));
  }
  return arc;
}

// A plain band over the head with what the silhouette sets on it.
ItemModel Band(const ItemLine& item, std::string_view topping) {
  ItemModel model;
  Look look = Materials(model, item);
  float lean = glm::radians(item.Measure("lean", 18, 0, 40));
  float reach = kFit - 0.006f;
  float width = item.Measure("width", 0.026f, 0.012f, 0.06f);
  std::vector<Vec3> arc = BandArc(item, reach, lean);
  Vec3 across = NormalizeOrZero(Vec3(0, -std::sin(lean), std::cos(lean)));
  model.Add(Strap(arc, width, 0.012f, across, item.Segments(6)), look.main);
  int detail = item.Segments(10, 6);
  auto onBand = [&](float theta, float lift) {
    Vec3 out =
        NormalizeOrZero(Vec3(std::sin(theta), std::cos(theta) * std::cos(lean), std::cos(theta) * std::sin(lean)));
    return std::pair{kHead + out * (reach + lift), out};
  };
  if (topping == "flowers") {
    int count = int(item.Measure("count", 5, 3, 9));
    for (int i = 0; i < count; ++i) {
      float theta = glm::mix(-0.95f, 0.95f, float(i) / float(count - 1));
      auto [at, out] = onBand(theta, 0.012f);
      float size = i % 2 ? 0.045f : 0.058f;
      model.Add(Flower(at, size, out, i % 2 ? 5 : 6, detail), i % 2 ? look.second : look.main);
      model.Add(Bead(at + out * 0.01f, size * 0.28f, 4, detail), look.accent);
    }
  } else if (topping == "tiara") {
    // A lacy arch of metal at the front, rising to a gem in the middle.
    int count = item.Segments(9, 5);
    for (int i = 0; i < count; ++i) {
      float t = float(i) / float(count - 1) * 2 - 1;
      float theta = t * 0.7f;
      auto [at, out] = onBand(theta, 0.004f);
      float rise = 0.07f * (1 - t * t) + 0.02f;
      Vec3 tip = at + out * rise;
      std::vector<Knot> spoke{{at, 0.005f}, {glm::mix(at, tip, 0.6f) + across * 0.004f, 0.005f}, {tip, 0.003f}};
      model.Add(Tube(spoke, {4, 2}), look.main);
      model.Add(Bead(tip + out * 0.006f, i == count / 2 ? 0.02f : 0.01f, 4, detail),
                i == count / 2 ? look.second : look.accent);
    }
    std::vector<Vec3> lace;
    for (int i = 0; i <= 12; ++i) {
      float t = float(i) / 12 * 2 - 1;
      auto [at, out] = onBand(t * 0.7f, 0.004f);
      lace.push_back(at + out * (0.035f * (1 - t * t) + 0.012f));
    }
    model.Add(Strap(lace, 0.007f, 0.006f, across, 4), look.main);
  } else if (topping == "bunny" || topping == "cat" || topping == "horn" || topping == "antlers" ||
             topping == "antenna") {
    for (float s : {1.f, -1.f}) {
      if (topping == "horn" && s < 0) break;
      float theta = topping == "horn" ? 0.f : s * (topping == "bunny" ? 0.3f : 0.55f);
      auto [at, out] = onBand(theta, 0);
      if (topping == "bunny") {
        Vec3 up = NormalizeOrZero(out + Vec3(s * 0.15f, 0.4f, -0.1f));
        model.Add(Ear(at, up, across, 0.075f, 0.22f, 1, item.Segments(6)), look.second);
        model.Add(Ear(at + across * 0.008f, up, across, 0.045f, 0.18f, 1, item.Segments(6)), look.accent);
      } else if (topping == "cat") {
        model.Add(Ear(at, out, across, 0.1f, 0.1f, 0.2f, item.Segments(6)), look.second);
        model.Add(Ear(at + across * 0.008f, out, across, 0.06f, 0.075f, 0.2f, item.Segments(6)), look.accent);
      } else if (topping == "horn") {
        // A twisted unicorn's horn rising from the front, with two little flowers.
        Vec3 up = NormalizeOrZero(out + Vec3(0, 0.2f, 0.1f));
        std::vector<Knot> horn;
        for (int i = 0; i <= 8; ++i) {
          float t = float(i) / 8;
          horn.push_back({at + up * (0.16f * t), 0.028f * (1 - t) + 0.002f});
        }
        Shape shape = Tube(horn, {item.Segments(8), 2});
        for (Vertex& vertex : shape.vertices) {
          float t = glm::dot(vertex.position - at, up) / 0.16f;
          vertex.position +=
              (vertex.position - (at + up * (0.16f * t))) * 0.25f * std::sin(t * 40 + vertex.uv.x * 6.28f);
        }
        shape.ComputeNormals();
        model.Add(std::move(shape), look.accent);
        for (float f : {1.f, -1.f}) {
          auto [petal, facing] = onBand(f * 0.3f, 0.01f);
          model.Add(Flower(petal, 0.05f, facing, 5, detail), look.second);
          model.Add(Bead(petal + facing * 0.01f, 0.012f, 4, detail), look.accent);
        }
      } else if (topping == "antlers") {
        Vec3 up = NormalizeOrZero(out + Vec3(s * 0.3f, 0.5f, 0));
        Vec3 side = NormalizeOrZero(Vec3(s, 0, 0) - up * up.x * s);
        std::vector<Knot> beam{{at, 0.014f}, {at + up * 0.08f, 0.011f}, {at + up * 0.15f + side * 0.03f, 0.007f}};
        model.Add(Tube(beam, {item.Segments(6), 3}), look.second);
        for (float t : {0.45f, 0.8f}) {
          Vec3 from = at + up * (0.15f * t) + side * (0.01f * t);
          std::vector<Knot> tine{{from, 0.008f}, {from + side * 0.04f + up * 0.03f, 0.005f}};
          model.Add(Tube(tine, {item.Segments(5), 2}), look.second);
        }
      } else {
        // Springy stalks with a ball or a star at the tip.
        Vec3 up = NormalizeOrZero(out + Vec3(s * 0.4f, 0.3f, 0));
        std::vector<Knot> stalk;
        for (int i = 0; i <= 6; ++i) {
          float t = float(i) / 6;
          stalk.push_back({at + up * (0.13f * t) + Vec3(0, 0, 0.012f * std::sin(t * 9)), 0.005f});
        }
        model.Add(Tube(stalk, {item.Segments(5), 3}), look.second);
        Vec3 tip = at + up * 0.14f;
        if (item.HasTrim("stars"))
          model.Add(Star(tip, 0.035f, kForward), look.accent);
        else
          model.Add(Bead(tip, 0.026f, 5, detail), look.accent);
      }
    }
  } else if (topping == "knot") {
    auto [at, out] = onBand(-0.35f, 0.01f);
    model.Add(Bead(at, 0.028f, 5, detail), look.main);
    for (float s : {1.f, -1.f}) {
      Vec3 tail = NormalizeOrZero(out + Vec3(s * 0.5f, 0.6f, 0));
      std::vector<Knot> loop{
          {at, 0.022f, 0.4f}, {at + tail * 0.05f, 0.03f, 0.35f}, {at + tail * 0.09f + Vec3(0, 0, 0.01f), 0.012f, 0.4f}};
      TubeOptions options{item.Segments(6), 3};
      options.side = NormalizeOrZero(glm::cross(across, tail));
      model.Add(Tube(loop, options), look.main);
    }
  } else if (topping == "bow") {
    auto [at, out] = onBand(-0.55f, 0.012f);
    model.Add(Bow(at, 0.13f, NormalizeOrZero(out + across), item.Segments(6)), look.second);
  }
  if (item.HasTrim("gems"))
    for (int i = 0; i < 7; ++i) {
      auto [at, out] = onBand(glm::mix(-0.9f, 0.9f, float(i) / 6), 0.008f);
      model.Add(Bead(at, 0.009f, 4, detail), look.accent);
    }
  if (item.HasTrim("pearls"))
    for (int i = 0; i < 15; ++i) {
      auto [at, out] = onBand(glm::mix(-1.05f, 1.05f, float(i) / 14), 0.009f);
      model.Add(Bead(at, 0.008f, 4, detail), look.accent);
    }
  return model;
}

// A thick towelling band right round the brow, as for sport.
ItemModel Sweatband(const ItemLine& item, const FigureRig&) {
  ItemModel model;
  Look look = Materials(model, item);
  float band = item.Measure("height", 0.07f, 0.04f, 0.14f), fit = FitAt(band) + 0.004f;
  float y = kHead.y + band, half = item.Measure("width", 0.025f, 0.015f, 0.04f);
  std::vector<Vec2> ring{{0, y - half},     {fit - 0.008f, y - half},        {fit + 0.004f, y - half * 0.6f},
                         {fit + 0.008f, y}, {fit + 0.004f, y + half * 0.6f}, {fit - 0.008f, y + half},
                         {0, y + half}};
  model.Add(Revolve(ring, item.Segments(32, 12), {10, 1},
                    [&](std::size_t, float angle, Vec3 p) {
                      float puff = 1 + 0.008f * std::cos(40 * angle);
                      return Vec3(p.x * puff, p.y, p.z * puff);
                    }),
            look.main);
  for (float at : {-0.55f, 0.55f})
    model.Add(Loop(Circle(fit + 0.0075f, y + at * half * 1.4f, item.Segments(32, 12)), 0.003f, 1, 3), look.second);
  if (item.HasTrim("star")) model.Add(Star(Vec3(0, y, fit + 0.01f), 0.022f, kForward), look.accent);
  if (item.HasTrim("heart")) model.Add(Bead(Vec3(0, y, fit + 0.008f), 0.014f, 4, 6), look.accent);
  Tilt(model, 0, item.Measure("pitch", 8, -20, 30));
  return model;
}

// A ring of flowers and leaves right round the head: a garland.
ItemModel Wreath(const ItemLine& item, const FigureRig&) {
  ItemModel model;
  Look look = Materials(model, item);
  float band = 0.13f, fit = FitAt(band) + 0.012f, y = kHead.y + band;
  int count = int(item.Measure("count", 10, 6, 14));
  int detail = item.Segments(10, 6);
  model.Add(Loop(Circle(fit, y, item.Segments(32, 12)), 0.007f, 1, 4), look.second);
  for (int i = 0; i < count; ++i) {
    float a = 2 * kPi * float(i) / float(count) + kPi / 2;
    Vec3 out(std::cos(a), 0.25f, std::sin(a));
    out = NormalizeOrZero(out);
    Vec3 at(fit * std::cos(a), y + 0.006f * float(i % 2), fit * std::sin(a));
    model.Add(Flower(at, i % 2 ? 0.045f : 0.055f, out, 5, detail), i % 3 == 1 ? look.second : look.main);
    model.Add(Bead(at + out * 0.01f, 0.013f, 3, 6), look.accent);
    Vec3 between(fit * std::cos(a + kPi / float(count)), y - 0.01f, fit * std::sin(a + kPi / float(count)));
    model.Add(Ellipsoid(between, {0.02f, 0.007f, 0.02f}, {3, 6, {}}), look.second);
  }
  Tilt(model, item.Measure("roll", -6, -20, 20), item.Measure("pitch", 10, -20, 30));
  return model;
}

template <const char* Topping>
ItemModel BandWith(const ItemLine& item, const FigureRig&) {
  return Band(item, Topping);
}
constexpr char kNothing[] = "", kFlowers[] = "flowers", kTiara[] = "tiara", kBunny[] = "bunny", kCat[] = "cat",
               kHorn[] = "horn", kAntlers[] = "antlers", kAntenna[] = "antenna", kKnot[] = "knot", kBowBand[] = "bow";

// ---- Bows ----

// Where bows sit, by silhouette: one big on top, one at the side, one each side, one on a band, one tied at
// the back, or three small ones along the parting.
ItemModel Bows(const ItemLine& item, std::string_view where) {
  ItemModel model;
  Look look = Materials(model, item);
  float size = item.Measure("size", where == "big" ? 0.24f : where == "trio" ? 0.14f : 0.17f, 0.06f, 0.32f);
  int segments = item.Segments(6, 4);
  auto place = [&](float theta, float lean, float scale) {
    Vec3 at = OnHead(theta, lean, kFit + 0.01f);
    Vec3 out = NormalizeOrZero(at - kHead);
    Vec3 facing = NormalizeOrZero(glm::mix(kForward, out, 0.35f));
    Shape bow = Bow(at + out * 0.01f, size * scale, facing, segments);
    model.Add(std::move(bow), look.main);
    if (item.HasTrim("layered"))
      model.Add(Bow(at + out * 0.002f - facing * 0.01f, size * scale * 1.3f, facing, segments), look.second);
    if (item.HasTrim("gem") || item.HasTrim("heart"))
      model.Add(Bead(at + out * 0.01f + facing * (size * scale * 0.09f), size * scale * 0.1f, 4, segments),
                look.accent);
    if (item.HasTrim("dots"))
      for (float s : {1.f, -1.f}) {
        Vec3 side = NormalizeOrZero(glm::cross(kUp, facing));
        model.Add(Bead(at + out * 0.01f + side * (s * size * scale * 0.3f) + facing * (size * scale * 0.07f),
                       size * scale * 0.05f, 3, 5),
                  look.accent);
      }
  };
  if (where == "big") {
    place(-0.25f, 0.25f, 1);
  } else if (where == "side") {
    place(-0.95f, 0.2f, 1);
  } else if (where == "twin") {
    place(-0.85f, 0.1f, 1);
    place(0.85f, 0.1f, 1);
  } else if (where == "band") {
    float lean = glm::radians(20.f);
    std::vector<Vec3> arc = BandArc(item, kFit - 0.006f, lean);
    model.Add(Strap(arc, 0.02f, 0.01f, NormalizeOrZero(Vec3(0, -std::sin(lean), std::cos(lean))), item.Segments(6)),
              look.second);
    place(0.6f, std::tan(lean), 1);
  } else if (where == "back") {
    // A big bow tied at the back of the crown, its loops showing over the top of the head from the front.
    place(-0.35f, -0.6f, 1.35f);
  } else {  // "trio": three small bows along the parting.
    for (int i = 0; i < 3; ++i) place(-0.3f - 0.32f * float(i), 0.5f - 0.2f * float(i), 0.7f);
  }
  return model;
}

template <const char* Where>
ItemModel BowAt(const ItemLine& item, const FigureRig&) {
  return Bows(item, Where);
}
constexpr char kBig[] = "big", kSide[] = "side", kTwin[] = "twin", kOnBand[] = "band", kBack[] = "back",
               kTrio[] = "trio";

// Scales what a generator makes from the drawn head to the one it is worn on: the hair for the wearable, the
// shelf's head form for the lighter shelf model.
template <ItemModel (*Make)(const ItemLine&, const FigureRig&)>
ItemModel Worn(const ItemLine& item, const FigureRig& rig) {
  ItemModel model = Make(item, rig);
  float scale = (item.detail < 1 ? kShelfHead : kWorn) / kFit;
  for (ItemModel::Piece& piece : model.pieces)
    for (Vertex& vertex : piece.shape.vertices) vertex.position = kHead + (vertex.position - kHead) * scale;
  return model;
}

const ItemGenerators kHat("hat", {
                                     {"sunHat", Worn<SunHat>},
                                     {"topHat", Worn<TopHat>},
                                     {"witchHat", Worn<WitchHat>},
                                     {"cowboy", Worn<Cowboy>},
                                     {"bucket", Worn<Bucket>},
                                     {"boater", Worn<Boater>},
                                     {"fedora", Worn<Fedora>},
                                     {"cap", Worn<Cap>},
                                     {"beanie", Worn<Beanie>},
                                     {"beret", Worn<Beret>},
                                     {"crown", Worn<Crown>},
                                     {"santa", Worn<Santa>},
                                     {"partyHat", Worn<PartyHat>},
                                     {"visor", Worn<Visor>},
                                     {"overEar", Worn<OverEar>},
                                     {"catEar", Worn<CatEar>},
                                     {"bearEar", Worn<BearEar>},
                                     {"earmuff", Worn<Earmuff>},
                                     {"studio", Worn<Studio>},
                                     {"band", Worn<BandWith<kNothing>>},
                                     {"flowerBand", Worn<BandWith<kFlowers>>},
                                     {"tiara", Worn<BandWith<kTiara>>},
                                     {"bunnyBand", Worn<BandWith<kBunny>>},
                                     {"catBand", Worn<BandWith<kCat>>},
                                     {"unicorn", Worn<BandWith<kHorn>>},
                                     {"antlers", Worn<BandWith<kAntlers>>},
                                     {"antenna", Worn<BandWith<kAntenna>>},
                                     {"knotBand", Worn<BandWith<kKnot>>},
                                     {"bowBand", Worn<BandWith<kBowBand>>},
                                     {"sweatband", Worn<Sweatband>},
                                     {"wreath", Worn<Wreath>},
                                     {"bigBow", Worn<BowAt<kBig>>},
                                     {"sideBow", Worn<BowAt<kSide>>},
                                     {"twinBows", Worn<BowAt<kTwin>>},
                                     {"ribbonBow", Worn<BowAt<kOnBand>>},
                                     {"backBow", Worn<BowAt<kBack>>},
                                     {"trioBows", Worn<BowAt<kTrio>>},
                                 });

}  // namespace
}  // namespace sashay::bake
