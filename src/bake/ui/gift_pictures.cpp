// The gift box and the bonus show's pictures: the wrapped box with its bow, the burst of light that it opens in,
// and the disco ball of the dance show.

#include <cmath>
#include <numbers>

#include "bake/ui/ui_pictures.h"

namespace sashay::bake::ui {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kLine = 3.2;

Picture Drawing(std::string name, std::function<void(Surface&)> draw, int size = 512) {
  return {std::move(name), size, size, Vec4(0), [draw = std::move(draw)](Surface& surface) {
            cairo_scale(*surface, surface.Width() / 100.0, surface.Height() / 100.0);
            draw(surface);
          }};
}

// One loop of the bow, from the knot at (50, 30) out to the side `side` (-1 left, 1 right).
void BowLoop(cairo_t* cairo, double side) {
  cairo_move_to(cairo, 50, 30);
  cairo_curve_to(cairo, 50 + side * 10, 8, 50 + side * 34, 4, 50 + side * 30, 22);
  cairo_curve_to(cairo, 50 + side * 28, 30, 50 + side * 12, 32, 50, 30);
  cairo_close_path(cairo);
}

// A pink box wrapped in a gold ribbon, its lid a little wider than the box, a bow on top.
void GiftBox(Surface& surface) {
  cairo_t* cairo = *surface;
  const Color pink = kPink, gold = Rgb(0xFFC21F);
  const auto body = [](cairo_t* c) { RoundRect(c, 17, 42, 66, 50, 6); };
  const auto lid = [](cairo_t* c) { RoundRect(c, 11, 29, 78, 17, 6); };
  SoftShadow(
      surface, [](cairo_t* c) { RoundRect(c, 13, 31, 74, 63, 8); }, 10, 0, 2.5, Alpha(kInk, 0.3f));
  FlatShape(cairo, body, pink, kLine, 44, 60);
  // Polka dots on the paper.
  for (const auto& [x, y] : {std::pair{28.0, 55.0}, {72, 55}, {28, 80}, {72, 80}, {37, 68}, {63, 68}}) {
    Circle(cairo, x, y, 3.2);
    Fill(cairo, Tint(pink, 0.55f));
  }
  const auto ribbon = [](cairo_t* c) { cairo_rectangle(c, 43, 44, 14, 47); };
  FlatShape(cairo, ribbon, gold, 2.2, 44, 90);
  FlatShape(cairo, lid, Tint(pink, 0.12f), kLine, 29, 38);
  const auto band = [](cairo_t* c) { cairo_rectangle(c, 42, 30, 16, 15); };
  FlatShape(cairo, band, gold, 2.2, 30, 38);
  for (const double side : {-1.0, 1.0}) {
    FlatShape(
        cairo, [side](cairo_t* c) { BowLoop(c, side); }, gold, kLine, 6, 20);
  }
  // The tails, and the knot over them.
  for (const double side : {-1.0, 1.0}) {
    const auto tail = [side](cairo_t* c) {
      cairo_move_to(c, 50, 30);
      cairo_line_to(c, 50 + side * 14, 42);
      cairo_line_to(c, 50 + side * 8, 44);
      cairo_line_to(c, 50 + side * 2, 34);
      cairo_close_path(c);
    };
    FillAndRim(cairo, tail, Shade(gold, 0.9f), Shade(gold, 0.62f), 2.4);
  }
  FlatShape(
      cairo, [](cairo_t* c) { Oval(c, 50, 29, 6, 1.1, 0.9); }, Shade(gold, 0.95f), kLine, 24, 30);
  Sparkle(cairo, 86, 20, 10);
  Fill(cairo, kWhite);
  Sparkle(cairo, 12, 60, 7);
  Fill(cairo, Alpha(kWhite, 0.9f));
}

// Rays of warm light round a bright middle, fading outwards: what the box opens in and the ready show glows in.
void Burst(Surface& surface) {
  cairo_t* cairo = *surface;
  constexpr int kRays = 16;
  for (int i = 0; i < kRays; ++i) {
    const double a = 2 * kPi * i / kRays, half = kPi / kRays * 0.55;
    cairo_move_to(cairo, 50, 50);
    cairo_line_to(cairo, 50 + 50 * std::cos(a - half), 50 + 50 * std::sin(a - half));
    cairo_line_to(cairo, 50 + 50 * std::cos(a + half), 50 + 50 * std::sin(a + half));
    cairo_close_path(cairo);
  }
  Radial(cairo, 50, 50, 50, {Alpha(Rgb(0xFFF4C2), 0.95f), Alpha(kGold, 0.6f), Alpha(kPink, 0.0f)});
  cairo_fill(cairo);
  Circle(cairo, 50, 50, 26);
  Radial(cairo, 50, 50, 26, {Alpha(kWhite, 0.95f), Alpha(Rgb(0xFFE9A8), 0.5f), Alpha(kGold, 0.0f)});
  cairo_fill(cairo);
}

// A mirrored ball on its string: tiles in violet and pink light, a white glint, sparkles about it.
void DiscoBall(Surface& surface) {
  cairo_t* cairo = *surface;
  cairo_move_to(cairo, 50, 0);
  cairo_line_to(cairo, 50, 18);
  Stroke(cairo, kInk, 2.2);
  const auto ball = [](cairo_t* c) { Circle(c, 50, 55, 36); };
  SoftShadow(surface, ball, 8, 0, 2.2, Alpha(kInk, 0.3f));
  ball(cairo);
  Radial(cairo, 40, 44, 46, {Rgb(0xF4ECFF), Rgb(0xB9A2F6), kViolet, Rgb(0x4B2C9E)});
  cairo_fill(cairo);
  // The tiles: rows of latitude and columns that narrow towards the edges.
  cairo_save(cairo);
  ball(cairo);
  cairo_clip(cairo);
  constexpr int kRows = 9, kColumns = 10;
  for (int row = 0; row < kRows; ++row) {
    const double y0 = 19 + 72.0 * row / kRows, y1 = 19 + 72.0 * (row + 1) / kRows;
    for (int column = 0; column < kColumns; ++column) {
      const double u0 = -1 + 2.0 * column / kColumns, u1 = -1 + 2.0 * (column + 1) / kColumns;
      const double ym = (y0 + y1) / 2 - 55, width = std::sqrt(std::max(0.0, 36.0 * 36.0 - ym * ym));
      const double x0 = 50 + std::sin(u0 * kPi / 2) * width, x1 = 50 + std::sin(u1 * kPi / 2) * width;
      if (x1 - x0 < 1) continue;
      cairo_rectangle(cairo, x0 + 0.5, y0 + 0.5, x1 - x0 - 1, y1 - y0 - 1);
      const int shade = (row * 3 + column * 7) % 5;
      const Color tile = shade == 0   ? Alpha(kWhite, 0.75f)
                         : shade == 1 ? Alpha(kPink, 0.55f)
                         : shade == 2 ? Alpha(Rgb(0x6FD3FF), 0.45f)
                                      : Alpha(kWhite, 0.12f + 0.06f * shade);
      Fill(cairo, tile);
    }
  }
  cairo_restore(cairo);
  ball(cairo);
  Stroke(cairo, Rgb(0x3A1F7A), kLine);
  Sparkle(cairo, 36, 38, 14);
  Fill(cairo, kWhite);
  Sparkle(cairo, 86, 26, 9);
  Fill(cairo, Rgb(0xFFE27A));
  Sparkle(cairo, 14, 84, 8);
  Fill(cairo, Rgb(0xFF9ED2));
}

}  // namespace

std::vector<Picture> GiftPictures() {
  return {Drawing("gift_box", GiftBox), Drawing("burst", Burst), Drawing("disco_ball", DiscoBall)};
}

}  // namespace sashay::bake::ui
