// The pictures of the floor and the stage: the shelves' floor circles and floating marks, the stick, the instant
// rating's badges, the podium's dial and needle, the curtains and a stage light.

#include <cmath>
#include <numbers>
#include <random>

#include "bake/ui/ui_pictures.h"

namespace sashay::bake::ui {
namespace {

constexpr double kPi = std::numbers::pi;

// A picture whose painter works in a box of 100 units across; `height` in the same units.
Picture Boxed(std::string name, int pixels, double height, std::function<void(Surface&)> paint) {
  return {std::move(name), pixels, int(std::lround(pixels * height / 100)), Vec4(0),
          [paint = std::move(paint)](Surface& surface) {
            cairo_scale(*surface, surface.Width() / 100.0, surface.Width() / 100.0);
            paint(surface);
          }};
}

// A shelf's floor circle: a soft disc that fades a little towards a crisp rim, and a faint glow outside it.
void FloorCircle(Surface& surface, Color disc, Color rim) {
  cairo_t* cairo = *surface;
  SoftShadow(
      surface, [](cairo_t* c) { Circle(c, 50, 50, 46); }, 24, 0, 0, Alpha(rim, 0.45f));
  Circle(cairo, 50, 50, 46);
  Radial(cairo, 50, 50, 46, {Alpha(disc, 0.95f), Alpha(disc, 0.85f), Alpha(Shade(disc, 0.97f), 0.9f)});
  cairo_fill(cairo);
  Circle(cairo, 50, 50, 44);
  Stroke(cairo, rim, 3.5);
  Circle(cairo, 50, 50, 38);
  Stroke(cairo, Alpha(rim, 0.35f), 1.2);
}

// A thin bright ring of even strength all round, so that any arc cut from it looks the same.
void Ring(Surface& surface) {
  cairo_t* cairo = *surface;
  SoftShadow(
      surface,
      [](cairo_t* c) {
        Circle(c, 50, 50, 46);
        cairo_set_line_width(c, 5);
        cairo_stroke(c);
      },
      14, 0, 0, Alpha(Rgb(0xFF7CC4), 0.9f));
  Circle(cairo, 50, 50, 46);
  Stroke(cairo, Tint(kPink, 0.55f), 3.4);
  Circle(cairo, 50, 50, 46);
  Stroke(cairo, kWhite, 1.6);
}

// A mark that floats over a shelf: a white pin with a coloured rim around its sign.
void Mark(Surface& surface, Color rim, const std::function<void(Surface&)>& sign) {
  cairo_t* cairo = *surface;
  const auto pin = [](cairo_t* c) {
    cairo_new_sub_path(c);
    cairo_arc(c, 50, 44, 38, kPi * 0.72, kPi * 2.28);
    cairo_line_to(c, 50, 96);
    cairo_close_path(c);
  };
  SoftShadow(surface, pin, 8, 0, 2, Alpha(kInk, 0.35f));
  FillAndRim(cairo, pin, kWhite, rim, 4);
  cairo_save(cairo);
  cairo_translate(cairo, 50 - 30, 44 - 30);
  cairo_scale(cairo, 0.6, 0.6);
  sign(surface);
  cairo_restore(cairo);
}

void JoystickBase(Surface& surface) {
  cairo_t* cairo = *surface;
  Circle(cairo, 50, 50, 47);
  Radial(cairo, 50, 50, 47, {Alpha(kWhite, 0.18f), Alpha(kWhite, 0.3f), Alpha(kWhite, 0.5f)});
  cairo_fill(cairo);
  Circle(cairo, 50, 50, 46);
  Stroke(cairo, Alpha(kWhite, 0.85f), 2.4);
  // Four soft chevrons that show where the stick goes.
  for (int i = 0; i < 4; ++i) {
    cairo_save(cairo);
    cairo_translate(cairo, 50, 50);
    cairo_rotate(cairo, i * kPi / 2);
    cairo_move_to(cairo, -5, -34);
    cairo_line_to(cairo, 0, -39);
    cairo_line_to(cairo, 5, -34);
    cairo_restore(cairo);
  }
  Stroke(cairo, Alpha(kWhite, 0.8f), 2.6);
}

void JoystickHandle(Surface& surface) {
  cairo_t* cairo = *surface;
  SoftShadow(
      surface, [](cairo_t* c) { Circle(c, 50, 50, 44); }, 10, 0, 3, Alpha(kInk, 0.4f));
  Circle(cairo, 50, 48, 44);
  Fill(cairo, kWhite);
  Circle(cairo, 50, 48, 37);
  Radial(cairo, 42, 36, 46, {Tint(kPink, 0.45f), kPink, Shade(kPink, 0.78f)});
  cairo_fill(cairo);
  Oval(cairo, 50, 30, 22, 1, 0.5);
  Gradient(cairo, 0, 19, 0, 41, {Alpha(kWhite, 0.7f), Alpha(kWhite, 0.05f)});
  cairo_fill(cairo);
}

// A pink burst with a white rim and a few sparkles about it; the rating's word goes over its middle.
void Perfect(Surface& surface) {
  cairo_t* cairo = *surface;
  const auto burst = [](cairo_t* c) { Star(c, 50, 50, 46, 36, 16, 0.25); };
  SoftShadow(surface, burst, 10, 0, 2, Alpha(kInk, 0.35f));
  FillAndRim(cairo, burst, kWhite, kWhite, 4);
  cairo_new_path(cairo);
  Star(cairo, 50, 50, 42, 33, 16, 0.25);
  Radial(cairo, 44, 40, 50, {Tint(kPink, 0.5f), kPink, Shade(kPink, 0.8f)});
  cairo_fill(cairo);
  Circle(cairo, 50, 50, 28);
  Fill(cairo, Alpha(kWhite, 0.18f));
  for (auto [x, y, s] : {std::array{24.0, 26.0, 9.0}, {78.0, 30.0, 6.0}, {74.0, 76.0, 8.0}, {28.0, 74.0, 5.0}}) {
    Sparkle(cairo, x, y, s);
    Fill(cairo, kWhite);
  }
}

// A green ribbon: a band with folded tails tucked behind each end.
void Good(Surface& surface) {
  cairo_t* cairo = *surface;
  const Color green = kGreen;
  BothSides(cairo, 100, [&] {
    const auto tail = [](cairo_t* c) {
      cairo_move_to(c, 20, 16);
      cairo_line_to(c, 2, 18);
      cairo_line_to(c, 9, 31);
      cairo_line_to(c, 2, 44);
      cairo_line_to(c, 22, 44);
      cairo_close_path(c);
    };
    SoftShadow(surface, tail, 6, 0, 1.5, Alpha(kInk, 0.3f));
    FillAndRim(cairo, tail, Shade(green, 0.78f), kWhite, 2.2);
    cairo_move_to(cairo, 16, 40);
    cairo_line_to(cairo, 22, 46);
    cairo_line_to(cairo, 22, 40);
    cairo_close_path(cairo);
    Fill(cairo, Shade(green, 0.5f));
  });
  const auto band = [](cairo_t* c) {
    cairo_move_to(c, 14, 8);
    cairo_curve_to(c, 40, 2, 60, 2, 86, 8);
    cairo_line_to(c, 86, 40);
    cairo_curve_to(c, 60, 34, 40, 34, 14, 40);
    cairo_close_path(c);
  };
  SoftShadow(surface, band, 8, 0, 2, Alpha(kInk, 0.35f));
  FillAndRim(cairo, band, kWhite, kWhite, 3);
  FlatShape(cairo, band, green, 0, 4, 40);
}

// The podium's dial: a half-disc whose sectors pay x3 within 15 degrees of upright, x2 from there to 50 and
// x1.5 from 50 to 90, on both sides. Its centre, which the needle turns about, is at the middle of its bottom
// edge, 6 % of its height above it.
void Dial(Surface& surface) {
  cairo_t* cairo = *surface;
  constexpr double kX = 50, kY = 51.5, kRadius = 47;
  struct Sector {
    double from, to;  // Degrees from upright.
    Color color;
    const char* label;
  };
  const Sector sectors[] = {{-90, -50, kBlue, "x1.5"},
                            {-50, -15, kViolet, "x2"},
                            {-15, 15, kGold, "x3"},
                            {15, 50, kViolet, "x2"},
                            {50, 90, kBlue, "x1.5"}};
  const auto half = [&](cairo_t* c, double radius) {
    cairo_new_sub_path(c);
    cairo_arc(c, kX, kY, radius, kPi, 2 * kPi);
    cairo_close_path(c);
  };
  SoftShadow(
      surface, [&](cairo_t* c) { half(c, kRadius + 2); }, 10, 0, 1.5, Alpha(kInk, 0.35f));
  half(cairo, kRadius + 2);
  Fill(cairo, kWhite);
  const auto toCairo = [](double degrees) { return (degrees - 90) * kPi / 180; };
  for (const Sector& sector : sectors) {
    cairo_move_to(cairo, kX, kY);
    cairo_arc(cairo, kX, kY, kRadius - 1, toCairo(sector.from), toCairo(sector.to));
    cairo_close_path(cairo);
    Radial(cairo, kX, kY, kRadius, {Tint(sector.color, 0.5f), Tint(sector.color, 0.15f), sector.color});
    cairo_fill(cairo);
  }
  for (const Sector& sector : sectors) {
    cairo_move_to(cairo, kX, kY);
    cairo_line_to(cairo, kX + std::cos(toCairo(sector.from)) * (kRadius - 1),
                  kY + std::sin(toCairo(sector.from)) * (kRadius - 1));
  }
  Stroke(cairo, kWhite, 1.2);
  for (const Sector& sector : sectors) {
    const double middle = toCairo((sector.from + sector.to) / 2), at = kRadius * 0.7;
    cairo_save(cairo);
    cairo_translate(cairo, kX + std::cos(middle) * at, kY + std::sin(middle) * at);
    cairo_rotate(cairo, middle + kPi / 2);
    CentredText(cairo, sector.label, Face::Text, sector.label[1] == '3' ? 11 : 8.5, 0, 0, 22, kWhite,
                Shade(sector.color, 0.55f), 1.6);
    cairo_restore(cairo);
  }
  // The hub the needle turns on.
  half(cairo, 9);
  Fill(cairo, kWhite);
}

// The needle: pointing up, turning about the middle of its hub, 12.5 % of its height above its bottom edge.
void Needle(Surface& surface) {
  cairo_t* cairo = *surface;
  const auto needle = [](cairo_t* c) {
    cairo_move_to(c, 50, 6);
    cairo_curve_to(c, 60, 120, 66, 300, 66, 350);
    cairo_line_to(c, 34, 350);
    cairo_curve_to(c, 34, 300, 40, 120, 50, 6);
    cairo_close_path(c);
    Circle(c, 50, 350, 30);
  };
  SoftShadow(surface, needle, 8, 0, 3, Alpha(kInk, 0.4f));
  FillAndRim(cairo, needle, kWhite, kWhite, 8);
  FlatShape(cairo, needle, kPink, 0, 6, 380);
  FillAndRim(
      cairo, [](cairo_t* c) { Circle(c, 50, 350, 14); }, kGold, Shade(kGold, 0.6f), 3);
}

// Red velvet: deep folds across, lit from the front, gathered a little towards the top, with a gold fringe at
// the bottom and a gold braid down the edge where the two drapes meet.
void Curtain(Surface& surface, bool isLeft) {
  cairo_t* cairo = *surface;
  const double width = 100, height = 200;
  if (!isLeft) MirrorX(cairo, width);
  cairo_pattern_t* folds = cairo_pattern_create_linear(0, 0, width, 0);
  constexpr int kStops = 120;
  for (int i = 0; i <= kStops; ++i) {
    const double x = double(i) / kStops;
    const double fold = 0.5 + 0.5 * std::cos(x * 2 * kPi * 5.5) * (0.8 + 0.2 * std::cos(x * 2 * kPi * 1.7));
    const double light = 0.3 + 0.7 * std::pow(fold, 1.4);
    const Color color = glm::mix(Rgb(0x4A0616), Rgb(0xE0263F), float(light));
    cairo_pattern_add_color_stop_rgb(folds, x, color.r, color.g, color.b);
  }
  cairo_rectangle(cairo, 0, 0, width, height);
  cairo_set_source(cairo, folds);
  cairo_fill(cairo);
  cairo_pattern_destroy(folds);
  // Shade at the top, where the folds gather, and at the hem.
  cairo_rectangle(cairo, 0, 0, width, height);
  Gradient(cairo, 0, 0, 0, height,
           {Alpha(Rgb(0x2A0008), 0.55f), Alpha(Rgb(0x2A0008), 0), Alpha(Rgb(0x2A0008), 0), Alpha(Rgb(0x2A0008), 0.3f)});
  cairo_fill(cairo);
  // A soft sheen down the velvet.
  cairo_rectangle(cairo, 0, 0, width, height);
  Gradient(cairo, 0, 0, width, 0, {Alpha(kWhite, 0), Alpha(kWhite, 0.08f), Alpha(kWhite, 0)});
  cairo_fill(cairo);
  const Color gold = Rgb(0xFFC23A), deepGold = Rgb(0xB87A10);
  // The braid on the inner edge.
  cairo_rectangle(cairo, width - 4, 0, 4, height);
  Gradient(cairo, width - 4, 0, width, 0, {deepGold, gold, deepGold});
  cairo_fill(cairo);
  // The fringe: a gold band and a row of tassels below it.
  const double fringeTop = height - 12;
  cairo_rectangle(cairo, 0, fringeTop, width, 4);
  Gradient(cairo, 0, fringeTop, 0, fringeTop + 4, {gold, Rgb(0xFFE48A), deepGold});
  cairo_fill(cairo);
  for (double x = 1.5; x < width; x += 3) {
    cairo_move_to(cairo, x - 1.1, fringeTop + 4);
    cairo_line_to(cairo, x + 1.1, fringeTop + 4);
    cairo_line_to(cairo, x + 0.5, height - 0.6);
    cairo_curve_to(cairo, x + 0.3, height, x - 0.3, height, x - 0.5, height - 0.6);
    cairo_close_path(cairo);
  }
  Gradient(cairo, 0, fringeTop + 4, 0, height, {gold, Rgb(0xE8A020)});
  cairo_fill(cairo);
}

// A cone of warm light from the top, fading down and soft at its edges.
void StageLight(Surface& surface) {
  cairo_t* cairo = *surface;
  const auto cone = [](cairo_t* c) {
    cairo_move_to(c, 40, 2);
    cairo_line_to(c, 60, 2);
    cairo_line_to(c, 92, 190);
    cairo_line_to(c, 8, 190);
    cairo_close_path(c);
  };
  cairo_push_group(cairo);
  SoftShadow(surface, cone, 28, 0, 0, Rgb(0xFFF1CC));
  cairo_pop_group_to_source(cairo);
  cairo_pattern_t* beam = cairo_get_source(cairo);
  cairo_pattern_reference(beam);
  // Brightest at the lamp, fading towards the floor.
  cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, 0, 200);
  cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(fade, 0.5, 0, 0, 0, 0.65);
  cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 0.25);
  cairo_mask(cairo, fade);
  cairo_pattern_destroy(fade);
  cairo_pattern_destroy(beam);
  cairo_new_path(cairo);
  Oval(cairo, 50, 4, 10, 1, 0.4);
  Fill(cairo, Alpha(kWhite, 0.9f));
}

}  // namespace

std::vector<Picture> StagePictures() {
  return {
      Boxed("circle_white", 512, 100, [](Surface& s) { FloorCircle(s, kWhite, Rgb(0xE9DDFB)); }),
      Boxed("circle_pink", 512, 100, [](Surface& s) { FloorCircle(s, Rgb(0xFFC6E2), Rgb(0xFF7DBF)); }),
      Boxed("ring", 512, 100, Ring),
      Boxed("mark_coin", 256, 100, [](Surface& s) { Mark(s, kGold, DrawCoin); }),
      Boxed("mark_ad", 256, 100, [](Surface& s) { Mark(s, kBlue, DrawAdMark); }),
      Boxed("joystick_base", 320, 100, JoystickBase),
      Boxed("joystick_handle", 160, 100, JoystickHandle),
      Boxed("perfect", 512, 100, Perfect),
      Boxed("good", 512, 48, Good),
      Boxed("dial", 1024, 56, Dial),
      Boxed("arrow", 128, 400, Needle),
      Boxed("curtain_left", 768, 200, [](Surface& s) { Curtain(s, true); }),
      Boxed("curtain_right", 768, 200, [](Surface& s) { Curtain(s, false); }),
      Boxed("stage_light", 512, 200, StageLight),
  };
}

}  // namespace sashay::bake::ui
