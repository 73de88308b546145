/*
 * Builds seated dolls of few polygons from lofts, tubes and ellipsoids, and paints the picture
 * that holds their faces. A doll is modelled part by part in its own frame, with the middle of the
 * seat's top at the origin, and one matrix then carries it to its seat. The body joins one shape
 * and the face card another, whose uv picks a column of the picture, so both must count the
 * columns alike. The random maker only fills in a doll's description; the adder turns a
 * description into triangles.
 */
#include "bake/rooms/stage_audience.h"

#include <array>
#include <cmath>
#include <numbers>

#include "bake/rooms/stage_kit.h"

namespace sashay::bake::show {
namespace {

constexpr std::array kSkins{Rgb(0xFFE2CF), Rgb(0xF5C7A6), Rgb(0xE2A67E), Rgb(0xC48457), Rgb(0x98623E), Rgb(0x6C452F)};
constexpr std::array kHair{Rgb(0x4A3030), Rgb(0x80502E), Rgb(0xF0CC70), Rgb(0xF590C0),
                           Rgb(0xA88AF0), Rgb(0x6AB0F0), Rgb(0x2C2234), Rgb(0xD06C40)};
constexpr std::array kTops{Rgb(0xFFA6CD), Rgb(0xA8DAFF), Rgb(0xCDB6FF), Rgb(0xB6F0CC),
                           Rgb(0xFFE38E), Rgb(0xFFC4A4), Rgb(0xFFFFFF), Rgb(0xFF7FB6)};
constexpr std::array kBottoms{Rgb(0x7C92E4), Rgb(0xFF80B2), Rgb(0x98D2AA), Rgb(0xE2CCFF), Rgb(0x5C6CA6), Rgb(0xFFBA72)};
constexpr std::array kShoes{Rgb(0xFFFFFF), Rgb(0xFF6FA0), Rgb(0x6C4C84), Rgb(0xF8D274)};

// Each call spends one word of the generator, and the modulo keeps the index inside the list,
// which must not be empty.
template <class List>
Color Pick(Scatter& random, const List& list) {
  return list[random() % list.size()];
}

// Paints each vertex by the height of the doll at which it stands.
void PaintBelow(Shape& shape, float y, Color color) {
  for (Vertex& vertex : shape.vertices)
    if (vertex.position.y < y) vertex.color = color;
}

// Both ends stay open, which saves triangles; at the hand, the ball that AddSpectator adds is
// wider than the tube's end (0.032 against 0.024) and hides the hole.
Shape Limb(std::initializer_list<Knot> knots, Color color, int segments) {
  TubeOptions options;
  options.segments = segments;
  options.steps = 1;
  options.capStart = false;
  options.capEnd = false;
  Shape shape = Tube(std::vector<Knot>(knots), options);
  shape.Paint(color);
  return shape;
}

Shape Torso(const Spectator& doll) {
  std::array<Ring, 6> rings{Ring{{0, 0.03f, -0.02f}, 0.12f, 0.1f}, Ring{{0, 0.14f, -0.01f}, 0.11f, 0.085f},
                            Ring{{0, 0.24f, 0}, 0.095f, 0.07f},    Ring{{0, 0.33f, 0}, 0.11f, 0.08f},
                            Ring{{0, 0.4f, 0}, 0.095f, 0.065f},    Ring{{0, 0.5f, 0}, 0.034f, 0.034f}};
  LoftOptions options;
  options.segments = 6;
  Shape shape = Loft(rings, options);
  shape.Paint(doll.skin);
  // The upper limit goes first, since each pass overwrites the last: the other way round, the
  // top's colour would cover the hips again. By ring centres, 0.5 stays skin, 0.14 to 0.4 take the
  // top's colour and 0.03 ends in the bottom's.
  PaintBelow(shape, 0.45f, doll.top);
  PaintBelow(shape, 0.1f, doll.bottom);
  return shape;
}

// Where the hands are for each pose, and the elbows on the way: the right side (+x); the left mirrors it, but
// for the wave.
struct Arm {
  Vec3 elbow, hand;
};
Arm ArmFor(Spectator::Pose pose, bool isRight) {
  switch (pose) {
    case Spectator::Pose::Lap: return {{0.16f, 0.2f, 0.05f}, {0.09f, 0.09f, 0.2f}};
    case Spectator::Pose::Clap: return {{0.17f, 0.25f, 0.13f}, {0.035f, 0.37f, 0.26f}};
    case Spectator::Pose::Wave:
      if (isRight) return {{0.22f, 0.5f, 0.04f}, {0.24f, 0.74f, 0.07f}};
      return {{0.16f, 0.2f, 0.05f}, {0.09f, 0.09f, 0.2f}};
    case Spectator::Pose::Camera: return {{0.17f, 0.33f, 0.15f}, {0.085f, 0.6f, 0.28f}};
  }
  return {};
}

Shape Hair(const Spectator& doll) {
  EllipsoidOptions options;
  options.rings = 4;
  options.segments = 8;
  // Lifted and set back from the head: it frames the face with a fringe, and the head stays in front of it
  // where the eyes are.
  Shape shape = Ellipsoid({0, 0.75f, -0.035f}, {0.215f, 0.2f, 0.21f}, options);
  switch (doll.hairdo % kHairdos) {
    case 1:
      for (float side : {-1.f, 1.f}) shape.Append(Ball({side * 0.15f, 0.87f, -0.02f}, 0.075f, doll.hair, 3, 6));
      break;
    case 2: {
      TubeOptions tail;
      tail.segments = 5;
      tail.steps = 1;
      std::array<Knot, 3> knots{Knot{{0, 0.82f, -0.18f}, 0.06f, 0.8f}, Knot{{0, 0.64f, -0.28f}, 0.055f, 0.8f},
                                Knot{{0, 0.46f, -0.25f}, 0.025f, 0.8f}};
      shape.Append(Tube(knots, tail));
      break;
    }
    case 3: shape.Append(Ellipsoid({0, 0.52f, -0.1f}, {0.19f, 0.2f, 0.1f}, options)); break;
    default: break;
  }
  // Painting comes last because the tail and the long back piece are appended without a colour of
  // their own.
  shape.Paint(doll.hair);
  return shape;
}

// Sized to the Camera pose: the body is 0.17 wide, so its sides lie at x = ±0.085, just where
// ArmFor puts the hands.
Shape Camera(Color body) {
  Shape shape = Block({0, 0.64f, 0.3f}, {0.17f, 0.11f, 0.07f}, body);
  // The drum is made upright at the origin, laid over to point along +z and then moved, so that it
  // starts on the body's front face: 0.3 + 0.07 / 2 = 0.335.
  shape.Append(Moved(Drum({0, 0, 0}, 0.035f, 0.05f, Rgb(0x3A3448), 8),
                     glm::translate(Mat4(1), Vec3(0, 0.64f, 0.335f)) * glm::mat4_cast(FromEuler({90, 0, 0}))));
  shape.Append(Block({0.05f, 0.71f, 0.3f}, {0.04f, 0.025f, 0.04f}, Rgb(0xFFFFFF)));
  return shape;
}

void Eye(cairo_t* cairo, double x, double y, int face) {
  constexpr double kPi = std::numbers::pi;
  SetColour(cairo, Rgb(0x3A2148));
  if (face == 1) {
    // Laughing: closed in arcs.
    cairo_set_line_width(cairo, 5);
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    cairo_arc(cairo, x, y + 4, 9, kPi * 1.1, kPi * 1.9);
    cairo_stroke(cairo);
    return;
  }
  // The scale shapes the path alone and is undone before the fill; the path survives the restore.
  // The eye reaches 9 to each side of its middle and 12.15 up and down.
  cairo_save(cairo);
  cairo_translate(cairo, x, y);
  cairo_scale(cairo, 1, 1.35);
  cairo_arc(cairo, 0, 0, 9, 0, 2 * kPi);
  cairo_restore(cairo);
  cairo_fill(cairo);
  SetColour(cairo, kWhite);
  cairo_arc(cairo, x + 3, y - 5, 3.2, 0, 2 * kPi);
  cairo_fill(cairo);
}

}  // namespace

std::string PaintSpectatorFaces() {
  constexpr double kPi = std::numbers::pi;
  constexpr int kWidth = 128, kHeight = 96;
  Picture picture(kWidth * kSpectatorFaces, kHeight);
  cairo_t* cairo = *picture;
  for (int face = 0; face < kSpectatorFaces; ++face) {
    // Middle of the face's column: face 1 gives 128 * 1.5 = 192, with the eyes at 165 and 219.
    double middle = kWidth * (face + 0.5);
    for (double side : {-1.0, 1.0}) {
      double x = middle + side * 27;
      // Blush first, under the eyes.
      SetColour(cairo, Rgb(0xFF7A9A), 0.55);
      cairo_save(cairo);
      cairo_translate(cairo, x + side * 6, 62);
      cairo_scale(cairo, 1.6, 1);
      cairo_arc(cairo, 0, 0, 8, 0, 2 * kPi);
      cairo_restore(cairo);
      cairo_fill(cairo);
      // A wink on the picture's right for the third face.
      if (face == 2 && side > 0)
        Eye(cairo, x, 44, 1);
      else
        Eye(cairo, x, 44, face);
      SetColour(cairo, Rgb(0x6A4036));
      cairo_set_line_width(cairo, 3.5);
      cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
      // The side flips the slant, so both brows are higher at the inner end: 22.5 there against
      // 25.5 at the outer, with y running down.
      cairo_move_to(cairo, x - 9, 24 - side * 1.5);
      cairo_line_to(cairo, x + 9, 24 + side * 1.5);
      cairo_stroke(cairo);
    }
    SetColour(cairo, Rgb(0xC8405A));
    if (face == 3) {
      // Excited: a little open mouth.
      cairo_save(cairo);
      cairo_translate(cairo, middle, 74);
      cairo_scale(cairo, 1, 1.2);
      cairo_arc(cairo, 0, 0, 6.5, 0, 2 * kPi);
      cairo_restore(cairo);
      cairo_fill(cairo);
    } else {
      cairo_set_line_width(cairo, 4);
      // Sweeping through the bottom of the circle makes a smile. Its round ends come from the line
      // cap set for the brows, which still holds here.
      cairo_arc(cairo, middle, 66, 9, kPi * 0.2, kPi * 0.8);
      cairo_stroke(cairo);
    }
  }
  return picture.Png();
}

void AddSpectator(Shape& body, Shape& face, const Spectator& doll) {
  Shape made = Torso(doll);
  // Even hairdos wear skirts and odd ones trousers, so the choice is not stored by itself; isSkirt
  // below has to use the same test.
  if (doll.hairdo % 2 == 0) {
    // A skirt draped over the knees; the others wear trousers.
    std::array<Ring, 2> skirt{Ring{{0, 0.16f, -0.01f}, 0.115f, 0.09f},
                              Ring{{0, 0.05f, 0.1f}, 0.2f, 0.21f, 0.07f, 8, 0}};
    LoftOptions options;
    options.segments = 10;
    Shape cloth = Loft(skirt, options);
    cloth.Paint(doll.bottom);
    made.Append(cloth);
  }
  bool isSkirt = doll.hairdo % 2 == 0;
  for (float side : {-1.f, 1.f}) {
    Shape leg = Limb({{{side * 0.065f, 0.06f, -0.02f}, 0.062f},
                      {{side * 0.075f, 0.07f, 0.3f}, 0.048f},
                      {{side * 0.075f, -0.33f, 0.32f}, 0.034f}},
                     isSkirt ? doll.skin : doll.bottom, 5);
    if (isSkirt) PaintBelow(leg, 2, doll.skin);
    made.Append(leg);
    EllipsoidOptions shoe;
    shoe.rings = 3;
    shoe.segments = 4;
    Shape foot = Ellipsoid({side * 0.075f, -0.37f, 0.35f}, {0.045f, 0.035f, 0.07f}, shoe);
    foot.Paint(doll.shoes);
    made.Append(foot);

    Arm arm = ArmFor(doll.pose, side > 0);
    Vec3 mirror(side, 1, 1);
    Vec3 shoulder = Vec3(0.125f, 0.39f, 0) * mirror;
    // Even the nearest elbow, that of the waving arm, is about 0.15 from the shoulder and its ring
    // is 0.028 in radius, so the 0.12 limit below leaves the elbow in skin colour.
    Shape limb = Limb({{shoulder, 0.036f}, {arm.elbow * mirror, 0.028f}, {arm.hand * mirror, 0.024f}}, doll.skin, 4);
    // Sleeves down to the elbow.
    for (Vertex& vertex : limb.vertices)
      if (glm::distance(vertex.position, shoulder) < 0.12f) vertex.color = doll.top;
    made.Append(limb);
    made.Append(Ball(arm.hand * mirror, 0.032f, doll.skin, 3, 4));
  }
  EllipsoidOptions head;
  head.rings = 5;
  head.segments = 8;
  Shape skull = Ellipsoid({0, 0.67f, 0.01f}, {0.2f, 0.19f, 0.185f}, head);
  skull.Paint(doll.skin);
  made.Append(skull);
  // Eyes that show from the side too, where the face card is seen edge on; the card covers them from the front.
  for (float side : {-1.f, 1.f}) {
    // The front of each eye reaches z = 0.198, past the skull's foremost point at 0.195 and just
    // short of the card at 0.2.
    Shape eye = Ellipsoid({side * 0.05f, 0.645f, 0.178f}, {0.026f, 0.036f, 0.02f}, {.rings = 3, .segments = 4});
    eye.Paint(Rgb(0x3A2148));
    made.Append(eye);
  }
  made.Append(Hair(doll));
  if (doll.pose == Spectator::Pose::Camera) made.Append(Camera(Tint(doll.top, -0.35f)));

  Mat4 place = Place(doll.seat, doll.yaw);
  body.Append(Moved(std::move(made), place));
  float column = float(doll.face % kSpectatorFaces) / kSpectatorFaces;
  Shape card =
      Card({0, 0.64f, 0.2f}, {0.24f, 0, 0}, {0, 0.18f, 0}, kWhite, {column, 0, column + 1.f / kSpectatorFaces, 1});
  face.Append(Moved(std::move(card), place));
}

// Spends eight words of the generator per doll in a fixed order, so the same seed and calls give
// the same crowd. Adding, dropping or reordering a draw changes this doll and those after it.
Spectator RandomSpectator(Scatter& random, Vec3 seat, float yaw) {
  Spectator doll;
  doll.seat = seat;
  doll.yaw = yaw;
  // Clap is listed twice, so it comes up for about two dolls in five.
  constexpr std::array kPoses{Spectator::Pose::Lap, Spectator::Pose::Clap, Spectator::Pose::Clap, Spectator::Pose::Wave,
                              Spectator::Pose::Camera};
  doll.pose = kPoses[random() % kPoses.size()];
  doll.skin = Pick(random, kSkins);
  doll.hair = Pick(random, kHair);
  doll.top = Pick(random, kTops);
  doll.bottom = Pick(random, kBottoms);
  doll.shoes = Pick(random, kShoes);
  doll.hairdo = int(random() % kHairdos);
  doll.face = int(random() % kSpectatorFaces);
  return doll;
}

}  // namespace sashay::bake::show
