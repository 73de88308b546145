#include "bake/painter.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <stdexcept>

#include <cairo.h>

namespace sashay::bake {
namespace {

constexpr double kPi = std::numbers::pi;

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

void Source(cairo_t* cairo, Color color, double alpha = 1) {
  cairo_set_source_rgba(cairo, color.r, color.g, color.b, color.a * alpha);
}

cairo_status_t Collect(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

std::string Png(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  std::string png;
  if (cairo_surface_write_to_png_stream(surface, Collect, &png) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cairo could not write a PNG picture");
  return png;
}

// The eye's outline: a flatter upper lid and a rounder lower one, in a unit box about the eye's centre.
void EyeShape(cairo_t* cairo) {
  cairo_move_to(cairo, -1, 0.05);
  cairo_curve_to(cairo, -0.95, -0.75, 0.95, -0.8, 1, -0.05);
  cairo_curve_to(cairo, 1.02, 0.7, 0.45, 1, 0, 1);
  cairo_curve_to(cairo, -0.5, 1, -1.02, 0.7, -1, 0.05);
  cairo_close_path(cairo);
}

// One open eye about (x, y); `outward` is -1 when the outer corner lies to the left.
void OpenEye(cairo_t* cairo, const FaceStyle& style, double x, double y, double outward) {
  double half = style.eyeWidth * style.size / 2, tall = style.eyeHeight * style.size / 2;
  cairo_save(cairo);
  cairo_translate(cairo, x, y);
  cairo_save(cairo);
  cairo_scale(cairo, half, tall);
  EyeShape(cairo);
  cairo_restore(cairo);
  cairo_set_source_rgb(cairo, 1, 1, 1);
  cairo_fill_preserve(cairo);
  cairo_save(cairo);
  cairo_clip(cairo);
  // A soft shade of the upper lid on the white.
  cairo_pattern_t* lid = cairo_pattern_create_linear(0, -tall, 0, -tall * 0.2);
  cairo_pattern_add_color_stop_rgba(lid, 0, 0.55, 0.45, 0.65, 0.55);
  cairo_pattern_add_color_stop_rgba(lid, 1, 0.55, 0.45, 0.65, 0);
  cairo_set_source(cairo, lid);
  cairo_paint(cairo);
  cairo_pattern_destroy(lid);

  // The iris, dark above and bright below, with a deep rim and pupil.
  double irisX = half * 0.74, irisY = tall * 0.86, irisCentre = tall * 0.12;
  cairo_save(cairo);
  cairo_translate(cairo, 0, irisCentre);
  cairo_scale(cairo, irisX, irisY);
  cairo_arc(cairo, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cairo);
  cairo_pattern_t* iris = cairo_pattern_create_linear(0, irisCentre - irisY, 0, irisCentre + irisY);
  cairo_pattern_add_color_stop_rgba(iris, 0, style.irisDeep.r, style.irisDeep.g, style.irisDeep.b, 1);
  cairo_pattern_add_color_stop_rgba(iris, 0.45, style.iris.r, style.iris.g, style.iris.b, 1);
  cairo_pattern_add_color_stop_rgba(iris, 1, glm::mix(style.iris.r, 1.f, 0.55f), glm::mix(style.iris.g, 1.f, 0.55f),
                                    glm::mix(style.iris.b, 1.f, 0.55f), 1);
  cairo_set_source(cairo, iris);
  cairo_fill_preserve(cairo);
  cairo_pattern_destroy(iris);
  Source(cairo, style.irisDeep);
  cairo_set_line_width(cairo, style.size * 0.006);
  cairo_stroke(cairo);
  cairo_save(cairo);
  cairo_translate(cairo, 0, irisCentre - tall * 0.05);
  cairo_scale(cairo, irisX * 0.45, irisY * 0.5);
  cairo_arc(cairo, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cairo);
  Source(cairo, style.irisDeep, 0.9);
  cairo_fill(cairo);
  // Two highlights: a large one up towards the light, a small one below on the other side.
  cairo_set_source_rgba(cairo, 1, 1, 1, 0.95);
  cairo_save(cairo);
  cairo_translate(cairo, -half * 0.28, -tall * 0.18);
  cairo_rotate(cairo, -0.5);
  cairo_scale(cairo, half * 0.24, tall * 0.17);
  cairo_arc(cairo, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cairo);
  cairo_fill(cairo);
  cairo_arc(cairo, half * 0.3, tall * 0.5, half * 0.1, 0, 2 * kPi);
  cairo_fill(cairo);
  cairo_restore(cairo);  // The clip.

  // The upper lash line: thick over the lid, thinning inwards, with a wing flicked up at the outer corner.
  Source(cairo, style.lash);
  double o = outward;
  cairo_move_to(cairo, -o * half * 0.98, -tall * 0.02);
  cairo_curve_to(cairo, -o * half * 0.9, -tall * 0.78, o * half * 0.9, -tall * 0.84, o * half * 1.08, -tall * 0.1);
  cairo_line_to(cairo, o * half * 1.42, -tall * 0.42);  // The wing.
  cairo_line_to(cairo, o * half * 1.22, -tall * 0.05);
  cairo_line_to(cairo, o * half * 1.02, tall * 0.12);
  cairo_curve_to(cairo, o * half * 0.8, -tall * 0.62, -o * half * 0.8, -tall * 0.6, -o * half * 0.98, -tall * 0.02);
  cairo_close_path(cairo);
  cairo_fill(cairo);
  // A short, fine lower lash at the outer corner.
  cairo_set_line_width(cairo, style.size * 0.006);
  cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cairo, o * half * 0.95, tall * 0.45);
  cairo_curve_to(cairo, o * half * 0.8, tall * 0.85, o * half * 0.45, tall * 1.0, o * half * 0.15, tall * 1.02);
  Source(cairo, style.lash, 0.7);
  cairo_stroke(cairo);
  cairo_restore(cairo);
}

// A closed eye: the lid's curve, smiling downwards, with the same wing.
void ClosedEye(cairo_t* cairo, const FaceStyle& style, double x, double y, double outward) {
  double half = style.eyeWidth * style.size / 2, tall = style.eyeHeight * style.size / 2;
  cairo_save(cairo);
  cairo_translate(cairo, x, y + tall * 0.35);
  double o = outward;
  Source(cairo, style.lash);
  cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cairo, style.size * 0.016);
  cairo_move_to(cairo, -o * half * 0.95, -tall * 0.05);
  cairo_curve_to(cairo, -o * half * 0.5, tall * 0.35, o * half * 0.5, tall * 0.35, o * half * 1.0, -tall * 0.08);
  cairo_stroke(cairo);
  cairo_set_line_width(cairo, style.size * 0.01);
  cairo_move_to(cairo, o * half * 0.98, -tall * 0.08);
  cairo_line_to(cairo, o * half * 1.3, -tall * 0.3);
  cairo_stroke(cairo);
  // Three lashes hanging from the lid.
  cairo_set_line_width(cairo, style.size * 0.006);
  for (double at : {0.2, 0.5, 0.8}) {
    double lx = o * half * (at * 1.8 - 0.9), ly = tall * 0.22 * std::sin(at * kPi);
    cairo_move_to(cairo, lx, ly);
    cairo_line_to(cairo, lx + o * half * 0.08, ly + tall * 0.18);
  }
  cairo_stroke(cairo);
  cairo_restore(cairo);
}

void Brow(cairo_t* cairo, const FaceStyle& style, double x, double y, double outward) {
  double half = style.eyeWidth * style.size / 2;
  Source(cairo, style.brow, 0.85);
  cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cairo, style.size * 0.009);
  cairo_move_to(cairo, x - outward * half * 0.7, y + half * 0.05);
  cairo_curve_to(cairo, x - outward * half * 0.2, y - half * 0.18, x + outward * half * 0.4, y - half * 0.18,
                 x + outward * half * 0.85, y + half * 0.02);
  cairo_stroke(cairo);
}

void Blush(cairo_t* cairo, const FaceStyle& style, double x, double y) {
  double radius = style.size * 0.085;
  cairo_save(cairo);
  cairo_translate(cairo, x, y);
  cairo_scale(cairo, 1, 0.6);
  cairo_pattern_t* glow = cairo_pattern_create_radial(0, 0, 0, 0, 0, radius);
  cairo_pattern_add_color_stop_rgba(glow, 0, style.blush.r, style.blush.g, style.blush.b, style.blush.a);
  cairo_pattern_add_color_stop_rgba(glow, 1, style.blush.r, style.blush.g, style.blush.b, 0);
  cairo_set_source(cairo, glow);
  cairo_arc(cairo, 0, 0, radius, 0, 2 * kPi);
  cairo_fill(cairo);
  cairo_pattern_destroy(glow);
  cairo_restore(cairo);
}

void Mouth(cairo_t* cairo, const FaceStyle& style) {
  double s = style.size, x = s / 2, y = style.mouthY * s, w = style.mouthWidth * s / 2;
  // A small open smile: a dark rim round a rosy inside.
  cairo_move_to(cairo, x - w, y);
  cairo_curve_to(cairo, x - w * 0.5, y + w * 0.2, x + w * 0.5, y + w * 0.2, x + w, y);
  cairo_curve_to(cairo, x + w * 0.6, y + w * 1.1, x - w * 0.6, y + w * 1.1, x - w, y);
  cairo_close_path(cairo);
  Source(cairo, style.mouth);
  cairo_fill_preserve(cairo);
  Source(cairo, style.lash, 0.8);
  cairo_set_line_width(cairo, s * 0.005);
  cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cairo);
  // A hint of nose above.
  cairo_set_source_rgba(cairo, 0.85, 0.5, 0.45, 0.5);
  cairo_arc(cairo, x, y - s * 0.075, s * 0.006, 0, 2 * kPi);
  cairo_fill(cairo);
}

}  // namespace

std::string PaintFace(const FaceStyle& style, bool isClosed) {
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, style.size, style.size), cairo_surface_destroy);
  Context context(cairo_create(surface.get()), cairo_destroy);
  cairo_t* cairo = context.get();
  double s = style.size, y = style.eyeY * s;
  for (double side : {-1.0, 1.0}) {
    double x = s / 2 + side * style.eyeApart * s;
    Blush(cairo, style, x + side * s * 0.03, y + style.eyeHeight * s * 0.62);
    Brow(cairo, style, x, y - style.eyeHeight * s * 0.78, side);
    if (isClosed)
      ClosedEye(cairo, style, x, y, side);
    else
      OpenEye(cairo, style, x, y, side);
  }
  Mouth(cairo, style);
  if (cairo_status(cairo) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cairo could not paint the face");
  return Png(surface.get());
}

std::string PaintHairStrands(int size) {
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size), cairo_surface_destroy);
  Context context(cairo_create(surface.get()), cairo_destroy);
  cairo_t* cairo = context.get();
  cairo_set_source_rgb(cairo, 0.97, 0.96, 0.96);
  cairo_paint(cairo);
  // Strands from the crown (top) out, a little darker between locks; a fixed pattern, so bakes stay the same.
  cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
  int strands = 24;
  for (int i = 0; i < strands; ++i) {
    double x = (i + 0.5) * size / strands, shade = 0.78 + 0.08 * std::sin(i * 2.3);
    cairo_set_source_rgba(cairo, shade, shade * 0.98, shade * 0.98, 0.55);
    cairo_set_line_width(cairo, size / double(strands) * (0.25 + 0.15 * std::cos(i * 1.7)));
    cairo_move_to(cairo, x, size * 0.05);
    cairo_curve_to(cairo, x + size * 0.01, size * 0.4, x - size * 0.01, size * 0.7, x, size * 0.98);
    cairo_stroke(cairo);
  }
  return Png(surface.get());
}

}  // namespace sashay::bake
