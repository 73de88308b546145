// Swimwear: sporty, modest beach tops and bottoms.
//
// Most tops (rash vests, swim tees, tanks, racer and halter tops) are painted on the figure's own upper layer: one
// picture that the torso and the four arm pieces share, each in its band of it (figure.h). Necklines, armholes and
// short sleeves are cut out of the picture, so that the leotard and the skin show there.
// Tankinis with a frill and the bottoms are cloth of their own, grown out from the body's surface and skinned as the
// body beneath them is, so that they move with it in every clip.
// Turns about the figure's upright axis: 0 faces the front (+z), a quarter turn the figure's right (+x).

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>

#include <cairo.h>
#include <fmt/format.h>
#include <fmt/ranges.h>

#include "bake/figure.h"
#include "bake/items/body_surface.h"
#include "bake/items/patterns.h"
#include "bake/items/registry.h"
#include "bake/items/shapes.h"

namespace sashay::bake {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kPicture = 256;

// -- Painting -------------------------------------------------------------------------------------------------

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

void Source(cairo_t* cairo, Color color) { cairo_set_source_rgba(cairo, color.r, color.g, color.b, color.a); }

cairo_status_t Collect(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

struct Reading {
  const std::string* bytes;
  std::size_t at = 0;
};

cairo_status_t Give(void* closure, unsigned char* data, unsigned int length) {
  auto* reading = static_cast<Reading*>(closure);
  if (reading->at + length > reading->bytes->size()) return CAIRO_STATUS_READ_ERROR;
  std::copy_n(reading->bytes->data() + reading->at, length, data);
  reading->at += length;
  return CAIRO_STATUS_SUCCESS;
}

std::string Png(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  std::string png;
  if (cairo_surface_write_to_png_stream(surface, Collect, &png) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cairo could not write a swimwear picture");
  return png;
}

Color Pick(std::span<const Color> colours, std::size_t index) { return colours[std::min(index, colours.size() - 1)]; }

// The beach prints that the shared patterns lack, on a tile of `size` that wraps.
void PaintBeachTile(cairo_t* cairo, std::string_view print, std::span<const Color> colours, double size) {
  constexpr double pi = std::numbers::pi;
  auto scatter = [&](int across, const std::function<void(double, double, int)>& draw) {
    double step = size / across;
    for (int row = -1; row <= across; ++row)
      for (int column = -1; column <= across; ++column)
        draw((column + (row % 2 ? 0.5 : 0)) * step + step / 2, row * step + step / 2, (row * 5 + column * 3) & 7);
  };
  if (print == "waves") {
    // Rows of rolling crests, each with a lighter line of foam.
    for (int row = 0; row < 4; ++row) {
      double y = (row + 0.5) * size / 4;
      for (int line = 0; line < 2; ++line) {
        Source(cairo, Pick(colours, 1 + std::size_t(line)));
        cairo_set_line_width(cairo, size / (line ? 40 : 22));
        cairo_move_to(cairo, -size / 8, y + line * size / 22);
        for (int k = -1; k < 5; ++k) {
          double x = k * size / 4;
          cairo_curve_to(cairo, x + size / 16, y - size / 10 + line * size / 22, x + size / 8,
                         y - size / 10 + line * size / 22, x + size / 4, y + line * size / 22);
        }
        cairo_stroke(cairo);
      }
    }
  } else if (print == "palms") {
    // Fronds fanned from a point, three to a tile, turned differently.
    scatter(2, [&](double x, double y, int n) {
      cairo_save(cairo);
      cairo_translate(cairo, x, y);
      cairo_rotate(cairo, n * 0.7);
      Source(cairo, Pick(colours, 1 + std::size_t(n % 2)));
      for (int leaf = 0; leaf < 5; ++leaf) {
        cairo_save(cairo);
        cairo_rotate(cairo, -1.0 + leaf * 0.5);
        cairo_move_to(cairo, 0, 0);
        cairo_curve_to(cairo, size * 0.05, -size * 0.06, size * 0.05, -size * 0.16, 0, -size * 0.22);
        cairo_curve_to(cairo, -size * 0.05, -size * 0.16, -size * 0.05, -size * 0.06, 0, 0);
        cairo_fill(cairo);
        cairo_restore(cairo);
      }
      cairo_restore(cairo);
    });
  } else if (print == "lemons") {
    // Lemons with a leaf, and a slice now and then.
    scatter(3, [&](double x, double y, int n) {
      double r = size * 0.06;
      if (n % 3 == 0) {
        Source(cairo, Pick(colours, 1));
        cairo_arc(cairo, x, y, r, 0, 2 * pi);
        cairo_fill(cairo);
        Source(cairo, Pick(colours, 0));
        cairo_set_line_width(cairo, r * 0.18);
        for (int k = 0; k < 3; ++k) {
          cairo_move_to(cairo, x + r * std::cos(k * pi / 3), y + r * std::sin(k * pi / 3));
          cairo_line_to(cairo, x - r * std::cos(k * pi / 3), y - r * std::sin(k * pi / 3));
        }
        cairo_stroke(cairo);
        return;
      }
      cairo_save(cairo);
      cairo_translate(cairo, x, y);
      cairo_rotate(cairo, 0.5 + n * 0.3);
      cairo_scale(cairo, 1.3, 1);
      Source(cairo, Pick(colours, 1));
      cairo_arc(cairo, 0, 0, r, 0, 2 * pi);
      cairo_fill(cairo);
      cairo_restore(cairo);
      Source(cairo, Pick(colours, 2));
      cairo_move_to(cairo, x, y - r);
      cairo_curve_to(cairo, x + r * 0.8, y - r * 1.9, x + r * 1.6, y - r * 1.2, x + r * 1.4, y - r * 0.9);
      cairo_curve_to(cairo, x + r * 0.9, y - r * 0.9, x + r * 0.4, y - r * 0.9, x, y - r);
      cairo_fill(cairo);
    });
  } else if (print == "flowers") {
    // Five-petalled island flowers with a bright heart.
    scatter(2, [&](double x, double y, int n) {
      double r = size * 0.075;
      Source(cairo, Pick(colours, 1 + std::size_t(n % 2)));
      for (int petal = 0; petal < 5; ++petal) {
        double a = petal * 2 * pi / 5 + n;
        cairo_arc(cairo, x + r * 0.75 * std::cos(a), y + r * 0.75 * std::sin(a), r * 0.55, 0, 2 * pi);
        cairo_fill(cairo);
      }
      Source(cairo, Pick(colours, 3));
      cairo_arc(cairo, x, y, r * 0.3, 0, 2 * pi);
      cairo_fill(cairo);
    });
  }
}

constexpr std::array<std::string_view, 4> kBeachPrints{"waves", "palms", "lemons", "flowers"};

// A wrapping tile of the line's print, or none for "plain". The shared patterns are painted by patterns.h.
Surface PrintTile(const ItemLine& item, std::span<const Color> colours) {
  Surface none(nullptr, cairo_surface_destroy);
  if (item.pattern == "plain") return none;
  if (std::find(kBeachPrints.begin(), kBeachPrints.end(), item.pattern) != kBeachPrints.end()) {
    Surface tile(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 128, 128), cairo_surface_destroy);
    Context cairo(cairo_create(tile.get()), cairo_destroy);
    Source(cairo.get(), colours[0]);
    cairo_paint(cairo.get());
    PaintBeachTile(cairo.get(), item.pattern, colours, 128);
    return tile;
  }
  std::string png;
  try {
    png = PaintPattern(item.pattern, colours);
  } catch (const std::invalid_argument& failure) {
    std::vector<std::string_view> known = PatternNames();
    known.insert(known.end(), kBeachPrints.begin(), kBeachPrints.end());
    item.Fail("pattern", fmt::format("no print \"{}\"; known: {}", item.pattern, fmt::join(known, ", ")));
  }
  Reading reading{&png};
  Surface tile(cairo_image_surface_create_from_png_stream(Give, &reading), cairo_surface_destroy);
  if (cairo_surface_status(tile.get()) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("a print would not load");
  return tile;
}

// The print's colours: the ground first, then the figures; `ground` replaces the line's first colour.
std::vector<Color> PrintColours(const ItemLine& item, Color ground) {
  std::vector<Color> colours{ground};
  for (std::size_t i = 2; i < std::max<std::size_t>(item.palette.size(), 5); ++i) colours.push_back(item.Colour(i));
  return colours;
}

// Fills the current path with the print, its tile `across` pixels wide and stretched by `tall`, or with `ground`.
void FillPrint(cairo_t* cairo, cairo_surface_t* tile, Color ground, double across, double tall) {
  if (!tile) {
    Source(cairo, ground);
    cairo_fill(cairo);
    return;
  }
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile);
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
  cairo_matrix_t matrix;
  double width = cairo_image_surface_get_width(tile);
  cairo_matrix_init_scale(&matrix, width / across, width / (across * tall));
  cairo_pattern_set_matrix(pattern, &matrix);
  cairo_set_source(cairo, pattern);
  cairo_fill(cairo);
  cairo_pattern_destroy(pattern);
}

// -- Painted on the figure's layer ------------------------------------------------------------------------------

// Where the layer's pieces lie, measured on the figure: the torso's top and waist, and how far round it and the
// arms go.
struct LayerMeasures {
  float top = 1.09f, waist = 0.86f, torsoRound = 0.65f, armRound = 0.23f, armLength = 0.2f;

  explicit LayerMeasures(const BakedModel& figure) {
    for (const BakedMesh& mesh : figure.meshes) {
      if (mesh.name == "bodyTopMesh" && !mesh.parts.empty()) {
        top = -kInfinity, waist = kInfinity;
        float widest = 0;
        for (const Vertex& vertex : mesh.parts[0].shape.vertices) {
          top = std::max(top, vertex.position.y);
          waist = std::min(waist, vertex.position.y);
          widest = std::max(widest, std::hypot(vertex.position.x, vertex.position.z));
        }
        torsoRound = 2 * kPi * widest * 0.85f;
      }
    }
    Vec3 shoulder = BoneHeadOf(figure, "RightUpperArm"), elbow = BoneHeadOf(figure, "RightLowerArm");
    armLength = glm::length(elbow - shoulder);
  }

  static Vec3 BoneHeadOf(const BakedModel& figure, std::string_view bone) {
    for (std::size_t i = 0; i < figure.nodes.size(); ++i)
      if (figure.nodes[i].name == bone) return Vec3(figure.WorldMatrix(int(i))[3]);
    throw std::invalid_argument(fmt::format("the figure has no bone \"{}\"", bone));
  }
};

// A smooth bump of height 1 at `centre`, `width` to either side, in u, which wraps.
double Bump(double u, double centre, double width) {
  double d = std::abs(std::fmod(u - centre + 1.5, 1.0) - 0.5);
  return d >= width ? 0 : 0.5 * (1 + std::cos(std::numbers::pi * d / width));
}

// The cut of a painted top: how far below the torso's top the cloth starts at each u (the neckline and the
// armholes, in units), and how far down the arm its sleeves reach (a fraction of the arm to the wrist).
struct LayerCut {
  std::function<double(double u)> drop;
  double sleeve = 1;
  double hemRise = 0;  // A cropped top ends this far above the waist.
};

// The picture that the upper layer and the arm layers share, with a band for each (figure.h): u across, and down
// each band from the neck to the waist, from the shoulder to the elbow, from the elbow to the wrist.
class LayerPicture {
 public:
  LayerPicture(const ItemLine& item, const LayerMeasures& measures)
      : item_(item),
        measures_(measures),
        surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kPicture, kPicture), cairo_surface_destroy),
        cairo_(cairo_create(surface_.get()), cairo_destroy),
        tile_(PrintTile(item, PrintColours(item, item.Colour(0)))) {
    for (const LayerBand* band : {&kTorsoBand, &kUpperArmBand, &kLowerArmBand}) {
      cairo_rectangle(cr(), 0, Y(band->top) - 2, kPicture, Y(band->bottom) - Y(band->top) + 4);
      Print(band == &kTorsoBand);
    }
  }

  cairo_t* cr() const { return cairo_.get(); }
  const LayerMeasures& Measures() const { return measures_; }
  static double X(double u) { return u * kPicture; }
  static double Y(double v) { return v * kPicture; }
  // The row of a height of the torso, and of a fraction of the way down the arm.
  double TorsoRow(double y) const {
    double t = std::clamp((measures_.top - y) / (measures_.top - measures_.waist), 0.0, 1.0);
    return Y(glm::mix(double(kTorsoBand.top), double(kTorsoBand.bottom), t));
  }
  static double ArmRow(double along) {
    along = std::clamp(along, 0.0, 1.0);
    if (along <= 0.5) return Y(glm::mix(double(kUpperArmBand.top), double(kUpperArmBand.bottom), along * 2));
    return Y(glm::mix(double(kLowerArmBand.top), double(kLowerArmBand.bottom), along * 2 - 1));
  }

  // Fills the current path with the line's print over its ground (colour 0), a tile about 0.12 units square.
  void Print(bool isTorso) const {
    double across = isTorso ? kPicture * 0.12 / measures_.torsoRound : kPicture * 0.12 / measures_.armRound;
    double down = isTorso ? (Y(kTorsoBand.bottom) - Y(kTorsoBand.top)) * 0.12 / (measures_.top - measures_.waist)
                          : (Y(kUpperArmBand.bottom) - Y(kUpperArmBand.top)) * 0.12 / measures_.armLength;
    FillPrint(cr(), tile_.get(), item_.Colour(0), across, down / across);
  }
  void Flat(std::size_t colour) const {
    Source(cr(), item_.Colour(colour));
    cairo_fill(cr());
  }
  // A band of the torso between two heights.
  void TorsoBand(double low, double high, std::size_t colour) const {
    cairo_rectangle(cr(), 0, TorsoRow(high), kPicture, TorsoRow(low) - TorsoRow(high));
    Flat(colour);
  }
  // A band of the arms between two fractions of the way down.
  void ArmBand(double from, double to, std::size_t colour) const {
    for (double a = from; a < to;) {
      double end = a < 0.5 ? std::min(to, 0.5) : to;
      cairo_rectangle(cr(), 0, ArmRow(a), kPicture, ArmRow(end) - ArmRow(a) + (end == 0.5 ? 1 : 0));
      Flat(colour);
      a = end == 0.5 && a < 0.5 ? 0.5 + 1e-6 : to;
    }
  }
  // A stripe at `u` of the torso between two heights, `width` of the way round.
  void TorsoStripe(double u, double width, double low, double high, std::size_t colour) const {
    cairo_rectangle(cr(), X(u - width / 2), TorsoRow(high), X(width), TorsoRow(low) - TorsoRow(high));
    Flat(colour);
  }
  // A stripe along the arms at `u` (0 the outside, 0.5 the inside, 0.25 the back), from the shoulder to `to`.
  void ArmStripe(double u, double width, double to, std::size_t colour) const {
    for (const LayerBand* band : {&kUpperArmBand, &kLowerArmBand}) {
      double end = band == &kUpperArmBand ? std::min(to, 0.5) : to;
      if (band == &kLowerArmBand && to <= 0.5) break;
      cairo_rectangle(cr(), X(u - width / 2), Y(band->top) - 2, X(width), ArmRow(end) - Y(band->top) + 2);
      Flat(colour);
    }
  }
  double Top() const { return measures_.top; }
  double Waist() const { return measures_.waist; }

  // Cuts the top to shape: clears the cloth above the neckline and armholes, off the arms beyond the sleeves and
  // below a cropped hem, edging each cut with piping of colour `edge`.
  void Cut(const LayerCut& cut, std::size_t edge) const {
    constexpr double piping = 0.008;  // In units.
    cairo_t* c = cr();
    auto neckline = [&](double grow) {
      cairo_move_to(c, 0, TorsoRow(Top()) - 3);
      for (int i = 0; i <= 128; ++i) {
        double u = i / 128.0;
        cairo_line_to(c, X(u), TorsoRow(Top() - cut.drop(u) - grow));
      }
      cairo_line_to(c, X(1), TorsoRow(Top()) - 3);
      cairo_close_path(c);
    };
    neckline(piping);
    Flat(edge);
    double hem = Waist() + cut.hemRise;
    if (cut.hemRise > 0) TorsoBand(hem - 0.01, hem + piping, edge);
    if (cut.sleeve > 0 && cut.sleeve < 1) ArmBand(std::max(0.0, cut.sleeve - 0.06), cut.sleeve, edge);
    cairo_set_operator(c, CAIRO_OPERATOR_CLEAR);
    neckline(0);
    cairo_fill(c);
    if (cut.hemRise > 0) {
      cairo_rectangle(c, 0, TorsoRow(hem), kPicture, Y(kTorsoBand.bottom) + 3 - TorsoRow(hem));
      cairo_fill(c);
    }
    if (cut.sleeve < 1) {
      double from = ArmRow(cut.sleeve);
      if (cut.sleeve <= 0) from = Y(kUpperArmBand.top) - 3;
      if (cut.sleeve < 0.5) {
        cairo_rectangle(c, 0, from, kPicture, Y(kUpperArmBand.bottom) + 3 - from);
        cairo_fill(c);
        from = Y(kLowerArmBand.top) - 3;
      }
      cairo_rectangle(c, 0, from, kPicture, kPicture - from);
      cairo_fill(c);
    }
    cairo_set_operator(c, CAIRO_OPERATOR_OVER);
  }

  std::string Finish() const { return Png(surface_.get()); }

 private:
  const ItemLine& item_;
  const LayerMeasures& measures_;
  Surface surface_;
  Context cairo_;
  Surface tile_;
};

// Necklines and armholes, as the drop below the torso's top by u (0.5 the front, 0 the back, 0.25 and 0.75 the
// sides under the arms).
double CrewNeck(double u) { return 0.006 + 0.02 * Bump(u, 0.5, 0.09); }
double Armholes(double u, double depth, double width, double lean) {
  return depth * std::max(Bump(u, 0.25 - lean, width), Bump(u, 0.75 + lean, width));
}

// A front zip from the neckline down to `low`: tape, teeth and a pull.
void Zip(const LayerPicture& picture, double low, std::size_t tape) {
  cairo_t* cr = picture.cr();
  double top = picture.Top();
  picture.TorsoStripe(0.5, 0.035, low, top + 0.01, tape);
  Source(cr, Color(1, 1, 1, 0.9f));
  for (double y = low + 0.004; y < top; y += 0.008)
    cairo_rectangle(cr, LayerPicture::X(0.5 - 0.008), picture.TorsoRow(y), LayerPicture::X(0.016), 1.5);
  cairo_fill(cr);
  Source(cr, Color(0.95f, 0.93f, 0.98f, 1));
  cairo_arc(cr, LayerPicture::X(0.5), picture.TorsoRow(low - 0.008), LayerPicture::X(0.012), 0, 2 * std::numbers::pi);
  cairo_fill(cr);
}

// Piping down both sides of the body and along the front and back of each sleeve.
void SidePiping(const LayerPicture& picture, std::size_t colour, double sleeve) {
  for (double u : {0.25, 0.75}) {
    picture.TorsoStripe(u, 0.014, picture.Waist() - 0.01, picture.Top() + 0.01, colour);
    picture.ArmStripe(u, 0.03, sleeve, colour);
  }
}

// A star badge on the left of the chest.
void Badge(const LayerPicture& picture, std::size_t colour) {
  cairo_t* cr = picture.cr();
  double x = LayerPicture::X(0.57), y = picture.TorsoRow(picture.Top() - 0.075), r = LayerPicture::X(0.022);
  for (int i = 0; i < 10; ++i) {
    double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5, reach = (i % 2 ? 0.45 : 1) * r;
    cairo_line_to(cr, x + reach * std::cos(angle), y + reach * 1.3 * std::sin(angle));
  }
  cairo_close_path(cr);
  picture.Flat(colour);
}

using LayerDesign = std::function<LayerCut(const LayerPicture&, const ItemLine&)>;

ItemModel OnLayer(const ItemLine& item, const FigureRig& rig, const LayerDesign& design) {
  if (item.wear != Wear::Material) item.Fail("wear", "this top is painted on the figure's layer: MaterialType");
  LayerMeasures measures(rig.Figure());
  LayerPicture picture(item, measures);
  LayerCut cut = design(picture, item);
  picture.Cut(cut, 2);
  ItemModel model;
  model.images.push_back(picture.Finish());
  std::string name = item.type + "Layer";
  model.materials.push_back({name, kWhite, 0, BakedMaterial::Blend::Cutout, false,
                             Json{{"outline", true}, {"specular", item.HasTrim("shiny") ? 0.5 : 0.15}}});
  model.mate = name;
  return model;
}

double Sleeve(const ItemLine& item, double otherwise) { return item.Measure("sleeve", float(otherwise), 0, 1); }

// A rash vest with a front zip and a contrast collar, cuffs and side piping.
ItemModel RashZip(const ItemLine& item, const FigureRig& rig) {
  return OnLayer(item, rig, [](const LayerPicture& picture, const ItemLine& line) {
    double sleeve = Sleeve(line, 1);
    SidePiping(picture, 1, sleeve);
    picture.ArmBand(sleeve - 0.07, sleeve, 1);
    Zip(picture, picture.Top() - line.Measure("zip", 0.1f, 0.04f, 0.2f), 1);
    return LayerCut{[](double u) { return 0.004 + 0.01 * Bump(u, 0.5, 0.08); }, sleeve};
  });
}

// Raglan colour blocking: sleeves in the trim colour, their seams running up to the neckline.
ItemModel RashRaglan(const ItemLine& item, const FigureRig& rig) {
  return OnLayer(item, rig, [](const LayerPicture& picture, const ItemLine& line) {
    cairo_t* cr = picture.cr();
    double sleeve = Sleeve(line, 1), depth = line.Measure("yoke", 0.08f, 0.04f, 0.14f);
    for (int pass = 0; pass < 2; ++pass) {
      cairo_move_to(cr, 0, picture.TorsoRow(picture.Top()) - 3);
      for (int i = 0; i <= 64; ++i) {
        double u = i / 64.0;
        double drop = depth * std::max(Bump(u, 0.25, 0.16), Bump(u, 0.75, 0.16)) + (pass ? 0 : 0.006);
        cairo_line_to(cr, LayerPicture::X(u), picture.TorsoRow(picture.Top() - drop));
      }
      cairo_line_to(cr, LayerPicture::X(1), picture.TorsoRow(picture.Top()) - 3);
      cairo_close_path(cr);
      picture.Flat(pass ? 2 : 1);
    }
    picture.ArmBand(0, sleeve, 2);
    picture.ArmBand(sleeve - 0.05, sleeve, 1);
    return LayerCut{CrewNeck, sleeve};
  });
}

// Bands all round, on the body and the sleeves alike, with a plain collar.
ItemModel RashStripes(const ItemLine& item, const FigureRig& rig) {
  return OnLayer(item, rig, [](const LayerPicture& picture, const ItemLine& line) {
    int bands = int(line.Measure("bands", 5, 3, 8));
    double sleeve = Sleeve(line, 1);
    double height = picture.Top() - picture.Waist();
    for (int band = 0; band < bands; ++band) {
      double low = picture.Waist() + height * (band + 0.3) / bands;
      picture.TorsoBand(low, low + height * 0.4 / bands, band % 3 == 2 ? 2 : 1);
      double along = (band + 0.3) / bands;
      picture.ArmBand(along * sleeve, (along + 0.4 / bands) * sleeve, band % 3 == 2 ? 2 : 1);
    }
    return LayerCut{CrewNeck, sleeve};
  });
}

// Side panels in a second colour edged in the third, running on along the sleeves: the sporty cut.
ItemModel RashPanel(const ItemLine& item, const FigureRig& rig) {
  return OnLayer(item, rig, [](const LayerPicture& picture, const ItemLine& line) {
    double width = line.Measure("panel", 0.12f, 0.05f, 0.2f), sleeve = Sleeve(line, 1);
    for (double u : {0.25, 0.75}) {
      picture.TorsoStripe(u, width + 0.03, picture.Waist() - 0.01, picture.Top() + 0.01, 2);
      picture.TorsoStripe(u, width, picture.Waist() - 0.01, picture.Top() + 0.01, 1);
      picture.ArmStripe(u, width * 2.5 + 0.06, sleeve, 2);
      picture.ArmStripe(u, width * 2.5, sleeve, 1);
    }
    return LayerCut{CrewNeck, sleeve};
  });
}

// Two colours meeting in a sweep across the body, edged with piping; the sleeves in the lower colour.
ItemModel RashSwoosh(const ItemLine& item, const FigureRig& rig) {
  return OnLayer(item, rig, [](const LayerPicture& picture, const ItemLine& line) {
    cairo_t* cr = picture.cr();
    double middle = picture.Waist() + (picture.Top() - picture.Waist()) * line.Measure("sweep", 0.45f, 0.25f, 0.7f);
    double sleeve = Sleeve(line, 1);
    auto at = [&](double u) { return middle + 0.06 * std::sin(2 * std::numbers::pi * u + 0.8); };
    for (int pass = 0; pass < 2; ++pass) {
      cairo_move_to(cr, 0, picture.TorsoRow(picture.Waist()) + 3);
      for (int i = 0; i <= 64; ++i)
        cairo_line_to(cr, LayerPicture::X(i / 64.0), picture.TorsoRow(at(i / 64.0) + (pass ? 0 : 0.008)));
      cairo_line_to(cr, LayerPicture::X(1), picture.TorsoRow(picture.Waist()) + 3);
      cairo_close_path(cr);
      picture.Flat(pass ? 1 : 2);
    }
    picture.ArmStripe(0, 0.12, sleeve, 1);
    return LayerCut{CrewNeck, sleeve};
  });
}

// Printed all over with solid cuffs and a star on the chest.
ItemModel RashPrint(const ItemLine& item, const FigureRig& rig) {
  return OnLayer(item, rig, [](const LayerPicture& picture, const ItemLine& line) {
    double sleeve = Sleeve(line, 1);
    picture.ArmBand(sleeve - 0.08, sleeve, 1);
    Badge(picture, 1);
    return LayerCut{CrewNeck, sleeve};
  });
}

// A swim tee: short sleeves, crew neck and a band across the chest.
ItemModel SwimTee(const ItemLine& item, const FigureRig& rig) {
  return OnLayer(item, rig, [](const LayerPicture& picture, const ItemLine& line) {
    double low = picture.Waist() + (picture.Top() - picture.Waist()) * line.Measure("band", 0.5f, 0.2f, 0.75f);
    picture.TorsoBand(low - 0.005, low + 0.035, 2);
    picture.TorsoBand(low, low + 0.03, 1);
    double sleeve = Sleeve(line, 0.2);
    picture.ArmBand(sleeve * 0.5, sleeve * 0.5 + 0.04, 1);
    return LayerCut{CrewNeck, sleeve};
  });
}

// A sleeveless tankini top: scoop neck, straps over the shoulders, a contrast band under the bust.
ItemModel Tank(const ItemLine& item, const FigureRig& rig) {
  return OnLayer(item, rig, [](const LayerPicture& picture, const ItemLine& line) {
    double under = picture.Top() - 0.1;
    if (line.HasTrim("band")) picture.TorsoBand(under - 0.02, under, 1);
    double depth = line.Measure("scoop", 0.07f, 0.03f, 0.1f);
    double rise = line.Measure("crop", 0, 0, 0.08f);
    return LayerCut{[depth](double u) {
                      return std::max(0.006 + depth * Bump(u, 0.5, 0.13) + 0.035 * Bump(u, 0, 0.11),
                                      Armholes(u, 0.085, 0.1, 0));
                    },
                    0, rise};
  });
}

// A racer top: high neck, armholes cut deep towards the back, side panels.
ItemModel Racer(const ItemLine& item, const FigureRig& rig) {
  return OnLayer(item, rig, [](const LayerPicture& picture, const ItemLine& line) {
    for (double u : {0.25, 0.75}) {
      picture.TorsoStripe(u, 0.1, picture.Waist() - 0.01, picture.Top() + 0.01, 2);
      picture.TorsoStripe(u, 0.07, picture.Waist() - 0.01, picture.Top() + 0.01, 1);
    }
    if (line.HasTrim("zip")) Zip(picture, picture.Top() - 0.07, 1);
    double rise = line.Measure("crop", 0, 0, 0.08f);
    return LayerCut{[](double u) { return std::max(0.004, Armholes(u, 0.1, 0.15, 0.06)); }, 0, rise};
  });
}

// A halter top: a deep V to a band round the neck, the shoulders and the upper back bare.
ItemModel Halter(const ItemLine& item, const FigureRig& rig) {
  return OnLayer(item, rig, [](const LayerPicture& picture, const ItemLine& line) {
    double rise = line.Measure("crop", 0, 0, 0.08f);
    if (line.HasTrim("band")) picture.TorsoBand(picture.Waist() + rise, picture.Waist() + rise + 0.025, 1);
    return LayerCut{[](double u) {
                      double front = std::abs(std::fmod(u - 0.5 + 1.5, 1.0) - 0.5);
                      double v = front < 0.05 ? 0.05 * (1 - front / 0.05) : 0;
                      return std::max({0.004 + v, Armholes(u, 0.1, 0.2, 0.02), 0.07 * Bump(u, 0, 0.16)});
                    },
                    0, rise};
  });
}

// -- Cloth of its own, grown from the body ---------------------------------------------------------------------

Vec3 BoneHead(const BakedModel& figure, std::string_view bone) {
  for (std::size_t i = 0; i < figure.nodes.size(); ++i)
    if (figure.nodes[i].name == bone) return Vec3(figure.WorldMatrix(int(i))[3]);
  throw std::invalid_argument(fmt::format("the figure has no bone \"{}\"", bone));
}

float SegmentDistanceTo(Vec3 p, Vec3 a, Vec3 b) {
  Vec3 ab = b - a;
  float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.f, 1.f);
  return glm::length(a + ab * t - p);
}

// How far the torso's outer surface (skin, leotard and the upper layer) reaches from the upright axis, by height and
// turn. The limbs are left out: what goes round them follows their own profile.
class Torso {
 public:
  explicit Torso(const BakedModel& figure) : radii_(kLow, kStep, kRows, kTurns) {
    // Of the leotard not its cap sleeves, which the arms move; round the hips its legs' cuffs count, so that what
    // goes round the hips goes round them too.
    Vec3 shoulder = BoneHead(figure, "RightUpperArm"), elbow = BoneHead(figure, "RightLowerArm");
    auto isTorso = [&](const Vertex& vertex) {
      Vec3 p = vertex.position;
      Vec3 mirrored{std::abs(p.x), p.y, p.z};
      bool isArm = std::abs(p.x) > 0.08f && p.y > 0.96f && SegmentDistanceTo(mirrored, shoulder, elbow) < 0.075f;
      return !isArm;
    };
    for (const BakedMesh& mesh : figure.meshes) {
      if (mesh.name != "SkinBody" && mesh.name != "bodyTopMesh" && mesh.name != "Leotard") continue;
      for (std::size_t part = 0; part < mesh.parts.size(); ++part) {
        const Shape& shape = mesh.parts[part].shape;
        // The lower layer lies within the skin, under the leotard: grown back out to the leotard's surface.
        float grow = mesh.name == "bodyTopMesh" && part == 1 ? 0.02f : 0;
        for (std::size_t i = 0; i + 2 < shape.indices.size(); i += 3) {
          const std::uint32_t* corner = &shape.indices[i];
          if (mesh.name == "Leotard" && !(isTorso(shape.vertices[corner[0]]) && isTorso(shape.vertices[corner[1]]) &&
                                          isTorso(shape.vertices[corner[2]])))
            continue;
          radii_.Mark(shape.vertices[corner[0]].position, shape.vertices[corner[1]].position,
                      shape.vertices[corner[2]].position, grow);
        }
      }
    }
    radii_.Fill(0.035f);
  }

  float Radius(float y, float turn) const { return radii_.Radius(y, turn); }
  // The point at that turn and height, `gap` out from the surface square to it, so that a sloping shoulder keeps
  // the gap too.
  Vec3 Around(float turn, float y, float gap) const {
    float slope = (Radius(y + kSlope, turn) - Radius(y - kSlope, turn)) / (2 * kSlope);
    Vec2 out = glm::normalize(Vec2(1, -slope));
    float lifted = y + gap * out.y;
    float r = Radius(y, turn) + gap * out.x;
    for (float above = lifted; above <= lifted + gap; above += kStep / 2)
      r = std::max(r, Radius(above, turn) + gap * 0.7f);
    return {std::sin(turn) * r, lifted, std::cos(turn) * r};
  }

 private:
  static constexpr float kLow = 0.6f, kStep = 0.004f, kSlope = 0.006f;
  static constexpr int kRows = 140, kTurns = 72;

  ReachMap radii_;
};

// A limb as its layer mesh has it: the axis from one joint to the next and the layer's radius along it.
struct Limb {
  Vec3 from, to;
  std::array<float, 12> radii{};

  float Radius(float t) const {
    float at = std::clamp(t, 0.f, 1.f) * float(radii.size() - 1);
    std::size_t i = std::min(std::size_t(at), radii.size() - 2);
    return glm::mix(radii[i], radii[i + 1], at - float(i));
  }
  Vec3 At(float t) const { return glm::mix(from, to, t); }
};

// `mesh` runs along the bone `start` towards the head of `end`; its own axis (the middle of its stretches, which
// need not lie on the bones) and the widest point of each stretch about it.
Limb LimbOf(const BakedModel& figure, std::string_view mesh, std::string_view start, std::string_view end) {
  Vec3 from = BoneHead(figure, start), to = BoneHead(figure, end);
  std::vector<Vec3> points;
  for (const BakedMesh& candidate : figure.meshes)
    if (candidate.name == mesh)
      for (const Vertex& vertex : candidate.parts[0].shape.vertices) points.push_back(vertex.position);
  if (points.empty()) throw std::invalid_argument(fmt::format("the figure has no mesh \"{}\"", mesh));
  auto along = [&](Vec3 p) { return glm::dot(p - from, to - from) / glm::dot(to - from, to - from); };
  // The middles of the upper and the lower third give the axis.
  Vec3 high(0), low(0);
  float highT = 0, lowT = 0;
  int highs = 0, lows = 0;
  for (Vec3 p : points) {
    float t = along(p);
    if (t > 0.1f && t < 0.35f) high += p, highT += t, ++highs;
    if (t > 0.65f && t < 0.9f) low += p, lowT += t, ++lows;
  }
  Limb limb{from, to, {}};
  if (highs > 0 && lows > 0) {
    high /= float(highs), low /= float(lows), highT /= float(highs), lowT /= float(lows);
    Vec3 step = (low - high) / (lowT - highT);
    limb.from = high - step * highT;
    limb.to = limb.from + step;
  }
  Vec3 axis = limb.to - limb.from;
  float length = glm::length(axis);
  axis /= length;
  for (Vec3 p : points) {
    float t = glm::dot(p - limb.from, axis) / length;
    if (t < -0.05f || t > 1.05f) continue;
    float r = glm::length(p - limb.from - axis * (t * length));
    std::size_t bin = std::size_t(std::lround(std::clamp(t, 0.f, 1.f) * float(limb.radii.size() - 1)));
    limb.radii[bin] = std::max(limb.radii[bin], r);
  }
  for (std::size_t i = 0; i < limb.radii.size(); ++i)
    if (limb.radii[i] <= 0) limb.radii[i] = i > 0 ? limb.radii[i - 1] : 0.04f;
  return limb;
}

// An edge of a garment by turn: knots (turn from the front, 0 to pi, the same on both sides) and a height at each,
// eased between.
using Edge = std::vector<std::pair<float, float>>;

float EdgeAt(const Edge& edge, float turn) {
  float a = std::abs(turn);
  if (a <= edge.front().first) return edge.front().second;
  for (std::size_t i = 0; i + 1 < edge.size(); ++i)
    if (a <= edge[i + 1].first) {
      float t = (a - edge[i].first) / (edge[i + 1].first - edge[i].first);
      t = t * t * (3 - 2 * t);
      return glm::mix(edge[i].second, edge[i + 1].second, t);
    }
  return edge.back().second;
}

// A grid of quads, turned so that each triangle faces away from (or towards, for an inside) `inside(point)`.
Shape Grid(int columns, int rows, const std::function<Vertex(int column, int row)>& at,
           const std::function<Vec3(Vec3)>& inside, bool isInside) {
  Shape shape;
  for (int row = 0; row <= rows; ++row)
    for (int column = 0; column <= columns; ++column) shape.vertices.push_back(at(column, row));
  auto corner = [&](int column, int row) { return std::uint32_t(row * (columns + 1) + column); };
  auto add = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    Vec3 pa = shape.vertices[a].position, pb = shape.vertices[b].position, pc = shape.vertices[c].position;
    Vec3 face = glm::cross(pb - pa, pc - pa);
    if (glm::length(face) < 1e-12f) return;
    Vec3 middle = (pa + pb + pc) / 3.f;
    if ((glm::dot(face, middle - inside(middle)) < 0) != isInside) std::swap(b, c);
    shape.indices.insert(shape.indices.end(), {a, b, c});
  };
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column) {
      add(corner(column, row), corner(column + 1, row), corner(column, row + 1));
      add(corner(column + 1, row), corner(column + 1, row + 1), corner(column, row + 1));
    }
  shape.ComputeNormals();
  return shape;
}

Vec3 UprightAxis(Vec3 p) { return {0, p.y, 0}; }

// The look of a garment: its cloth (the print over colour 0), a second colour, trims in the third.
struct Cloth {
  int main = 0, second = 0, trim = 0, metal = 0;
};

Cloth Materials(ItemModel& model, const ItemLine& item) {
  Cloth cloth;
  Surface tile = PrintTile(item, PrintColours(item, item.Colour(0)));
  Json soft{{"specular", item.HasTrim("shiny") ? 0.5 : 0.15}};
  if (tile) {
    model.images.push_back(Png(tile.get()));
    cloth.main = model.Material("Cloth", kWhite, soft, int(model.images.size() - 1));
  } else {
    cloth.main = model.Material("Cloth", item.Colour(0), soft);
  }
  cloth.second = model.Material("Second", item.Colour(1), soft);
  cloth.trim = model.Material("Trim", item.Colour(2), soft);
  cloth.metal = model.Material("Metal", Color(0.95f, 0.93f, 0.98f, 1), Json{{"specular", 0.9}});
  return cloth;
}

// The print's tile spans this much of the body, in units.
constexpr float kTileSpan = 0.16f;

// Body cloth between a hem and a top edge: the outside `gap` out from the torso, and an inside a little within it,
// along the two edges only, where one can see into the garment.
Shape TorsoCloth(const Torso& torso, const ItemLine& item, const Edge& hem, const Edge& top, float gap, int full = 9) {
  int columns = item.Segments(28, 12), rows = item.Segments(full, 3);
  auto height = [&](int column, int row) {
    float turn = -kPi + 2 * kPi * float(column) / float(columns);
    float s = float(row) / float(rows);
    // Rows gather towards the top, where the shoulders slope fast.
    s = std::sin(s * kPi / 2);
    return std::pair{turn, glm::mix(EdgeAt(hem, turn), EdgeAt(top, turn), s)};
  };
  auto outside = [&](float g) {
    return [&, g](int column, int row) {
      auto [turn, y] = height(column, row);
      Vertex vertex;
      vertex.position = torso.Around(turn, y, g);
      vertex.uv = {(turn + kPi) * 0.11f / kTileSpan, -y / kTileSpan};
      return vertex;
    };
  };
  Shape shape = Grid(columns, rows, outside(gap), UprightAxis, false);
  {
    // The inside, seen through the neckline, the armholes and the hem.
    int band = std::max(1, rows / 5);
    for (int edge = 0; edge < 2; ++edge) {
      auto inner = outside(gap * 0.45f);
      Shape inside = Grid(
          columns, band, [&](int column, int row) { return inner(column, edge == 0 ? row : rows - band + row); },
          UprightAxis, true);
      shape.Append(inside);
    }
  }
  return shape;
}

// A round edging along a closed run of points.
Shape Piping(std::span<const Vec3> points, float radius = 0.0045f) { return Loop(points, radius, 0.8f, 3); }

std::vector<Vec3> EdgePoints(const Torso& torso, const ItemLine& item, const Edge& edge, float gap, int count = 0) {
  std::vector<Vec3> points;
  int n = count > 0 ? count : item.Segments(28, 12);
  for (int i = 0; i < n; ++i) {
    float turn = -kPi + 2 * kPi * float(i) / float(n);
    points.push_back(torso.Around(turn, EdgeAt(edge, turn), gap));
  }
  return points;
}

std::vector<Vec3> CuffPoints(const Limb& arm, float t, float radius, int count) {
  Vec3 axis = glm::normalize(arm.to - arm.from);
  Vec3 side = glm::normalize(glm::cross(axis, kForward)), depth = glm::cross(side, axis);
  std::vector<Vec3> points;
  for (int i = 0; i < count; ++i) {
    float a = 2 * kPi * float(i) / float(count);
    points.push_back(arm.At(t) + (side * std::cos(a) + depth * std::sin(a)) * radius);
  }
  return points;
}

struct Rig {
  const FigureRig& figure;
  Torso torso;
  Limb rightLeg, leftLeg;

  explicit Rig(const FigureRig& rig)
      : figure(rig),
        torso(rig.Figure()),
        rightLeg(LimbOf(rig.Figure(), "rightLegUpMesh", "RightUpperLeg", "RightLowerLeg")),
        leftLeg(LimbOf(rig.Figure(), "leftLegUpMesh", "LeftUpperLeg", "LeftLowerLeg")) {}
};

// Binds each point of `shape` as the nearest point of the figure's own surfaces `meshes` is bound, so that the cloth
// moves just as the body beneath it does and keeps its distance from it in every pose.
// The leotard's cap sleeves, which the arms carry, do not count.
void SkinLike(Shape& shape, const FigureRig& rig, std::initializer_list<std::string_view> meshes) {
  const BakedModel& figure = rig.Figure();
  auto isArms = [&](const Vertex& vertex) {
    for (int k = 0; k < 2; ++k) {
      const std::string& bone = figure.nodes[std::size_t(figure.joints[vertex.joints[std::size_t(k)]])].name;
      if (vertex.weights[k] > 0.2f && bone.find("Arm") != std::string::npos) return true;
    }
    return false;
  };
  std::vector<const Vertex*> surface;
  for (const BakedMesh& mesh : figure.meshes)
    if (std::find(meshes.begin(), meshes.end(), mesh.name) != meshes.end())
      for (const BakedMesh::Part& part : mesh.parts)
        for (const Vertex& vertex : part.shape.vertices)
          if (!isArms(vertex)) surface.push_back(&vertex);
  if (surface.empty()) throw std::invalid_argument("the figure has none of the surfaces to bind to");
  for (Vertex& vertex : shape.vertices) {
    const Vertex* nearest = surface.front();
    float best = kInfinity;
    for (const Vertex* candidate : surface) {
      Vec3 d = candidate->position - vertex.position;
      if (float e = glm::dot(d, d); e < best) best = e, nearest = candidate;
    }
    vertex.joints = nearest->joints;
    vertex.weights = nearest->weights;
  }
}

constexpr std::initializer_list<std::string_view> kTorsoSurfaces{"SkinBody", "Leotard"};
// What a wrap round the hips and thighs moves with.
constexpr std::initializer_list<std::string_view> kHipSurfaces{"Leotard", "SkinRightLegUp", "SkinLeftLegUp"};

// The garment as an animated item, or a reason why it cannot be worn otherwise.
void MustBeAnimated(const ItemLine& item) {
  if (item.wear != Wear::Advanced)
    item.Fail("wear", "cloth of its own is skinned to the body: it is worn as AdvancedType");
}

// A small bow of the trim colour, lying on the body at that turn and height.
void FrontBow(ItemModel& model, const Torso& torso, const FigureRig& rig, int material, float turn, float y,
              float size) {
  Vec3 at = torso.Around(turn, y, 0.014f);
  Vec3 out = glm::normalize(Vec3(at.x, 0, at.z));
  Shape bow = Bow(at, size, out, 4);
  SkinLike(bow, rig, kTorsoSurfaces);
  model.Add(std::move(bow), material);
}

// A frill along a hem: a short rippled skirt that stands out a little from the cloth.
Shape HemFrill(const Torso& torso, const ItemLine& item, const Edge& hem, float gap, float drop) {
  // Two columns at least to each of the nine waves, or they alias into dents that the hips come through.
  int columns = item.Segments(24, 18);
  auto ring = [&](int column, int row) {
    float turn = -kPi + 2 * kPi * float(column) / float(columns);
    float y = EdgeAt(hem, turn) + 0.012f - drop * float(row);
    float flare = gap + 0.004f + 0.02f * float(row) * (1 + 0.35f * std::cos(turn * 9));
    Vertex vertex;
    vertex.position = torso.Around(turn, y, flare);
    vertex.uv = {float(column) / float(columns) * 4, float(row)};
    return vertex;
  };
  Shape frill = Grid(columns, 1, ring, UprightAxis, false);
  Shape inside = Grid(columns, 1, ring, UprightAxis, true);
  // Just within, so that the two faces do not fight.
  for (Vertex& vertex : inside.vertices)
    vertex.position -= glm::normalize(Vec3(vertex.position.x, 0, vertex.position.z)) * 0.002f;
  frill.Append(inside);
  return frill;
}

constexpr float kGap = 0.008f;  // Beyond the upper layer, which lies 0.012 out from the skin.

struct TopCut {
  Edge hem, top;
  float split = 0;  // Below this height the body takes the second colour.
};

ItemModel TopGarment(const ItemLine& item, const FigureRig& figure, const TopCut& cut,
                     const std::function<void(ItemModel&, const Rig&, const Cloth&)>& extras = {}) {
  MustBeAnimated(item);
  Rig rig(figure);
  ItemModel model;
  Cloth cloth = Materials(model, item);
  Shape body;
  if (cut.split > 0) {
    // Two-tone: the lower part in the second colour.
    Edge split{{0, cut.split}, {kPi, cut.split}};
    Shape lower = TorsoCloth(rig.torso, item, cut.hem, split, kGap, 3);
    SkinLike(lower, figure, kTorsoSurfaces);
    model.Add(std::move(lower), cloth.second);
    body = TorsoCloth(rig.torso, item, split, cut.top, kGap, 6);
  } else {
    body = TorsoCloth(rig.torso, item, cut.hem, cut.top, kGap);
  }
  SkinLike(body, figure, kTorsoSurfaces);
  model.Add(std::move(body), cloth.main);
  for (const Edge* edge : {&cut.hem, &cut.top}) {
    std::vector<Vec3> points = EdgePoints(rig.torso, item, *edge, kGap + 0.001f);
    Shape piping = Piping(points);
    SkinLike(piping, figure, kTorsoSurfaces);
    model.Add(std::move(piping), cloth.trim);
  }
  if (item.HasTrim("frill")) {
    Shape frill = HemFrill(rig.torso, item, cut.hem, kGap, 0.025f);
    SkinLike(frill, figure, kTorsoSurfaces);
    model.Add(std::move(frill), cloth.second);
  }
  if (item.HasTrim("bow")) FrontBow(model, rig.torso, figure, cloth.trim, 0, EdgeAt(cut.top, 0) - 0.012f, 0.05f);
  if (extras) extras(model, rig, cloth);
  return model;
}

// A tankini over the hips: scoop neck, straps over the shoulders, and a frill at the hem where the line asks.
ItemModel Tankini(const ItemLine& item, const FigureRig& rig) {
  float hem = item.Measure("hem", 0.85f, 0.845f, 0.9f), scoop = item.Measure("scoop", 1.0f, 0.96f, 1.05f);
  TopCut cut{{{0, hem}, {kPi, hem + 0.01f}},
             {{0, scoop},
              {0.5f, 1.055f},
              {0.75f, 1.05f},
              {1.2f, 0.99f},
              {kPi / 2, 0.985f},
              {2.0f, 0.995f},
              {2.45f, 1.05f},
              {2.7f, 1.05f},
              {kPi, 1.02f}},
             item.Measure("split", 0, 0, 0.95f)};
  return TopGarment(item, rig, cut, [&](ItemModel& model, const Rig& r, const Cloth& cloth) {
    for (float side : {1.f, -1.f}) {
      std::vector<Vec3> path;
      int steps = item.Segments(5, 3);
      for (int i = 0; i <= steps; ++i) {
        float s = float(i) / float(steps);
        float turn = side * glm::mix(0.62f, 2.58f, s), y = 1.048f + 0.046f * std::sin(kPi * s);
        path.push_back(r.torso.Around(turn, y, kGap + 0.002f));
      }
      Shape strap = Strap(path, 0.018f, 0.004f, kRight, 4);
      SkinLike(strap, rig, kTorsoSurfaces);
      model.Add(std::move(strap), cloth.trim);
    }
  });
}

// -- Bottoms ----------------------------------------------------------------------------------------------------

// A leg piece round the thigh, from the hip's crease down to `reach` of the way to the knee.
Shape LegPiece(const Limb& leg, const ItemLine& item, float reach, float gap, float flare, bool isRight) {
  std::vector<Ring> outer, inner;
  int rings = item.Segments(4, 3);
  for (int i = 0; i <= rings; ++i) {
    float t = glm::mix(0.1f, reach, float(i) / float(rings));
    float r = leg.Radius(t) + gap + flare * std::max(0.f, 1 - t / 0.3f) + 0.01f * t;
    outer.push_back({leg.At(t), r, r});
    if (i >= rings - 1) inner.push_back({leg.At(t), r - 0.004f, r - 0.004f});
  }
  LoftOptions options;
  options.segments = item.Segments(12, 7);
  options.startAngle = 90;
  options.vEnd = reach * 2.5f;
  Shape piece = Loft(outer, options);
  Shape inside = Loft(inner, options);
  for (std::size_t t = 0; t < inside.indices.size(); t += 3) std::swap(inside.indices[t + 1], inside.indices[t + 2]);
  for (Vertex& vertex : inside.vertices) vertex.normal = -vertex.normal;
  piece.Append(inside);
  // The thighs nearly meet: each leg keeps to its own side of the middle.
  for (Vertex& vertex : piece.vertices)
    vertex.position.x = isRight ? std::max(vertex.position.x, 0.002f) : std::min(vertex.position.x, -0.002f);
  if (!isRight)
    for (Vertex& vertex : piece.vertices) vertex.uv.x = 1 - vertex.uv.x;
  return piece;
}

// Board shorts: a waistband with a drawstring, legs to mid-thigh, a stripe down each side.
ItemModel BoardShorts(const ItemLine& item, const FigureRig& figure) {
  MustBeAnimated(item);
  Rig rig(figure);
  ItemModel model;
  Cloth cloth = Materials(model, item);
  float waist = item.Measure("waist", 0.865f, 0.82f, 0.9f), reach = item.Measure("leg", 0.45f, 0.2f, 0.7f);
  // The seat: from the waist down to the crotch at the front and the back; at the sides it ends where the legs
  // begin, inside their pieces.
  int columns = item.Segments(32, 10), rows = item.Segments(8, 4);
  Edge bottom{{0, 0.665f}, {0.6f, 0.7f}, {kPi / 2, 0.75f}, {2.5f, 0.7f}, {kPi, 0.665f}};
  auto seat = [&](float gap) {
    return [&, gap](int column, int row) {
      float turn = -kPi + 2 * kPi * float(column) / float(columns);
      float y = glm::mix(EdgeAt(bottom, turn), waist, float(row) / float(rows));
      Vertex vertex;
      // Lower down the body is known only roughly, from the coarse lower layer: more room there.
      vertex.position = rig.torso.Around(turn, y, gap + 0.008f * std::clamp((0.8f - y) / 0.04f, 0.f, 1.f));
      vertex.uv = {(turn + kPi) * 0.11f / kTileSpan, -y / kTileSpan};
      return vertex;
    };
  };
  Shape body = Grid(columns, rows, seat(0.014f), UprightAxis, false);
  for (int edge : {0, rows - 1})
    body.Append(Grid(
        columns, 1, [&](int column, int row) { return seat(0.01f)(column, edge + row); }, UprightAxis, true));
  SkinLike(body, figure, kTorsoSurfaces);
  model.Add(std::move(body), cloth.main);
  // The waistband and its drawstring.
  Edge top{{0, waist - 0.004f}, {kPi, waist - 0.004f}};
  Shape band = Piping(EdgePoints(rig.torso, item, top, 0.013f, item.Segments(20, 10)), 0.008f);
  SkinLike(band, figure, kTorsoSurfaces);
  model.Add(std::move(band), cloth.second);
  Vec3 knot = rig.torso.Around(0, waist - 0.02f, 0.02f);
  Shape bow = Bow(knot, 0.045f, kForward, 6);
  for (float side : {-1.f, 1.f}) {
    std::vector<Knot> tail{{knot, 0.003f},
                           {knot + Vec3(side * 0.008f, -0.02f, 0.002f), 0.003f},
                           {knot + Vec3(side * 0.012f, -0.045f, 0.004f), 0.0035f}};
    TubeOptions options;
    options.segments = 4;
    options.steps = 2;
    bow.Append(Tube(tail, options));
  }
  SkinLike(bow, figure, kTorsoSurfaces);
  model.Add(std::move(bow), cloth.trim);
  for (bool isRight : {true, false}) {
    const Limb& leg = isRight ? rig.rightLeg : rig.leftLeg;
    Shape piece = LegPiece(leg, item, reach, 0.02f, 0.006f, isRight);
    SkinLike(piece, figure, kHipSurfaces);
    model.Add(std::move(piece), cloth.main);
    float r = leg.Radius(reach) + 0.02f + 0.01f * reach;
    Shape hem = Loop(CuffPoints(leg, reach, r + 0.001f, item.Segments(10, 6)), 0.005f, 1, item.Segments(4, 3));
    SkinLike(hem, figure, kHipSurfaces);
    model.Add(std::move(hem), cloth.second);
    // The stripe down the outside of the leg.
    float side = isRight ? 1.f : -1.f;
    std::vector<Vec3> path;
    for (float t = 0.1f; t <= reach - 0.02f; t += 0.12f) {
      float radius = leg.Radius(t) + 0.02f + 0.006f * std::max(0.f, 1 - t / 0.3f) + 0.01f * t + 0.002f;
      path.push_back(leg.At(t) + Vec3(side * radius, 0, 0));
    }
    Shape stripe = Strap(path, 0.024f, 0.003f, kForward, 4);
    SkinLike(stripe, figure, kHipSurfaces);
    model.Add(std::move(stripe), cloth.second);
  }
  return model;
}

// A sarong wrapped round the hips and knotted at the left hip: its hem slants down across the thighs.
ItemModel Sarong(const ItemLine& item, const FigureRig& figure) {
  MustBeAnimated(item);
  Rig rig(figure);
  ItemModel model;
  Cloth cloth = Materials(model, item);
  float waist = item.Measure("waist", 0.855f, 0.8f, 0.9f);
  float high = item.Measure("high", 0.62f, 0.5f, 0.7f), low = item.Measure("low", 0.5f, 0.48f, 0.6f);
  int columns = item.Segments(36, 12), rows = item.Segments(9, 4);
  const Limb& right = rig.rightLeg;
  const Limb& left = rig.leftLeg;
  // Below the hips the cloth hangs round both legs: its reach at each turn is the most that either leg and the
  // hips need there, so that a leg never comes through it at rest.
  auto reachAt = [&](float turn, float y) {
    // More room behind, where the seat moves as she sits, and over the creases of the hips in front.
    float room = 0.028f + 0.03f * std::max(0.f, -std::cos(turn)) * std::clamp((0.78f - y) / 0.08f, 0.f, 1.f) +
                 0.024f * std::max(0.f, std::cos(turn)) * std::clamp((0.85f - y) / 0.04f, 0.f, 1.f);
    Vec3 around = rig.torso.Around(turn, std::max(y, 0.7f), room);
    float hips = std::hypot(around.x, around.z);
    Vec2 direction(std::sin(turn), std::cos(turn));
    float most = hips;
    for (const Limb* leg : {&right, &left}) {
      float t = std::clamp((leg->from.y - y) / (leg->from.y - leg->to.y), 0.f, 1.f);
      Vec3 c = leg->At(t);
      float r = leg->Radius(t) + 0.034f;
      // How far along `direction` the leg's circle reaches.
      float along = direction.x * c.x + direction.y * c.z;
      float across = direction.x * c.z - direction.y * c.x;
      if (std::abs(across) < r) most = std::max(most, along + std::sqrt(r * r - across * across));
    }
    return most * (y < 0.7f ? 1 + 0.25f * (0.7f - y) : 1.f);
  };
  auto hemAt = [&](float turn) {
    // Highest at the knot on the left hip (a quarter turn the other way), lowest opposite it.
    float t = 0.5f - 0.5f * std::cos(turn + kPi / 2);
    return glm::mix(high, low, t * t);
  };
  auto clothAt = [&](float extra) {
    return [&, extra](int column, int row) {
      float turn = -kPi + 2 * kPi * float(column) / float(columns);
      float s = float(row) / float(rows);
      float y = glm::mix(hemAt(turn), waist, std::sqrt(s));
      float r = reachAt(turn, y) + extra;
      Vertex vertex;
      vertex.position = {std::sin(turn) * r, y, std::cos(turn) * r};
      vertex.uv = {(turn + kPi) * 0.13f / kTileSpan, -y / kTileSpan};
      return vertex;
    };
  };
  Shape skirt = Grid(columns, rows, clothAt(0), UprightAxis, false);
  skirt.Append(Grid(columns, rows, clothAt(-0.003f), UprightAxis, true));
  SkinLike(skirt, figure, kHipSurfaces);
  model.Add(std::move(skirt), cloth.main);
  // The rolled top edge.
  std::vector<Vec3> rim;
  for (int i = 0; i < columns; ++i) {
    float turn = -kPi + 2 * kPi * float(i) / float(columns);
    float r = reachAt(turn, waist) + 0.002f;
    rim.push_back({std::sin(turn) * r, waist, std::cos(turn) * r});
  }
  Shape roll = Loop(rim, 0.006f, 0.8f, item.Segments(4, 3));
  SkinLike(roll, figure, kHipSurfaces);
  model.Add(std::move(roll), cloth.second);
  // The knot on the left hip and its two ends.
  float turn = -kPi / 2;
  float r = reachAt(turn, waist - 0.03f) + 0.012f;
  Vec3 knotAt{std::sin(turn) * r, waist - 0.03f, std::cos(turn) * r + 0.02f};
  Shape knot = Ellipsoid(knotAt, {0.016f, 0.02f, 0.016f}, EllipsoidOptions{5, 8, {}});
  for (float lean : {-1.f, 1.f}) {
    std::vector<Knot> end{{knotAt, 0.012f, 0.4f},
                          {knotAt + Vec3(-0.01f, -0.05f, lean * 0.018f), 0.016f, 0.35f},
                          {knotAt + Vec3(-0.016f, -0.1f + lean * 0.02f, lean * 0.026f), 0.012f, 0.3f}};
    TubeOptions options;
    options.segments = item.Segments(6, 4);
    options.steps = item.Segments(3, 2);
    options.side = kForward;
    knot.Append(Tube(end, options));
  }
  SkinLike(knot, figure, kHipSurfaces);
  model.Add(std::move(knot), cloth.second);
  return model;
}

const ItemGenerators kSwimTops("shirt", {{"swim-rash-zip", RashZip},
                                         {"swim-rash-raglan", RashRaglan},
                                         {"swim-rash-stripes", RashStripes},
                                         {"swim-rash-panel", RashPanel},
                                         {"swim-rash-swoosh", RashSwoosh},
                                         {"swim-rash-print", RashPrint},
                                         {"swim-tee", SwimTee},
                                         {"swim-tank", Tank},
                                         {"swim-racer", Racer},
                                         {"swim-halter", Halter},
                                         {"swim-tankini", Tankini}});

const ItemGenerators kSwimBottoms("skirt", {{"swim-boardshorts", BoardShorts}, {"swim-sarong", Sarong}});

}  // namespace
}  // namespace sashay::bake
