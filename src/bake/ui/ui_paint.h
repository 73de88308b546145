#pragma once

// The brushes that the screens' pictures are painted with: a cairo surface that ends as a PNG, rounded shapes,
// gradients, soft shadows, outlined flat shapes in the game's colours, and text in the game's fonts.

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include <cairo.h>

#include "engine/core/color.h"

namespace sashay::bake::ui {

inline constexpr Color kPink = Rgb(0xF5359B), kViolet = Rgb(0x8257F0), kGreen = Rgb(0x3DBE3A), kGold = Rgb(0xFFB020),
                       kBlue = Rgb(0x2FA8F0), kInk = Rgb(0x4A2160), kCream = Rgb(0xFFF6E9), kRed = Rgb(0xF0304A);

// A clear ARGB picture of `width` by `height` pixels, with round joins and caps.
class Surface {
 public:
  Surface(int width, int height);
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  ~Surface();

  cairo_t* operator*() const { return cairo_; }
  cairo_surface_t* Raw() const { return surface_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Throws std::runtime_error when cairo cannot encode it.
  std::string Png() const;

 private:
  int width_, height_;
  cairo_surface_t* surface_;
  cairo_t* cairo_;
};

using Path = std::function<void(cairo_t*)>;

Color Shade(Color color, float share);  // Towards black: 1 keeps it.
Color Tint(Color color, float share);   // Towards white: 0 keeps it.
Color Alpha(Color color, float alpha);  // The same colour at that opacity.
void Source(cairo_t* cairo, Color color);
// The current path filled, or stroked `width` wide, in `color`; either clears the path.
void Fill(cairo_t* cairo, Color color);
void Stroke(cairo_t* cairo, Color color, double width);

// A linear gradient from (x0, y0) to (x1, y1) through evenly spaced colours, as the source.
void Gradient(cairo_t* cairo, double x0, double y0, double x1, double y1, std::initializer_list<Color> colors);
// A radial gradient from the centre out to `radius`, as the source.
void Radial(cairo_t* cairo, double x, double y, double radius, std::initializer_list<Color> colors);

void RoundRect(cairo_t* cairo, double x, double y, double width, double height, double radius);
void Circle(cairo_t* cairo, double x, double y, double radius);
// A circle of `radius` about (x, y), scaled by (sx, sy) about its centre after turning `turn` radians.
void Oval(cairo_t* cairo, double x, double y, double radius, double sx, double sy, double turn = 0);
// A star of `points` points about (x, y), its first point straight up; `round` softens the points.
void Star(cairo_t* cairo, double x, double y, double outer, double inner, int points, double round = 0);
void Heart(cairo_t* cairo, double x, double y, double size);
// A four-pointed twinkle `size` across.
void Sparkle(cairo_t* cairo, double x, double y, double size);

// From here on x runs leftwards from the right edge of a picture `width` wide: what is drawn for its left side
// lands on its right.
void MirrorX(cairo_t* cairo, double width);
// Paints the two sides of a symmetric drawing: `paint` once as it is and once mirrored, each within a save.
void BothSides(cairo_t* cairo, double width, const std::function<void()>& paint);

// Paints the path blurred by `blur` pixels and offset by (dx, dy) in the surface's current units, in `color`: a
// soft shadow or glow.
void SoftShadow(Surface& surface, const Path& path, double blur, double dx, double dy, Color color);
// Fills the path with `fill` (or the current source when `fill` is clear) and rims it with `line`.
void FillAndRim(cairo_t* cairo, const Path& path, Color fill, Color line, double width);
// The flat look of the icons: the path filled, a soft gloss over its upper part, and a rim in the deep shade
// of the fill, `width` pixels wide. The gloss lies within the path.
void FlatShape(cairo_t* cairo, const Path& path, Color fill, double width, double glossTop, double glossBottom);

enum class Face { Text, Title };
// Text centred on (x, y), `size` pixels high, squeezed to `maxWidth`; filled with `fill` over a rim of `line`
// (none when its width is 0).
void CentredText(cairo_t* cairo, std::string_view text, Face face, double size, double x, double y, double maxWidth,
                 Color fill, Color line, double lineWidth);

}  // namespace sashay::bake::ui
