// The icons: flat, rounded drawings with a gloss and a rim in the deep shade of their colour, each drawn in a
// box of 100 units that fills its picture, with a soft shadow below so that it lifts off any ground.

#include <cmath>
#include <numbers>

#include "bake/ui/ui_pictures.h"

namespace sashay::bake::ui {
namespace {

// Builds a list that pairs each icon's name with a function that draws it, and the drawing runs
// when a picture's own callback is given a surface, not when the list is made. That callback sets
// the scale once, and the drawing functions then work in box units and call shared helpers for
// shadows, rims and glosses. Outlines are kept as small lambdas because one shape often serves
// several passes, such as shadow, rim and fill. Later paint covers earlier paint, so the order of
// calls is the order of depth. Cairo keeps the current path outside the state that save and
// restore handle, which several shapes here depend on.
constexpr double kPi = std::numbers::pi;
constexpr double kLine = 3.2;  // The rim of an icon, in box units.

// Paints an icon of `size` pixels square: `draw` works in a box of 100 units.
Picture Icon(std::string name, std::function<void(Surface&)> draw, int size = 256) {
  // The closure takes ownership of the drawing function by moving it in, so the Picture can be
  // painted long after this call has returned.
  return {std::move(name), size, size, Vec4(0), [draw = std::move(draw)](Surface& surface) {
            // At the default 256 pixels one unit is 2.56 pixels, and at 240 it is 2.4, so the same
            // drawing and its line widths scale together.
            cairo_scale(*surface, surface.Width() / 100.0, surface.Height() / 100.0);
            draw(surface);
          }};
}

// The shadow an icon's silhouette casts, a little below it.
void Lift(Surface& surface, const Path& silhouette) { SoftShadow(surface, silhouette, 8, 0, 2.2, Alpha(kInk, 0.28f)); }

// A wrapper that leaves the real drawing outside the unnamed namespace, where other source files
// can link to it too.
void Coin(Surface& surface) { DrawCoin(surface); }
void Ad(Surface& surface) { DrawAdMark(surface); }

}  // namespace

// Applies no scale of its own: a caller other than Icon must first set up a space in which the
// coin's box is 100 units wide and high.
void DrawCoin(Surface& surface) {
  cairo_t* cairo = *surface;
  const auto disc = [](cairo_t* c) { Circle(c, 50, 50, 44); };
  Lift(surface, disc);
  FillAndRim(cairo, disc, Rgb(0xF29A00), Rgb(0xC96F00), kLine);
  // The face sits 3 units higher than the disc and is smaller, so the darker disc shows 1 unit at
  // the top (7 against 6) but 7 at the bottom (87 against 94), which reads as the coin's
  // thickness.
  Circle(cairo, 50, 47, 40);
  Gradient(cairo, 0, 8, 0, 88, {Rgb(0xFFE27A), kGold, Rgb(0xF7A000)});
  cairo_fill(cairo);
  Circle(cairo, 50, 47, 31);
  Stroke(cairo, Rgb(0xF5A300), 2.4);
  const auto star = [](cairo_t* c) { Star(c, 50, 48, 20, 9, 5, 0.18); };
  FillAndRim(cairo, star, Rgb(0xFFF1B8), Rgb(0xE08A00), 2.6);
  // A shine across the upper left of the rim.
  cairo_arc(cairo, 50, 47, 36, kPi * 1.1, kPi * 1.45);
  Stroke(cairo, Alpha(kWhite, 0.8f), 4);
}

namespace {

// Both states use one star outline and one shadow, so switching between the two pictures changes
// the colours without moving the shape. Only the lit star gets a sparkle.
void StarIcon(Surface& surface, bool isOn) {
  cairo_t* cairo = *surface;
  const auto star = [](cairo_t* c) { Star(c, 50, 54, 46, 21, 5, 0.2); };
  Lift(surface, star);
  if (isOn) {
    FlatShape(cairo, star, Rgb(0xFFC21F), kLine, 10, 95);
    Sparkle(cairo, 38, 40, 14);
    Fill(cairo, Alpha(kWhite, 0.9f));
  } else {
    FillAndRim(cairo, star, Rgb(0xDCD3EC), Rgb(0xAFA2C9), kLine);
  }
}

}  // namespace

// Like DrawCoin, this expects the 100-unit scale to be in place already. The blue panel is inset
// by 4 units on each side of the white one, and its corner radius drops by the same 4, from 16 to
// 12, so the white border keeps an even width round the corners.
void DrawAdMark(Surface& surface) {
  cairo_t* cairo = *surface;
  const auto screen = [](cairo_t* c) { RoundRect(c, 8, 18, 84, 64, 16); };
  Lift(surface, screen);
  FillAndRim(cairo, screen, kWhite, kWhite, 6);
  FlatShape(
      cairo, [](cairo_t* c) { RoundRect(c, 12, 22, 76, 56, 12); }, kBlue, 0, 22, 78);
  // The play mark, its corners rounded by a stroke of its own colour.
  const auto play = [](cairo_t* c) {
    // The triangle's box is centred on x = 53.5, but its centre of mass is at (41 + 66 + 41) / 3,
    // about 49.3, so the mark looks centred on the panel.
    cairo_move_to(c, 41, 34);
    cairo_line_to(c, 66, 50);
    cairo_line_to(c, 41, 66);
    cairo_close_path(c);
  };
  // A stroke 6 wide reaches 3 units past the edge, so the mark ends up larger than its three
  // points say.
  FillAndRim(cairo, play, kWhite, kWhite, 6);
}

namespace {

void Clock(Surface& surface) {
  cairo_t* cairo = *surface;
  const Color body = kPink;
  const auto bells = [](cairo_t* c) {
    for (double x : {24.0, 76.0}) {
      cairo_save(c);
      cairo_translate(c, x, 20);
      // Positive angles turn clockwise because y grows downwards, so the left bell leans left and
      // the right bell leans right.
      cairo_rotate(c, x < 50 ? -0.6 : 0.6);
      // Without a new sub-path, the second arc would be joined by a line to the first bell, whose
      // closing left a current point behind.
      cairo_new_sub_path(c);
      cairo_arc(c, 0, 4, 13, kPi, 2 * kPi);
      cairo_close_path(c);
      // The points were transformed as they were added, so the tilted outline survives the
      // restore, and whoever strokes it later does so in plain box units.
      cairo_restore(c);
    }
  };
  const auto legs = [](cairo_t* c) {
    cairo_move_to(c, 28, 80);
    cairo_line_to(c, 19, 93);
    cairo_move_to(c, 72, 80);
    cairo_line_to(c, 81, 93);
  };
  const auto face = [](cairo_t* c) { Circle(c, 50, 55, 37); };
  Lift(surface, face);
  // The legs go down before the face, which hides their upper ends: (28, 80) is about 33 units
  // from the face's centre at (50, 55), inside its radius of 37.
  legs(cairo);
  Stroke(cairo, Shade(body, 0.6f), 7);
  FlatShape(cairo, bells, Rgb(0xFFC21F), kLine, 8, 24);
  // The last two numbers match the top and bottom of the shape, here 55 - 37 = 18 and 55 + 37 =
  // 92. Change them along with the shape.
  FlatShape(cairo, face, body, kLine, 18, 92);
  Circle(cairo, 50, 55, 28);
  Fill(cairo, kWhite);
  for (int hour = 0; hour < 12; hour += 3) {
    // Angles run clockwise from twelve, which is why x takes the sine and y subtracts the cosine.
    // Hour 3 gives a quarter turn and a dot at (72, 55).
    const double angle = hour * kPi / 6;
    Circle(cairo, 50 + std::sin(angle) * 22, 55 - std::cos(angle) * 22, 2.2);
    Fill(cairo, Tint(kInk, 0.4f));
  }
  cairo_move_to(cairo, 50, 55);
  cairo_line_to(cairo, 50, 38);
  cairo_move_to(cairo, 50, 55);
  // The shorter hand points 13 right and 7 down, about 118 degrees from twelve, so the clock shows
  // roughly four.
  cairo_line_to(cairo, 63, 62);
  Stroke(cairo, kInk, 5);
  // Painted last to cover the joint where the two hands meet.
  Circle(cairo, 50, 55, 4);
  Fill(cairo, kPink);
}

void Gear(Surface& surface) {
  cairo_t* cairo = *surface;
  const auto gear = [](cairo_t* c) {
    constexpr int kTeeth = 8;
    cairo_new_sub_path(c);
    for (int i = 0; i < kTeeth * 4; ++i) {
      // Each tooth: two points out at the tip, two in at its root.
      const double angle = (i + 0.5) * 2 * kPi / (kTeeth * 4);
      // The 32 points are 11.25 degrees apart, in groups of four with radii 34, 45, 45, 34. The
      // first tooth has its tip between about 16.9 and 28.1 degrees. The half step in the angle
      // centres each group within its eighth of the circle.
      const double radius = (i % 4 == 1 || i % 4 == 2) ? 45 : 34;
      const double x = 50 + std::cos(angle) * radius, y = 50 + std::sin(angle) * radius;
      i ? cairo_line_to(c, x, y) : cairo_move_to(c, x, y);
    }
    cairo_close_path(c);
    cairo_new_sub_path(c);
    // The hole runs against the direction of the outer edge, so it stays open under the winding
    // rule as well as under the even-odd rule.
    cairo_arc_negative(c, 50, 50, 14, 2 * kPi, 0);
    cairo_close_path(c);
  };
  Lift(surface, gear);
  cairo_set_fill_rule(cairo, CAIRO_FILL_RULE_EVEN_ODD);
  // Rounded teeth: the rim is stroked wide in the fill's colour first.
  gear(cairo);
  // This stroke is 7.2 wide and reaches 3.6 past the edge, while the light one after it reaches 2.
  // That leaves 1.6 units of dark rim outside the light body, so the order of the two strokes
  // matters.
  Stroke(cairo, Shade(kViolet, 0.62f), kLine + 4);
  gear(cairo);
  Stroke(cairo, Rgb(0xE4DAFF), 4);
  FlatShape(cairo, gear, Rgb(0xE4DAFF), 0, 5, 95);
  // The fill rule belongs to the context and not to the path, so it is put back before anything
  // else is drawn.
  cairo_set_fill_rule(cairo, CAIRO_FILL_RULE_WINDING);
  Circle(cairo, 50, 50, 14);
  Stroke(cairo, Shade(kViolet, 0.62f), kLine);
}

// White marks that sit on a coloured button: a thick stroke with a soft deep shadow.
void OnButton(Surface& surface, const Path& strokes, double width) {
  cairo_t* cairo = *surface;
  SoftShadow(
      surface,
      [&](cairo_t* c) {
        // The strokes' outline, so that the open shape casts no shadow across its middle.
        strokes(c);
        // The width equals that of the white stroke below, so shadow and mark keep the same
        // outline. Unlike the silhouettes given to Lift, this callback paints for itself, and
        // cairo_stroke leaves no path behind.
        cairo_set_line_width(c, width);
        cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(c);
      },
      5, 0, 3, Alpha(kInk, 0.45f));
  strokes(cairo);
  Stroke(cairo, kWhite, width);
}

void Close(Surface& surface) {
  // Both bars form one path and are stroked in one go, so the translucent shadow is not darker
  // where they cross. With round ends, a width of 17 adds 8.5 units beyond each end point.
  OnButton(
      surface,
      [](cairo_t* c) {
        cairo_move_to(c, 24, 24);
        cairo_line_to(c, 76, 76);
        cairo_move_to(c, 76, 24);
        cairo_line_to(c, 24, 76);
      },
      17);
}

void Arrow(Surface& surface, bool isLeft) {
  cairo_save(*surface);
  // One set of points serves both directions: mirrored within the 100-unit box, the tip at (70,
  // 50) lands at (30, 50). The save and restore around the drawing keep the mirror from reaching
  // anything drawn later.
  if (isLeft) MirrorX(*surface, 100);
  OnButton(
      surface,
      [](cairo_t* c) {
        cairo_move_to(c, 38, 18);
        cairo_line_to(c, 70, 50);
        cairo_line_to(c, 38, 82);
      },
      18);
  cairo_restore(*surface);
}

void Lock(Surface& surface) {
  cairo_t* cairo = *surface;
  const auto body = [](cairo_t* c) { RoundRect(c, 18, 42, 64, 50, 12); };
  const auto shackle = [](cairo_t* c) {
    cairo_move_to(c, 31, 46);
    cairo_line_to(c, 31, 32);
    // The arc starts exactly where the line before it ended, at 50 - 19 = 31, so the two join
    // without a kink. The legs run down to y = 46, below the body's top at 42, and the body
    // painted later hides their ends.
    cairo_arc(c, 50, 32, 19, kPi, 2 * kPi);
    cairo_line_to(c, 69, 46);
  };
  Lift(surface, body);
  shackle(cairo);
  Stroke(cairo, Rgb(0x8E86A8), 12);
  shackle(cairo);
  // The lighter stroke is half as wide as the one beneath it, leaving 3 units of the darker grey
  // on each side as a rim.
  Stroke(cairo, Rgb(0xD9D4E8), 6);
  FlatShape(cairo, body, kGold, kLine, 42, 92);
  const auto hole = [](cairo_t* c) {
    Circle(c, 50, 62, 7);
    cairo_move_to(c, 46, 64);
    cairo_line_to(c, 54, 64);
    cairo_line_to(c, 56, 79);
    cairo_line_to(c, 44, 79);
    cairo_close_path(c);
  };
  FillAndRim(cairo, hole, Shade(kGold, 0.45f), kBlack, 0);
}

void Check(Surface& surface) {
  cairo_t* cairo = *surface;
  const auto disc = [](cairo_t* c) { Circle(c, 50, 50, 44); };
  Lift(surface, disc);
  FillAndRim(cairo, disc, kWhite, kWhite, 0);
  // With a radius of 38 on a white disc of 44, a ring 6 units wide stays white around the green.
  FlatShape(
      cairo, [](cairo_t* c) { Circle(c, 50, 50, 38); }, kGreen, 0, 12, 88);
  cairo_move_to(cairo, 29, 51);
  cairo_line_to(cairo, 44, 66);
  cairo_line_to(cairo, 72, 36);
  Stroke(cairo, kWhite, 11);
}

void Trophy(Surface& surface) {
  cairo_t* cairo = *surface;
  const Color gold = Rgb(0xFFC21F);
  const auto handles = [](cairo_t* c) {
    cairo_new_sub_path(c);
    cairo_arc(c, 24, 30, 11, kPi * 0.5, kPi * 1.6);
    cairo_new_sub_path(c);
    // This mirrors the left handle: the negative arc goes from the bottom through the right side
    // to -0.6 pi, just as the other goes through the left side to 1.6 pi. Both end 0.31 of a
    // radius past the top, towards the cup.
    cairo_arc_negative(c, 76, 30, 11, kPi * 0.5, -kPi * 0.6);
  };
  const auto cup = [](cairo_t* c) {
    cairo_move_to(c, 22, 12);
    cairo_line_to(c, 78, 12);
    cairo_curve_to(c, 78, 44, 66, 58, 50, 60);
    cairo_curve_to(c, 34, 58, 22, 44, 22, 12);
    cairo_close_path(c);
  };
  const auto stem = [](cairo_t* c) {
    cairo_move_to(c, 44, 58);
    cairo_line_to(c, 56, 58);
    cairo_line_to(c, 58, 72);
    cairo_line_to(c, 42, 72);
    cairo_close_path(c);
  };
  const auto base = [](cairo_t* c) { RoundRect(c, 26, 72, 48, 20, 6); };
  // Cup and base cast one shadow together, so neither casts its own onto the other.
  Lift(surface, [&](cairo_t* c) {
    cup(c);
    base(c);
  });
  handles(cairo);
  Stroke(cairo, Shade(gold, 0.62f), 9);
  handles(cairo);
  Stroke(cairo, gold, 4);
  // The stem comes before the cup and the base, so that they cover its ends: the cup reaches y =
  // 60 while the stem starts at 58.
  FlatShape(cairo, stem, Shade(gold, 0.85f), kLine, 58, 72);
  FlatShape(cairo, cup, gold, kLine, 12, 60);
  FlatShape(cairo, base, kViolet, kLine, 72, 92);
  RoundRect(cairo, 36, 78, 28, 8, 3);
  Fill(cairo, Tint(kGold, 0.3f));
  FillAndRim(
      cairo, [](cairo_t* c) { Star(c, 50, 33, 13, 6, 5, 0.15); }, kWhite, kWhite, 0);
}

void Crown(Surface& surface) {
  cairo_t* cairo = *surface;
  const Color gold = Rgb(0xFFC21F);
  const auto crown = [](cairo_t* c) {
    cairo_move_to(c, 14, 78);
    cairo_line_to(c, 10, 34);
    cairo_line_to(c, 32, 52);
    cairo_line_to(c, 50, 24);
    cairo_line_to(c, 68, 52);
    cairo_line_to(c, 90, 34);
    cairo_line_to(c, 86, 78);
    cairo_close_path(c);
  };
  Lift(surface, crown);
  crown(cairo);
  // Half of this 6.2-wide stroke lies inside the outline and is covered by the fill that follows,
  // so 3.1 units remain as the rim.
  Stroke(cairo, Shade(gold, 0.62f), kLine + 3);
  FlatShape(cairo, crown, gold, 0, 24, 80);
  RoundRect(cairo, 12, 70, 76, 14, 6);
  Source(cairo, Shade(gold, 0.85f));
  // The path must outlive the fill, since the stroke on the next line uses it again.
  cairo_fill_preserve(cairo);
  Stroke(cairo, Shade(gold, 0.62f), kLine);
  // The first element names its type and thereby fixes the type of the whole list, so the other
  // braces need none. The lambda takes x and y through named copies because they are structured
  // bindings, which some compilers do not let a lambda capture directly.
  for (auto [x, y] : {std::pair{10.0, 32.0}, {50.0, 20.0}, {90.0, 32.0}})
    FillAndRim(
        cairo, [x = x, y = y](cairo_t* c) { Circle(c, x, y, 6); }, Tint(gold, 0.3f), Shade(gold, 0.62f), 2.5);
  FillAndRim(
      cairo, [](cairo_t* c) { Heart(c, 50, 55, 16); }, kPink, Shade(kPink, 0.6f), 2.2);
  for (double x : {28.0, 72.0})
    FillAndRim(
        cairo, [x](cairo_t* c) { Circle(c, x, 64, 4.5); }, kBlue, Shade(kBlue, 0.6f), 2);
}

void Camera(Surface& surface) {
  cairo_t* cairo = *surface;
  const auto body = [](cairo_t* c) {
    RoundRect(c, 8, 28, 84, 58, 14);
    RoundRect(c, 32, 16, 36, 20, 6);
  };
  Lift(surface, body);
  cairo_new_path(cairo);
  body(cairo);
  // The body is two overlapping rectangles, and stroking them also draws lines where they cross.
  // The fill that follows covers those lines and the inner half of the stroke, leaving a single
  // outline 3.2 units wide. Stroking after the fill would show the seams.
  Stroke(cairo, Shade(kPink, 0.62f), kLine * 2);
  FlatShape(cairo, body, Tint(kPink, 0.15f), 0, 16, 86);
  RoundRect(cairo, 8, 46, 84, 10, 0);
  Fill(cairo, Alpha(Shade(kPink, 0.7f), 0.5f));
  FillAndRim(
      cairo, [](cairo_t* c) { Circle(c, 50, 56, 22); }, kWhite, Shade(kPink, 0.62f), kLine);
  cairo_new_path(cairo);
  Circle(cairo, 50, 56, 16);
  // The gradient is centred 5 units up and left of the lens, near the glint, so the light seems to
  // come from one side.
  Radial(cairo, 45, 51, 18, {Tint(kViolet, 0.3f), kViolet, Shade(kViolet, 0.5f)});
  cairo_fill(cairo);
  Circle(cairo, 44, 50, 5);
  Fill(cairo, Alpha(kWhite, 0.85f));
  RoundRect(cairo, 72, 34, 12, 7, 3);
  Fill(cairo, Rgb(0xFFE27A));
}

// ---- One drawing per item category.

void Hat(Surface& surface) {
  cairo_t* cairo = *surface;
  const auto brim = [](cairo_t* c) { Oval(c, 50, 64, 46, 1, 0.36); };
  const auto crown = [](cairo_t* c) {
    cairo_move_to(c, 26, 64);
    cairo_curve_to(c, 24, 30, 36, 20, 50, 20);
    cairo_curve_to(c, 64, 20, 76, 30, 74, 64);
    cairo_close_path(c);
  };
  const Color straw = Rgb(0xFFD68A);
  Lift(surface, brim);
  FlatShape(cairo, brim, straw, kLine, 48, 82);
  FlatShape(cairo, crown, Tint(straw, 0.15f), kLine, 20, 66);
  const auto band = [](cairo_t* c) {
    cairo_move_to(c, 26, 50);
    cairo_curve_to(c, 40, 55, 60, 55, 74, 50);
    cairo_line_to(c, 74.5, 60);
    cairo_curve_to(c, 60, 65, 40, 65, 25.5, 60);
    cairo_close_path(c);
  };
  FlatShape(cairo, band, kPink, 2.4, 50, 64);
  const auto bow = [](cairo_t* c) {
    // Both loops start and end at the knot at (64, 57) and mirror each other about x = 64, for
    // example 64 - 14 = 50 against 64 + 14 = 78. Moving the bow means moving the knot's circle as
    // well.
    cairo_move_to(c, 64, 57);
    cairo_curve_to(c, 56, 44, 50, 50, 52, 58);
    cairo_curve_to(c, 50, 66, 56, 70, 64, 57);
    cairo_close_path(c);
    cairo_move_to(c, 64, 57);
    cairo_curve_to(c, 72, 44, 78, 50, 76, 58);
    cairo_curve_to(c, 78, 66, 72, 70, 64, 57);
    cairo_close_path(c);
  };
  FlatShape(cairo, bow, Tint(kPink, 0.2f), 2.4, 46, 70);
  FillAndRim(
      cairo, [](cairo_t* c) { Circle(c, 64, 57, 4); }, kPink, Shade(kPink, 0.62f), 2);
}

void Skirt(Surface& surface) {
  cairo_t* cairo = *surface;
  const Color cloth = Tint(kViolet, 0.25f);
  const auto skirt = [](cairo_t* c) {
    cairo_move_to(c, 32, 26);
    cairo_line_to(c, 68, 26);
    cairo_line_to(c, 90, 80);
    // A scalloped hem, right to left.
    for (int i = 0; i < 5; ++i) {
      // The line before the loop ends at x = 90, and five scallops of 16 units bring the hem to x
      // = 10. The count and the width must change together. The controls lie at y = 88, but a
      // curve goes only three quarters of the way to them, so the hem's lowest point is 86.
      const double x = 90 - i * 16;
      cairo_curve_to(c, x - 3, 88, x - 13, 88, x - 16, 80);
    }
    cairo_close_path(c);
  };
  Lift(surface, skirt);
  FlatShape(cairo, skirt, cloth, kLine, 26, 88);
  for (double x : {-1.0, 0.0, 1.0}) {
    cairo_move_to(cairo, 50 + x * 9, 34);
    cairo_line_to(cairo, 50 + x * 22, 82);
  }
  Stroke(cairo, Alpha(Shade(cloth, 0.62f), 0.6f), 2.4);
  // The waistband covers y = 18 to 30 and so hides the skirt's upper edge at 26. That is why it is
  // drawn after the cloth.
  FlatShape(
      cairo, [](cairo_t* c) { RoundRect(c, 29, 18, 42, 12, 5); }, kPink, kLine, 18, 30);
  FillAndRim(
      cairo, [](cairo_t* c) { Circle(c, 50, 24, 3.5); }, kWhite, Shade(kPink, 0.62f), 1.6);
}

void Shirt(Surface& surface) {
  cairo_t* cairo = *surface;
  const Color cloth = Rgb(0x7CCBF5);
  const auto shirt = [](cairo_t* c) {
    cairo_move_to(c, 36, 14);
    cairo_curve_to(c, 42, 22, 58, 22, 64, 14);
    cairo_line_to(c, 90, 26);
    cairo_line_to(c, 82, 46);
    cairo_line_to(c, 72, 42);
    cairo_line_to(c, 73, 88);
    cairo_line_to(c, 27, 88);
    cairo_line_to(c, 28, 42);
    cairo_line_to(c, 18, 46);
    cairo_line_to(c, 10, 26);
    cairo_close_path(c);
  };
  Lift(surface, shirt);
  FlatShape(cairo, shirt, cloth, kLine, 14, 88);
  // A heart on the chest and a ribbed collar.
  cairo_move_to(cairo, 36, 14);
  // The same curve as the neckline in the outline above, so the collar lies exactly on that edge.
  // Change both together.
  cairo_curve_to(cairo, 42, 22, 58, 22, 64, 14);
  Stroke(cairo, kWhite, 4);
  FillAndRim(
      cairo, [](cairo_t* c) { Heart(c, 50, 54, 22); }, kPink, Shade(kPink, 0.62f), 2.2);
}

void Shoe(Surface& surface) {
  cairo_t* cairo = *surface;
  const Color leather = Rgb(0xFF5E8E);
  const auto shoe = [](cairo_t* c) {
    cairo_move_to(c, 14, 40);
    cairo_curve_to(c, 20, 36, 26, 38, 30, 44);
    cairo_curve_to(c, 40, 58, 56, 62, 74, 64);
    cairo_curve_to(c, 90, 66, 94, 76, 90, 80);
    cairo_line_to(c, 48, 80);
    cairo_curve_to(c, 36, 80, 28, 70, 22, 64);
    cairo_line_to(c, 20, 88);
    cairo_line_to(c, 14, 88);
    cairo_line_to(c, 12, 58);
    cairo_close_path(c);
  };
  Lift(surface, shoe);
  FlatShape(cairo, shoe, leather, kLine, 36, 88);
  // The sole, and a bow on the toe.
  cairo_move_to(cairo, 48, 80);
  cairo_line_to(cairo, 90, 80);
  Stroke(cairo, Shade(leather, 0.62f), 4);
  const auto bow = [](cairo_t* c) {
    cairo_save(c);
    cairo_translate(c, 60, 60);
    cairo_rotate(c, 0.3);
    // The bow is drawn around the origin, so the translate and rotate place and tilt it as a
    // whole, and its knot falls on (60, 60).
    cairo_move_to(c, 0, 0);
    cairo_curve_to(c, -10, -10, -14, 2, -10, 6);
    cairo_curve_to(c, -6, 10, -2, 6, 0, 0);
    cairo_curve_to(c, 10, -10, 14, 2, 10, 6);
    cairo_curve_to(c, 6, 10, 2, 6, 0, 0);
    cairo_close_path(c);
    cairo_restore(c);
  };
  FlatShape(cairo, bow, Tint(kPink, 0.5f), 2.2, 50, 70);
}

void Emotion(Surface& surface) {
  cairo_t* cairo = *surface;
  const auto face = [](cairo_t* c) { Circle(c, 50, 50, 42); };
  Lift(surface, face);
  FlatShape(cairo, face, Rgb(0xFFD24A), kLine, 8, 92);
  // Eyes closed in happy arcs, rosy cheeks and a wide smile.
  for (double x : {35.0, 65.0}) {
    // Keeps the two eyes apart, since cairo_arc would otherwise draw a line from the end of the
    // first to the start of the second.
    cairo_new_sub_path(cairo);
    cairo_arc(cairo, x, 46, 7, kPi * 1.1, kPi * 1.9);
  }
  Stroke(cairo, kInk, 4.5);
  for (double x : {26.0, 74.0}) {
    Oval(cairo, x, 58, 8, 1, 0.6);
    Fill(cairo, Alpha(kPink, 0.55f));
  }
  const auto mouth = [](cairo_t* c) {
    cairo_move_to(c, 36, 60);
    cairo_curve_to(c, 40, 78, 60, 78, 64, 60);
    cairo_close_path(c);
  };
  FillAndRim(cairo, mouth, Rgb(0xD9405F), kInk, 3);
  cairo_save(cairo);
  mouth(cairo);
  // The tongue is a full circle from y = 68 to 84, but the mouth ends at about 73.5, so the clip
  // cuts off the rest. The surrounding save and restore are what end the clip.
  cairo_clip(cairo);
  Circle(cairo, 50, 76, 8);
  Fill(cairo, Rgb(0xFF8FA8));
  cairo_restore(cairo);
}

void Hair(Surface& surface) {
  cairo_t* cairo = *surface;
  const Color hair = Rgb(0xC9814F);
  // Long hair round a head that is only hinted at, with a fringe and a bow on one side.
  const auto back = [](cairo_t* c) {
    cairo_move_to(c, 50, 10);
    cairo_curve_to(c, 82, 10, 88, 36, 86, 58);
    cairo_curve_to(c, 85, 74, 90, 84, 94, 90);
    cairo_curve_to(c, 78, 92, 70, 86, 68, 76);
    cairo_line_to(c, 32, 76);
    cairo_curve_to(c, 30, 86, 22, 92, 6, 90);
    cairo_curve_to(c, 10, 84, 15, 74, 14, 58);
    cairo_curve_to(c, 12, 36, 18, 10, 50, 10);
    cairo_close_path(c);
  };
  Lift(surface, back);
  FlatShape(cairo, back, hair, kLine, 10, 92);
  const auto face = [](cairo_t* c) {
    cairo_move_to(c, 28, 44);
    cairo_curve_to(c, 28, 70, 40, 80, 50, 80);
    cairo_curve_to(c, 60, 80, 72, 70, 72, 44);
    cairo_close_path(c);
  };
  FillAndRim(cairo, face, Rgb(0xFFE3D3), Shade(hair, 0.62f), 2.4);
  // Closed, smiling eyes and rosy cheeks under the fringe.
  for (double x : {40.0, 60.0}) {
    cairo_new_sub_path(cairo);
    cairo_arc(cairo, x, 60, 4.5, kPi * 1.15, kPi * 1.85);
  }
  Stroke(cairo, Shade(hair, 0.45f), 2.4);
  for (double x : {35.0, 65.0}) {
    Oval(cairo, x, 66, 4.5, 1, 0.6);
    Fill(cairo, Alpha(kPink, 0.45f));
  }
  cairo_new_sub_path(cairo);
  // Angles between 0.2 and 0.8 pi pass through the bottom of the circle, which turns the mouth up
  // into a smile.
  cairo_arc(cairo, 50, 68, 4, kPi * 0.2, kPi * 0.8);
  Stroke(cairo, Rgb(0xD9405F), 2.2);
  const auto fringe = [](cairo_t* c) {
    cairo_move_to(c, 24, 50);
    cairo_curve_to(c, 22, 24, 40, 16, 52, 16);
    cairo_curve_to(c, 66, 16, 80, 26, 76, 50);
    cairo_curve_to(c, 70, 40, 66, 34, 62, 32);
    cairo_curve_to(c, 58, 40, 48, 44, 38, 44);
    cairo_curve_to(c, 40, 40, 41, 36, 40, 33);
    cairo_curve_to(c, 34, 38, 28, 42, 24, 50);
    cairo_close_path(c);
  };
  FlatShape(cairo, fringe, Tint(hair, 0.08f), 2.6, 16, 50);
  for (double x : {-1.0, 1.0}) {
    cairo_save(cairo);
    cairo_translate(cairo, 74, 24);
    cairo_rotate(cairo, 0.5);
    const auto loop = [x](cairo_t* c) {
      cairo_move_to(c, 0, 0);
      cairo_curve_to(c, x * 14, -10, x * 16, 8, 0, 0);
      cairo_close_path(c);
    };
    // Painted while the shift and tilt are still in force, so -8 and 8 are measured from the knot
    // at (74, 24), not from the top of the box.
    FlatShape(cairo, loop, kPink, 2.2, -8, 8);
    cairo_restore(cairo);
  }
  FillAndRim(
      cairo, [](cairo_t* c) { Circle(c, 74, 24, 3.5); }, kPink, Shade(kPink, 0.62f), 1.8);
  // Two shines along the crown.
  cairo_new_sub_path(cairo);
  cairo_arc(cairo, 50, 46, 30, kPi * 1.2, kPi * 1.35);
  Stroke(cairo, Alpha(kWhite, 0.6f), 3);
}

void FullDress(Surface& surface) {
  cairo_t* cairo = *surface;
  const Color cloth = Rgb(0xF58AC8);
  const auto dress = [](cairo_t* c) {
    cairo_move_to(c, 38, 10);
    cairo_line_to(c, 42, 10);
    cairo_curve_to(c, 44, 18, 56, 18, 58, 10);
    cairo_line_to(c, 62, 10);
    cairo_curve_to(c, 64, 22, 66, 30, 62, 40);
    cairo_curve_to(c, 76, 56, 88, 74, 92, 86);
    cairo_curve_to(c, 64, 94, 36, 94, 8, 86);
    cairo_curve_to(c, 12, 74, 24, 56, 38, 40);
    cairo_curve_to(c, 34, 30, 36, 22, 38, 10);
    cairo_close_path(c);
  };
  Lift(surface, dress);
  FlatShape(cairo, dress, cloth, kLine, 10, 92);
  for (double x : {-1.0, 1.0}) {
    cairo_move_to(cairo, 50 + x * 6, 46);
    cairo_curve_to(cairo, 50 + x * 12, 60, 50 + x * 20, 74, 50 + x * 24, 88);
  }
  Stroke(cairo, Alpha(Shade(cloth, 0.62f), 0.5f), 2.2);
  // A waist sash with a bow.
  FlatShape(
      cairo, [](cairo_t* c) { RoundRect(c, 36, 37, 28, 8, 3); }, kViolet, 2.2, 37, 45);
  FillAndRim(
      cairo, [](cairo_t* c) { Heart(c, 50, 42, 11); }, Tint(kViolet, 0.4f), Shade(kViolet, 0.62f), 1.8);
  for (auto [x, y] : {std::pair{30.0, 76.0}, {50.0, 66.0}, {70.0, 76.0}, {42.0, 84.0}, {60.0, 84.0}}) {
    Sparkle(cairo, x, y, 7);
    Fill(cairo, Alpha(kWhite, 0.9f));
  }
}

void Glass(Surface& surface) {
  cairo_t* cairo = *surface;
  const Color frame = kPink;
  const auto lenses = [](cairo_t* c) {
    for (double x : {29.0, 71.0}) {
      cairo_save(c);
      cairo_translate(c, x, 52);
      // Each lens is 42 wide and centred on the shifted origin, so they span 8 to 50 and 50 to 92
      // and meet at the middle of the box.
      RoundRect(c, -21, -17, 42, 34, 15);
      cairo_restore(c);
    }
  };
  Lift(surface, lenses);
  cairo_move_to(cairo, 44, 46);
  cairo_curve_to(cairo, 47, 40, 53, 40, 56, 46);
  cairo_move_to(cairo, 8, 44);
  cairo_line_to(cairo, 2, 40);
  cairo_move_to(cairo, 92, 44);
  cairo_line_to(cairo, 98, 40);
  Stroke(cairo, Shade(frame, 0.7f), 5);
  lenses(cairo);
  Source(cairo, frame);
  cairo_set_line_width(cairo, 7);
  // The frame is stroked before the glass is filled, and the fill covers the inner half of the
  // 7-unit stroke. The path is preserved so that the fill can use it again.
  cairo_stroke_preserve(cairo);
  Gradient(cairo, 0, 35, 0, 69, {Rgb(0x9A72F5), Rgb(0x5B2FA8), Rgb(0x3A1870)});
  cairo_fill(cairo);
  for (double x : {22.0, 64.0}) {
    cairo_move_to(cairo, x, 56);
    cairo_line_to(cairo, x + 10, 44);
  }
  Stroke(cairo, Alpha(kWhite, 0.75f), 4);
}

void Bag(Surface& surface) {
  cairo_t* cairo = *surface;
  const Color leather = Rgb(0xFFA94D);
  const auto handle = [](cairo_t* c) {
    cairo_new_sub_path(c);
    cairo_arc(c, 50, 38, 20, kPi, 2 * kPi);
  };
  const auto body = [](cairo_t* c) {
    cairo_move_to(c, 22, 36);
    cairo_line_to(c, 78, 36);
    cairo_curve_to(c, 86, 54, 90, 70, 88, 84);
    cairo_curve_to(c, 88, 88, 86, 90, 82, 90);
    cairo_line_to(c, 18, 90);
    cairo_curve_to(c, 14, 90, 12, 88, 12, 84);
    cairo_curve_to(c, 10, 70, 14, 54, 22, 36);
    cairo_close_path(c);
  };
  Lift(surface, body);
  // The handle's ends at y = 38 lie just below the body's top edge at 36, so the body drawn
  // afterwards hides them and the handle seems to rise from behind.
  handle(cairo);
  Stroke(cairo, Shade(leather, 0.62f), 9);
  handle(cairo);
  Stroke(cairo, leather, 4);
  FlatShape(cairo, body, leather, kLine, 36, 90);
  const auto flap = [](cairo_t* c) {
    cairo_move_to(c, 22, 36);
    cairo_line_to(c, 78, 36);
    cairo_curve_to(c, 80, 46, 64, 58, 50, 58);
    cairo_curve_to(c, 36, 58, 20, 46, 22, 36);
    cairo_close_path(c);
  };
  // The flap repeats the body's top corners at (22, 36) and (78, 36), so their upper edges
  // coincide. Its lowest point is (50, 58), and the clasp from y = 52 to 62 straddles it.
  FlatShape(cairo, flap, Shade(leather, 0.9f), kLine, 36, 58);
  FillAndRim(
      cairo, [](cairo_t* c) { RoundRect(c, 44, 52, 12, 10, 3); }, kGold, Shade(kGold, 0.55f), 2.2);
}

void Wing(Surface& surface) {
  cairo_t* cairo = *surface;
  const Color feather = Rgb(0xD6ECFF);
  // The lambda draws just the left wing, shadow and feather lines included, within x = 4 to 46.
  // The other wing is its reflection in the 100-unit box, so anything placed on the middle line
  // belongs after this call.
  BothSides(cairo, 100, [&] {
    // From the shoulder up and out along the leading edge, then back in over four long feathers, the outermost
    // longest, and a row of short coverts over them.
    const auto wing = [](cairo_t* c) {
      cairo_move_to(c, 46, 50);
      cairo_curve_to(c, 40, 26, 20, 14, 4, 18);
      cairo_curve_to(c, 2, 30, 4, 44, 8, 54);
      cairo_curve_to(c, 4, 60, 8, 66, 14, 66);
      cairo_curve_to(c, 12, 72, 18, 78, 24, 76);
      cairo_curve_to(c, 24, 82, 32, 86, 36, 80);
      cairo_curve_to(c, 40, 82, 46, 78, 46, 70);
      cairo_close_path(c);
    };
    Lift(surface, wing);
    FlatShape(cairo, wing, feather, kLine, 14, 86);
    const auto coverts = [](cairo_t* c) {
      cairo_move_to(c, 46, 50);
      cairo_curve_to(c, 40, 30, 22, 20, 8, 24);
      cairo_curve_to(c, 8, 34, 14, 40, 20, 42);
      cairo_curve_to(c, 20, 48, 28, 52, 32, 50);
      cairo_curve_to(c, 34, 56, 42, 58, 46, 56);
      cairo_close_path(c);
    };
    FlatShape(cairo, coverts, kWhite, 2.2, 20, 58);
    for (auto [x0, y0, x1, y1] :
         {std::array{44.0, 60.0, 12.0, 58.0}, {44.0, 66.0, 20.0, 70.0}, {44.0, 72.0, 30.0, 78.0}}) {
      cairo_move_to(cairo, x0, y0);
      // Each line leaves its inner end level and bends near the tip. The first goes from (44, 60)
      // to (12, 58) with controls at (28, 60) and (16, 55).
      cairo_curve_to(cairo, (x0 + x1) / 2, y0, x1 + 4, y1 - 3, x1, y1);
    }
    Stroke(cairo, Alpha(Shade(feather, 0.55f), 0.8f), 2);
  });
  // Drawn once and last, over the gap between the wings' inner edges at x = 46 and 54.
  FillAndRim(
      cairo, [](cairo_t* c) { Heart(c, 50, 50, 16); }, kPink, Shade(kPink, 0.62f), 2);
}

void Neck(Surface& surface) {
  cairo_t* cairo = *surface;
  // Pearls on a U-shaped string, and a heart pendant in a gold setting.
  constexpr int kPearls = 15;
  // The pendant's shadow goes down before the pearls, so it falls behind them and does not darken
  // them.
  Lift(surface, [](cairo_t* c) { Heart(c, 50, 74, 30); });
  for (int i = 0; i < kPearls; ++i) {
    // Spreads the pearls from 0.05 pi to 0.95 pi, so the string stops short of a full half turn.
    // The first lands near (12.5, 21.2). Dividing by kPearls - 1 puts the last one exactly on the
    // end and needs at least two pearls.
    const double t = kPi * (0.05 + 0.9 * i / (kPearls - 1));
    const double x = 50 - std::cos(t) * 38, y = 14 + std::sin(t) * 46;
    // With 15 pearls the middle one is number 7, where t is half of pi and the position is (50,
    // 60). The gold ring takes that place. An even count would have no pearl exactly there, and
    // the gap would sit off centre.
    if (i == kPearls / 2) continue;
    // Neighbouring pearls are less than their 10-unit diameter apart, so each shadow falls partly
    // on the pearl before it and sets the two apart.
    Lift(surface, [x, y](cairo_t* c) { Circle(c, x, y, 5); });
    cairo_new_path(cairo);
    Circle(cairo, x, y, 5);
    Radial(cairo, x - 1.6, y - 1.6, 6, {kWhite, Rgb(0xF6EAF4), Rgb(0xD9C6E0)});
    cairo_fill_preserve(cairo);
    Stroke(cairo, Rgb(0xA993B8), 1.4);
  }
  FillAndRim(
      cairo, [](cairo_t* c) { Circle(c, 50, 60, 4); }, kGold, Shade(kGold, 0.6f), 2);
  FillAndRim(
      cairo, [](cairo_t* c) { Heart(c, 50, 76, 30); }, kGold, Shade(kGold, 0.6f), kLine);
  FlatShape(
      cairo, [](cairo_t* c) { Heart(c, 50, 76, 22); }, kPink, 0, 64, 88);
  Sparkle(cairo, 44, 72, 7);
  Fill(cairo, kWhite);
}

// ---- The faces that rise over the stars after a rating: three glad, three sad. Each is the same round yellow
// face; only the eyes, the brows, the mouth and the tears change.

constexpr Color kFaceYellow = Rgb(0xFFD24A), kMouth = Rgb(0xC93A5A), kTongue = Rgb(0xFF8FA8), kTear = Rgb(0x8FD3FF);
constexpr int kFaceSize = 240;  // Pixels: 120 units on screen.

// The disc is opaque and has to come first in each face, because it would cover any feature drawn
// before it.
void FaceDisc(Surface& surface) {
  const auto face = [](cairo_t* c) { Circle(c, 50, 50, 42); };
  Lift(surface, face);
  FlatShape(*surface, face, kFaceYellow, kLine, 8, 92);
}

void InkStroke(cairo_t* cairo, double width) { Stroke(cairo, kInk, width); }

void Cheeks(cairo_t* cairo, double y, float alpha) {
  for (double x : {25.0, 75.0}) {
    Oval(cairo, x, y, 8, 1, 0.6);
    Fill(cairo, Alpha(kPink, alpha));
  }
}

// Open eyes: dark ovals with a glint, looking `look` units to the side.
void OpenEyes(cairo_t* cairo, double y, double look = 0) {
  for (double x : {36.0, 64.0}) {
    Oval(cairo, x + look, y, 6.5, 0.8, 1);
    Fill(cairo, kInk);
    // The glint moves with the eye but sits up and to the right in both, not mirrored, as if one
    // light lit them.
    Circle(cairo, x + look + 1.6, y - 2.4, 2);
    Fill(cairo, kWhite);
  }
}

// A mouth between two curves from (50 - half, y) across to (50 + half, y): the upper drawn towards `upperY` by
// controls `upper` to either side of the middle, the lower towards `lowerY` by controls `lower` to either side.
Path Mouth(double half, double y, double upper, double upperY, double lower, double lowerY) {
  // The numbers are captured by value because the outline is run after this function has returned.
  // The controls pull each curve only three quarters of the way: with y = 57 and lowerY = 84, the
  // middle of the lower lip is at 57 + 0.75 * 27 = 77.25.
  return [=](cairo_t* c) {
    cairo_move_to(c, 50 - half, y);
    cairo_curve_to(c, 50 - upper, upperY, 50 + upper, upperY, 50 + half, y);
    cairo_curve_to(c, 50 + lower, lowerY, 50 - lower, lowerY, 50 - half, y);
    cairo_close_path(c);
  };
}

// An open mouth in `outline`, with a round tongue and, when `teethBottom` is above zero, the upper teeth down to it.
void OpenMouth(cairo_t* cairo, const Path& outline, double teethBottom, double tongueX, double tongueY, double tongue) {
  // The outline is run three times, for the fill, the clip and the final stroke, so it has to add
  // the same path each time it is called.
  FillAndRim(cairo, outline, kMouth, kInk, 0);
  cairo_save(cairo);
  outline(cairo);
  cairo_clip(cairo);
  if (teethBottom > 0) {
    // The rectangle spans the whole box and relies on the clip to give the teeth the shape of the
    // upper lip.
    cairo_rectangle(cairo, 0, 0, 100, teethBottom);
    Fill(cairo, kWhite);
  }
  Circle(cairo, tongueX, tongueY, tongue);
  Fill(cairo, kTongue);
  cairo_restore(cairo);
  // The ink goes on after the clip is lifted, so the line keeps its full width and lies over the
  // edges of the teeth and tongue.
  outline(cairo);
  InkStroke(cairo, 3);
}

// A drop of `radius` about (x, y), its point `angle` radians round from straight up.
void Drop(cairo_t* cairo, double x, double y, double radius, double angle) {
  const auto drop = [&](cairo_t* c) {
    cairo_save(c);
    cairo_translate(c, x, y);
    cairo_rotate(c, angle);
    cairo_move_to(c, 0, -radius * 2.3);
    cairo_curve_to(c, radius * 0.35, -radius * 1.5, radius, -radius * 0.8, radius, 0);
    // Sweeps from the right side through the bottom to the left, between the two curved flanks.
    // The tip lies 2.3 radii from the centre, so a turned drop swings about its round end, not its
    // point.
    cairo_arc(c, 0, 0, radius, 0, kPi);
    cairo_curve_to(c, -radius, -radius * 0.8, -radius * 0.35, -radius * 1.5, 0, -radius * 2.3);
    cairo_close_path(c);
    cairo_restore(c);
  };
  // The lambda has undone its own turn by now, so these limits are plain heights in the box and do
  // not lean with the drop.
  FlatShape(cairo, drop, kTear, 2.2, y - radius * 2, y + radius);
  cairo_save(cairo);
  cairo_translate(cairo, x, y);
  cairo_rotate(cairo, angle);
  Circle(cairo, -radius * 0.35, -radius * 0.3, radius * 0.3);
  cairo_restore(cairo);
  Fill(cairo, Alpha(kWhite, 0.9f));
}

// A grin with its eyes closed in happy arcs.
void Grin(Surface& surface) {
  cairo_t* cairo = *surface;
  FaceDisc(surface);
  for (double x : {35.0, 65.0}) {
    cairo_new_sub_path(cairo);
    cairo_arc(cairo, x, 46, 7.5, kPi * 1.1, kPi * 1.9);
  }
  InkStroke(cairo, 4.8);
  Cheeks(cairo, 58, 0.55f);
  // In the middle the mouth is open from y = 60 to 77.25. The teeth fill it down to 64.5, and the
  // tongue, centred at 80 with a radius of 10, shows from 70 downwards.
  OpenMouth(cairo, Mouth(22, 57, 10, 61, 20, 84), 64.5, 50, 80, 10);
}

// Heart eyes over an open smile.
void HeartEyes(Surface& surface) {
  cairo_t* cairo = *surface;
  FaceDisc(surface);
  Cheeks(cairo, 60, 0.45f);
  for (double x : {34.0, 66.0}) {
    FillAndRim(
        cairo, [x](cairo_t* c) { Heart(c, x, 43, 24); }, Rgb(0xFF4F9A), Shade(kPink, 0.6f), 2.6);
    Circle(cairo, x - 5, 38, 2.6);
    Fill(cairo, Alpha(kWhite, 0.9f));
  }
  // A teeth limit of 0 leaves the teeth out.
  OpenMouth(cairo, Mouth(13, 62, 6, 64.5, 11, 78), 0, 50, 77, 7);
}

// Laughing so hard that its eyes squeeze shut and tears of joy spring out.
void TearsOfJoy(Surface& surface) {
  cairo_t* cairo = *surface;
  FaceDisc(surface);
  for (double side : {-1.0, 1.0}) {
    cairo_move_to(cairo, 50 + side * 22, 34);
    // The tip of each chevron points towards the nose, 11 units from the middle line, with the
    // open side outwards.
    cairo_line_to(cairo, 50 + side * 11, 41);
    cairo_line_to(cairo, 50 + side * 22, 48);
  }
  InkStroke(cairo, 4.8);
  OpenMouth(cairo, Mouth(26, 55, 10, 58, 24, 88), 63, 50, 85, 12);
  // Each tear's point at the corner of its eye, so that it streams outwards.
  Drop(cairo, 19, 52, 6, kPi * 0.3);
  // The opposite angle mirrors the left tear. For that one, a tip 13.8 units from (19, 52) turned
  // by 54 degrees falls near (30.2, 43.9), between the open ends of the squeezed eye.
  Drop(cairo, 81, 52, 6, -kPi * 0.3);
}

// A small frown under worried brows.
void Frown(Surface& surface) {
  cairo_t* cairo = *surface;
  FaceDisc(surface);
  Cheeks(cairo, 58, 0.3f);
  OpenEyes(cairo, 46);
  for (double side : {-1.0, 1.0}) {
    cairo_move_to(cairo, 50 + side * 22, 35);
    // The inner ends are 5 units higher than the outer ones, which gives the worried slant.
    cairo_line_to(cairo, 50 + side * 9, 30);
  }
  cairo_new_sub_path(cairo);
  // These angles pass through the top of the circle, so the mouth curves down at its ends. Brows
  // and mouth share one stroke, and the new sub-path keeps a line from running between them.
  cairo_arc(cairo, 50, 75, 10, kPi * 1.22, kPi * 1.78);
  InkStroke(cairo, 4.5);
}

// A wobbling open frown, and one tear running down a cheek.
void Crying(Surface& surface) {
  cairo_t* cairo = *surface;
  FaceDisc(surface);
  Cheeks(cairo, 58, 0.3f);
  OpenEyes(cairo, 45);
  for (double side : {-1.0, 1.0}) {
    cairo_move_to(cairo, 50 + side * 23, 34);
    cairo_curve_to(cairo, 50 + side * 17, 32, 50 + side * 12, 30, 50 + side * 9, 27);
  }
  InkStroke(cairo, 4.5);
  // The corners at y = 76 lie below both curves, whose middles are at 65.5 and 73, and that turns
  // the open mouth into a frown.
  OpenMouth(cairo, Mouth(14, 76, 12, 62, 6, 72), 0, 50, 78, 6);
  // The tip is at 63 - 2.3 * 5.5, about 50.4, so the tear starts at the lower part of the left eye
  // and hangs straight down.
  Drop(cairo, 31, 63, 5.5, 0);
}

// A wavy, unsure mouth, eyes glancing aside under one raised brow, and a bead of sweat.
void Unsure(Surface& surface) {
  cairo_t* cairo = *surface;
  FaceDisc(surface);
  Cheeks(cairo, 58, 0.3f);
  OpenEyes(cairo, 46, 2.5);
  cairo_move_to(cairo, 27, 31);
  cairo_curve_to(cairo, 31, 27, 38, 26, 43, 28);
  cairo_move_to(cairo, 57, 36);
  cairo_line_to(cairo, 70, 36);
  // Two waves, wider than they are tall.
  cairo_move_to(cairo, 32, 70);
  for (int i = 0; i < 4; ++i) {
    // Four half waves of 9 units run from x = 32 to 68, evenly about the middle. Even steps rise
    // and odd ones dip, and since the curves stop three quarters of the way to their controls,
    // each swings about 3.4 units and not 4.5.
    const double x = 32 + i * 9, dip = i % 2 ? 4.5 : -4.5;
    cairo_curve_to(cairo, x + 3, 70 + dip, x + 6, 70 + dip, x + 9, 70);
  }
  InkStroke(cairo, 4.5);
  Drop(cairo, 79, 33, 4.5, 0);
}

}  // namespace

// The stars and arrows go through small lambdas because their functions take a flag that the
// common signature has no room for. The six rating faces pass their own size, and the other icons
// use the default of 256 pixels.
std::vector<Picture> IconPictures() {
  return {
      Icon("coin", Coin),
      Icon("star", [](Surface& s) { StarIcon(s, true); }),
      Icon("star_off", [](Surface& s) { StarIcon(s, false); }),
      Icon("ad", Ad),
      Icon("clock", Clock),
      Icon("gear", Gear),
      Icon("close", Close),
      Icon("lock", Lock),
      Icon("check", Check),
      Icon("trophy", Trophy),
      Icon("crown", Crown),
      Icon("camera", Camera),
      Icon("arrow_left", [](Surface& s) { Arrow(s, true); }),
      Icon("arrow_right", [](Surface& s) { Arrow(s, false); }),
      Icon("icon_Hat", Hat),
      Icon("icon_Skirt", Skirt),
      Icon("icon_Shirt", Shirt),
      Icon("icon_Shoe", Shoe),
      Icon("icon_Emotion", Emotion),
      Icon("icon_Hair", Hair),
      Icon("icon_FullDress", FullDress),
      Icon("icon_Glass", Glass),
      Icon("icon_Bag", Bag),
      Icon("icon_Wing", Wing),
      Icon("icon_Neck", Neck),
      Icon("fun1", Grin, kFaceSize),
      Icon("fun2", HeartEyes, kFaceSize),
      Icon("fun3", TearsOfJoy, kFaceSize),
      Icon("sad1", Frown, kFaceSize),
      Icon("sad2", Crying, kFaceSize),
      Icon("sad3", Unsure, kFaceSize),
  };
}

}  // namespace sashay::bake::ui
