/*
 * Draws the pack pictures and hands each back as PNG bytes in a string, writing no file itself.
 * Sprites and badges are pure cairo drawings: a Canvas sets the scale, PaintShape picks a shape by
 * name, and small helpers fill, shade and rim the path it leaves. PackStudio renders dressed
 * figures through an ItemStudio; an outfit's render is laid over a cairo backdrop, while an effect
 * sheet is encoded straight from the render. The helpers share cairo's current path, source and
 * matrix, so the order of calls matters: a helper that fills or strokes empties the path.
 */
#include "bake/packs_pictures.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include <cairo.h>
#include <fmt/format.h>

#include "bake/cairo_kit.h"
#include "engine/assets/image.h"
#include "engine/assets/model_data.h"
#include "engine/render/camera.h"
#include "engine/render/model_instance.h"
#include "engine/render/particle_system.h"
#include "engine/scene/scene.h"

namespace sashay::bake {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr Color kInk = Rgb(0x4A2160), kPink = Rgb(0xF5359B), kGold = Rgb(0xFFB020);

// A cairo canvas that ends as a PNG.
class Canvas {
 public:
  // Round joins and caps are set once here, and every shape drawn on the canvas inherits them
  // unless it sets its own.
  explicit Canvas(int pixels)
      : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels, pixels)), cairo_(cairo_create(surface_)) {
    cairo_set_line_join(cairo_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cairo_, CAIRO_LINE_CAP_ROUND);
  }
  // A copy would hold the same two handles and destroy them twice.
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  ~Canvas() {
    cairo_destroy(cairo_);
    cairo_surface_destroy(surface_);
  }

  // Borrowed: the canvas keeps ownership, so the pointer must not be destroyed by the caller or
  // outlive the canvas.
  cairo_t* operator*() const { return cairo_; }

  // Lays a picture (straight alpha, top row first) over what is painted, filling the canvas.
  void Lay(const Image& image) {
    // The scale comes from the widths alone and serves both axes, so a square picture fills the
    // square canvas exactly. The current matrix must be back to plain pixels when this is called,
    // or the picture is scaled twice.
    cairo_surface_t* layer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.size.x, image.size.y);
    unsigned char* data = cairo_image_surface_get_data(layer);
    int stride = cairo_image_surface_get_stride(layer);
    for (int y = 0; y < image.size.y; ++y)
      for (int x = 0; x < image.size.x; ++x) {
        const std::uint8_t* from = &image.pixels[std::size_t((y * image.size.x + x) * 4)];
        std::uint32_t a = from[3];
        // Cairo's ARGB32 wants colour multiplied by alpha, packed in a native 32-bit word. A red
        // of 200 at alpha 128 is stored as 200 * 128 / 255 = 100. The stride counts bytes, so it
        // is added before the cast to words.
        reinterpret_cast<std::uint32_t*>(data + y * stride)[x] =
            a << 24 | (from[0] * a / 255) << 16 | (from[1] * a / 255) << 8 | (from[2] * a / 255);
      }
    // The pixels were written behind cairo's back; this makes it drop anything it had cached about
    // the surface.
    cairo_surface_mark_dirty(layer);
    cairo_save(cairo_);
    double scale = double(cairo_image_surface_get_width(surface_)) / image.size.x;
    cairo_scale(cairo_, scale, scale);
    // The source is set after the scaling because cairo fixes a source to the matrix in force at
    // that moment. Set earlier, the picture would be painted at its own size.
    cairo_set_source_surface(cairo_, layer, 0, 0);
    cairo_paint(cairo_);
    cairo_restore(cairo_);
    cairo_surface_destroy(layer);
  }

  std::string Png() { return PngOf(surface_); }

 private:
  // Must stay declared before cairo_: members are initialised in this order, and the context is
  // created on the surface.
  cairo_surface_t* surface_;
  cairo_t* cairo_;
};

// At t = 0 the result is a, at t = 1 it is b. Alpha is mixed along with the colour, so callers
// that need the original alpha pass it on themselves.
Color Mixed(Color a, Color b, float t) { return glm::mix(a, b, t); }

// The shapes as paths about (0, 0), about one unit across.
void HeartPath(cairo_t* cairo) {
  // Y grows downwards, so the path starts at the bottom tip, climbs the left lobe to the dip at
  // -0.26 and comes back down the mirrored right lobe. Like the other paths it adds to the current
  // path, which must be empty beforehand.
  cairo_move_to(cairo, 0, 0.42);
  cairo_curve_to(cairo, -0.2, 0.26, -0.5, 0.05, -0.5, -0.17);
  cairo_curve_to(cairo, -0.5, -0.42, -0.16, -0.52, 0, -0.26);
  cairo_curve_to(cairo, 0.16, -0.52, 0.5, -0.42, 0.5, -0.17);
  cairo_curve_to(cairo, 0.5, 0.05, 0.2, 0.26, 0, 0.42);
  cairo_close_path(cairo);
}

void StarPath(cairo_t* cairo, int points, double outer, double inner) {
  for (int i = 0; i < points * 2; ++i) {
    // Outer and inner corners alternate, starting straight up. Five points make ten corners 36
    // degrees apart: even ones lie at the outer radius, odd ones at the inner.
    double angle = -kPi / 2 + i * kPi / points, radius = i % 2 ? inner : outer;
    double x = std::cos(angle) * radius, y = std::sin(angle) * radius;
    i ? cairo_line_to(cairo, x, y) : cairo_move_to(cairo, x, y);
  }
  cairo_close_path(cairo);
}

void PetalPath(cairo_t* cairo) {
  cairo_move_to(cairo, 0, 0.46);
  cairo_curve_to(cairo, -0.42, 0.2, -0.36, -0.3, -0.06, -0.46);
  // The notch in the petal's tip: between two corners at -0.46 the curve sinks to -0.40 in the
  // middle.
  cairo_curve_to(cairo, -0.02, -0.38, 0.02, -0.38, 0.06, -0.46);
  cairo_curve_to(cairo, 0.36, -0.3, 0.42, 0.2, 0, 0.46);
  cairo_close_path(cairo);
}

// A four-pointed twinkle with curved sides.
void SparklePath(cairo_t* cairo) {
  cairo_move_to(cairo, 0, -0.5);
  // Both control points of each side lie near the centre, which pulls the side inwards and leaves
  // four thin points.
  cairo_curve_to(cairo, 0.05, -0.08, 0.08, -0.05, 0.5, 0);
  cairo_curve_to(cairo, 0.08, 0.05, 0.05, 0.08, 0, 0.5);
  cairo_curve_to(cairo, -0.05, 0.08, -0.08, 0.05, -0.5, 0);
  cairo_curve_to(cairo, -0.08, -0.05, -0.05, -0.08, 0, -0.5);
  cairo_close_path(cairo);
}

// Fills the current path in `tint` with shading: lighter at the top left, a touch deeper at the bottom
// right, a thin deeper rim and a glint.
void ShadedFill(cairo_t* cairo, Color tint) {
  // Needs a path about the origin, roughly one unit across. The gradient lives in the current
  // units, so it grows and turns with the shape, and its radius of 0.62 reaches past a shape's
  // half unit.
  cairo_pattern_t* shade = cairo_pattern_create_radial(-0.18, -0.2, 0.02, 0, 0, 0.62);
  Color light = Mixed(tint, kWhite, 0.55f), deep = Mixed(tint, Rgb(0xB9A9C9), 0.28f);
  cairo_pattern_add_color_stop_rgba(shade, 0, light.r, light.g, light.b, tint.a);
  cairo_pattern_add_color_stop_rgba(shade, 0.7, tint.r, tint.g, tint.b, tint.a);
  cairo_pattern_add_color_stop_rgba(shade, 1, deep.r, deep.g, deep.b, tint.a);
  cairo_set_source(cairo, shade);
  // The path is kept for the rim stroke below, which then empties it for the next shape.
  cairo_fill_preserve(cairo);
  cairo_pattern_destroy(shade);
  SetColour(cairo, deep, 0.9);
  cairo_set_line_width(cairo, 0.035);
  cairo_stroke(cairo);
}

void Glint(cairo_t* cairo, double x, double y, double size) {
  cairo_save(cairo);
  cairo_translate(cairo, x, y);
  // The circle is squashed into an ellipse only while its path is built. The path survives the
  // restore, so the fill happens in the caller's matrix. Any path still open beforehand would be
  // filled white too.
  cairo_scale(cairo, size, size * 0.7);
  cairo_arc(cairo, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cairo);
  cairo_set_source_rgba(cairo, 1, 1, 1, 0.85);
  cairo_fill(cairo);
}

// A soft halo of the shape's colour behind it, so that a particle reads against any ground.
void Halo(cairo_t* cairo, Color tint, double radius) {
  // The glow reaches zero alpha at the same radius as the circle it fills, so it has no visible
  // edge. It must run before the shape's path is begun, because its fill would consume that path.
  cairo_pattern_t* glow = cairo_pattern_create_radial(0, 0, 0, 0, 0, radius);
  cairo_pattern_add_color_stop_rgba(glow, 0, tint.r, tint.g, tint.b, 0.45 * tint.a);
  cairo_pattern_add_color_stop_rgba(glow, 1, tint.r, tint.g, tint.b, 0);
  cairo_set_source(cairo, glow);
  cairo_arc(cairo, 0, 0, radius, 0, 2 * kPi);
  cairo_fill(cairo);
  cairo_pattern_destroy(glow);
}

// Paints the shape about the current origin, in units of the current matrix, in `tint`.
void PaintShape(cairo_t* cairo, std::string_view shape, Color tint) {
  // The names here must match SpriteShapes. The path is expected empty on entry and is left empty,
  // but outside the branches that save and restore, the source and line width stay changed.
  if (shape == "heart") {
    Halo(cairo, tint, 0.55);
    HeartPath(cairo);
    ShadedFill(cairo, tint);
    Glint(cairo, -0.24, -0.2, 0.08);
  } else if (shape == "star") {
    Halo(cairo, tint, 0.55);
    StarPath(cairo, 5, 0.5, 0.22);
    ShadedFill(cairo, tint);
    Glint(cairo, -0.1, -0.14, 0.06);
  } else if (shape == "petal") {
    cairo_save(cairo);
    cairo_rotate(cairo, 0.5);
    PetalPath(cairo);
    ShadedFill(cairo, tint);
    SetColour(cairo, kWhite, 0.6);
    cairo_set_line_width(cairo, 0.03);
    cairo_move_to(cairo, 0, 0.34);
    cairo_curve_to(cairo, -0.03, 0.1, 0.02, -0.15, 0, -0.3);
    cairo_stroke(cairo);
    cairo_restore(cairo);
  } else if (shape == "bubble") {
    cairo_arc(cairo, 0, 0, 0.42, 0, 2 * kPi);
    SetColour(cairo, tint, 0.16);
    cairo_fill_preserve(cairo);
    SetColour(cairo, tint, 0.85);
    cairo_set_line_width(cairo, 0.05);
    cairo_stroke(cairo);
    cairo_set_line_width(cairo, 0.07);
    cairo_set_source_rgba(cairo, 1, 1, 1, 0.95);
    // With y downwards, angles from 1.1 to 1.45 pi run along the upper left, so this is a
    // highlight just inside the rim.
    cairo_arc(cairo, 0, 0, 0.3, 1.1 * kPi, 1.45 * kPi);
    cairo_stroke(cairo);
    Glint(cairo, 0.16, 0.18, 0.045);
  } else if (shape == "sparkle") {
    Halo(cairo, tint, 0.5);
    SparklePath(cairo);
    ShadedFill(cairo, tint);
    cairo_save(cairo);
    // A second twinkle, under half the size and turned by 45 degrees, adds four short rays between
    // the long ones.
    cairo_rotate(cairo, kPi / 4);
    cairo_scale(cairo, 0.45, 0.45);
    SparklePath(cairo);
    SetColour(cairo, Mixed(tint, kWhite, 0.5f), 0.9);
    cairo_fill(cairo);
    cairo_restore(cairo);
  } else if (shape == "confetti") {
    cairo_save(cairo);
    cairo_rotate(cairo, -0.45);
    RoundedPath(cairo, -0.36, -0.16, 0.72, 0.32, 0.06);
    ShadedFill(cairo, tint);
    SetColour(cairo, kWhite, 0.45);
    cairo_rectangle(cairo, -0.3, -0.1, 0.6, 0.07);
    cairo_fill(cairo);
    cairo_restore(cairo);
  } else if (shape == "note") {
    Halo(cairo, tint, 0.52);
    cairo_new_path(cairo);
    cairo_save(cairo);
    cairo_translate(cairo, -0.14, 0.26);
    cairo_rotate(cairo, -0.45);
    cairo_scale(cairo, 0.2, 0.14);
    // The head is a unit circle tilted and squashed by the matrix. Stem and flag are added to the
    // same path before ShadedFill, so one gradient runs over the whole note.
    cairo_arc(cairo, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cairo);
    cairo_rectangle(cairo, 0.02, -0.42, 0.07, 0.7);
    cairo_move_to(cairo, 0.09, -0.42);
    cairo_curve_to(cairo, 0.2, -0.3, 0.38, -0.2, 0.28, 0.02);
    cairo_curve_to(cairo, 0.3, -0.14, 0.2, -0.2, 0.09, -0.24);
    cairo_close_path(cairo);
    ShadedFill(cairo, tint);
  } else if (shape == "snowflake") {
    Halo(cairo, tint, 0.5);
    // A deeper edge under the arms, as the filled shapes have.
    auto arms = [&] {
      // Only gathers the path: each arm is laid down under its own 60 degree turn and keeps its
      // place when the matrix is restored. A stroke empties the path, which is why the arms are
      // built again for the second one.
      for (int arm = 0; arm < 6; ++arm) {
        cairo_save(cairo);
        cairo_rotate(cairo, arm * kPi / 3);
        cairo_move_to(cairo, 0, 0);
        cairo_line_to(cairo, 0, -0.44);
        // Two barbs an arm, their ends 0.08 further out than their joint: the outer one joins at
        // 0.34 and ends at 0.42, short of the tip at 0.44.
        for (double at : {-0.22, -0.34}) {
          cairo_move_to(cairo, -0.1, at - 0.08);
          cairo_line_to(cairo, 0, at);
          cairo_line_to(cairo, 0.1, at - 0.08);
        }
        cairo_restore(cairo);
      }
    };
    arms();
    SetColour(cairo, Mixed(tint, Rgb(0x8FA8D8), 0.45f));
    // The wide stroke goes first; the 0.07 stroke over it leaves an edge of 0.02 on either side.
    cairo_set_line_width(cairo, 0.11);
    cairo_stroke(cairo);
    arms();
    SetColour(cairo, tint);
    cairo_set_line_width(cairo, 0.07);
    cairo_stroke(cairo);
    cairo_arc(cairo, 0, 0, 0.08, 0, 2 * kPi);
    cairo_fill(cairo);
  } else {
    // Thrown before anything of the shape is painted; the caller's Canvas frees its cairo handles
    // as the exception passes.
    throw std::invalid_argument(fmt::format("no sprite shape \"{}\"", shape));
  }
}

void CentredText(cairo_t* cairo, std::string_view text, double size, double y, double width) {
  cairo_select_font_face(cairo, "M PLUS 2", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  // Cairo needs a terminated string, which a string_view does not promise.
  std::string line(text);
  cairo_text_extents_t extents;
  cairo_set_font_size(cairo, size);
  cairo_text_extents(cairo, line.c_str(), &extents);
  if (extents.width > width) {
    size *= width / extents.width;
    cairo_set_font_size(cairo, size);
    cairo_text_extents(cairo, line.c_str(), &extents);
  }
  // The bearing is the gap between the pen and the first ink, so taking it off centres the ink
  // itself on x = 0. The y given is the baseline.
  cairo_move_to(cairo, -extents.width / 2 - extents.x_bearing, y);
  cairo_text_path(cairo, line.c_str());
  SetColour(cairo, kInk);
  // The outline is stroked first and the white fill covers its inner half, so about 0.11 of the
  // text size shows around the letters. Tying it to the size keeps shrunken titles in proportion.
  cairo_set_line_width(cairo, size * 0.22);
  cairo_stroke_preserve(cairo);
  cairo_set_source_rgb(cairo, 1, 1, 1);
  cairo_fill(cairo);
}

std::shared_ptr<const ModelData> Decode(const std::string& glb, std::string_view what) {
  return std::make_shared<const ModelData>(DecodeGlb(glb, what));
}

}  // namespace

const std::vector<std::string_view>& SpriteShapes() {
  // Each name needs its branch in PaintShape, which throws on a name it does not know. The list is
  // built on the first call and lives until the program ends, so the returned reference stays
  // good.
  static const std::vector<std::string_view> kShapes{"heart",   "star", "petal",     "bubble",
                                                     "sparkle", "note", "snowflake", "confetti"};
  return kShapes;
}

std::string PaintSprite(std::string_view shape, int pixels) {
  Canvas canvas(pixels);
  // The last call acts on a point first: at 100 pixels, x = 0.5 becomes 0.46, then 0.96, then
  // pixel 96, which leaves a margin of 4 pixels on each side.
  cairo_scale(*canvas, pixels, pixels);
  cairo_translate(*canvas, 0.5, 0.5);
  cairo_scale(*canvas, 0.92, 0.92);
  PaintShape(*canvas, shape, Rgb(0xFFFFFF));
  return canvas.Png();
}

std::string PaintTitleBadge(std::string_view text, Color color, int pixels) {
  Canvas canvas(pixels);
  cairo_t* cairo = *canvas;
  // From here the badge is drawn in units from -1 to 1 with the origin in the middle and y
  // downwards.
  cairo_scale(cairo, pixels / 2.0, pixels / 2.0);
  cairo_translate(cairo, 1, 1);
  // Two ribbon tails behind the rosette.
  for (int side : {-1, 1}) {
    // The side's sign mirrors the tail. Both are painted first, so the rosette hides their upper
    // ends.
    cairo_move_to(cairo, side * 0.12, 0.2);
    cairo_line_to(cairo, side * 0.5, 0.9);
    cairo_line_to(cairo, side * 0.33, 0.82);
    cairo_line_to(cairo, side * 0.26, 0.96);
    cairo_line_to(cairo, side * -0.08, 0.3);
    cairo_close_path(cairo);
    SetColour(cairo, side < 0 ? Rgb(0x8257F0) : Mixed(Rgb(0x8257F0), kInk, 0.25f));
    cairo_fill_preserve(cairo);
    SetColour(cairo, kInk, 0.6);
    cairo_set_line_width(cairo, 0.02);
    cairo_stroke(cairo);
  }
  // The scalloped rosette in the title's colour, rimmed in gold.
  constexpr int kScallops = 18;
  for (int i = 0; i <= kScallops * 8; ++i) {
    double angle = i * 2 * kPi / (kScallops * 8);
    // The cosine makes 18 waves between radius 0.615 and 0.705, with eight segments to each. The
    // last step lands on the first point again, so the outline meets itself.
    double radius = 0.66 + 0.045 * std::cos(angle * kScallops);
    double x = std::cos(angle) * radius, y = std::sin(angle) * radius - 0.12;
    i ? cairo_line_to(cairo, x, y) : cairo_move_to(cairo, x, y);
  }
  cairo_close_path(cairo);
  cairo_pattern_t* rim = cairo_pattern_create_linear(0, -0.8, 0, 0.6);
  Color light = Mixed(kGold, kWhite, 0.45f);
  cairo_pattern_add_color_stop_rgb(rim, 0, light.r, light.g, light.b);
  cairo_pattern_add_color_stop_rgb(rim, 1, kGold.r, kGold.g * 0.85, kGold.b * 0.6);
  cairo_set_source(cairo, rim);
  cairo_fill_preserve(cairo);
  cairo_pattern_destroy(rim);
  SetColour(cairo, kInk, 0.7);
  cairo_set_line_width(cairo, 0.025);
  cairo_stroke(cairo);

  // The face's radius of 0.54 stays inside the rosette's smallest, 0.615, so a gold rim shows all
  // the way round.
  cairo_arc(cairo, 0, -0.12, 0.54, 0, 2 * kPi);
  cairo_pattern_t* face = cairo_pattern_create_radial(-0.15, -0.32, 0.05, 0, -0.12, 0.56);
  Color top = Mixed(color, kWhite, 0.5f), bottom = Mixed(color, Rgb(0xC9B6E8), 0.35f);
  cairo_pattern_add_color_stop_rgb(face, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(face, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cairo, face);
  cairo_fill_preserve(cairo);
  cairo_pattern_destroy(face);
  cairo_set_source_rgba(cairo, 1, 1, 1, 0.9);
  cairo_set_line_width(cairo, 0.035);
  cairo_stroke(cairo);
  // A star on the rosette's face.
  cairo_save(cairo);
  cairo_translate(cairo, 0, -0.3);
  cairo_scale(cairo, 0.5, 0.5);
  PaintShape(cairo, "star", kGold);
  cairo_restore(cairo);

  // The ribbon across, with the title on it.
  cairo_move_to(cairo, -0.96, 0.02);
  cairo_curve_to(cairo, -0.4, -0.08, 0.4, -0.08, 0.96, 0.02);
  cairo_line_to(cairo, 0.9, 0.36);
  cairo_curve_to(cairo, 0.4, 0.26, -0.4, 0.26, -0.9, 0.36);
  cairo_close_path(cairo);
  cairo_pattern_t* band = cairo_pattern_create_linear(0, -0.05, 0, 0.34);
  Color bandTop = Mixed(kPink, kWhite, 0.3f);
  cairo_pattern_add_color_stop_rgb(band, 0, bandTop.r, bandTop.g, bandTop.b);
  cairo_pattern_add_color_stop_rgb(band, 1, kPink.r * 0.85, kPink.g * 0.85, kPink.b * 0.85);
  cairo_set_source(cairo, band);
  cairo_fill_preserve(cairo);
  cairo_pattern_destroy(band);
  cairo_set_source_rgb(cairo, 1, 1, 1);
  cairo_set_line_width(cairo, 0.03);
  cairo_stroke(cairo);
  // The width of 1.5 keeps a long title within the ribbon, which is 1.8 across at its narrower
  // lower edge.
  CentredText(cairo, text, 0.3, 0.27, 1.5);
  return canvas.Png();
}

std::string PaintEffectBadge(std::string_view shape, std::span<const Color> colors, int pixels) {
  // Both the search for the ground colour and the remainder used to pick sprite colours need at
  // least one entry.
  if (colors.empty()) throw std::invalid_argument("an effect's badge needs at least one colour");
  Canvas canvas(pixels);
  cairo_t* cairo = *canvas;
  cairo_scale(cairo, pixels / 2.0, pixels / 2.0);
  cairo_translate(cairo, 1, 1);
  // The ground takes the most colourful of the colours, so that white sprites still stand out on it.
  auto saturation = [](Color c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); };
  Color ground = Mixed(
      *std::max_element(colors.begin(), colors.end(), [&](Color a, Color b) { return saturation(a) < saturation(b); }),
      kWhite, 0.6f);
  cairo_pattern_t* disc = cairo_pattern_create_radial(0, -0.1, 0.1, 0, 0, 0.96);
  cairo_pattern_add_color_stop_rgba(disc, 0, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(disc, 0.72, ground.r, ground.g, ground.b, 1);
  // The same colour at zero alpha, so the disc fades out at its edge without changing hue.
  cairo_pattern_add_color_stop_rgba(disc, 1, ground.r, ground.g, ground.b, 0);
  cairo_set_source(cairo, disc);
  cairo_arc(cairo, 0, 0, 0.96, 0, 2 * kPi);
  cairo_fill(cairo);
  cairo_pattern_destroy(disc);
  // Sprites scattered as if rising, the largest in front.
  struct Place {
    double x, y, size;
  };
  constexpr Place kPlaces[]{{-0.5, -0.42, 0.32}, {0.46, -0.5, 0.26}, {0.52, 0.22, 0.34},
                            {-0.56, 0.3, 0.28},  {0.05, -0.66, 0.2}, {0.02, 0.04, 0.72}};
  for (std::size_t i = 0; i < std::size(kPlaces); ++i) {
    cairo_save(cairo);
    cairo_translate(cairo, kPlaces[i].x, kPlaces[i].y);
    cairo_scale(cairo, kPlaces[i].size, kPlaces[i].size);
    // The largest, drawn last, in the first colour.
    PaintShape(cairo, shape, colors[(std::size(kPlaces) - 1 - i) % colors.size()]);
    cairo_restore(cairo);
  }
  return canvas.Png();
}

struct PackStudio::Impl {
  explicit Impl(const std::string& figureGlb) : studio(figureGlb) {}

  // The figure at `at`, turned by `turn` degrees, dressed in the outfit.
  Object& Dressed(const Outfit& outfit, Vec3 at, float turn) {
    return studio.Dress(outfit.pieces, outfit.skinTone, outfit.hairColor, at, turn);
  }

  static Object& AddCamera(Vec3 target, Vec3 eye, float fieldOfView, std::optional<Color> clear) {
    Object& object = ItemStudio::AddCamera("PackCamera", target, eye, fieldOfView, 0.05f, 30);
    // Set after the studio has made the camera; an empty value is passed on as no clear colour.
    object.Get<Camera>()->clearColor = clear;
    return object;
  }

  ItemStudio studio;
};

PackStudio::PackStudio(const std::string& figureGlb) : impl_(std::make_unique<Impl>(figureGlb)) {}
// Defined here, where Impl is a complete type, because the unique_ptr has to be able to delete it.
PackStudio::~PackStudio() = default;

std::string PackStudio::OutfitIcon(const Outfit& outfit, int pixels) {
  // Drawn twice as large and laid down at the icon's size, for smooth edges.
  Object& figure = impl_->Dressed(outfit, Vec3(0), -16);
  // Framed for the tallest hats and the widest gowns.
  Vec3 target{0, 0.86f, 0};
  // Normalising first fixes the distance at 5.1 whatever the direction. The eye ends up about half
  // a unit above the target, looking slightly down.
  Vec3 eye = target + glm::normalize(Vec3(0, 0.1f, 1)) * 5.1f;
  // Cleared to zero alpha, so that only the figure covers the backdrop when the shot is laid over
  // it.
  Object& camera = Impl::AddCamera(target, eye, 22, Color(1, 1, 1, 0));
  Image shot = impl_->studio.Draw({pixels * 2, pixels * 2}, {&camera}, {&figure});

  Canvas canvas(pixels);
  cairo_t* cairo = *canvas;
  // Everything up to the matching restore uses units from -1 to 1; Lay afterwards needs the matrix
  // in pixels again.
  cairo_save(cairo);
  cairo_scale(cairo, pixels / 2.0, pixels / 2.0);
  cairo_translate(cairo, 1, 1);
  Color ground = outfit.backdrop, deep = Mixed(ground, Rgb(0xB9A0E0), 0.35f);
  cairo_pattern_t* disc = cairo_pattern_create_radial(0, -0.3, 0.1, 0, 0, 0.92);
  cairo_pattern_add_color_stop_rgb(disc, 0, 1, 1, 1);
  cairo_pattern_add_color_stop_rgb(disc, 0.6, ground.r, ground.g, ground.b);
  cairo_pattern_add_color_stop_rgb(disc, 1, deep.r, deep.g, deep.b);
  cairo_set_source(cairo, disc);
  cairo_arc(cairo, 0, 0, 0.92, 0, 2 * kPi);
  cairo_fill_preserve(cairo);
  cairo_pattern_destroy(disc);
  cairo_set_source_rgba(cairo, 1, 1, 1, 0.95);
  cairo_set_line_width(cairo, 0.05);
  cairo_stroke(cairo);
  // A floor shadow under the feet.
  cairo_save(cairo);
  cairo_translate(cairo, 0, 0.87);
  // Squashed only while the path is built, and painted before the shot is laid down, so the feet
  // stand over the shadow.
  cairo_scale(cairo, 0.34, 0.07);
  cairo_arc(cairo, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cairo);
  SetColour(cairo, Rgb(0x6A3D8A), 0.22);
  cairo_fill(cairo);
  // Twinkles about the figure.
  for (auto [x, y, size] : {std::array{-0.58, -0.46, 0.16}, {0.6, -0.2, 0.12}, {-0.5, 0.34, 0.1}}) {
    cairo_save(cairo);
    cairo_translate(cairo, x, y);
    cairo_scale(cairo, size, size);
    PaintShape(cairo, "sparkle", kWhite);
    cairo_restore(cairo);
  }
  cairo_restore(cairo);
  canvas.Lay(shot);
  return canvas.Png();
}

std::string PackStudio::EffectSheet(std::span<const Worn> effects, const Outfit& outfit, float seconds) {
  constexpr Int2 kCell{360, 480};
  // Wide enough that a figure's neighbours stay out of its camera's view, since they all stand in
  // one scene.
  constexpr float kSpacing = 8;
  int count = int(effects.size());
  // Checked before anything is built: with no effects the picture would have no width.
  if (count == 0) throw std::invalid_argument("an effect sheet needs at least one effect");
  std::vector<Object*> objects;
  for (int i = 0; i < count; ++i) {
    Vec3 at{float(i) * kSpacing, 0, 0};
    Object& figure = impl_->Dressed(outfit, at, 0);
    objects.push_back(&figure);
    const Worn& worn = effects[std::size_t(i)];
    Object& effect = InstantiateModel(Decode(worn.glb, "an effect"), nullptr, "Effect");
    // The effect is placed relative to its own figure, and isTop chooses between the two holds.
    effect.SetPosition(at + (worn.isTop ? kTopHold : kBackHold));
    objects.push_back(&effect);
  }
  Scene::Get().FinishLoad();
  // The particles play as in the game, in steps of a frame.
  for (float played = 0; played < seconds; played += 1 / 30.f)
    ParticleSystem::ForEachRunning([](ParticleSystem& system) { system.Simulate(1 / 30.f); });
  // One camera per figure, each into its own part of the picture.
  std::vector<Object*> cameras;
  for (int i = 0; i < count; ++i) {
    Vec3 target{float(i) * kSpacing, 0.95f, 0};
    Object& camera = Impl::AddCamera(target, target + glm::normalize(Vec3(0.25f, 0.12f, 1)) * 4.4f, 30, Rgb(0x3A2A5A));
    Camera& lens = *camera.Get<Camera>();
    // The columns are fractions of the picture's width. With four effects the second spans 0.25 to
    // 0.5, pixels 360 to 720 of 1440, so each figure keeps a full cell.
    lens.viewport = {{float(i) / float(count), 0}, {float(i + 1) / float(count), 1}};
    cameras.push_back(&camera);
  }
  Image shot = impl_->studio.Draw({kCell.x * count, kCell.y}, cameras, objects);
  return EncodePng(shot);
}

}  // namespace sashay::bake
