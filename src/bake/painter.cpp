#include "bake/painter.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <stdexcept>

#include <cairo.h>

#include "bake/cairo_kit.h"

namespace sashay::bake {
namespace {

constexpr double kPi = std::numbers::pi;

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// The darkest skin's lightness, a little under: a soft mark no lighter than this tints every skin and pales none.
constexpr float kDarkestSkin = 0.2f;

float Lightness(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// A soft mark's colour: made at least as saturated as `saturation` (so that a pale pink stays rosy), then darkened
// to `lightness` where it is lighter.
Color Deepened(Color c, float saturation = 0, float lightness = kDarkestSkin) {
  float high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
  if (high <= 0) return c;
  float own = (high - low) / high;
  if (own > 0 && saturation > own) {
    float stretch = saturation / own;
    for (float* channel : {&c.r, &c.g, &c.b}) *channel = high - (high - *channel) * stretch;
  }
  float light = Lightness(c);
  if (light > lightness) {
    float scale = lightness / light;
    c.r *= scale, c.g *= scale, c.b *= scale;
  }
  return c;
}

Color Mixed(Color a, Color b, float t) {
  return {glm::mix(a.r, b.r, t), glm::mix(a.g, b.g, t), glm::mix(a.b, b.b, t), 1};
}

void Ellipse(cairo_t* cairo, double x, double y, double rx, double ry) {
  cairo_save(cairo);
  cairo_translate(cairo, x, y);
  cairo_scale(cairo, rx, ry);
  cairo_arc(cairo, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cairo);
}

// A soft spot that fades out to its rim.
void Glow(cairo_t* cairo, double x, double y, double rx, double ry, Color color) {
  cairo_save(cairo);
  cairo_translate(cairo, x, y);
  cairo_scale(cairo, rx, ry);
  cairo_pattern_t* glow = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(glow, 0, color.r, color.g, color.b, color.a);
  cairo_pattern_add_color_stop_rgba(glow, 0.45, color.r, color.g, color.b, color.a * 0.75);
  cairo_pattern_add_color_stop_rgba(glow, 1, color.r, color.g, color.b, 0);
  cairo_set_source(cairo, glow);
  cairo_arc(cairo, 0, 0, 1, 0, 2 * kPi);
  cairo_fill(cairo);
  cairo_pattern_destroy(glow);
  cairo_restore(cairo);
}

// A star of `points` points about (x, y), its tips at `outer`, its notches at `inner`, one tip straight up.
void StarPath(cairo_t* cairo, double x, double y, double outer, double inner, int points) {
  for (int i = 0; i < points * 2; ++i) {
    double angle = -kPi / 2 + kPi * i / points, r = i % 2 ? inner : outer;
    if (i == 0)
      cairo_move_to(cairo, x + r * std::cos(angle), y + r * std::sin(angle));
    else
      cairo_line_to(cairo, x + r * std::cos(angle), y + r * std::sin(angle));
  }
  cairo_close_path(cairo);
}

// A heart about (x, y), `r` wide from its middle to either lobe's edge.
void HeartPath(cairo_t* cairo, double x, double y, double r) {
  cairo_move_to(cairo, x, y + r * 0.95);
  cairo_curve_to(cairo, x - r * 0.6, y + r * 0.45, x - r * 1.1, y + r * 0.05, x - r * 1.0, y - r * 0.4);
  cairo_curve_to(cairo, x - r * 0.9, y - r * 0.95, x - r * 0.15, y - r * 1.0, x, y - r * 0.45);
  cairo_curve_to(cairo, x + r * 0.15, y - r * 1.0, x + r * 0.9, y - r * 0.95, x + r * 1.0, y - r * 0.4);
  cairo_curve_to(cairo, x + r * 1.1, y + r * 0.05, x + r * 0.6, y + r * 0.45, x, y + r * 0.95);
  cairo_close_path(cairo);
}

// A four-pointed twinkle.
void Twinkle(cairo_t* cairo, double x, double y, double r) {
  cairo_move_to(cairo, x, y - r);
  cairo_curve_to(cairo, x + r * 0.12, y - r * 0.12, x + r * 0.12, y - r * 0.12, x + r, y);
  cairo_curve_to(cairo, x + r * 0.12, y + r * 0.12, x + r * 0.12, y + r * 0.12, x, y + r);
  cairo_curve_to(cairo, x - r * 0.12, y + r * 0.12, x - r * 0.12, y + r * 0.12, x - r, y);
  cairo_curve_to(cairo, x - r * 0.12, y - r * 0.12, x - r * 0.12, y - r * 0.12, x, y - r);
  cairo_close_path(cairo);
}

struct EyeBox {
  double half, tall;
};

EyeBox Box(const FaceStyle& style) { return {style.eyeWidth * style.size / 2, style.eyeHeight * style.size / 2}; }

// The eye's outline about its centre: a flatter upper lid and a rounder lower one, or nearly a circle.
void EyeOutline(cairo_t* cairo, const FaceStyle& style, EyeBox box) {
  cairo_save(cairo);
  if (style.eyes == EyeShape::Round || style.eyes == EyeShape::Star || style.eyes == EyeShape::Heart) {
    cairo_scale(cairo, box.half * 0.98, box.tall * 0.94);
    cairo_arc(cairo, 0, 0.08, 1, 0, 2 * kPi);
  } else {
    cairo_scale(cairo, box.half, box.tall);
    cairo_move_to(cairo, -1, 0.05);
    cairo_curve_to(cairo, -0.95, -0.75, 0.95, -0.8, 1, -0.05);
    cairo_curve_to(cairo, 1.02, 0.7, 0.45, 1, 0, 1);
    cairo_curve_to(cairo, -0.5, 1, -1.02, 0.7, -1, 0.05);
    cairo_close_path(cairo);
  }
  cairo_restore(cairo);
}

// The iris and what lies in it, inside the eye's clip.
void Iris(cairo_t* cairo, const FaceStyle& style, EyeBox box) {
  double half = box.half, tall = box.tall;
  bool isRound = style.eyes == EyeShape::Round || style.eyes == EyeShape::Star || style.eyes == EyeShape::Heart;
  double irisX = half * (isRound ? 0.8 : 0.74), irisY = tall * (isRound ? 0.9 : 0.86), irisCentre = tall * 0.12;
  Color low = style.irisLow.a > 0 ? style.irisLow : Mixed(style.iris, kWhite, 0.55f);
  if (style.eyes == EyeShape::Heart)
    HeartPath(cairo, 0, irisCentre, irisX * 0.98);
  else
    Ellipse(cairo, 0, irisCentre, irisX, irisY);
  cairo_pattern_t* iris = cairo_pattern_create_linear(0, irisCentre - irisY, 0, irisCentre + irisY);
  cairo_pattern_add_color_stop_rgba(iris, 0, style.irisDeep.r, style.irisDeep.g, style.irisDeep.b, 1);
  cairo_pattern_add_color_stop_rgba(iris, 0.45, style.iris.r, style.iris.g, style.iris.b, 1);
  cairo_pattern_add_color_stop_rgba(iris, 1, low.r, low.g, low.b, 1);
  cairo_set_source(cairo, iris);
  cairo_fill_preserve(cairo);
  cairo_pattern_destroy(iris);
  SetColour(cairo, style.irisDeep);
  cairo_set_line_width(cairo, style.size * 0.006);
  cairo_stroke(cairo);

  // The pupil: round, a cat's slit, a star or none for a heart.
  if (style.eyes == EyeShape::Cat) {
    Ellipse(cairo, 0, irisCentre, irisX * 0.16, irisY * 0.66);
    SetColour(cairo, style.irisDeep, 0.95);
    cairo_fill(cairo);
  } else if (style.eyes == EyeShape::Star) {
    StarPath(cairo, 0, irisCentre, irisX * 0.62, irisX * 0.26, 5);
    cairo_set_source_rgba(cairo, 1, 0.98, 0.85, 0.95);
    cairo_fill_preserve(cairo);
    SetColour(cairo, style.irisDeep, 0.6);
    cairo_set_line_width(cairo, style.size * 0.004);
    cairo_stroke(cairo);
  } else if (style.eyes != EyeShape::Heart) {
    Ellipse(cairo, 0, irisCentre - tall * 0.05, irisX * 0.45, irisY * 0.5);
    SetColour(cairo, style.irisDeep, 0.9);
    cairo_fill(cairo);
  }
  // Highlights: a large one up towards the light, a small one below on the other side; twinkles for stars.
  cairo_set_source_rgba(cairo, 1, 1, 1, 0.95);
  if (style.eyes == EyeShape::Star) {
    Twinkle(cairo, -half * 0.34, -tall * 0.3, half * 0.3);
    cairo_fill(cairo);
    Twinkle(cairo, half * 0.36, tall * 0.52, half * 0.16);
    cairo_fill(cairo);
    return;
  }
  if (style.eyes == EyeShape::Heart) {
    HeartPath(cairo, -half * 0.3, -tall * 0.12, half * 0.2);
    cairo_fill(cairo);
  } else {
    cairo_save(cairo);
    cairo_translate(cairo, -half * 0.28, -tall * 0.18);
    cairo_rotate(cairo, -0.5);
    cairo_scale(cairo, half * 0.24, tall * 0.17);
    cairo_arc(cairo, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cairo);
    cairo_fill(cairo);
  }
  cairo_arc(cairo, half * 0.3, tall * 0.5, half * 0.1, 0, 2 * kPi);
  cairo_fill(cairo);
}

// One open eye about (x, y); `outward` is -1 when the outer corner lies to the left.
void OpenEye(cairo_t* cairo, const FaceStyle& style, double x, double y, double outward) {
  auto [half, tall] = Box(style);
  double o = outward;
  // Where the upper lid runs: half-way down for sleepy eyes.
  double lid = style.eyes == EyeShape::Sleepy ? -tall * 0.1 : -tall;
  cairo_save(cairo);
  cairo_translate(cairo, x, y);
  if (style.eyes == EyeShape::Cat) cairo_rotate(cairo, -o * 0.2);  // The outer corner up.
  cairo_save(cairo);
  cairo_rectangle(cairo, -2 * half, lid, 4 * half, 3 * tall);
  cairo_clip(cairo);
  EyeOutline(cairo, style, {half, tall});
  cairo_set_source_rgb(cairo, 1, 1, 1);
  cairo_fill_preserve(cairo);
  cairo_clip(cairo);
  // A soft shade of the upper lid on the white.
  cairo_pattern_t* shade = cairo_pattern_create_linear(0, std::max(-tall, lid), 0, std::max(-tall, lid) + tall * 0.8);
  cairo_pattern_add_color_stop_rgba(shade, 0, 0.55, 0.45, 0.65, 0.55);
  cairo_pattern_add_color_stop_rgba(shade, 1, 0.55, 0.45, 0.65, 0);
  cairo_set_source(cairo, shade);
  cairo_paint(cairo);
  cairo_pattern_destroy(shade);
  Iris(cairo, style, {half, tall});
  cairo_restore(cairo);  // The clips.

  SetColour(cairo, style.lash);
  if (style.eyes == EyeShape::Sleepy) {
    // A heavy, straight lid with a short wing.
    cairo_move_to(cairo, -o * half * 1.0, lid + tall * 0.12);
    cairo_curve_to(cairo, -o * half * 0.5, lid - tall * 0.1, o * half * 0.5, lid - tall * 0.12, o * half * 1.08,
                   lid + tall * 0.02);
    cairo_line_to(cairo, o * half * 1.3, lid - tall * 0.16);
    cairo_line_to(cairo, o * half * 1.1, lid + tall * 0.16);
    cairo_curve_to(cairo, o * half * 0.5, lid + tall * 0.06, -o * half * 0.5, lid + tall * 0.08, -o * half * 1.0,
                   lid + tall * 0.12);
    cairo_close_path(cairo);
    cairo_fill(cairo);
  } else {
    // The upper lash line: thick over the lid, thinning inwards, with a wing flicked up at the outer corner;
    // longer for a cat's eye.
    double wing = style.eyes == EyeShape::Cat ? 1.62 : 1.42;
    double top = style.eyes == EyeShape::Round || style.eyes == EyeShape::Star || style.eyes == EyeShape::Heart
                     ? -tall * 0.92
                     : -tall * 0.78;
    cairo_move_to(cairo, -o * half * 0.98, -tall * 0.02);
    cairo_curve_to(cairo, -o * half * 0.9, top, o * half * 0.9, top - tall * 0.06, o * half * 1.08, -tall * 0.1);
    cairo_line_to(cairo, o * half * wing, -tall * 0.42);  // The wing.
    cairo_line_to(cairo, o * half * 1.22, -tall * 0.05);
    cairo_line_to(cairo, o * half * 1.02, tall * 0.12);
    cairo_curve_to(cairo, o * half * 0.8, top + tall * 0.16, -o * half * 0.8, top + tall * 0.18, -o * half * 0.98,
                   -tall * 0.02);
    cairo_close_path(cairo);
    cairo_fill(cairo);
  }
  // A short, fine lower lash at the outer corner.
  cairo_set_line_width(cairo, style.size * 0.006);
  cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cairo, o * half * 0.95, tall * 0.45);
  cairo_curve_to(cairo, o * half * 0.8, tall * 0.85, o * half * 0.45, tall * 1.0, o * half * 0.15, tall * 1.02);
  SetColour(cairo, style.lash, 0.7);
  cairo_stroke(cairo);
  cairo_restore(cairo);
}

// A closed eye: the lid's curve, smiling downwards, with the same wing; flatter when sleepy.
void LidClosed(cairo_t* cairo, const FaceStyle& style, double x, double y, double outward) {
  auto [half, tall] = Box(style);
  double sag = style.eyes == EyeShape::Sleepy ? 0.2 : 0.35;
  cairo_save(cairo);
  cairo_translate(cairo, x, y + tall * 0.35);
  if (style.eyes == EyeShape::Cat) cairo_rotate(cairo, -outward * 0.2);
  double o = outward;
  SetColour(cairo, style.lash);
  cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cairo, style.size * 0.016);
  cairo_move_to(cairo, -o * half * 0.95, -tall * 0.05);
  cairo_curve_to(cairo, -o * half * 0.5, tall * sag, o * half * 0.5, tall * sag, o * half * 1.0, -tall * 0.08);
  cairo_stroke(cairo);
  cairo_set_line_width(cairo, style.size * 0.01);
  cairo_move_to(cairo, o * half * 0.98, -tall * 0.08);
  cairo_line_to(cairo, o * half * (style.eyes == EyeShape::Cat ? 1.45 : 1.3), -tall * 0.3);
  cairo_stroke(cairo);
  // Lashes hanging from the lid, more of them when the eye has long lashes.
  cairo_set_line_width(cairo, style.size * 0.006);
  int count = 3 + std::min(style.lashes, 4);
  for (int i = 0; i < count; ++i) {
    double at = (i + 0.6) / (count + 0.2), lx = o * half * (at * 1.8 - 0.9);
    double ly = tall * sag * 0.63 * std::sin(at * kPi);
    cairo_move_to(cairo, lx, ly);
    cairo_line_to(cairo, lx + o * half * 0.08, ly + tall * (0.16 + 0.05 * std::min(style.lashes, 1)));
  }
  cairo_stroke(cairo);
  cairo_restore(cairo);
}

// Eyes shut in a smile: an arc bowed upwards, `rise` of the eye's height; a wink takes the same.
void HappyArc(cairo_t* cairo, const FaceStyle& style, double x, double y, double outward, double rise) {
  auto [half, tall] = Box(style);
  double o = outward;
  cairo_save(cairo);
  cairo_translate(cairo, x, y + tall * 0.2);
  SetColour(cairo, style.lash);
  cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cairo, style.size * 0.018);
  cairo_move_to(cairo, -o * half * 0.9, tall * 0.1);
  cairo_curve_to(cairo, -o * half * 0.55, -tall * rise * 1.3, o * half * 0.55, -tall * rise * 1.3, o * half * 0.95,
                 tall * 0.1);
  cairo_stroke(cairo);
  cairo_set_line_width(cairo, style.size * 0.009);
  cairo_move_to(cairo, o * half * 0.8, -tall * rise * 0.35);
  cairo_line_to(cairo, o * half * 1.2, -tall * rise * 0.9);
  cairo_stroke(cairo);
  cairo_restore(cairo);
}

// Eyes squeezed shut with laughter, "> <"; when `isTight`, nearly straight lines.
void Squeeze(cairo_t* cairo, const FaceStyle& style, double x, double y, double outward, bool isTight) {
  auto [half, tall] = Box(style);
  double o = outward, spread = isTight ? 0.1 : 0.36;
  cairo_save(cairo);
  cairo_translate(cairo, x, y + tall * 0.15);
  SetColour(cairo, style.lash);
  cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cairo, style.size * 0.018);
  cairo_move_to(cairo, o * half * 0.85, -tall * spread);
  cairo_curve_to(cairo, o * half * 0.3, -tall * spread * 0.7, -o * half * 0.2, -tall * 0.1, -o * half * 0.6, 0);
  cairo_curve_to(cairo, -o * half * 0.2, tall * 0.1, o * half * 0.3, tall * spread * 0.7, o * half * 0.85,
                 tall * spread);
  cairo_stroke(cairo);
  cairo_restore(cairo);
}

// Tears of laughter at the outer corner: two drops, pale blue with a glint.
void Tears(cairo_t* cairo, const FaceStyle& style, double x, double y, double outward) {
  auto [half, tall] = Box(style);
  for (auto [along, drop] : {std::pair{0.0, 1.0}, {0.62, 0.7}}) {
    double tx = x + outward * half * (1.0 + along * 0.25), ty = y + tall * (0.5 + along), r = style.size * 0.022 * drop;
    cairo_move_to(cairo, tx, ty - r * 1.8);
    cairo_curve_to(cairo, tx + r * 0.4, ty - r * 0.9, tx + r, ty - r * 0.4, tx + r, ty + r * 0.1);
    cairo_arc(cairo, tx, ty + r * 0.1, r, 0, kPi);
    cairo_curve_to(cairo, tx - r, ty - r * 0.4, tx - r * 0.4, ty - r * 0.9, tx, ty - r * 1.8);
    cairo_close_path(cairo);
    cairo_set_source_rgba(cairo, 0.55, 0.8, 1, 0.95);
    cairo_fill_preserve(cairo);
    cairo_set_source_rgba(cairo, 0.2, 0.4, 0.75, 0.8);
    cairo_set_line_width(cairo, style.size * 0.004);
    cairo_stroke(cairo);
    cairo_set_source_rgba(cairo, 1, 1, 1, 0.9);
    Ellipse(cairo, tx - r * 0.35, ty - r * 0.05, r * 0.22, r * 0.32);
    cairo_fill(cairo);
  }
}

// Long lashes fanned out over the upper lid, most of them towards the outer corner.
void Lashes(cairo_t* cairo, const FaceStyle& style, double x, double y, double outward) {
  auto [half, tall] = Box(style);
  double o = outward;
  SetColour(cairo, style.lash);
  cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cairo, style.size * 0.0065);
  for (int i = 0; i < style.lashes; ++i) {
    double t = 0.35 + 0.65 * (i + 0.5) / style.lashes, u = t * 2 - 1;  // Across the lid, -1 inner to 1 outer.
    double bx = x + o * half * u * 0.95, by = y - tall * (0.12 + 0.5 * (1 - u * u));
    double length = tall * (0.22 + 0.16 * t);
    cairo_move_to(cairo, bx, by);
    cairo_curve_to(cairo, bx + o * length * 0.2 * (1 + u), by - length * 0.6, bx + o * length * 0.6 * (0.5 + t),
                   by - length * 0.8, bx + o * length * (0.3 + 0.7 * t), by - length);
  }
  cairo_stroke(cairo);
}

// Ancient kohl: a long wing out from the outer corner and a line under the eye that runs out to meet it.
void Kohl(cairo_t* cairo, const FaceStyle& style, double x, double y, double outward) {
  auto [half, tall] = Box(style);
  double o = outward;
  SetColour(cairo, style.kohl);
  cairo_move_to(cairo, x + o * half * 0.9, y - tall * 0.25);
  cairo_curve_to(cairo, x + o * half * 1.3, y - tall * 0.3, x + o * half * 1.6, y - tall * 0.4, x + o * half * 1.9,
                 y - tall * 0.55);
  cairo_curve_to(cairo, x + o * half * 1.65, y - tall * 0.2, x + o * half * 1.35, y, x + o * half * 1.0,
                 y + tall * 0.12);
  cairo_close_path(cairo);
  cairo_fill(cairo);
  cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cairo, style.size * 0.01);
  cairo_move_to(cairo, x - o * half * 0.75, y + tall * 0.62);
  cairo_curve_to(cairo, x - o * half * 0.2, y + tall * 1.05, x + o * half * 0.9, y + tall * 0.8, x + o * half * 1.55,
                 y - tall * 0.05);
  cairo_stroke(cairo);
}

void Brow(cairo_t* cairo, const FaceStyle& style, double x, double y, double outward) {
  double half = style.eyeWidth * style.size / 2, o = outward;
  // Lift (up is negative), inner and outer end, the arch between them and the weight, in eye half-widths.
  struct Shape {
    double lift, inner, outer, arch, weight;
  };
  Shape shape{0, 0.05, 0.02, -0.18, 0.009};
  if (style.brows == BrowShape::Raised) shape = {-0.24, 0.04, 0.04, -0.3, 0.009};
  if (style.brows == BrowShape::Angry) shape = {0.12, 0.3, -0.12, -0.04, 0.014};
  if (style.brows == BrowShape::Worried) shape = {-0.08, -0.22, 0.16, -0.12, 0.01};
  auto at = [&](double t) { return y + half * (shape.lift + glm::mix(shape.inner, shape.outer, t)); };
  // Well under the darkest skin, so that a frown or a worried look still reads on it.
  SetColour(cairo, Deepened(style.brow, 0, kDarkestSkin * 0.5f), 0.85);
  cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cairo, style.size * shape.weight);
  cairo_move_to(cairo, x - o * half * 0.7, at(0));
  cairo_curve_to(cairo, x - o * half * 0.2, at(0.33) + half * shape.arch, x + o * half * 0.4,
                 at(0.66) + half * shape.arch, x + o * half * 0.85, at(1));
  cairo_stroke(cairo);
}

void Blush(cairo_t* cairo, const FaceStyle& style, double x, double y) {
  double radius = style.size * 0.085;
  Glow(cairo, x, y, radius, radius * 0.6, Deepened(style.blush, 0.85f));
}

// Eyeshadow on the lid, fading up towards the brow.
void Eyeshadow(cairo_t* cairo, const FaceStyle& style, double x, double y, double outward) {
  auto [half, tall] = Box(style);
  Glow(cairo, x + outward * half * 0.15, y - tall * 0.45, half * 1.3, tall * 0.8, Deepened(style.eyeshadow, 0.8f));
}

// Freckles over the nose and the cheeks, in a fixed scatter so that bakes stay the same.
void Freckles(cairo_t* cairo, const FaceStyle& style, double x, double y, double outward) {
  auto [half, tall] = Box(style);
  SetColour(cairo, Deepened(Color(0.66f, 0.4f, 0.3f, 1)), 0.75);
  for (int i = 0; i < 9; ++i) {
    double fx = x + outward * half * (-0.75 + 0.2 * i + 0.12 * std::sin(i * 2.7));
    double fy = y + tall * (1.0 + 0.16 * std::cos(i * 1.9) + 0.02 * i);
    cairo_arc(cairo, fx, fy, style.size * (0.0045 + 0.0015 * std::sin(i * 1.3)), 0, 2 * kPi);
    cairo_fill(cairo);
  }
}

// A cheek sticker, glossy, with a white rim, so that it shows on every skin.
void CheekSticker(cairo_t* cairo, const FaceStyle& style, double x, double y) {
  double r = style.size * 0.058;
  cairo_save(cairo);
  cairo_translate(cairo, x, y);
  cairo_rotate(cairo, 0.25);
  if (style.sticker == Sticker::Star)
    StarPath(cairo, 0, 0, r * 1.15, r * 0.5, 5);
  else
    HeartPath(cairo, 0, 0, r);
  cairo_set_source_rgba(cairo, 1, 1, 1, 1);
  cairo_set_line_width(cairo, style.size * 0.012);
  cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cairo);
  SetColour(cairo, style.accent);
  cairo_fill(cairo);
  cairo_set_source_rgba(cairo, 1, 1, 1, 0.7);
  Ellipse(cairo, -r * 0.3, -r * 0.3, r * 0.22, r * 0.13);
  cairo_fill(cairo);
  cairo_restore(cairo);
}

// Sport paint: two bold stripes under each eye in the team's colour, edged so that they show on any skin.
void SportPaint(cairo_t* cairo, const FaceStyle& style, double x, double y) {
  auto [half, tall] = Box(style);
  for (int stripe = 0; stripe < 2; ++stripe) {
    double sy = y + tall * (1.05 + 0.3 * stripe), w = half * 0.85, h = style.size * 0.018;
    cairo_move_to(cairo, x - w, sy);
    cairo_line_to(cairo, x + w, sy);
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    SetColour(cairo, style.lash, 0.6);
    cairo_set_line_width(cairo, h + style.size * 0.006);
    cairo_stroke_preserve(cairo);
    SetColour(cairo, stripe == 0 ? style.accent : Color(1, 1, 1, 1));
    cairo_set_line_width(cairo, h);
    cairo_stroke(cairo);
  }
}

// A six-armed snowflake with a pair of twigs on each arm, over a faint dark edge.
void Snowflake(cairo_t* cairo, const FaceStyle& style, double x, double y, double r) {
  auto arms = [&] {
    for (int arm = 0; arm < 6; ++arm) {
      double a = kPi / 3 * arm + kPi / 6, c = std::cos(a), s = std::sin(a);
      cairo_move_to(cairo, x, y);
      cairo_line_to(cairo, x + c * r, y + s * r);
      for (double side : {-1.0, 1.0}) {
        double bx = x + c * r * 0.55, by = y + s * r * 0.55, ta = a + side * 0.8;
        cairo_move_to(cairo, bx, by);
        cairo_line_to(cairo, bx + std::cos(ta) * r * 0.35, by + std::sin(ta) * r * 0.35);
      }
    }
  };
  cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
  arms();
  cairo_set_source_rgba(cairo, 0.16, 0.26, 0.56, 0.7);
  cairo_set_line_width(cairo, style.size * 0.012);
  cairo_stroke(cairo);
  arms();
  SetColour(cairo, style.accent);
  cairo_set_line_width(cairo, style.size * 0.007);
  cairo_stroke(cairo);
}

// Glitter: twinkles in the accent colour and white over the lids and cheekbones.
void Glitter(cairo_t* cairo, const FaceStyle& style, double x, double y, double outward) {
  auto [half, tall] = Box(style);
  for (int i = 0; i < 7; ++i) {
    double gx = x + outward * half * (1.05 + 0.32 * std::sin(i * 2.1)), gy = y + tall * (-0.9 + 0.42 * i);
    double r = style.size * (0.012 + 0.006 * (i % 3));
    Twinkle(cairo, gx, gy, r);
    if (i % 2)
      cairo_set_source_rgba(cairo, 1, 1, 1, 0.95);
    else
      SetColour(cairo, style.accent);
    cairo_fill(cairo);
  }
}

// Lipstick: full lips with a cupid's bow and a gloss on the lower lip, under whatever the mouth does.
void Lips(cairo_t* cairo, const FaceStyle& style, double width) {
  double s = style.size, x = s / 2, y = style.mouthY * s + width * 0.1, w = width;
  cairo_move_to(cairo, x - w, y);
  cairo_curve_to(cairo, x - w * 0.7, y - w * 0.45, x - w * 0.25, y - w * 0.55, x, y - w * 0.3);
  cairo_curve_to(cairo, x + w * 0.25, y - w * 0.55, x + w * 0.7, y - w * 0.45, x + w, y);
  cairo_curve_to(cairo, x + w * 0.6, y + w * 0.8, x - w * 0.6, y + w * 0.8, x - w, y);
  cairo_close_path(cairo);
  SetColour(cairo, style.lipstick);
  cairo_fill(cairo);
  cairo_set_source_rgba(cairo, 1, 1, 1, 0.45);
  Ellipse(cairo, x + w * 0.2, y + w * 0.35, w * 0.22, w * 0.08);
  cairo_fill(cairo);
}

// A shape's rim in the lash colour.
void Rim(cairo_t* cairo, const FaceStyle& style) {
  SetColour(cairo, style.lash, 0.8);
  cairo_set_line_width(cairo, style.size * 0.005);
  cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cairo);
}

void Line(cairo_t* cairo, const FaceStyle& style) {
  SetColour(cairo, style.lash, 0.85);
  cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cairo, style.size * 0.008);
  cairo_stroke(cairo);
}

// An open mouth `wide` half-widths across and `deep` down, dark inside with a tongue, and teeth for a grin.
void OpenMouth(cairo_t* cairo, const FaceStyle& style, double x, double y, double w, double wide, double deep,
               bool hasTeeth) {
  cairo_move_to(cairo, x - w * wide, y - w * 0.1);
  cairo_curve_to(cairo, x - w * wide * 0.5, y + w * 0.15, x + w * wide * 0.5, y + w * 0.15, x + w * wide, y - w * 0.1);
  cairo_curve_to(cairo, x + w * wide * 0.85, y + w * deep, x - w * wide * 0.85, y + w * deep, x - w * wide,
                 y - w * 0.1);
  cairo_close_path(cairo);
  cairo_set_source_rgb(cairo, 0.45, 0.12, 0.22);
  cairo_fill_preserve(cairo);
  cairo_save(cairo);
  cairo_clip_preserve(cairo);
  SetColour(cairo, style.mouth);
  Ellipse(cairo, x, y + w * deep * 0.78, w * wide * 0.55, w * deep * 0.32);
  cairo_fill(cairo);
  if (hasTeeth) {
    cairo_set_source_rgb(cairo, 1, 1, 1);
    cairo_rectangle(cairo, x - w * wide, y - w * 0.3, 2 * w * wide, w * 0.55);
    cairo_fill(cairo);
  }
  cairo_restore(cairo);
  Rim(cairo, style);
}

void Mouth(cairo_t* cairo, const FaceStyle& style) {
  double s = style.size, x = s / 2, y = style.mouthY * s, w = style.mouthWidth * s / 2;
  bool isWide = style.lips == MouthShape::Laugh || style.lips == MouthShape::Grin;
  if (style.lipstick.a > 0) Lips(cairo, style, w * (isWide ? 1.75 : 1.25));
  switch (style.lips) {
    case MouthShape::Smile:
      // A small open smile: a dark rim round a rosy inside.
      cairo_move_to(cairo, x - w, y);
      cairo_curve_to(cairo, x - w * 0.5, y + w * 0.2, x + w * 0.5, y + w * 0.2, x + w, y);
      cairo_curve_to(cairo, x + w * 0.6, y + w * 1.1, x - w * 0.6, y + w * 1.1, x - w, y);
      cairo_close_path(cairo);
      SetColour(cairo, style.mouth);
      cairo_fill_preserve(cairo);
      Rim(cairo, style);
      break;
    case MouthShape::Laugh: OpenMouth(cairo, style, x, y, w, 1.55, 2.1, false); break;
    case MouthShape::Grin: OpenMouth(cairo, style, x, y, w, 1.6, 1.35, true); break;
    case MouthShape::Pout:
      // Lips pursed for a kiss.
      Ellipse(cairo, x, y + w * 0.4, w * 0.5, w * 0.34);
      Ellipse(cairo, x - w * 0.22, y + w * 0.02, w * 0.3, w * 0.24);
      Ellipse(cairo, x + w * 0.22, y + w * 0.02, w * 0.3, w * 0.24);
      SetColour(cairo, style.lipstick.a > 0 ? style.lipstick : style.mouth);
      cairo_fill(cairo);
      cairo_move_to(cairo, x - w * 0.3, y + w * 0.22);
      cairo_curve_to(cairo, x - w * 0.1, y + w * 0.3, x + w * 0.1, y + w * 0.3, x + w * 0.3, y + w * 0.22);
      Line(cairo, style);
      break;
    case MouthShape::Tongue:
      // A smile with the tongue poked out at one side.
      cairo_move_to(cairo, x + w * 0.05, y + w * 0.25);
      cairo_line_to(cairo, x + w * 0.05, y + w * 0.75);
      cairo_curve_to(cairo, x + w * 0.05, y + w * 1.35, x + w * 0.75, y + w * 1.35, x + w * 0.75, y + w * 0.75);
      cairo_line_to(cairo, x + w * 0.75, y + w * 0.25);
      cairo_close_path(cairo);
      cairo_set_source_rgb(cairo, 1, 0.48, 0.58);
      cairo_fill_preserve(cairo);
      Rim(cairo, style);
      cairo_move_to(cairo, x + w * 0.4, y + w * 0.35);
      cairo_line_to(cairo, x + w * 0.4, y + w * 0.8);
      SetColour(cairo, style.lash, 0.4);
      cairo_set_line_width(cairo, s * 0.004);
      cairo_stroke(cairo);
      cairo_move_to(cairo, x - w * 1.1, y - w * 0.1);
      cairo_curve_to(cairo, x - w * 0.5, y + w * 0.45, x + w * 0.5, y + w * 0.45, x + w * 1.1, y - w * 0.1);
      Line(cairo, style);
      break;
    case MouthShape::Oh:
      Ellipse(cairo, x, y + w * 0.35, w * 0.42, w * 0.55);
      cairo_set_source_rgb(cairo, 0.45, 0.12, 0.22);
      cairo_fill_preserve(cairo);
      Rim(cairo, style);
      break;
    case MouthShape::Cat:
      // A cat's mouth, a small "w".
      cairo_move_to(cairo, x - w * 1.0, y);
      cairo_curve_to(cairo, x - w * 0.85, y + w * 0.6, x - w * 0.1, y + w * 0.6, x, y + w * 0.05);
      cairo_curve_to(cairo, x + w * 0.1, y + w * 0.6, x + w * 0.85, y + w * 0.6, x + w * 1.0, y);
      Line(cairo, style);
      break;
    case MouthShape::Shy:
      // A wobbly, bashful line.
      cairo_move_to(cairo, x - w * 0.9, y + w * 0.25);
      cairo_curve_to(cairo, x - w * 0.6, y - w * 0.15, x - w * 0.35, y - w * 0.15, x - w * 0.15, y + w * 0.2);
      cairo_curve_to(cairo, x + w * 0.05, y + w * 0.55, x + w * 0.35, y + w * 0.55, x + w * 0.55, y + w * 0.15);
      cairo_curve_to(cairo, x + w * 0.7, y - w * 0.1, x + w * 0.85, y - w * 0.05, x + w * 0.95, y + w * 0.15);
      Line(cairo, style);
      break;
  }
  // A hint of nose above.
  SetColour(cairo, Deepened(Color(0.85f, 0.5f, 0.45f, 1)), 0.5);
  cairo_arc(cairo, x, y - s * 0.075, s * 0.006, 0, 2 * kPi);
  cairo_fill(cairo);
}

void Eye(cairo_t* cairo, const FaceStyle& style, double x, double y, double side, bool isClosed) {
  if (style.isWinking && side > 0) return HappyArc(cairo, style, x, y, side, 0.4);
  switch (style.eyes) {
    case EyeShape::Happy: return HappyArc(cairo, style, x, y, side, isClosed ? 0.22 : 0.45);
    case EyeShape::Laugh: return Squeeze(cairo, style, x, y, side, isClosed);
    default:
      if (isClosed) return LidClosed(cairo, style, x, y, side);
      OpenEye(cairo, style, x, y, side);
      if (style.lashes > 0) Lashes(cairo, style, x, y, side);
  }
}

}  // namespace

std::string PaintFace(const FaceStyle& style, bool isClosed) {
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, style.size, style.size), cairo_surface_destroy);
  Context context(cairo_create(surface.get()), cairo_destroy);
  cairo_t* cairo = context.get();
  double s = style.size, y = style.eyeY * s;
  // Soft marks first, then the eyes over them, then paint and stickers on top.
  for (double side : {-1.0, 1.0}) {
    double x = s / 2 + side * style.eyeApart * s;
    if (style.blush.a > 0) Blush(cairo, style, x + side * s * 0.03, y + style.eyeHeight * s * 0.62);
    if (style.hasFreckles) Freckles(cairo, style, x, y, side);
    if (style.eyeshadow.a > 0) Eyeshadow(cairo, style, x, y, side);
  }
  for (double side : {-1.0, 1.0}) {
    double x = s / 2 + side * style.eyeApart * s;
    Brow(cairo, style, x, y - style.eyeHeight * s * 0.78, side);
    Eye(cairo, style, x, y, side, isClosed);
    if (style.kohl.a > 0) Kohl(cairo, style, x, y, side);
    if (style.hasTears || style.eyes == EyeShape::Laugh) Tears(cairo, style, x, y, side);
    if (style.hasSportPaint) SportPaint(cairo, style, x + side * s * 0.02, y);
    if (style.hasGlitter) Glitter(cairo, style, x, y, side);
    if (style.hasSnowflakes) {
      Snowflake(cairo, style, x + side * s * 0.03, y + style.eyeHeight * s * 0.72, s * 0.042);
      Snowflake(cairo, style, x + side * s * 0.125, y + style.eyeHeight * s * 0.3, s * 0.026);
    }
  }
  if (style.sticker != Sticker::None)
    CheekSticker(cairo, style, s / 2 + style.eyeApart * s + s * 0.02, y + style.eyeHeight * s * 0.7);
  Mouth(cairo, style);
  if (style.hasBeautyMark) {
    SetColour(cairo, Color(0.22f, 0.12f, 0.1f, 1));
    cairo_arc(cairo, s / 2 + s * 0.085, style.mouthY * s - s * 0.025, s * 0.0065, 0, 2 * kPi);
    cairo_fill(cairo);
  }
  if (cairo_status(cairo) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cairo could not paint the face");
  return PngOf(surface.get());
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
  return PngOf(surface.get());
}

}  // namespace sashay::bake
