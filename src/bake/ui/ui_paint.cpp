/*
 * Builds paths, sources and finished shapes on a cairo context for the picture painters. The path
 * helpers only add to the current path, the source helpers only set the paint, and the composite
 * brushes take a path as a function because they draw it afresh on a context of their choosing.
 * Transform, source and path live in the context and carry over from call to call, so the order of
 * calls matters.
 */
#include "bake/ui/ui_paint.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

#include "bake/cairo_kit.h"

namespace sashay::bake::ui {
namespace {

constexpr double kPi = std::numbers::pi;

// Three passes of a box blur over the alpha of an A8 surface come close to a gaussian.
void BlurAlpha(cairo_surface_t* mask, int radius) {
  if (radius < 1) return;
  cairo_surface_flush(mask);
  const int width = cairo_image_surface_get_width(mask), height = cairo_image_surface_get_height(mask);
  const int stride = cairo_image_surface_get_stride(mask);
  unsigned char* data = cairo_image_surface_get_data(mask);
  // A copy of the row or column being blurred: the averages must read the old values while new
  // ones overwrite the pixels. It is sized for the longer side to serve both directions.
  std::vector<int> line(std::size_t(std::max(width, height)));
  const auto pass = [&](int count, int length, auto at) {
    for (int row = 0; row < count; ++row) {
      for (int i = 0; i < length; ++i) line[std::size_t(i)] = *at(row, i);
      int sum = 0;
      // The window starts centred on the first pixel, and places beyond an end repeat the end
      // pixel. A shape that touches the surface's edge therefore does not fade along that edge.
      for (int i = -radius; i <= radius; ++i) sum += line[std::size_t(std::clamp(i, 0, length - 1))];
      for (int i = 0; i < length; ++i) {
        *at(row, i) = static_cast<unsigned char>(sum / (2 * radius + 1));
        sum += line[std::size_t(std::min(i + radius + 1, length - 1))] - line[std::size_t(std::max(i - radius, 0))];
      }
    }
  };
  for (int round = 0; round < 3; ++round) {
    pass(height, width, [&](int y, int x) { return data + y * stride + x; });
    // The outer index is now the column, so the lambda takes x first and the same pass runs down
    // the columns.
    pass(width, height, [&](int x, int y) { return data + y * stride + x; });
  }
  // Cairo must be told that the pixels changed behind its back, as it had to be flushed before
  // they were read.
  cairo_surface_mark_dirty(mask);
}

}  // namespace

Surface::Surface(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cairo_(cairo_create(surface_)) {
  cairo_set_line_join(cairo_, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cairo_, CAIRO_LINE_CAP_ROUND);
}

Surface::~Surface() {
  cairo_destroy(cairo_);
  cairo_surface_destroy(surface_);
}

std::string Surface::Png() const { return PngOf(surface_); }

Color Shade(Color color, float share) { return {Vec3(color) * share, color.a}; }
Color Tint(Color color, float share) { return {glm::mix(Vec3(color), Vec3(1), share), color.a}; }
// Replaces the opacity and does not multiply it: a half-clear colour given 1 becomes opaque.
Color Alpha(Color color, float alpha) { return {Vec3(color), alpha}; }

void Source(cairo_t* cairo, Color color) { cairo_set_source_rgba(cairo, color.r, color.g, color.b, color.a); }

namespace {
void AddStops(cairo_pattern_t* pattern, std::initializer_list<Color> colors) {
  // Four colours land at 0, 1/3, 2/3 and 1. The floor of 1 keeps a single colour from dividing by
  // zero.
  const double last = std::max<double>(1, double(colors.size()) - 1);
  int i = 0;
  for (const Color& color : colors)
    cairo_pattern_add_color_stop_rgba(pattern, i++ / last, color.r, color.g, color.b, color.a);
}
}  // namespace

void Gradient(cairo_t* cairo, double x0, double y0, double x1, double y1, std::initializer_list<Color> colors) {
  cairo_pattern_t* pattern = cairo_pattern_create_linear(x0, y0, x1, y1);
  AddStops(pattern, colors);
  // The context takes its own reference, so the one held here can be dropped at once. The gradient
  // is fixed to the transform in force at this call.
  cairo_set_source(cairo, pattern);
  cairo_pattern_destroy(pattern);
}

void Radial(cairo_t* cairo, double x, double y, double radius, std::initializer_list<Color> colors) {
  cairo_pattern_t* pattern = cairo_pattern_create_radial(x, y, 0, x, y, radius);
  AddStops(pattern, colors);
  cairo_set_source(cairo, pattern);
  cairo_pattern_destroy(pattern);
}

void Fill(cairo_t* cairo, Color color) {
  Source(cairo, color);
  cairo_fill(cairo);
}

void Stroke(cairo_t* cairo, Color color, double width) {
  Source(cairo, color);
  cairo_set_line_width(cairo, width);
  cairo_stroke(cairo);
}

void RoundRect(cairo_t* cairo, double x, double y, double width, double height, double radius) {
  // The radius is capped at half the shorter side, so corners never overlap: a 168 by 80 box asked
  // for 58 gets 40.
  RoundedPath(cairo, x, y, width, height, std::min({radius, width / 2, height / 2}));
}

void Circle(cairo_t* cairo, double x, double y, double radius) {
  // Without a new sub-path, cairo would draw a line from the current point to the start of the
  // arc.
  cairo_new_sub_path(cairo);
  cairo_arc(cairo, x, y, radius, 0, 2 * kPi);
  cairo_close_path(cairo);
}

void Oval(cairo_t* cairo, double x, double y, double radius, double sx, double sy, double turn) {
  cairo_save(cairo);
  cairo_translate(cairo, x, y);
  if (turn != 0) cairo_rotate(cairo, turn);
  // Cairo applies the latest transform first: the circle is scaled along its own axes, then
  // turned, then moved.
  cairo_scale(cairo, sx, sy);
  Circle(cairo, 0, 0, radius);
  // The path keeps its transformed points after the restore, so a later stroke has an even width
  // and is not squashed with the oval.
  cairo_restore(cairo);
}

void MirrorX(cairo_t* cairo, double width) {
  // Sends x to width - x: in a picture 320 wide, 70 lands on 250. It lasts until the caller
  // restores the context.
  cairo_translate(cairo, width, 0);
  cairo_scale(cairo, -1, 1);
}

void BothSides(cairo_t* cairo, double width, const std::function<void()>& paint) {
  for (int side = 0; side < 2; ++side) {
    cairo_save(cairo);
    if (side) MirrorX(cairo, width);
    // Runs twice, the mirrored side over the first where they meet. The path is not part of the
    // saved state, so `paint` should use up what it builds.
    paint();
    cairo_restore(cairo);
  }
}

void Star(cairo_t* cairo, double x, double y, double outer, double inner, int points, double round) {
  const auto corner = [&](int i) {
    // Even corners are outer points and odd ones inner; y grows downwards, so -kPi / 2 is straight
    // up. Five points give ten corners, 36 degrees apart.
    const double angle = -kPi / 2 + i * kPi / points, radius = i % 2 ? inner : outer;
    return std::pair{x + std::cos(angle) * radius, y + std::sin(angle) * radius};
  };
  cairo_new_sub_path(cairo);
  const int count = points * 2;
  // Each corner is cut by a curve through its neighbours' nearby points: `round` of the way along each side.
  for (int i = 0; i < count; ++i) {
    auto [px, py] = corner((i + count - 1) % count);
    auto [cx, cy] = corner(i);
    auto [nx, ny] = corner((i + 1) % count);
    // At 0 both points fall on the corner and it stays sharp; at 0.5 they reach the middles of the
    // sides, and no straight part is left.
    const double inX = cx + (px - cx) * round, inY = cy + (py - cy) * round;
    const double outX = cx + (nx - cx) * round, outY = cy + (ny - cy) * round;
    i ? cairo_line_to(cairo, inX, inY) : cairo_move_to(cairo, inX, inY);
    cairo_curve_to(cairo, cx, cy, cx, cy, outX, outY);
  }
  cairo_close_path(cairo);
}

void Heart(cairo_t* cairo, double x, double y, double size) {
  const auto at = [&](double u, double v) { return std::pair{x + u * size, y + v * size}; };
  const auto curve = [&](double a, double b, double c, double d, double e, double f) {
    auto [x1, y1] = at(a, b);
    auto [x2, y2] = at(c, d);
    auto [x3, y3] = at(e, f);
    cairo_curve_to(cairo, x1, y1, x2, y2, x3, y3);
  };
  auto [sx, sy] = at(0, 0.42);
  cairo_new_sub_path(cairo);
  cairo_move_to(cairo, sx, sy);
  // Up the left side, over the left lobe to the notch, then the same mirrored back to the tip.
  // `size` is the full width: at 100 the tip lies 42 below y and the notch 26 above it.
  curve(-0.2, 0.26, -0.5, 0.05, -0.5, -0.17);
  curve(-0.5, -0.42, -0.16, -0.52, 0, -0.26);
  curve(0.16, -0.52, 0.5, -0.42, 0.5, -0.17);
  curve(0.5, 0.05, 0.2, 0.26, 0, 0.42);
  cairo_close_path(cairo);
}

void Sparkle(cairo_t* cairo, double x, double y, double size) {
  // Control points this near the centre pinch the sides inwards. At size 100 the tips are 50 out
  // and the control points 8 off each axis.
  const double r = size / 2, k = r * 0.16;
  cairo_new_sub_path(cairo);
  cairo_move_to(cairo, x, y - r);
  cairo_curve_to(cairo, x + k, y - k, x + k, y - k, x + r, y);
  cairo_curve_to(cairo, x + k, y + k, x + k, y + k, x, y + r);
  cairo_curve_to(cairo, x - k, y + k, x - k, y + k, x - r, y);
  cairo_curve_to(cairo, x - k, y - k, x - k, y - k, x, y - r);
  cairo_close_path(cairo);
}

void SoftShadow(Surface& surface, const Path& path, double blur, double dx, double dy, Color color) {
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, surface.Width(), surface.Height());
  cairo_t* cairo = cairo_create(mask);
  // The path is drawn as it would be on the surface, scaled as it is there.
  cairo_matrix_t matrix;
  cairo_get_matrix(*surface, &matrix);
  cairo_set_matrix(cairo, &matrix);
  // The offset follows the copied transform and so scales with the drawing, while the blur below
  // is in plain pixels.
  cairo_translate(cairo, dx, dy);
  path(cairo);
  cairo_fill(cairo);
  cairo_destroy(cairo);
  // A blur of 10 gives radius 5, which over the three rounds spreads up to 15 pixels; below 1 the
  // edge stays sharp.
  BlurAlpha(mask, int(std::lround(blur / 2)));
  cairo_save(*surface);
  // The mask is already in pixels, so the surface's transform would apply to it a second time.
  cairo_identity_matrix(*surface);
  Source(*surface, color);
  cairo_mask_surface(*surface, mask, 0, 0);
  cairo_restore(*surface);
  cairo_surface_destroy(mask);
}

void FillAndRim(cairo_t* cairo, const Path& path, Color fill, Color line, double width) {
  cairo_new_path(cairo);
  path(cairo);
  // A clear fill leaves the source alone, so a caller can set a gradient first.
  if (fill.a > 0) Source(cairo, fill);
  cairo_fill_preserve(cairo);
  if (width > 0) {
    // The stroke straddles the edge: a width of 12 shows 6 outside the path and covers 6 of the
    // fill.
    Stroke(cairo, line, width);
  }
  cairo_new_path(cairo);
}

void FlatShape(cairo_t* cairo, const Path& path, Color fill, double width, double glossTop, double glossBottom) {
  cairo_new_path(cairo);
  path(cairo);
  Source(cairo, fill);
  cairo_fill_preserve(cairo);
  // A gentle shade toward the bottom and a gloss toward the top, kept inside the shape.
  cairo_save(cairo);
  cairo_clip_preserve(cairo);
  Gradient(cairo, 0, glossTop, 0, glossBottom,
           {Alpha(kWhite, 0.42f), Alpha(kWhite, 0.08f), Alpha(kBlack, 0), Alpha(Shade(fill, 0.5f), 0.22f)});
  cairo_fill_preserve(cairo);
  // Lifts the clip before the rim, whose outer half it would cut off; the path itself survives the
  // restore.
  cairo_restore(cairo);
  if (width > 0) {
    Stroke(cairo, Shade(fill, 0.62f), width);
  }
  cairo_new_path(cairo);
}

void CentredText(cairo_t* cairo, std::string_view text, Face face, double size, double x, double y, double maxWidth,
                 Color fill, Color line, double lineWidth) {
  if (face == Face::Title)
    cairo_select_font_face(cairo, "Lobster Two", CAIRO_FONT_SLANT_ITALIC, CAIRO_FONT_WEIGHT_BOLD);
  else
    cairo_select_font_face(cairo, "M PLUS 2", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  // The view need not end in a null, which cairo's text calls require.
  const std::string words(text);
  cairo_text_extents_t extents;
  cairo_set_font_size(cairo, size);
  cairo_text_extents(cairo, words.c_str(), &extents);
  if (extents.width > maxWidth) {
    // Text 400 wide with 200 allowed halves both its size and its rim. It is measured again
    // because the bearings change with the size.
    size *= maxWidth / extents.width;
    lineWidth *= maxWidth / extents.width;
    cairo_set_font_size(cairo, size);
    cairo_text_extents(cairo, words.c_str(), &extents);
  }
  cairo_new_path(cairo);
  // Centres the inked box, not the baseline: with x 110, width 80 and bearing 2 the pen starts at
  // 68 and the ink runs from 70 to 150.
  cairo_move_to(cairo, x - extents.width / 2 - extents.x_bearing, y - extents.height / 2 - extents.y_bearing);
  cairo_text_path(cairo, words.c_str());
  if (lineWidth > 0) {
    Source(cairo, line);
    cairo_set_line_width(cairo, lineWidth);
    // The rim goes first and keeps the path, so the fill then covers its inner half and the
    // letters keep their weight.
    cairo_stroke_preserve(cairo);
  }
  Fill(cairo, fill);
}

}  // namespace sashay::bake::ui
