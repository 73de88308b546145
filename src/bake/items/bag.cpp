// Bags, hanging from the figure's right hand. Holder space: the origin lies at the wrist; the hand closes about
// (0, kGrip, 0), where every handle meets; the bag hangs below, its broad face to the front (+z).

#include <cmath>
#include <numbers>

#include <fmt/format.h>

#include "bake/items/patterns.h"
#include "bake/items/registry.h"
#include "bake/items/shapes.h"

namespace sashay::bake {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kGrip = -0.035f;
constexpr float kOut = 0.022f;  // Clear of the thigh.

// Material numbers within one ItemModel, as its Add takes them; they mean nothing in another
// model.
struct Look {
  int body, trim, metal;
};

// The body's material, with the line's pattern painted on it, and the trim's and the metal's.
Look Materials(ItemModel& model, const ItemLine& item) {
  Look look;
  std::string tile;
  tile = PaintLinePattern(item);
  if (tile.empty()) {
    look.body = model.Material("Body", item.Colour(0));
  } else {
    // The image goes in first, so that its number is the last one when the material names it.
    // White leaves the tile's own colours unchanged, since the material's colour multiplies the
    // texture.
    model.images.push_back(std::move(tile));
    look.body = model.Material("Body", kWhite, Json::object(), int(model.images.size() - 1));
  }
  look.trim = model.Material("Trim", item.Colour(1));
  look.metal = model.Material("Metal", item.palette.size() > 3 ? item.Colour(3) : Color(1.f, 0.8f, 0.35f, 1),
                              Json{{"specular", 0.9}});
  return look;
}

// Multiplies what the shape already carries, so it belongs between building the shape and moving
// it into the model. With {3, 1.5} a corner at (1, 1) goes to (3, 1.5).
void ScaleUv(Shape& shape, Vec2 tiles) {
  for (Vertex& vertex : shape.vertices) vertex.uv *= tiles;
}

// Points at equal angles from +x towards +y, 15 degrees apart for 24 of them. The first is not
// repeated at the end.
std::vector<Vec2> Ellipse(Vec2 half, int points = 24) {
  std::vector<Vec2> outline;
  for (int i = 0; i < points; ++i) {
    float t = 2 * kPi * float(i) / float(points);
    outline.push_back({std::cos(t) * half.x, std::sin(t) * half.y});
  }
  return outline;
}

// A handle from one end up to the grip and down to the other.
Shape Handle(Vec3 from, Vec3 to, float radius, float flatness = 1) {
  // The apex keeps to the hand, at the grip's height and x = 0.0066, wherever the bag's middle is;
  // just its z comes from the ends. The tote's two handles therefore pass the grip side by side,
  // each at its own depth.
  Vec3 apex{kOut * 0.3f, kGrip, (from.z + to.z) / 2};
  // The second and fourth knots are shoulders: 55% of the way to the apex, raised a little and
  // pushed outwards by 0.18 of the span. For ends at x = -0.0256 and 0.0696 the first shoulder
  // falls at about -0.025, almost straight above its end, so the handle rises before it curves in.
  std::vector<Knot> knots{{from, radius, flatness},
                          {glm::mix(from, apex, 0.55f) + Vec3(0, 0.01f, 0) + (from - to) * 0.18f, radius, flatness},
                          {apex, radius, flatness},
                          {glm::mix(to, apex, 0.55f) + Vec3(0, 0.01f, 0) + (to - from) * 0.18f, radius, flatness},
                          {to, radius, flatness}};
  TubeOptions options;
  options.segments = 6;
  options.steps = 4;
  // The handle runs mostly in x and y, so forward stays nearly square to it; the default, right,
  // would lie along the tube at the apex. With this side a flatness below 1 thins the handle
  // within its arc and keeps its full width along z.
  options.side = kForward;
  return Tube(knots, options);
}

// Soft levels of a pillowy body: fuller in the middle, rounded at both ends.
std::vector<Level> Puffy(float from, float to, float roundness, int steps = 6) {
  std::vector<Level> levels;
  for (int i = 0; i <= steps; ++i) {
    float t = float(i) / float(steps);
    // The height of a half circle over t: 0 at both ends, 1 in the middle. With a roundness of
    // 0.35 the scale starts at 0.65, reaches about 0.91 at t = 1/6 and 1 at t = 1/2. The max keeps
    // rounding errors from putting a negative number under the root.
    float s = std::sqrt(std::max(0.f, 1 - std::pow(2 * t - 1, 2.f)));
    float scale = glm::mix(1.f - roundness, 1.f, s);
    levels.push_back({glm::mix(from, to, t), {scale, scale}, {0, 0}});
  }
  return levels;
}

void AddCharm(ItemModel& model, const ItemLine& item, const Look& look, Vec3 at) {
  if (item.HasTrim("bow")) model.Add(Bow(at + Vec3(0, 0, 0.006f), 0.06f), look.trim);
  if (item.HasTrim("charm")) {
    // Four links zigzag down, x going 0, 0.005, 0, 0.005 while y drops 0.008 a link, to -0.024;
    // the pendant hangs below them at -0.042.
    for (int i = 0; i < 4; ++i)
      model.Add(Bead(at + Vec3(0.005f * float(i % 2), -0.008f * float(i), 0.004f), 0.0035f, 3, 5), look.metal);
    model.Add(Bead(at + Vec3(0.004f, -0.042f, 0.006f), 0.012f, 5, 8), look.trim);
  }
  if (item.HasTrim("flower")) {
    for (int i = 0; i < 5; ++i) {
      float a = 2 * kPi * float(i) / 5;
      model.Add(Bead(at + Vec3(std::cos(a) * 0.012f, std::sin(a) * 0.012f, 0.006f), 0.009f, 4, 6), look.trim);
    }
    model.Add(Bead(at + Vec3(0, 0, 0.01f), 0.007f, 4, 6), look.metal);
  }
}

// A box of a tote, the handles meeting at the hand.
ItemModel Tote(const ItemLine& item, const FigureRig&) {
  ItemModel model;
  Look look = Materials(model, item);
  float width = item.Measure("width", 0.17f, 0.08f, 0.26f), height = item.Measure("height", 0.15f, 0.06f, 0.24f);
  float depth = item.Measure("depth", 0.055f, 0.02f, 0.12f), flare = item.Measure("flare", 1.15f, 0.8f, 1.4f);
  float top = kGrip - item.Measure("drop", 0.1f, 0.04f, 0.2f), bottom = top - height;
  std::vector<Vec2> outline = RoundedRectangle({width / 2, depth / 2}, depth * 0.45f, 4);
  std::vector<Level> levels{
      {bottom, {1, 1}, {kOut, 0}}, {bottom + 0.01f, {1.02f, 1.02f}, {kOut, 0}}, {top, {flare, 1.02f}, {kOut, 0}}};
  Shape body = Stack(outline, levels, true, true, false);
  ScaleUv(body, {3, 1.5f});
  model.Add(std::move(body), look.body);
  // The rim, and an inside so that one never sees through the open top.
  std::vector<Vec3> rim = Placed(outline, {kOut, top, 0}, kRight, kForward);
  // Follows the body's flare about its own middle, kOut, not about x = 0: with a flare of 1.15 a
  // point 0.085 out moves to 0.098. Without this the rim would part from the body's flared edge.
  for (Vec3& point : rim) point.x = kOut + (point.x - kOut) * flare;
  model.Add(Loop(rim, 0.005f, 1, 5), look.trim);
  // Narrower than the body at both heights, so that the lining does not show through the outside,
  // and listed from the top down, the reverse of the body's levels.
  std::vector<Level> inside{{top - 0.004f, {flare * 0.97f, 0.95f}, {kOut, 0}},
                            {bottom + 0.02f, {0.95f, 0.9f}, {kOut, 0}}};
  model.Add(Stack(outline, inside, true, false, true), look.trim);
  for (float z : {depth / 2, -depth / 2})
    model.Add(Handle({kOut - width * 0.28f, top, z * 0.9f}, {kOut + width * 0.28f, top, z * 0.9f}, 0.0065f, 0.6f),
              look.trim);
  if (item.HasTrim("pocket")) {
    std::vector<Vec2> pocket = RoundedRectangle({width * 0.28f, height * 0.2f}, 0.01f, 3);
    // A flat sheet, 0.003 in front of half the depth. The body swells to 1.02 there, so at a depth
    // of 0.055 its face lies at about 0.028 and the pocket at 0.0305.
    model.Add(Fill(Placed(pocket, {kOut, bottom + height * 0.35f, depth / 2 + 0.003f}), false), look.trim);
  }
  AddCharm(model, item, look, {kOut + width * 0.3f, top - 0.02f, depth / 2 + 0.004f});
  return model;
}

// A puffy heart with a short handle from its two lobes.
ItemModel HeartPurse(const ItemLine& item, const FigureRig&) {
  ItemModel model;
  Look look = Materials(model, item);
  float size = item.Measure("size", 0.14f, 0.07f, 0.22f), depth = item.Measure("depth", 0.05f, 0.02f, 0.1f);
  std::vector<Vec2> outline;
  for (int i = 0; i < 36; ++i) {
    float t = 2 * kPi * float(i) / 36;
    // The curve spans x from -16 to 16, hence the division by 32 below: size is the heart's full
    // width. In y it runs from -17 at the tip to about 12 at the lobes.
    float x = 16 * std::pow(std::sin(t), 3.f);
    float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
    outline.push_back(Vec2(x, y) * (size / 32));
  }
  std::reverse(outline.begin(), outline.end());
  // The lobes rise about 0.37 of the size above the centre, so lowering the centre by 0.35 of it
  // keeps their tops close to 0.09 below the grip whatever the size.
  float centre = kGrip - 0.09f - size * 0.35f;
  std::vector<Level> levels = Puffy(-depth / 2, depth / 2, 0.35f);
  for (Level& level : levels) level.offset = {kOut, centre};
  Shape body = Stack(outline, levels, false, true, true);
  ScaleUv(body, {4, 1});
  model.Add(std::move(body), look.body);
  float lobe = size * 0.38f;
  model.Add(Handle({kOut - lobe, centre + size * 0.3f, 0}, {kOut + lobe, centre + size * 0.3f, 0}, 0.006f),
            item.HasTrim("chain") ? look.metal : look.trim);
  model.Add(Bead({kOut, centre + size * 0.14f, depth / 2 - 0.002f}, 0.01f), look.metal);
  AddCharm(model, item, look, {kOut, centre - size * 0.05f, depth * 0.45f});
  return model;
}

// A small backpack carried by its top loop, straps hanging behind.
ItemModel Backpack(const ItemLine& item, const FigureRig&) {
  ItemModel model;
  Look look = Materials(model, item);
  float width = item.Measure("width", 0.15f, 0.08f, 0.22f), height = item.Measure("height", 0.18f, 0.08f, 0.26f);
  float depth = item.Measure("depth", 0.08f, 0.04f, 0.14f);
  float top = kGrip - 0.05f, bottom = top - height;
  std::vector<Vec2> outline = RoundedRectangle({width / 2, depth / 2}, depth * 0.4f, 4);
  std::vector<Level> levels{{bottom, {0.92f, 0.9f}, {kOut, 0}},
                            {bottom + 0.015f, {1, 1}, {kOut, 0}},
                            {top - height * 0.3f, {1, 1}, {kOut, 0}},
                            {top - height * 0.08f, {0.85f, 0.9f}, {kOut, 0}},
                            {top, {0.45f, 0.6f}, {kOut, 0}}};
  Shape body = Stack(outline, levels, true, true, true);
  ScaleUv(body, {3, 2});
  model.Add(std::move(body), look.body);
  // The front pocket, and its zip.
  std::vector<Vec2> pocket = RoundedRectangle({width * 0.36f, depth * 0.25f}, depth * 0.2f, 3);
  // Centred on the body's front face, so the back half is sunk in the body and the front half
  // stands out by a quarter of the depth.
  std::vector<Level> pocketLevels{{bottom + 0.02f, {1, 1}, {kOut, depth / 2}},
                                  {bottom + height * 0.45f, {1, 1}, {kOut, depth / 2}}};
  model.Add(Stack(pocket, pocketLevels, true, true, true), look.trim);
  model.Add(Bead({kOut + width * 0.2f, bottom + height * 0.45f, depth / 2 + depth * 0.25f}, 0.007f), look.metal);
  model.Add(Handle({kOut - 0.02f, top, 0}, {kOut + 0.02f, top, 0}, 0.005f), look.trim);
  for (float s : {1.f, -1.f}) {
    std::vector<Vec3> strap{{kOut + s * width * 0.3f, top - 0.02f, -depth / 2},
                            {kOut + s * width * 0.34f, top - height * 0.4f, -depth / 2 - 0.02f},
                            {kOut + s * width * 0.36f, bottom + 0.02f, -depth / 2 - 0.004f}};
    model.Add(Strap(strap, 0.022f, 0.006f), look.trim);
  }
  AddCharm(model, item, look, {kOut - width * 0.3f, top - height * 0.2f, depth / 2 + 0.002f});
  return model;
}

// A flat envelope clutch held in the hand, with a flap and a clasp.
ItemModel Clutch(const ItemLine& item, const FigureRig&) {
  ItemModel model;
  Look look = Materials(model, item);
  float width = item.Measure("width", 0.19f, 0.1f, 0.26f), height = item.Measure("height", 0.095f, 0.05f, 0.14f);
  float depth = item.Measure("depth", 0.026f, 0.012f, 0.05f);
  // The hand holds the clutch itself: the centre lies just 0.02 below the grip, so with a height
  // of 0.095 the upper edge, at -0.0075, is above it.
  Vec2 centre{kOut + 0.01f, kGrip - 0.02f};
  std::vector<Vec2> outline = RoundedRectangle({width / 2, height / 2}, 0.012f, 3);
  std::vector<Level> levels = Puffy(-depth / 2, depth / 2, 0.2f, 4);
  for (Level& level : levels) level.offset = centre;
  Shape body = Stack(outline, levels, false, true, true);
  ScaleUv(body, {4, 1});
  model.Add(std::move(body), look.body);
  // The flap: a soft point over the front.
  std::vector<Vec2> flap{{-width / 2, height / 2}, {-width / 2, height * 0.3f},     {-width * 0.1f, -height * 0.18f},
                         {0, -height * 0.26f},     {width * 0.1f, -height * 0.18f}, {width / 2, height * 0.3f},
                         {width / 2, height / 2}};
  std::reverse(flap.begin(), flap.end());
  model.Add(Fill(Placed(flap, {centre.x, centre.y, depth / 2 + 0.003f}), false), look.trim);
  model.Add(Bead({centre.x, centre.y - height * 0.22f, depth / 2 + 0.006f}, 0.01f, 5, 8), look.metal);
  // A wrist loop from the corner up into the hand.
  std::vector<Knot> loop{{{centre.x - width * 0.4f, centre.y + height / 2, 0}, 0.003f},
                         {{-0.01f, kGrip + 0.06f, 0.015f}, 0.003f},
                         {{0.01f, kGrip + 0.07f, -0.015f}, 0.003f},
                         {{centre.x - width * 0.35f, centre.y + height / 2, 0}, 0.003f}};
  // The two middle knots are placed from the hand and the outer two from the bag, so the loop
  // still passes the wrist when the clutch changes size: in front of it at z = 0.015, behind it at
  // -0.015.
  model.Add(Tube(loop, {6, 4, kForward, true, true}), item.HasTrim("chain") ? look.metal : look.trim);
  AddCharm(model, item, look, {centre.x + width * 0.3f, centre.y, depth / 2 + 0.004f});
  return model;
}

// A woven beach basket, wide at the top, with one big arched handle.
ItemModel Basket(const ItemLine& item, const FigureRig&) {
  ItemModel model;
  Look look = Materials(model, item);
  float width = item.Measure("width", 0.2f, 0.1f, 0.28f), height = item.Measure("height", 0.13f, 0.06f, 0.2f);
  float depth = item.Measure("depth", 0.11f, 0.05f, 0.16f);
  float top = kGrip - item.Measure("drop", 0.12f, 0.05f, 0.2f), bottom = top - height;
  std::vector<Vec2> outline = Ellipse({width / 2, depth / 2}, 28);
  std::vector<Level> levels{{bottom, {0.75f, 0.75f}, {kOut, 0}},
                            {bottom + 0.008f, {0.8f, 0.8f}, {kOut, 0}},
                            {bottom + height * 0.5f, {0.93f, 0.93f}, {kOut, 0}},
                            {top, {1, 1}, {kOut, 0}}};
  Shape body = Stack(outline, levels, true, true, false);
  ScaleUv(body, {6, 2});
  model.Add(std::move(body), look.body);
  std::vector<Level> inside{{top - 0.003f, {0.95f, 0.92f}, {kOut, 0}}, {bottom + 0.02f, {0.76f, 0.72f}, {kOut, 0}}};
  Shape lining = Stack(outline, inside, true, false, true);
  ScaleUv(lining, {6, 2});
  model.Add(std::move(lining), look.body);
  model.Add(Loop(Placed(outline, {kOut, top, 0}, kRight, kForward), 0.008f, 1, 6), look.trim);
  model.Add(Handle({kOut - width * 0.45f, top, 0}, {kOut + width * 0.45f, top, 0}, 0.008f), look.trim);
  // A quarter of the width out, the ellipse's edge has come back to 0.433 of the depth, so 0.47 is
  // in front of the weave.
  AddCharm(model, item, look, {kOut + width * 0.25f, top - 0.02f, depth * 0.47f});
  return model;
}

// A satchel: a box with a rounded flap over the front and two buckles.
ItemModel Satchel(const ItemLine& item, const FigureRig&) {
  ItemModel model;
  Look look = Materials(model, item);
  float width = item.Measure("width", 0.16f, 0.08f, 0.24f), height = item.Measure("height", 0.12f, 0.06f, 0.2f);
  float depth = item.Measure("depth", 0.05f, 0.02f, 0.1f);
  float top = kGrip - 0.06f, bottom = top - height;
  std::vector<Vec2> outline = RoundedRectangle({width / 2, depth / 2}, depth * 0.3f, 3);
  std::vector<Level> levels{{bottom, {1, 1}, {kOut, 0}}, {top, {1, 1}, {kOut, 0}}};
  Shape body = Stack(outline, levels, true, true, true);
  ScaleUv(body, {3, 1});
  model.Add(std::move(body), look.body);
  // The flap reaches from 0.05 of the height above the body's top to 0.55 below it; the buckles at
  // 0.5 sit near its lower edge, and the charm at 0.75 starts clear of it.
  std::vector<Vec2> flap = RoundedRectangle({width / 2 + 0.003f, height * 0.3f}, height * 0.25f, 5);
  model.Add(Fill(Placed(flap, {kOut, top - height * 0.25f, depth / 2 + 0.003f}), false), look.trim);
  for (float s : {1.f, -1.f})
    model.Add(Ellipsoid({kOut + s * width * 0.25f, top - height * 0.5f, depth / 2 + 0.005f}, {0.012f, 0.01f, 0.004f},
                        {4, 8, {}}),
              look.metal);
  model.Add(Handle({kOut - width * 0.2f, top, 0}, {kOut + width * 0.2f, top, 0}, 0.0065f, 0.7f), look.trim);
  AddCharm(model, item, look, {kOut, top - height * 0.75f, depth / 2 + 0.004f});
  return model;
}

// A soft bucket gathered at the top by a drawstring.
ItemModel Bucket(const ItemLine& item, const FigureRig&) {
  ItemModel model;
  Look look = Materials(model, item);
  float radius = item.Measure("radius", 0.065f, 0.04f, 0.1f), height = item.Measure("height", 0.16f, 0.08f, 0.24f);
  float top = kGrip - 0.07f, bottom = top - height;
  // The ripple grows towards the top, while the radius is drawn in at the cord and opens again. In
  // the last ring it swings between 0.85 * 1.12 and 0.85 * 0.88 of the radius, or 0.952 and 0.748.
  std::vector<Ring> rings{{{kOut, bottom, 0}, radius * 0.9f, radius * 0.9f},
                          {{kOut, bottom + height * 0.1f, 0}, radius, radius},
                          {{kOut, top - height * 0.2f, 0}, radius * 1.02f, radius * 1.02f, 0.03f, 12},
                          {{kOut, top - 0.01f, 0}, radius * 0.8f, radius * 0.8f, 0.08f, 12},
                          {{kOut, top, 0}, radius * 0.85f, radius * 0.85f, 0.12f, 12}};
  LoftOptions options;
  // Two segments for each of the 12 waves: a step of 15 degrees turns the cosine by 180, so
  // vertices fall on crests and troughs in turn. Change one number without the other and the
  // pleats lose their even shape.
  options.segments = 24;
  options.startPole = Vec3(kOut, bottom, 0);
  // Below the last ring, so the closing fan dips into the mouth instead of lying flat across it.
  options.endPole = Vec3(kOut, top - 0.02f, 0);
  Shape body = Loft(SmoothRings(rings, 3), options);
  ScaleUv(body, {4, 2});
  model.Add(std::move(body), look.body);
  std::vector<Vec3> cord =
      Placed(Ellipse({radius * 0.84f, radius * 0.84f}, 24), {kOut, top - 0.012f, 0}, kRight, kForward);
  model.Add(Loop(cord, 0.004f, 1, 5), look.trim);
  model.Add(Handle({kOut - radius * 0.8f, top - 0.012f, 0}, {kOut + radius * 0.8f, top - 0.012f, 0}, 0.004f),
            look.trim);
  for (float s : {1.f, -1.f})
    model.Add(Bead({kOut + s * 0.012f, top - 0.03f, radius * 0.86f}, 0.008f, 4, 6), look.metal);
  AddCharm(model, item, look, {kOut + radius * 0.4f, bottom + height * 0.5f, radius * 0.98f});
  return model;
}

// A round bag like a little drum, a zip round its edge.
ItemModel RoundBag(const ItemLine& item, const FigureRig&) {
  ItemModel model;
  Look look = Materials(model, item);
  float radius = item.Measure("radius", 0.075f, 0.04f, 0.11f), depth = item.Measure("depth", 0.045f, 0.02f, 0.08f);
  // Taking the radius off keeps the top edge at 0.08 below the grip for a bag of any size.
  Vec2 centre{kOut, kGrip - 0.08f - radius};
  std::vector<Vec2> outline = Ellipse({radius, radius}, 32);
  std::reverse(outline.begin(), outline.end());
  std::vector<Level> levels = Puffy(-depth / 2, depth / 2, 0.12f, 4);
  for (Level& level : levels) level.offset = centre;
  Shape body = Stack(outline, levels, false, true, true);
  ScaleUv(body, {5, 1});
  model.Add(std::move(body), look.body);
  // At z = 0 the puffy body is at its full width, as the middle one of its five levels has scale
  // 1, so the zip lies on the widest edge.
  model.Add(Loop(Placed(outline, {centre.x, centre.y, 0}), 0.004f, 1, 5), look.trim);
  // 0.6 and 0.8 make a point on the circle itself (0.36 + 0.64 = 1), so the ends meet the rim for
  // any radius.
  model.Add(Handle({centre.x - radius * 0.6f, centre.y + radius * 0.8f, 0},
                   {centre.x + radius * 0.6f, centre.y + radius * 0.8f, 0}, 0.005f),
            item.HasTrim("chain") ? look.metal : look.trim);
  AddCharm(model, item, look, {centre.x, centre.y, depth / 2 + 0.002f});
  return model;
}

// A puffy star with a loop from its top point.
ItemModel StarPurse(const ItemLine& item, const FigureRig&) {
  ItemModel model;
  Look look = Materials(model, item);
  float size = item.Measure("size", 0.08f, 0.05f, 0.12f), depth = item.Measure("depth", 0.045f, 0.02f, 0.08f);
  std::vector<Vec2> outline;
  for (int i = 0; i < 40; ++i) {
    float t = kPi / 2 - 2 * kPi * float(i) / 40;
    // An arm of the star takes eight steps: the radius falls 1, 0.875, 0.75, 0.625, then climbs
    // from 0.5 by the same steps to the next tip at i = 8, 72 degrees on.
    float r = (i % 8 < 4 ? glm::mix(1.f, 0.5f, float(i % 4) / 4) : glm::mix(0.5f, 1.f, float(i % 4) / 4)) * size;
    outline.push_back({std::cos(t) * r, std::sin(t) * r});
  }
  Vec2 centre{kOut, kGrip - 0.08f - size};
  std::vector<Level> levels = Puffy(-depth / 2, depth / 2, 0.4f, 5);
  for (Level& level : levels) level.offset = centre;
  Shape body = Stack(outline, levels, false, true, true);
  ScaleUv(body, {4, 1});
  model.Add(std::move(body), look.body);
  model.Add(
      Handle({centre.x - 0.012f, centre.y + size * 0.95f, 0}, {centre.x + 0.012f, centre.y + size * 0.95f, 0}, 0.004f),
      look.metal);
  AddCharm(model, item, look, {centre.x, centre.y, depth * 0.45f});
  return model;
}

// Every bag grown or shrunk about the grip by the line's "scale", so that it still hangs from the hand.
template <ItemModel (*Make)(const ItemLine&, const FigureRig&)>
ItemModel Scaled(const ItemLine& item, const FigureRig& rig) {
  ItemModel model = Make(item, rig);
  float scale = item.Measure("scale", 1.2f, 0.5f, 2);
  // Normals need no change under an even scale. The grip is the fixed point: at a scale of 1.2 a y
  // of -0.135 goes to -0.035 - 0.1 * 1.2 = -0.155, and the sideways offset kOut grows too, to
  // 0.0264.
  for (ItemModel::Piece& piece : model.pieces)
    for (Vertex& vertex : piece.shape.vertices)
      vertex.position = Vec3(0, kGrip, 0) + (vertex.position - Vec3(0, kGrip, 0)) * scale;
  return model;
}

// Entries go through Scaled; a maker listed bare would ignore the line's "scale".
const ItemGenerators kBag("bag", {
                                     {"tote", Scaled<Tote>},
                                     {"heartPurse", Scaled<HeartPurse>},
                                     {"backpack", Scaled<Backpack>},
                                     {"clutch", Scaled<Clutch>},
                                     {"basket", Scaled<Basket>},
                                     {"satchel", Scaled<Satchel>},
                                     {"bucket", Scaled<Bucket>},
                                     {"round", Scaled<RoundBag>},
                                     {"starPurse", Scaled<StarPurse>},
                                 });

}  // namespace
}  // namespace sashay::bake
