/*
 * Wraps a few cairo calls for painting and for encoding a picture in memory.
 */
#include "bake/cairo_kit.h"

#include <numbers>
#include <stdexcept>

namespace sashay::bake {
namespace {

// Cairo hands over the PNG in pieces, each appended to the string behind `closure`.
cairo_status_t Collect(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::string PngOf(cairo_surface_t* surface) {
  // Finishes pending drawing before the pixels are read.
  cairo_surface_flush(surface);
  std::string png;
  if (cairo_surface_write_to_png_stream(surface, Collect, &png) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cairo could not write a PNG picture");
  return png;
}

void SetColour(cairo_t* cairo, Color color, double alpha) {
  cairo_set_source_rgba(cairo, color.r, color.g, color.b, color.a * alpha);
}

void SetGradient(cairo_t* cairo, cairo_pattern_t* gradient, std::initializer_list<std::array<double, 4>> stops) {
  for (const auto& [offset, red, green, blue] : stops)
    cairo_pattern_add_color_stop_rgb(gradient, offset, red, green, blue);
  cairo_set_source(cairo, gradient);
  // The context holds its own reference by now; this drops the caller's.
  cairo_pattern_destroy(gradient);
}

void RoundedPath(cairo_t* cairo, double x, double y, double width, double height, double radius) {
  constexpr double kPi = std::numbers::pi;
  // Without this, the first arc would be joined by a line to whatever point the path had reached.
  cairo_new_sub_path(cairo);
  // The arcs run from the top right corner by way of the bottom to the top left. Cairo joins each
  // to the one before, which draws the straight sides.
  cairo_arc(cairo, x + width - radius, y + radius, radius, -kPi / 2, 0);
  cairo_arc(cairo, x + width - radius, y + height - radius, radius, 0, kPi / 2);
  cairo_arc(cairo, x + radius, y + height - radius, radius, kPi / 2, kPi);
  cairo_arc(cairo, x + radius, y + radius, radius, kPi, 3 * kPi / 2);
  cairo_close_path(cairo);
}

}  // namespace sashay::bake
