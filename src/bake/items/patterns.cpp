/*
 * Paints a named cloth pattern into a square cairo image and returns it as PNG bytes. The name is
 * looked up in a fixed table of painters; the ground colour is laid over the whole tile first,
 * then the painter draws its figures on top, and the image is streamed into a string. Painters
 * choose their colours by index with clamping, so a short palette still works, and they repeat or
 * overrun their shapes at the borders so that opposite edges meet. Bad arguments surface as
 * std::invalid_argument, which the item line variants turn into a failure of the line's field.
 */
#include "bake/items/patterns.h"

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <numbers>
#include <stdexcept>

#include <cairo.h>
#include <fmt/format.h>
#include <fmt/ranges.h>

#include "bake/items/registry.h"

namespace sashay::bake {
namespace {

constexpr double kPi = std::numbers::pi;

void Source(cairo_t* cairo, Color color) { cairo_set_source_rgba(cairo, color.r, color.g, color.b, color.a); }

// Cairo calls this repeatedly with pieces of the PNG; closure must be the std::string that gathers
// them. The length is passed on because the bytes are binary and may contain zeros.
cairo_status_t Collect(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

using Painter = std::function<void(cairo_t*, std::span<const Color>, double size)>;

// An index past the end gives the last colour: with two colours, index 2 gives colour 1. The span
// must not be empty, since size() - 1 would wrap around; PaintPattern checks that before a painter
// runs.
Color Pick(std::span<const Color> colours, std::size_t index) { return colours[std::min(index, colours.size() - 1)]; }

// A shape repeated on a grid, shifted every other row, drawn also across the edges so that the tile wraps.
void Scatter(double size, int across, const std::function<void(double x, double y, int n)>& draw) {
  // With size 128 and across 4 the step is 32. In an odd row column -1 lands at x = 0 and column 3
  // at x = 128, so a figure cut by the left edge is completed at the right. Keep across even, or
  // the row shift no longer matches between top and bottom.
  double step = size / across;
  // The mask keeps n within 0 to 7 for negative cells too: row -1, column -1 gives -10 & 7 = 6.
  // Four cells along or down change the sum by 12 or 28, both even, so a painter that colours by n
  // % 2 gives both halves of a cut figure the same colour.
  for (int row = -1; row <= across; ++row)
    for (int column = -1; column <= across; ++column)
      draw((column + (row % 2 ? 0.5 : 0)) * step + step / 2, row * step + step / 2, (row * 7 + column * 3) & 7);
}

const std::map<std::string_view, Painter>& Painters() {
  static const std::map<std::string_view, Painter> painters{
      {"dots",
       [](cairo_t* cairo, std::span<const Color> colours, double size) {
         Source(cairo, Pick(colours, 1));
         Scatter(size, 4, [&](double x, double y, int) {
           cairo_arc(cairo, x, y, size * 0.055, 0, 2 * kPi);
           cairo_fill(cairo);
         });
       }},
      {"stripes",
       [](cairo_t* cairo, std::span<const Color> colours, double size) {
         // The count is even so that the two colours still alternate where one tile meets the
         // next. At size 128 the stripes start at 0, 32, 64 and 96.
         for (int i = 0; i < 4; ++i) {
           Source(cairo, Pick(colours, 1 + std::size_t(i % 2)));
           cairo_rectangle(cairo, 0, i * size / 4, size, size / 10);
           cairo_fill(cairo);
         }
       }},
      {"check",
       [](cairo_t* cairo, std::span<const Color> colours, double size) {
         Color band = Pick(colours, 1);
         // Each band is filled on its own, so the translucent paint builds up where two cross:
         // coverage rises from 0.55 to about 0.8, which gives the darker squares of a woven check.
         band.a = 0.55f;
         for (int i = 0; i < 2; ++i) {
           Source(cairo, band);
           cairo_rectangle(cairo, i * size / 2, 0, size / 5, size);
           cairo_fill(cairo);
           cairo_rectangle(cairo, 0, i * size / 2, size, size / 5);
           cairo_fill(cairo);
         }
         Source(cairo, Pick(colours, 2));
         cairo_set_line_width(cairo, size / 64);
         for (int i = 0; i < 2; ++i) {
           cairo_move_to(cairo, i * size / 2 + size / 3, 0);
           cairo_rel_line_to(cairo, 0, size);
           cairo_move_to(cairo, 0, i * size / 2 + size / 3);
           cairo_rel_line_to(cairo, size, 0);
         }
         cairo_stroke(cairo);
       }},
      {"weave",
       [](cairo_t* cairo, std::span<const Color> colours, double size) {
         // Straw over and under: short strands, each row shifted by half.
         int rows = 8;
         double h = size / rows;
         for (int row = 0; row < rows; ++row)
           for (int column = -1; column < 5; ++column) {
             // Odd rows start half a strand earlier, at -size / 8 for column -1, and their column
             // 3 runs over the right edge by the same amount, which closes the seam.
             double x = (column + (row % 2) * 0.5) * size / 4;
             // The gradient lies in tile coordinates, not relative to the strand, so each strand
             // needs its own, dark at both ends and light in the middle.
             cairo_pattern_t* shade = cairo_pattern_create_linear(x, 0, x + size / 4, 0);
             Color light = Pick(colours, 1), dark = Pick(colours, 2);
             cairo_pattern_add_color_stop_rgba(shade, 0, dark.r, dark.g, dark.b, 1);
             cairo_pattern_add_color_stop_rgba(shade, 0.5, light.r, light.g, light.b, 1);
             cairo_pattern_add_color_stop_rgba(shade, 1, dark.r, dark.g, dark.b, 1);
             cairo_set_source(cairo, shade);
             cairo_rectangle(cairo, x + size / 64, row * h + h * 0.1, size / 4 - size / 32, h * 0.8);
             cairo_fill(cairo);
             // The context holds its own reference to the source, so ours can be dropped here;
             // without this each strand would leak a gradient.
             cairo_pattern_destroy(shade);
           }
       }},
      {"hearts",
       [](cairo_t* cairo, std::span<const Color> colours, double size) {
         Scatter(size, 4, [&](double x, double y, int n) {
           Source(cairo, Pick(colours, 1 + std::size_t(n % 2)));
           double r = size * 0.05;
           cairo_move_to(cairo, x, y + r * 1.2);
           cairo_curve_to(cairo, x - r * 2.2, y - r * 0.4, x - r * 0.9, y - r * 2, x, y - r * 0.6);
           cairo_curve_to(cairo, x + r * 0.9, y - r * 2, x + r * 2.2, y - r * 0.4, x, y + r * 1.2);
           cairo_fill(cairo);
         });
       }},
      {"stars",
       [](cairo_t* cairo, std::span<const Color> colours, double size) {
         Scatter(size, 4, [&](double x, double y, int n) {
           Source(cairo, Pick(colours, 1 + std::size_t(n % 2)));
           for (int i = 0; i < 10; ++i) {
             // Ten corners alternate between the full radius and 0.4 of it, making five points.
             // Cairo's y axis points down, so -kPi / 2 puts the first point at the top.
             double angle = -kPi / 2 + i * kPi / 5, r = (i % 2 ? 0.4 : 1) * size * 0.07;
             // Filling clears the path, so the first line_to of each star acts as a move_to and no
             // line joins it to the previous star.
             cairo_line_to(cairo, x + r * std::cos(angle), y + r * std::sin(angle));
           }
           cairo_close_path(cairo);
           cairo_fill(cairo);
         });
       }},
      {"quilted",
       [](cairo_t* cairo, std::span<const Color> colours, double size) {
         // Diamond stitching with a soft puff in each diamond.
         Source(cairo, Pick(colours, 1));
         cairo_set_line_width(cairo, size / 48);
         // The diagonals start half a tile apart and well outside the tile, so the corners are
         // covered and each line leaving one edge continues at the opposite one.
         for (int i = -2; i <= 2; ++i) {
           cairo_move_to(cairo, i * size / 2, 0);
           cairo_rel_line_to(cairo, size, size);
           cairo_move_to(cairo, i * size / 2 + size, 0);
           cairo_rel_line_to(cairo, -size, size);
         }
         cairo_stroke(cairo);
       }},
  };
  return painters;
}

}  // namespace

std::vector<std::string_view> PatternNames() {
  // "plain" has no painter, so it is added by hand; the others follow in the map's alphabetical
  // order.
  std::vector<std::string_view> names{"plain"};
  for (const auto& [name, painter] : Painters()) names.push_back(name);
  return names;
}

std::string PaintPattern(std::string_view pattern, std::span<const Color> colours, int size) {
  // Tested before the colours, so a plain item may come with an empty palette.
  if (pattern == "plain") return {};
  auto found = Painters().find(pattern);
  if (found == Painters().end())
    throw std::invalid_argument(fmt::format("no pattern \"{}\"; known: {}", pattern, fmt::join(PatternNames(), ", ")));
  if (colours.empty()) throw std::invalid_argument("a pattern needs colours");
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cairo = cairo_create(surface);
  Source(cairo, colours[0]);
  cairo_paint(cairo);
  found->second(cairo, colours, double(size));
  cairo_destroy(cairo);
  cairo_surface_flush(surface);
  std::string png;
  // Cairo keeps the first error in the surface or context and turns later drawing into no-ops, so
  // this one status also covers a surface that could not be created. The surface is released
  // before the throw.
  cairo_status_t status = cairo_surface_write_to_png_stream(surface, Collect, &png);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cairo could not write a pattern");
  return png;
}

std::string PaintLinePattern(const ItemLine& item, std::span<const Color> colours) {
  try {
    return PaintPattern(item.pattern, colours);
  } catch (const std::invalid_argument& failure) {
    // Only refused arguments become a failure of the field; the std::runtime_error of a failed PNG
    // write passes through to the caller.
    item.Fail("pattern", failure.what());
  }
}

std::string PaintLinePattern(const ItemLine& item) { return PaintLinePattern(item, item.palette); }

}  // namespace sashay::bake
