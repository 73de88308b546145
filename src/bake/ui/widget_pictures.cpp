// The parts the widget kit builds its widgets of. Tinted parts are near-white, so that a colour multiplies into
// them; the kit lays a tinted body into an untinted white rim, so the rim stays white whatever the colour. The
// sizes here and the kit's insets go together: the rim is 10 pixels, the drop shadow below it 12.

#include <cmath>

#include "bake/ui/ui_pictures.h"

namespace sashay::bake::ui {
namespace {

constexpr double kDrop = 12, kLip = 16;

// The body of a button, near-white under a tint: a face that darkens a little downwards, a gloss band across its
// upper part (`gloss`, a path inside the face) that is the only part left at full strength of the tint, and a
// darker lip along the bottom edge.
void GlossyBody(Surface& surface, const Path& outline, const Path& gloss, double top, double bottom) {
  cairo_t* cairo = *surface;
  // The lip is the whole shape in a deep grey; the face is the same shape cut short above it.
  outline(cairo);
  Fill(cairo, Rgb(0x8C8C8C));
  cairo_save(cairo);
  cairo_rectangle(cairo, 0, 0, surface.Width(), bottom - kLip);
  cairo_clip(cairo);
  outline(cairo);
  Gradient(cairo, 0, top, 0, bottom - kLip, {Rgb(0xDEDEDE), Rgb(0xD2D2D2), Rgb(0xC2C2C2)});
  cairo_fill(cairo);
  cairo_restore(cairo);
  // A soft shade where the face meets the lip.
  cairo_save(cairo);
  outline(cairo);
  cairo_clip(cairo);
  Gradient(cairo, 0, bottom - kLip - 8, 0, bottom - kLip, {Alpha(kWhite, 0), Alpha(Rgb(0x707070), 0.3f)});
  cairo_rectangle(cairo, 0, bottom - kLip - 8, surface.Width(), 8);
  cairo_fill(cairo);
  cairo_restore(cairo);
  // The gloss: bright at the top, thinning towards its lower edge.
  gloss(cairo);
  Gradient(cairo, 0, top, 0, top + (bottom - top) * 0.46,
           {Alpha(kWhite, 0.92f), Alpha(kWhite, 0.5f), Alpha(kWhite, 0.28f)});
  cairo_fill(cairo);
}

// A white rim under a body, and a soft ink shadow beneath it.
void WhiteRim(Surface& surface, const Path& outline) {
  SoftShadow(surface, outline, 10, 0, 6, Alpha(kInk, 0.35f));
  cairo_t* cairo = *surface;
  outline(cairo);
  Gradient(cairo, 0, 0, 0, surface.Height() - kDrop, {kWhite, Rgb(0xFFFFFF), Rgb(0xF3ECFB)});
  cairo_fill(cairo);
}

Picture Button() {
  return {"button", 192, 192, Vec4(76), [](Surface& surface) {
            GlossyBody(
                surface, [](cairo_t* c) { RoundRect(c, 0, 0, 192, 192, 70); },
                [](cairo_t* c) { RoundRect(c, 12, 8, 168, 80, 58); }, 0, 192);
          }};
}

Picture ButtonRim() {
  return {"button_rim", 192, 204, {84, 96, 84, 84}, [](Surface& surface) {
            WhiteRim(surface, [](cairo_t* cairo) { RoundRect(cairo, 0, 0, 192, 204 - kDrop, 80); });
          }};
}

// The round button's rim is square with its disc raised to leave room for the shadow; the kit centres the body
// on the disc, 10 pixels inside it.
Picture Round() {
  return {"round", 192, 192, Vec4(0), [](Surface& surface) {
            GlossyBody(
                surface, [](cairo_t* c) { Circle(c, 96, 96, 96); }, [](cairo_t* c) { Oval(c, 96, 52, 70, 1, 0.6); }, 0,
                192);
          }};
}

Picture RoundRim() {
  return {"round_rim", 208, 208, Vec4(0),
          [](Surface& surface) { WhiteRim(surface, [](cairo_t* cairo) { Circle(cairo, 104, 98, 96); }); }};
}

// Cream inside a pink rim with a darker lip, and a white line between them.
Picture Panel() {
  return {"panel", 256, 256, Vec4(92), [](Surface& surface) {
            cairo_t* cairo = *surface;
            RoundRect(cairo, 0, 0, 256, 256, 76);
            Fill(cairo, Shade(kPink, 0.72f));
            RoundRect(cairo, 0, 0, 256, 248, 76);
            Gradient(cairo, 0, 0, 0, 248, {Tint(kPink, 0.25f), kPink});
            cairo_fill(cairo);
            RoundRect(cairo, 14, 14, 228, 222, 62);
            Fill(cairo, kWhite);
            RoundRect(cairo, 22, 22, 212, 206, 54);
            Gradient(cairo, 0, 22, 0, 228, {Rgb(0xFFFDF8), kCream, Rgb(0xFFEFF5)});
            cairo_fill(cairo);
            // A faint shade under the white line, so that the cream sits a little below it.
            cairo_save(cairo);
            RoundRect(cairo, 22, 22, 212, 206, 54);
            cairo_clip(cairo);
            Gradient(cairo, 0, 22, 0, 40, {Alpha(Rgb(0xE8B8CF), 0.5f), Alpha(Rgb(0xE8B8CF), 0)});
            cairo_paint(cairo);
            cairo_restore(cairo);
          }};
}

// The title's ribbon: a glossy pink band in a white rim, with folded tails tucked behind each end.
Picture Ribbon() {
  return {"ribbon", 320, 248, {124, 100, 124, 84}, [](Surface& surface) {
            cairo_t* cairo = *surface;
            const Color deep = Shade(kPink, 0.62f);
            BothSides(cairo, 320, [&] {
              const auto tail = [](cairo_t* c) {
                cairo_move_to(c, 70, 56);
                cairo_line_to(c, 4, 62);
                cairo_line_to(c, 30, 124);
                cairo_line_to(c, 6, 188);
                cairo_line_to(c, 80, 196);
                cairo_close_path(c);
              };
              SoftShadow(surface, tail, 8, 0, 5, Alpha(kInk, 0.3f));
              FillAndRim(cairo, tail, kWhite, kWhite, 12);
              FillAndRim(cairo, tail, Shade(kPink, 0.8f), deep, 0);
              // The fold where the tail turns under the band.
              cairo_move_to(cairo, 60, 190);
              cairo_line_to(cairo, 80, 214);
              cairo_line_to(cairo, 84, 190);
              cairo_close_path(cairo);
              Fill(cairo, Shade(kPink, 0.45f));
            });
            const auto band = [](cairo_t* c) { RoundRect(c, 40, 8, 240, 216, 60); };
            SoftShadow(surface, band, 12, 0, 7, Alpha(kInk, 0.35f));
            FillAndRim(cairo, band, kWhite, kWhite, 0);
            const auto face = [](cairo_t* c) { RoundRect(c, 50, 18, 220, 196, 50); };
            face(cairo);
            Fill(cairo, deep);
            cairo_save(cairo);
            cairo_rectangle(cairo, 0, 0, 320, 214 - kLip);
            cairo_clip(cairo);
            face(cairo);
            Gradient(cairo, 0, 18, 0, 198, {Tint(kPink, 0.35f), kPink, Shade(kPink, 0.9f)});
            cairo_fill(cairo);
            cairo_restore(cairo);
            cairo_save(cairo);
            face(cairo);
            cairo_clip(cairo);
            Gradient(cairo, 0, 18, 0, 110, {Alpha(kWhite, 0.55f), Alpha(kWhite, 0.15f), Alpha(kWhite, 0)});
            cairo_paint(cairo);
            cairo_restore(cairo);
          }};
}

// White, with a soft shadow within the picture's edge; a tint makes it pastel.
Picture Card() {
  return {"card", 160, 160, Vec4(60), [](Surface& surface) {
            const auto shape = [](cairo_t* c) { RoundRect(c, 10, 8, 140, 138, 40); };
            SoftShadow(surface, shape, 10, 0, 5, Alpha(kInk, 0.22f));
            cairo_t* cairo = *surface;
            shape(cairo);
            Gradient(cairo, 0, 8, 0, 146, {kWhite, Rgb(0xF6F6F6)});
            cairo_fill(cairo);
          }};
}

// A round-ended capsule with a soft gloss, near-white under a tint.
Picture Pill() {
  return {"pill", 192, 128, Vec4(64), [](Surface& surface) {
            cairo_t* cairo = *surface;
            RoundRect(cairo, 0, 0, 192, 128, 64);
            Fill(cairo, Rgb(0xB8B8B8));
            RoundRect(cairo, 0, 0, 192, 122, 61);
            Gradient(cairo, 0, 0, 0, 122, {Rgb(0xF4F4F4), Rgb(0xE2E2E2)});
            cairo_fill(cairo);
            RoundRect(cairo, 14, 6, 164, 50, 25);
            Gradient(cairo, 0, 6, 0, 56, {Alpha(kWhite, 0.7f), Alpha(kWhite, 0)});
            cairo_fill(cairo);
          }};
}

Picture Dot() {
  return {"dot", 96, 96, Vec4(0), [](Surface& surface) {
            cairo_t* cairo = *surface;
            SoftShadow(
                surface, [](cairo_t* c) { Circle(c, 48, 48, 42); }, 6, 0, 3, Alpha(kInk, 0.35f));
            Circle(cairo, 48, 46, 42);
            Fill(cairo, kWhite);
            Circle(cairo, 48, 46, 34);
            Gradient(cairo, 0, 12, 0, 80, {Tint(kRed, 0.25f), kRed, Shade(kRed, 0.8f)});
            cairo_fill(cairo);
            Oval(cairo, 48, 30, 20, 1, 0.55);
            Fill(cairo, Alpha(kWhite, 0.45f));
          }};
}

// Deeper at the edges than in the middle, so that a popup over it stands in a soft pool of light.
Picture Dimmer() {
  return {"dimmer", 64, 64, Vec4(0), [](Surface& surface) {
            cairo_t* cairo = *surface;
            Radial(cairo, 32, 32, 46, {Alpha(kWhite, 0.8f), Alpha(kWhite, 0.88f), kWhite});
            cairo_paint(cairo);
          }};
}

Picture BarTrack() {
  return {"bar_track", 192, 96, Vec4(48), [](Surface& surface) {
            cairo_t* cairo = *surface;
            SoftShadow(
                surface, [](cairo_t* c) { RoundRect(c, 4, 4, 184, 86, 43); }, 6, 0, 3, Alpha(kInk, 0.3f));
            RoundRect(cairo, 4, 2, 184, 86, 43);
            Fill(cairo, kWhite);
            RoundRect(cairo, 14, 12, 164, 66, 33);
            Gradient(cairo, 0, 12, 0, 78, {Rgb(0xF0DDF0), Rgb(0xFCEEF6), Rgb(0xFFF6FA)});
            cairo_fill(cairo);
          }};
}

// Pink to violet along its length, with a gloss on its upper half: the filled part of a bar, sliced so that its
// round ends keep their shape however far it is stretched.
Picture BarFill() {
  return {"bar_fill", 256, 90, Vec4(45), [](Surface& surface) {
            cairo_t* cairo = *surface;
            RoundRect(cairo, 0, 0, 256, 90, 45);
            Gradient(cairo, 0, 0, 256, 0, {Rgb(0xFF6FB8), kPink, kViolet});
            cairo_fill_preserve(cairo);
            cairo_save(cairo);
            cairo_clip(cairo);
            Gradient(cairo, 0, 0, 0, 90, {Alpha(kWhite, 0.1f), Alpha(kBlack, 0), Alpha(Shade(kViolet, 0.4f), 0.25f)});
            cairo_paint(cairo);
            RoundRect(cairo, 22, 10, 212, 28, 14);
            Gradient(cairo, 0, 10, 0, 38, {Alpha(kWhite, 0.6f), Alpha(kWhite, 0.15f)});
            cairo_fill(cairo);
            cairo_restore(cairo);
          }};
}

// The boot screen's sky: lavender above, through pink, to a warm peach below.
Picture Sky() {
  return {"sky", 16, 512, Vec4(0), [](Surface& surface) {
            Gradient(*surface, 0, 0, 0, 512, {Rgb(0xD4C4FF), Rgb(0xE9CFF8), Rgb(0xFFD6EC), Rgb(0xFFE7D1)});
            cairo_paint(*surface);
          }};
}

// A soap bubble: a pale disc with a brighter rim and a glint.
Picture Bubble() {
  return {"bubble", 256, 256, Vec4(0), [](Surface& surface) {
            cairo_t* cairo = *surface;
            Radial(cairo, 128, 128, 124,
                   {Alpha(kWhite, 0.25f), Alpha(kWhite, 0.3f), Alpha(kWhite, 0.55f), Alpha(kWhite, 0.9f)});
            Circle(cairo, 128, 128, 124);
            cairo_fill(cairo);
            Oval(cairo, 84, 80, 30, 1, 0.5, -0.7);
            Fill(cairo, Alpha(kWhite, 0.85f));
          }};
}

}  // namespace

std::vector<Picture> WidgetPictures() {
  return {Button(), ButtonRim(), Round(),  RoundRim(), Panel(),   Ribbon(), Card(),
          Pill(),   Dot(),       Dimmer(), BarTrack(), BarFill(), Sky(),    Bubble()};
}

}  // namespace sashay::bake::ui
