// The level themes' illustrations: a rounded tile with a white rim, a scene of its own colours behind, and the
// theme's things in front, drawn in a box of 100 units. Each must be told apart at a glance.

#include <cmath>
#include <numbers>
#include <random>

#include "bake/ui/ui_pictures.h"

namespace sashay::bake::ui {
namespace {

constexpr double kPi = std::numbers::pi;
// The common outline width, in box units. A tile is 512 pixels across 100 units, so 1.6 comes out
// at about 8 pixels.
constexpr double kLine = 1.6;

// The tile's outline, kept as a function because it is needed twice: once for the shadow and once
// for the white fill.
const auto kTile = [](cairo_t* c) { RoundRect(c, 3, 3, 94, 94, 18); };

// The tile: a white rim, the scene clipped within it, and a soft shadow under it.
Picture Theme(std::string name, std::function<void(Surface&)> scene) {
  // The scene is moved into the painter, so the picture owns it and it runs only when the painter
  // does. The scale makes one unit 5.12 pixels, so the scenes never deal with pixels.
  return {std::move(name), 512, 512, Vec4(0), [scene = std::move(scene)](Surface& surface) {
            cairo_t* cairo = *surface;
            cairo_scale(cairo, surface.Width() / 100.0, surface.Height() / 100.0);
            SoftShadow(surface, kTile, 10, 0, 1.2, Alpha(kInk, 0.3f));
            kTile(cairo);
            Fill(cairo, kWhite);
            cairo_save(cairo);
            // The tile spans 3 to 97 and this window 6 to 94, which leaves a rim 3 units wide. The
            // radius drops by the same 3, from 18 to 15, so the rim keeps its width round the
            // corners. Scenes may draw past the window, and several do, since the clip holds until
            // the restore below.
            RoundRect(cairo, 6, 6, 88, 88, 15);
            cairo_clip(cairo);
            scene(surface);
            cairo_restore(cairo);
          }};
}

// Fills the whole clip, so it has to come first in a scene or it would cover what is already
// there. The gradient runs from 6 to 94, the top and bottom of the window, so the first and last
// colours land right at its edges.
void Sky(cairo_t* cairo, std::initializer_list<Color> colors) {
  Gradient(cairo, 0, 6, 0, 94, colors);
  cairo_paint(cairo);
}

// The fixed seed gives the same scatter each time the same build runs; another seed, or one more
// draw from the generator, moves the sparkles. Heights are squeezed into the upper part: 8 becomes
// 8.8 and 92 becomes 59.2. Sizes fall between half of `size` and all of it.
void Twinkles(cairo_t* cairo, unsigned seed, int count, Color color, double size) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> at(8, 92), scale(0.5, 1);
  for (int i = 0; i < count; ++i) {
    Sparkle(cairo, at(random), at(random) * 0.6 + 4, size * scale(random));
    Fill(cairo, color);
  }
}

void Modern(Surface& surface) {
  cairo_t* cairo = *surface;
  Sky(cairo, {Rgb(0xB9A3FF), Rgb(0xF3A6D6), Rgb(0xFFD3C4)});
  // Two rows of towers with lit windows, the far row paler.
  struct Tower {
    double x, width, top;
  };
  // Row 0 is the far one and is painted first, so that row 1 covers it. The near row has its own
  // tops and sits 6 units to the right, which lets the far towers show between its own. Towers run
  // down to 100, past the window, so their rounded feet are cut off.
  for (int row = 0; row < 2; ++row) {
    const Color wall = row ? Rgb(0x7B5FC9) : Rgb(0xC3A9F2);
    const Tower towers[] = {{4, 16, row ? 46.0 : 30.0},  {19, 14, row ? 58.0 : 22.0}, {32, 18, row ? 40.0 : 36.0},
                            {50, 12, row ? 52.0 : 16.0}, {61, 18, row ? 44.0 : 28.0}, {78, 18, row ? 56.0 : 34.0}};
    for (const Tower& tower : towers) {
      const double x = tower.x + (row ? 6 : 0);
      RoundRect(cairo, x, tower.top, tower.width, 100 - tower.top, 1.5);
      Fill(cairo, wall);
      // Windows start 3 units in and repeat every 5 while they begin more than 3 units before the
      // right wall. A tower 18 wide gets columns at 3, 8 and 13; one 16 wide gets 3 and 8 only, as
      // 13 is already its limit.
      for (double y = tower.top + 4; y < 92; y += 6)
        for (double wx = x + 3; wx < x + tower.width - 3; wx += 5) {
          RoundRect(cairo, wx, y, 2.6, 3, 0.6);
          Fill(cairo, row ? Rgb(0xFFE49A) : Alpha(kWhite, 0.6f));
        }
    }
  }
  // The handbag in front.
  const Color leather = kPink;
  // The new sub-path keeps the arc from being joined by a line to an earlier point. With y
  // pointing down, the angles from pi to 2 pi give the upper half. The handle is stroked dark at
  // 4.4 and then light at 1.8, which leaves a dark edge of 1.3 on each side. The bag comes later
  // and covers its ends.
  cairo_new_sub_path(cairo);
  cairo_arc(cairo, 50, 58, 13, kPi, 2 * kPi);
  Stroke(cairo, Shade(leather, 0.55f), 4.4);
  cairo_new_sub_path(cairo);
  cairo_arc(cairo, 50, 58, 13, kPi, 2 * kPi);
  Stroke(cairo, Tint(leather, 0.3f), 1.8);
  const auto bag = [](cairo_t* c) {
    cairo_move_to(c, 30, 58);
    cairo_line_to(c, 70, 58);
    cairo_line_to(c, 76, 88);
    cairo_curve_to(c, 76, 90, 75, 91, 73, 91);
    cairo_line_to(c, 27, 91);
    cairo_curve_to(c, 25, 91, 24, 90, 24, 88);
    cairo_close_path(c);
  };
  SoftShadow(surface, bag, 8, 0, 1.5, Alpha(kInk, 0.4f));
  FlatShape(cairo, bag, leather, kLine, 58, 91);
  FillAndRim(
      cairo, [](cairo_t* c) { RoundRect(c, 30, 64, 40, 4, 2); }, Shade(leather, 0.8f), kBlack, 0);
  FillAndRim(
      cairo, [](cairo_t* c) { RoundRect(c, 45, 62, 10, 8, 2); }, kGold, Shade(kGold, 0.55f), 1.2);
}

void School(Surface& surface) {
  cairo_t* cairo = *surface;
  Sky(cairo, {Rgb(0xFFF1B8), Rgb(0xFFE08A)});
  // A chalkboard behind.
  FillAndRim(
      cairo, [](cairo_t* c) { RoundRect(c, 12, 10, 76, 40, 3); }, Rgb(0x3E8E6E), Rgb(0xB97A4A), 3);
  CentredText(cairo, "ABC", Face::Text, 13, 38, 28, 40, Alpha(kWhite, 0.9f), kWhite, 0);
  cairo_move_to(cairo, 60, 24);
  cairo_line_to(cairo, 64, 30);
  cairo_line_to(cairo, 74, 18);
  Stroke(cairo, Alpha(Rgb(0xFFE27A), 0.9f), 2);
  cairo_move_to(cairo, 20, 41);
  cairo_line_to(cairo, 56, 41);
  Stroke(cairo, Alpha(kWhite, 0.6f), 1.2);
  // A stack of books on the right.
  const Color covers[] = {kBlue, kGreen, kPink};
  for (int i = 0; i < 3; ++i) {
    // Each book is 9 high and sits 9 above the last, at 82, 73 and 64, so they touch without a
    // gap. The middle one is pushed 3 to the left to make the stack look casual.
    const double y = 82 - i * 9, shift = i == 1 ? -3 : 0;
    FlatShape(
        cairo, [=](cairo_t* c) { RoundRect(c, 56 + shift, y, 34, 9, 2); }, covers[i], kLine, y, y + 9);
    RoundRect(cairo, 58 + shift, y + 2.5, 30, 4, 1);
    Fill(cairo, Rgb(0xFFF8EC));
  }
  // The school bag on the left.
  const Color bag = Rgb(0xF0504E);
  // Drawn before the body, whose top edge at 50 then hides the handle's ends at 52.
  cairo_new_sub_path(cairo);
  cairo_arc(cairo, 34, 52, 8, kPi, 2 * kPi);
  Stroke(cairo, Shade(bag, 0.55f), 3);
  const auto body = [](cairo_t* c) { RoundRect(c, 14, 50, 40, 42, 10); };
  SoftShadow(surface, body, 8, 0, 1.5, Alpha(kInk, 0.4f));
  FlatShape(cairo, body, bag, kLine, 50, 92);
  const auto flap = [](cairo_t* c) {
    cairo_move_to(c, 14, 62);
    cairo_curve_to(c, 14, 54, 18, 50, 24, 50);
    cairo_line_to(c, 44, 50);
    cairo_curve_to(c, 50, 50, 54, 54, 54, 62);
    cairo_line_to(c, 54, 68);
    // The lower edge sags between the sides: with its ends at 68 and both control points at 72,
    // the curve gets down to 71 in the middle, clear of the pocket that starts at 76.
    cairo_curve_to(c, 44, 72, 24, 72, 14, 68);
    cairo_close_path(c);
  };
  FlatShape(cairo, flap, Tint(bag, 0.15f), kLine, 50, 72);
  FlatShape(
      cairo, [](cairo_t* c) { RoundRect(c, 22, 76, 24, 12, 4); }, Shade(bag, 0.9f), kLine, 76, 88);
  FillAndRim(
      cairo, [](cairo_t* c) { RoundRect(c, 31, 66, 6, 7, 1.5); }, kGold, Shade(kGold, 0.55f), 1);
  // A pencil leaning on the books.
  cairo_save(cairo);
  // The pencil is drawn upright about its own origin, from the rubber at -25 to the tip at 5, and
  // then leans to the right by 0.5 radians. The tip lands near (77.6, 62.4), just above the top
  // book, which begins at 64. Moving the stack means moving this origin too.
  cairo_translate(cairo, 80, 58);
  cairo_rotate(cairo, 0.5);
  FlatShape(
      cairo, [](cairo_t* c) { RoundRect(c, -3, -22, 6, 20, 1); }, kGold, 1.2, -22, -2);
  cairo_move_to(cairo, -3, -2);
  cairo_line_to(cairo, 3, -2);
  cairo_line_to(cairo, 0, 5);
  cairo_close_path(cairo);
  Fill(cairo, Rgb(0xFFD9B0));
  RoundRect(cairo, -3, -25, 6, 4, 1.5);
  Fill(cairo, kPink);
  cairo_restore(cairo);
}

void Universe(Surface& surface) {
  cairo_t* cairo = *surface;
  Sky(cairo, {Rgb(0x241257), Rgb(0x4A2E9A), Rgb(0x8E4FC9)});
  Twinkles(cairo, 7, 22, Alpha(kWhite, 0.9f), 4.5);
  // A small blue planet and a ringed pink one.
  FlatShape(
      cairo, [](cairo_t* c) { Circle(c, 76, 26, 10); }, Rgb(0x63C8F5), kLine, 16, 36);
  cairo_save(cairo);
  cairo_translate(cairo, 44, 60);
  cairo_rotate(cairo, -0.35);
  // The ring is painted in two halves with the planet between them, so it seems to pass behind and
  // then in front. This is the far, upper half. The squash to 0.3 is undone before the stroke, so
  // the ellipse is flat but the pen keeps an even width.
  const auto ringBack = [](cairo_t* c) {
    cairo_save(c);
    cairo_scale(c, 1, 0.3);
    cairo_new_sub_path(c);
    cairo_arc(c, 0, 0, 36, kPi, 2 * kPi);
    cairo_restore(c);
  };
  ringBack(cairo);
  Stroke(cairo, Rgb(0xFFC46B), 5);
  FlatShape(
      cairo, [](cairo_t* c) { Circle(c, 0, 0, 24); }, Rgb(0xFF7DBA), kLine, -24, 24);
  // The bands are 60 wide on a planet 48 across, so they are clipped to its disc. The clip must be
  // lifted before the front of the ring, which reaches out to 36.
  cairo_save(cairo);
  Circle(cairo, 0, 0, 24);
  cairo_clip(cairo);
  for (double y : {-10.0, 4.0}) {
    RoundRect(cairo, -30, y, 60, 5, 2.5);
    Fill(cairo, Alpha(Rgb(0xC74A9A), 0.45f));
  }
  cairo_restore(cairo);
  cairo_save(cairo);
  cairo_scale(cairo, 1, 0.3);
  cairo_new_sub_path(cairo);
  // Angles from 0 to pi give the lower half, the near side of the ring. It has to come after the
  // planet and its bands.
  cairo_arc(cairo, 0, 0, 36, 0, kPi);
  cairo_restore(cairo);
  Stroke(cairo, Rgb(0xFFD98F), 5);
  cairo_restore(cairo);
  // Two bright stars.
  for (auto [x, y, r] : {std::array{20.0, 24.0, 9.0}, {82.0, 80.0, 7.0}})
    FlatShape(
        cairo, [=](cairo_t* c) { Star(c, x, y, r, r * 0.45, 5, 0.2); }, Rgb(0xFFD24A), 1.2, y - r, y + r);
}

// A laurel branch from the bottom middle up one side: a stem along an arc, leaves in pairs along it, each turned
// along the stem.
void Laurel(cairo_t* cairo, int side) {
  constexpr double kX = 50, kY = 50, kRadius = 40;
  const auto at = [&](double t) {
    // Since y points down, pi / 2 is the bottom and growing angles go clockwise. A `side` of 1
    // therefore climbs the left of the tile and -1 the right. For example, t = 0.4 with side 1
    // gives about (34, 87).
    const double angle = kPi / 2 + side * t;  // t runs from the bottom (0) up the side.
    return std::pair{kX + std::cos(angle) * kRadius, kY + std::sin(angle) * kRadius};
  };
  cairo_new_path(cairo);
  for (double t = 0.25; t <= 2.5; t += 0.05) {
    auto [x, y] = at(t);
    // The comparison is exact on purpose: t starts from this very value, which a double holds
    // exactly, and only grows, so just the first point starts the line. A new start value must be
    // changed in both places.
    t == 0.25 ? cairo_move_to(cairo, x, y) : cairo_line_to(cairo, x, y);
  }
  Stroke(cairo, Rgb(0x4F8F3E), 1.6);
  for (int i = 0; i < 8; ++i) {
    // The eight pairs sit from 0.4 to 2.36, inside the stem's range of 0.25 to 2.5, so no leaf
    // hangs off an end.
    const double t = 0.4 + i * 0.28;
    auto [x, y] = at(t);
    // A quarter turn from the radius gives the tangent, and `side` picks the sense that leads away
    // from the bottom. Leaves are drawn along the x axis, so turning by this angle lays them on
    // the stem, and 0.55 radians more or less opens the pair.
    const double along = kPi / 2 + side * t + side * kPi / 2;  // The stem's direction, upwards.
    for (int leaf = -1; leaf <= 1; leaf += 2) {
      cairo_save(cairo);
      cairo_translate(cairo, x, y);
      cairo_rotate(cairo, along + leaf * 0.55);
      cairo_move_to(cairo, 0, 0);
      cairo_curve_to(cairo, 3, -2.8, 8, -2.4, 10.5, 0);
      cairo_curve_to(cairo, 8, 2.4, 3, 2.8, 0, 0);
      cairo_close_path(cairo);
      // Cairo's save and restore do not cover the path, so the leaf stays where it was placed and
      // can be painted after the turn is undone. The fill keeps the path because the rim still
      // needs it.
      cairo_restore(cairo);
      Source(cairo, leaf > 0 ? Rgb(0x7CC46A) : Rgb(0x5AAE55));
      cairo_fill_preserve(cairo);
      Stroke(cairo, Rgb(0x3F7F3C), 0.7);
    }
  }
}

void Ancient(Surface& surface) {
  cairo_t* cairo = *surface;
  Sky(cairo, {Rgb(0x9FD6FF), Rgb(0xD9EEFF), Rgb(0xFFE2B8)});
  Circle(cairo, 50, 52, 33);
  Fill(cairo, Alpha(Rgb(0xFFF3D6), 0.8f));
  const Color marble = Rgb(0xFFF8EC), shade = Rgb(0xB9936A);
  // The temple: steps, four fluted columns and a pediment.
  FillAndRim(
      cairo,
      [](cairo_t* c) {
        cairo_move_to(c, 24, 38);
        cairo_line_to(c, 50, 22);
        cairo_line_to(c, 76, 38);
        cairo_close_path(c);
      },
      marble, shade, kLine);
  FillAndRim(
      cairo, [](cairo_t* c) { RoundRect(c, 24, 38, 52, 6, 1); }, marble, shade, kLine);
  for (int i = 0; i < 4; ++i) {
    const double x = 28 + i * 12.5;
    FillAndRim(
        cairo, [x](cairo_t* c) { RoundRect(c, x, 44, 6, 24, 1); }, marble, shade, kLine);
    // Gives two grooves to a column, at 2 and 4 units in; the next would be at 6, the column's
    // right edge. They stop 2 units short of the column at both ends.
    for (double line = x + 2; line < x + 5.5; line += 2) {
      cairo_move_to(cairo, line, 46);
      cairo_line_to(cairo, line, 66);
    }
    Stroke(cairo, Alpha(shade, 0.6f), 0.6);
  }
  for (int step = 0; step < 2; ++step)
    FillAndRim(
        cairo, [step](cairo_t* c) { RoundRect(c, 22 - step * 4, 68 + step * 5, 56 + step * 8, 5, 1); }, marble, shade,
        kLine);
  Circle(cairo, 50, 32, 2.6);
  Fill(cairo, kGold);
  // Both branches come after the temple, so leaves that reach inwards lie over it. The knot
  // follows them and covers the middle of the gap at the bottom.
  Laurel(cairo, 1);
  Laurel(cairo, -1);
  // A gold ribbon ties the two branches at the bottom.
  FillAndRim(
      cairo, [](cairo_t* c) { Circle(c, 50, 89, 3.4); }, kGold, Shade(kGold, 0.6f), 1);
}

void Summer(Surface& surface) {
  cairo_t* cairo = *surface;
  Sky(cairo, {Rgb(0x7FD3FF), Rgb(0xC8EEFF), Rgb(0xFFF4C8)});
  // The sun with rounded rays.
  for (int i = 0; i < 12; ++i) {
    // Twelve rays, 30 degrees apart, collected into one path and stroked together. They run from
    // 20 to 27 units out, clear of the sun's disc of 16. The leftmost would reach x = 3 and is cut
    // by the window at 6.
    const double angle = i * kPi / 6;
    cairo_move_to(cairo, 30 + std::cos(angle) * 20, 30 + std::sin(angle) * 20);
    cairo_line_to(cairo, 30 + std::cos(angle) * 27, 30 + std::sin(angle) * 27);
  }
  Stroke(cairo, Rgb(0xFFB020), 4);
  FlatShape(
      cairo, [](cairo_t* c) { Circle(c, 30, 30, 16); }, Rgb(0xFFD23A), kLine, 14, 46);
  // The ice cream: a waffle cone with a mint and a pink scoop and a cherry.
  const auto cone = [](cairo_t* c) {
    cairo_move_to(c, 50, 56);
    cairo_line_to(c, 82, 56);
    cairo_line_to(c, 66, 94);
    cairo_close_path(c);
  };
  SoftShadow(surface, cone, 8, 0, 1.5, Alpha(kInk, 0.35f));
  FlatShape(cairo, cone, Rgb(0xF2B866), kLine, 56, 94);
  cairo_save(cairo);
  cone(cairo);
  cairo_clip(cairo);
  // Two sets of slanting lines cross to make the waffle. They start well to both sides of the cone
  // so that its whole face is covered, and the clip trims the rest. The stroke has to happen
  // before the restore lifts that clip.
  for (double d = -40; d < 40; d += 7) {
    cairo_move_to(cairo, 50 + d, 56);
    cairo_line_to(cairo, 80 + d, 96);
    cairo_move_to(cairo, 82 + d, 56);
    cairo_line_to(cairo, 52 + d, 96);
  }
  Stroke(cairo, Rgb(0xC98A3C), 1);
  cairo_restore(cairo);
  const auto scoop = [](double x, double y) {
    // The returned painter holds its own copies of x and y, so it stays valid after `scoop` has
    // returned.
    return [=](cairo_t* c) {
      cairo_move_to(c, x - 15, y + 4);
      cairo_curve_to(c, x - 18, y - 16, x + 18, y - 16, x + 15, y + 4);
      // Three drips along the lower edge, from right to left. They end at x + 5, x - 5 and x - 15,
      // and the last is the point where the outline began, so the shape closes without a seam.
      for (int i = 0; i < 3; ++i)
        cairo_curve_to(c, x + 13 - i * 10, y + 9, x + 7 - i * 10, y + 9, x + 5 - i * 10, y + 4);
      cairo_close_path(c);
    };
  };
  // Bottom to top: the mint scoop hangs over the cone's rim at 56, and the pink one then hangs
  // over the mint. Swapping them would put the drips behind.
  FlatShape(cairo, scoop(66, 54), Rgb(0x9BE8C8), kLine, 40, 60);
  FlatShape(cairo, scoop(66, 40), Rgb(0xFF9FCB), kLine, 26, 46);
  FillAndRim(
      cairo, [](cairo_t* c) { Circle(c, 68, 24, 4.5); }, kRed, Shade(kRed, 0.6f), kLine);
  Sparkle(cairo, 62, 34, 5);
  Fill(cairo, kWhite);
}

void Sport(Surface& surface) {
  cairo_t* cairo = *surface;
  Sky(cairo, {Rgb(0xA8E6FF), Rgb(0xD8F5FF)});
  cairo_rectangle(cairo, 0, 60, 100, 40);
  Gradient(cairo, 0, 60, 0, 100, {Rgb(0x8EDB6A), Rgb(0x5FC24A)});
  cairo_fill(cairo);
  for (double x = -10; x < 110; x += 16) {
    cairo_rectangle(cairo, x, 60, 8, 40);
    Fill(cairo, Alpha(kWhite, 0.12f));
  }
  // The ball: white with the pentagons of a football.
  const auto ball = [](cairo_t* c) { Circle(c, 32, 52, 22); };
  SoftShadow(surface, ball, 8, 0, 1.5, Alpha(kInk, 0.35f));
  FlatShape(cairo, ball, kWhite, kLine, 30, 74);
  cairo_save(cairo);
  ball(cairo);
  cairo_clip(cairo);
  // Adds a five-cornered patch whose first corner points along `turn`, and fills it at once. It
  // draws under whatever clip is set, here the ball's.
  const auto patch = [&](double x, double y, double r, double turn) {
    cairo_new_sub_path(cairo);
    for (int i = 0; i < 5; ++i) {
      const double angle = turn + i * 2 * kPi / 5;
      i ? cairo_line_to(cairo, x + std::cos(angle) * r, y + std::sin(angle) * r)
        : cairo_move_to(cairo, x + std::cos(angle) * r, y + std::sin(angle) * r);
    }
    cairo_close_path(cairo);
    Fill(cairo, kInk);
  };
  patch(32, 52, 7, -kPi / 2);
  for (int i = 0; i < 5; ++i) {
    // The outer patches sit halfway between the corners of the middle one, hence the extra 36
    // degrees. Each points a corner outwards and reaches 19 + 6 = 25 units, beyond the ball's
    // radius of 22, so the clip cuts it off at the edge as if it went on round the ball.
    const double angle = -kPi / 2 + kPi / 5 + i * 2 * kPi / 5;
    patch(32 + std::cos(angle) * 19, 52 + std::sin(angle) * 19, 6, angle);
  }
  cairo_restore(cairo);
  // The sneaker.
  const Color shoe = kPink;
  const auto sneaker = [](cairo_t* c) {
    cairo_move_to(c, 52, 58);
    cairo_curve_to(c, 52, 52, 58, 50, 62, 52);
    cairo_curve_to(c, 66, 62, 76, 66, 88, 70);
    cairo_curve_to(c, 94, 72, 95, 80, 92, 84);
    cairo_line_to(c, 52, 84);
    cairo_close_path(c);
  };
  SoftShadow(surface, sneaker, 8, 0, 1.5, Alpha(kInk, 0.35f));
  FlatShape(cairo, sneaker, shoe, kLine, 50, 84);
  // The sole spans 80 to 87 and is painted over the shoe, hiding its flat lower edge at 84.
  FillAndRim(
      cairo, [](cairo_t* c) { RoundRect(c, 50, 80, 46, 7, 3); }, kWhite, Shade(shoe, 0.62f), kLine);
  for (int i = 0; i < 3; ++i) {
    cairo_move_to(cairo, 60 + i * 5, 58 + i * 3);
    cairo_line_to(cairo, 66 + i * 5, 55 + i * 3);
  }
  Stroke(cairo, kWhite, 1.8);
  cairo_move_to(cairo, 64, 72);
  cairo_curve_to(cairo, 72, 70, 78, 74, 86, 76);
  Stroke(cairo, Rgb(0x63C8F5), 3);
}

void Snowflake(cairo_t* cairo, double x, double y, double size, Color color) {
  // Three lines through the centre make the six arms. The final stroke paints the entire current
  // path, so the path should be empty on entry.
  for (int i = 0; i < 3; ++i) {
    const double angle = i * kPi / 3;
    const double dx = std::cos(angle) * size, dy = std::sin(angle) * size;
    cairo_move_to(cairo, x - dx, y - dy);
    cairo_line_to(cairo, x + dx, y + dy);
    for (int end = -1; end <= 1; end += 2) {
      const double bx = x + end * dx * 0.55, by = y + end * dy * 0.55;
      for (double turn : {0.6, -0.6}) {
        // At the far end of a line the arm points the other way, so half a turn is added to keep
        // the twigs slanting outwards. With size 8 they leave the arm 4.4 from the centre and are
        // 2.8 long, ending about 6.7 along it, short of the tip.
        const double a = angle + (end < 0 ? kPi : 0) + turn;
        cairo_move_to(cairo, bx, by);
        cairo_line_to(cairo, bx + std::cos(a) * size * 0.35, by + std::sin(a) * size * 0.35);
      }
    }
  }
  // The pen grows with the flake, so small ones do not clog: 1.44 for size 8 and 0.72 for size 4.
  Stroke(cairo, color, size * 0.18);
}

void Holiday(Surface& surface) {
  cairo_t* cairo = *surface;
  Sky(cairo, {Rgb(0x6F8FE8), Rgb(0xA9C4FF), Rgb(0xE8F0FF)});
  cairo_move_to(cairo, 0, 78);
  cairo_curve_to(cairo, 30, 70, 60, 74, 100, 70);
  cairo_line_to(cairo, 100, 100);
  cairo_line_to(cairo, 0, 100);
  cairo_close_path(cairo);
  Fill(cairo, kWhite);
  for (auto [x, y, s] : {std::array{18.0, 20.0, 8.0}, {80.0, 16.0, 6.0}, {86.0, 46.0, 4.0}, {12.0, 50.0, 4.5}})
    Snowflake(cairo, x, y, s, Alpha(kWhite, 0.95f));
  // The gift: a red box with a gold ribbon and bow.
  const Color box = Rgb(0xF0405E), ribbon = Rgb(0xFFC21F);
  const auto body = [](cairo_t* c) { RoundRect(c, 26, 50, 48, 38, 4); };
  SoftShadow(surface, body, 8, 0, 1.5, Alpha(kInk, 0.4f));
  FlatShape(cairo, body, box, kLine, 50, 88);
  // The lid is 4 wider than the box on each side and covers its top 3 units. The ribbon comes next
  // so that it crosses both.
  FlatShape(
      cairo, [](cairo_t* c) { RoundRect(c, 22, 40, 56, 13, 4); }, Tint(box, 0.1f), kLine, 40, 53);
  FlatShape(
      cairo, [](cairo_t* c) { cairo_rectangle(c, 45, 40, 10, 48); }, ribbon, 1.2, 40, 88);
  for (int side = -1; side <= 1; side += 2) {
    // `side` mirrors the loop about x = 50. Both loops start and end at (50, 40), and the knot
    // painted afterwards hides where they meet.
    const auto loop = [side](cairo_t* c) {
      cairo_move_to(c, 50, 40);
      cairo_curve_to(c, 50 + side * 6, 26, 50 + side * 22, 24, 50 + side * 18, 36);
      cairo_curve_to(c, 50 + side * 16, 40, 50 + side * 8, 41, 50, 40);
      cairo_close_path(c);
    };
    FlatShape(cairo, loop, ribbon, 1.2, 26, 41);
  }
  FillAndRim(
      cairo, [](cairo_t* c) { Circle(c, 50, 39, 3.5); }, Shade(ribbon, 0.9f), Shade(ribbon, 0.6f), 1.2);
  Snowflake(cairo, 66, 68, 7, Alpha(kWhite, 0.85f));
}

void Beach(Surface& surface) {
  cairo_t* cairo = *surface;
  Sky(cairo, {Rgb(0x8FDcFF), Rgb(0xD6F4FF)});
  Circle(cairo, 78, 22, 9);
  Fill(cairo, Rgb(0xFFE27A));
  // The sea in two bands of waves, then the sand.
  for (int band = 0; band < 2; ++band) {
    const double y = 52 + band * 8;
    cairo_move_to(cairo, 0, y);
    // Eight humps of 12.5 fill the width exactly, so the last one ends at 100 and the side drops
    // straight down. Another width should also divide 100, or the waterline will end elsewhere.
    for (double x = 0; x < 100; x += 12.5) cairo_curve_to(cairo, x + 3, y - 3, x + 9, y - 3, x + 12.5, y);
    cairo_line_to(cairo, 100, 100);
    cairo_line_to(cairo, 0, 100);
    cairo_close_path(cairo);
    Fill(cairo, band ? Rgb(0x2FA8F0) : Rgb(0x6CCBF5));
  }
  cairo_move_to(cairo, 0, 74);
  cairo_curve_to(cairo, 30, 68, 70, 70, 100, 76);
  cairo_line_to(cairo, 100, 100);
  cairo_line_to(cairo, 0, 100);
  cairo_close_path(cairo);
  Gradient(cairo, 0, 68, 0, 100, {Rgb(0xFFE6B0), Rgb(0xF7CD85)});
  cairo_fill(cairo);
  // The palm: a curved trunk and five fronds.
  cairo_move_to(cairo, 26, 86);
  cairo_curve_to(cairo, 28, 68, 22, 50, 30, 36);
  Stroke(cairo, Rgb(0x9A6A3E), 5.5);
  // The same curve again, thinner and lighter, which leaves a dark edge of 1.25 on either side of
  // the trunk. The two copies must stay alike.
  cairo_move_to(cairo, 26, 86);
  cairo_curve_to(cairo, 28, 68, 22, 50, 30, 36);
  Stroke(cairo, Rgb(0xC89460), 3);
  for (double angle : {-2.7, -2.0, -1.2, -0.5, 0.2}) {
    cairo_save(cairo);
    cairo_translate(cairo, 30, 36);
    // All fronds share one shape lying along the x axis, turned about the crown at (30, 36), the
    // trunk's upper end. Negative angles lift it, as y points down: -0.5 puts the tip near (54,
    // 25).
    cairo_rotate(cairo, angle);
    const auto frond = [](cairo_t* c) {
      cairo_move_to(c, 0, 0);
      cairo_curve_to(c, 8, -7, 20, -6, 26, 2);
      cairo_curve_to(c, 18, -1, 8, 1, 0, 0);
      cairo_close_path(c);
    };
    FlatShape(cairo, frond, Rgb(0x4FC26A), 1.2, -7, 2);
    cairo_restore(cairo);
  }
  for (double x : {28.0, 33.0})
    FillAndRim(
        cairo, [x](cairo_t* c) { Circle(c, x, 39, 2.6); }, Rgb(0x8A5A30), kBlack, 0);
  // The shell on the sand.
  const auto shell = [](cairo_t* c) {
    cairo_move_to(c, 66, 90);
    cairo_curve_to(c, 52, 90, 50, 72, 66, 70);
    cairo_curve_to(c, 82, 72, 80, 90, 66, 90);
    cairo_close_path(c);
  };
  SoftShadow(surface, shell, 6, 0, 1, Alpha(kInk, 0.35f));
  FlatShape(cairo, shell, Rgb(0xFFA8C8), kLine, 70, 90);
  for (double x : {-8.0, -4.0, 0.0, 4.0, 8.0}) {
    cairo_move_to(cairo, 66, 89);
    // The ribs fan out from one point at the foot of the shell, the outer ones 10.4 to each side
    // at the top. The small base painted last covers the point where they meet.
    cairo_line_to(cairo, 66 + x * 1.3, 73);
  }
  Stroke(cairo, Shade(Rgb(0xFFA8C8), 0.62f), 1);
  FillAndRim(
      cairo, [](cairo_t* c) { RoundRect(c, 62, 88, 8, 4, 2); }, Rgb(0xFF8FB8), Shade(Rgb(0xFFA8C8), 0.62f), 1);
}

void Random(Surface& surface) {
  cairo_t* cairo = *surface;
  Sky(cairo, {Tint(kViolet, 0.25f), kViolet, Shade(kViolet, 0.75f)});
  Twinkles(cairo, 3, 14, Alpha(kWhite, 0.7f), 6);
  // The shadow repeats the sign's face, size and place so that the two line up, but with an
  // outline of 8 instead of 5, so it shows all round. Change both calls together.
  SoftShadow(
      surface, [](cairo_t* c) { CentredText(c, "?", Face::Title, 72, 50, 52, 80, kWhite, kWhite, 8); }, 8, 0, 2,
      Alpha(Shade(kViolet, 0.3f), 0.6f));
  CentredText(cairo, "?", Face::Title, 72, 50, 52, 80, kWhite, Rgb(0xF5359B), 5);
}

}  // namespace

// Theme only wraps each scene in a painter and draws nothing itself. The list copies its pictures
// into the vector, so whatever a painter captures must be copyable.
std::vector<Picture> ThemePictures() {
  return {Theme("theme_Modern", Modern),   Theme("theme_School", School), Theme("theme_Universe", Universe),
          Theme("theme_Ancient", Ancient), Theme("theme_Summer", Summer), Theme("theme_Sport", Sport),
          Theme("theme_Holiday", Holiday), Theme("theme_Beach", Beach),   Theme("theme_random", Random)};
}

}  // namespace sashay::bake::ui
