// Shirts: tees, tanks, sweaters, hoodies and blouses painted on the figure's upper-body layer (material mode), and
// collars, ruffles, ties and vests that sit on the chest over the leotard (model mode).
//
// A painted top is one picture for the torso and both arms, laid out in the layer's bands (bake/figure.h): every
// cut-out (a neckline, an armhole, a cropped hem, where a sleeve stops) is clear alpha, since the layer is a cutout
// material, and shows the leotard or the skin beneath. Measures are in the figure's own units: heights of the torso
// in y, and sleeves as a fraction of the arm from the shoulder (0) to the wrist (1).
//
// A chest piece is made in the figure's bind space against the body's outer surface, then moved into the shirt
// holder's space (model mode) or bound to the bones round the neck and chest (advanced mode, for what lies over
// the shoulders, which shrug under it). Turns about the figure's upright axis: 0 faces the front (+z), a quarter
// turn the figure's right.

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>

#include <cairo.h>
#include <fmt/format.h>

#include "bake/figure.h"
#include "bake/items/patterns.h"
#include "bake/items/registry.h"
#include "bake/items/shapes.h"

namespace sashay::bake {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr float kPiF = std::numbers::pi_v<float>;
constexpr int kPicture = 512;

float Smooth(float from, float to, float at) {
  float t = std::clamp((at - from) / (to - from), 0.f, 1.f);
  return t * t * (3 - 2 * t);
}

const BakedMesh* MeshNamed(const BakedModel& figure, std::string_view name) {
  for (const BakedMesh& mesh : figure.meshes)
    if (mesh.name == name) return &mesh;
  throw std::invalid_argument(fmt::format("the figure has no mesh \"{}\"", name));
}

Vec3 BoneHead(const BakedModel& figure, std::string_view name) {
  for (std::size_t i = 0; i < figure.nodes.size(); ++i)
    if (figure.nodes[i].name == name) return Vec3(figure.WorldMatrix(int(i))[3]);
  throw std::invalid_argument(fmt::format("the figure has no bone \"{}\"", name));
}

// ---------------------------------------------------------------------------------------------------------------
// Painted tops.

// Where the layer lies, read from the figure: the torso's heights and how far round each piece is, so that a
// pattern keeps its proportions on the torso and the arms alike.
struct Layer {
  float top = 0, waist = 0;          // Of the torso's band.
  float upperArm = 0, lowerArm = 0;  // Lengths along the bones.
  float torsoRound = 0, upperRound = 0, lowerRound = 0;

  explicit Layer(const BakedModel& figure) {
    const Shape& torso = MeshNamed(figure, "bodyTopMesh")->parts.at(0).shape;
    float rx = 0, rz = 0;
    top = -kInfinity;
    waist = kInfinity;
    for (const Vertex& vertex : torso.vertices) {
      top = std::max(top, vertex.position.y);
      waist = std::min(waist, vertex.position.y);
      rx = std::max(rx, std::abs(vertex.position.x));
      rz = std::max(rz, std::abs(vertex.position.z));
    }
    torsoRound = 2 * kPiF * std::sqrt((rx * rx + rz * rz) / 2);
    Vec3 shoulder = BoneHead(figure, "RightUpperArm"), elbow = BoneHead(figure, "RightLowerArm"),
         wrist = BoneHead(figure, "RightHand");
    upperArm = glm::length(elbow - shoulder);
    lowerArm = glm::length(wrist - elbow);
    auto round = [&](std::string_view mesh, Vec3 from, Vec3 to) {
      float sum = 0;
      const Shape& shape = MeshNamed(figure, mesh)->parts.at(0).shape;
      for (const Vertex& vertex : shape.vertices) sum += SegmentDistanceTo(vertex.position, from, to);
      return 2 * kPiF * sum / float(std::max<std::size_t>(1, shape.vertices.size()));
    };
    upperRound = round("rightArmUpMesh", shoulder, elbow);
    lowerRound = round("rightArmDownMesh", elbow, wrist);
  }

  static float SegmentDistanceTo(Vec3 p, Vec3 a, Vec3 b) {
    Vec3 ab = b - a;
    float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.f, 1.f);
    return glm::length(a + ab * t - p);
  }

  // Picture rows, in pixels: of a height of the torso, and of a fraction of the whole arm.
  double TorsoRow(float y) const {
    float t = (top - y) / (top - waist);
    return kPicture * double(glm::mix(kTorsoBand.top, kTorsoBand.bottom, t));
  }
  double ArmRow(float along) const {
    float d = along * (upperArm + lowerArm);
    if (d <= upperArm) return kPicture * double(glm::mix(kUpperArmBand.top, kUpperArmBand.bottom, d / upperArm));
    return kPicture * double(glm::mix(kLowerArmBand.top, kLowerArmBand.bottom, (d - upperArm) / lowerArm));
  }
  float Elbow() const { return upperArm / (upperArm + lowerArm); }
};

enum class Neck { Crew, V, Scoop, Square, Boat, Off, Polo, Hood };

Neck ParseNeck(const Field& field) {
  std::string name = field.String();
  static const std::map<std::string_view, Neck> kNecks{
      {"crew", Neck::Crew}, {"v", Neck::V},     {"scoop", Neck::Scoop}, {"square", Neck::Square},
      {"boat", Neck::Boat}, {"off", Neck::Off}, {"polo", Neck::Polo},   {"hood", Neck::Hood}};
  auto found = kNecks.find(name);
  if (found == kNecks.end())
    field.Fail(fmt::format("no neckline \"{}\"; known: crew, v, scoop, square, boat, off, polo, hood", name));
  return found->second;
}

// What a silhouette cuts; the line's measures may change each.
struct Cut {
  Neck neck = Neck::Crew;
  float sleeve = 0.3f;  // Along the arm; 0 for none.
  float hem = 0;        // Height above the waist where the top ends; 0 down to the waist.
  float neckDepth = 0.03f;
  bool isTank = false;    // Armholes, with straps over the shoulders.
  bool isRibbed = false;  // Knitted bands at the neck, the hem and the cuffs.
  bool isPuff = false;    // Gathered short sleeves with a scalloped edge.
  bool isRaglan = false;  // Sleeves and shoulders in the second colour.
};

void Source(cairo_t* cairo, Color color) { cairo_set_source_rgba(cairo, color.r, color.g, color.b, color.a); }

cairo_status_t Collect(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

struct PngReader {
  const std::string* bytes;
  std::size_t at = 0;
};

cairo_status_t Feed(void* closure, unsigned char* data, unsigned int length) {
  auto* reader = static_cast<PngReader*>(closure);
  if (reader->at + length > reader->bytes->size()) return CAIRO_STATUS_READ_ERROR;
  std::copy_n(reader->bytes->data() + reader->at, length, data);
  reader->at += length;
  return CAIRO_STATUS_SUCCESS;
}

Color Darker(Color color, float by) { return {color.r * (1 - by), color.g * (1 - by), color.b * (1 - by), color.a}; }
Color Lighter(Color color, float by) {
  return {glm::mix(color.r, 1.f, by), glm::mix(color.g, 1.f, by), glm::mix(color.b, 1.f, by), color.a};
}

// Paints one top. The picture's left edge is the back's middle; u 0.5 the front's.
class TopPainter {
 public:
  TopPainter(const ItemLine& item, const Layer& layer, const Cut& cut) : item_(item), layer_(layer), cut_(cut) {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kPicture, kPicture);
    cairo_ = cairo_create(surface_);
    if (item.pattern != "plain") {
      std::vector<Color> colours{item.Colour(0), item.Colour(1), item.Colour(2)};
      tile_ = PaintLinePattern(item, colours);
    }
  }
  ~TopPainter() {
    cairo_destroy(cairo_);
    cairo_surface_destroy(surface_);
  }
  TopPainter(const TopPainter&) = delete;
  TopPainter& operator=(const TopPainter&) = delete;

  std::string Paint() {
    Color base = item_.Colour(0), second = item_.Colour(1), trim = item_.Colour(2);
    float hemY = layer_.waist + cut_.hem;
    // The torso, down to its hem.
    double hemRow = layer_.TorsoRow(hemY);
    Cloth(0, -4, kPicture, hemRow + (cut_.hem > 0 ? 0 : 4), base, layer_.torsoRound, TorsoScale());
    if (cut_.isRaglan) Raglan(second);
    // The sleeves.
    if (cut_.sleeve > 0) {
      Color sleeve = cut_.isRaglan ? second : base;
      float elbow = layer_.Elbow();
      double upperEnd = cut_.sleeve >= elbow ? kPicture * kUpperArmBand.bottom + 4 : layer_.ArmRow(cut_.sleeve);
      Cloth(0, kPicture * kUpperArmBand.top - 4, kPicture, upperEnd, sleeve, layer_.upperRound, ArmScale(true),
            !cut_.isRaglan);
      if (cut_.sleeve > elbow) {
        double lowerEnd = cut_.sleeve >= 1 ? kPicture * kLowerArmBand.bottom + 4 : layer_.ArmRow(cut_.sleeve);
        Cloth(0, kPicture * kLowerArmBand.top - 4, kPicture, lowerEnd, sleeve, layer_.lowerRound, ArmScale(false),
              !cut_.isRaglan);
      }
      Cuff(trim);
    }
    Trims(base, second, trim);
    Neckline(trim);
    if (cut_.isTank) Armholes(trim);
    Hem(trim, hemRow);
    cairo_surface_flush(surface_);
    std::string png;
    if (cairo_surface_write_to_png_stream(surface_, Collect, &png) != CAIRO_STATUS_SUCCESS)
      throw std::runtime_error("cairo could not write a top's picture");
    return png;
  }

 private:
  // Pixels for a unit of the figure's space across and down the torso's band, and the arms' bands.
  Vec2 TorsoScale() const {
    return {float(kPicture) / layer_.torsoRound,
            float(kPicture) * (kTorsoBand.bottom - kTorsoBand.top) / (layer_.top - layer_.waist)};
  }
  Vec2 ArmScale(bool isUpper) const {
    return isUpper ? Vec2(float(kPicture) / layer_.upperRound,
                          float(kPicture) * (kUpperArmBand.bottom - kUpperArmBand.top) / layer_.upperArm)
                   : Vec2(float(kPicture) / layer_.lowerRound,
                          float(kPicture) * (kLowerArmBand.bottom - kLowerArmBand.top) / layer_.lowerArm);
  }
  double U(float u) const { return double(u) * kPicture; }
  double Row(float y) const { return layer_.TorsoRow(y); }

  // A rectangle of cloth in a colour, with the line's pattern over it at about a tenth of a unit a tile, a whole
  // number of tiles round so that the seam at the back does not show.
  void Cloth(double x0, double y0, double x1, double y1, Color colour, float round, Vec2 scale,
             bool isPatterned = true) {
    if (y1 <= y0) return;
    cairo_save(cairo_);
    cairo_rectangle(cairo_, x0, y0, x1 - x0, y1 - y0);
    cairo_clip(cairo_);
    Source(cairo_, colour);
    cairo_paint(cairo_);
    if (!tile_.empty() && isPatterned) {
      PngReader reader{&tile_};
      cairo_surface_t* tile = cairo_image_surface_create_from_png_stream(Feed, &reader);
      int tiles = std::max(1, int(std::lround(round / item_.Measure("tile", 0.11f, 0.04f, 0.4f))));
      double width = double(kPicture) / tiles, height = width * double(scale.y / scale.x);
      cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile);
      cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
      cairo_matrix_t matrix;
      double size = cairo_image_surface_get_width(tile);
      cairo_matrix_init_scale(&matrix, size / width, size / height);
      cairo_matrix_translate(&matrix, 0, -y0);
      cairo_pattern_set_matrix(pattern, &matrix);
      cairo_set_source(cairo_, pattern);
      cairo_paint(cairo_);
      cairo_pattern_destroy(pattern);
      cairo_surface_destroy(tile);
    }
    cairo_restore(cairo_);
  }

  // Draws in the figure's units about a point of the torso, y up. Across the front u grows from the figure's right to
  // its left, so x runs as one sees the figure from the front.
  void AtFront(float u, float y, const std::function<void()>& draw) {
    Vec2 scale = TorsoScale();
    cairo_save(cairo_);
    cairo_translate(cairo_, U(u), Row(y));
    cairo_scale(cairo_, scale.x, -scale.y);
    draw();
    cairo_restore(cairo_);
  }

  void Clear(const std::function<void()>& path) {
    cairo_save(cairo_);
    cairo_set_operator(cairo_, CAIRO_OPERATOR_CLEAR);
    path();
    cairo_fill(cairo_);
    cairo_restore(cairo_);
  }

  // The neckline's lowest height at each u.
  float NeckAt(float u) const {
    float top = layer_.top - 0.004f, d = cut_.neckDepth;
    float front = std::abs(u - 0.5f), back = std::min(u, 1 - u);
    switch (cut_.neck) {
      case Neck::Crew:
      case Neck::Polo: return top - d * std::max(0.f, 1 - front / 0.13f) * (1 - Smooth(0.f, 0.13f, front) * 0.5f);
      case Neck::Hood: return top - d * (1 - Smooth(0.f, 0.12f, front));
      case Neck::V: return top - d * std::max(0.f, 1 - front / 0.11f);
      case Neck::Scoop:
        return top - d * std::sqrt(std::max(0.f, 1 - std::pow(front / 0.13f, 2.f))) -
               0.3f * d * std::sqrt(std::max(0.f, 1 - std::pow(back / 0.13f, 2.f)));
      case Neck::Square: return top - d * (1 - Smooth(0.09f, 0.12f, front));
      case Neck::Boat: return top - d * (1 - Smooth(0.14f, 0.22f, front)) - 0.6f * d * (1 - Smooth(0.12f, 0.2f, back));
      case Neck::Off: return top - d;
    }
    return top;
  }

  void NeckPath(float lift) {
    int steps = 128;
    cairo_move_to(cairo_, -4, -8);
    for (int i = 0; i <= steps; ++i) {
      float u = float(i) / float(steps);
      cairo_line_to(cairo_, U(u), Row(NeckAt(u) - lift));
    }
    cairo_line_to(cairo_, kPicture + 4, -8);
    cairo_close_path(cairo_);
  }

  void Neckline(Color trim) {
    float band = cut_.isRibbed ? 0.014f : 0.007f;
    if (cut_.neck == Neck::Off) band = 0.012f;
    cairo_save(cairo_);
    cairo_rectangle(cairo_, 0, 0, kPicture, kPicture * kTorsoBand.bottom + 2);
    cairo_clip(cairo_);
    NeckPath(band);
    Source(cairo_, trim);
    cairo_fill(cairo_);
    if (cut_.isRibbed) Ribs(0, Row(NeckAt(0.5f) - band) - 30, kPicture, Row(layer_.waist), Darker(trim, 0.12f), 7);
    Clear([&] { NeckPath(0); });
    cairo_restore(cairo_);
    if (cut_.neck == Neck::Off) {
      // Shoulders bare too: the sleeves start below them, with an edge of their own.
      double start = layer_.ArmRow(0.1f);
      Clear([&] {
        cairo_rectangle(cairo_, 0, kPicture * kUpperArmBand.top - 6, kPicture,
                        start - (kPicture * kUpperArmBand.top - 6));
      });
      Source(cairo_, trim);
      if (cut_.sleeve > 0.1f) {
        cairo_rectangle(cairo_, 0, start, kPicture, 6);
        cairo_fill(cairo_);
      }
    }
    if (cut_.neck == Neck::Polo) Collar(trim);
    if (cut_.neck == Neck::Hood) Hood(trim);
  }

  // Vertical knit ribs between two rows, within what is already painted.
  void Ribs(double x0, double y0, double x1, double y1, Color colour, double apart) {
    cairo_save(cairo_);
    cairo_rectangle(cairo_, x0, y0, x1 - x0, y1 - y0);
    cairo_clip(cairo_);
    cairo_set_operator(cairo_, CAIRO_OPERATOR_ATOP);
    Source(cairo_, colour);
    cairo_set_line_width(cairo_, apart * 0.35);
    for (double x = x0 + apart / 2; x < x1; x += apart) {
      cairo_move_to(cairo_, x, y0);
      cairo_line_to(cairo_, x, y1);
    }
    cairo_stroke(cairo_);
    cairo_restore(cairo_);
  }

  // A tank's armholes under each arm, leaving a strap over the shoulder's top.
  void Armholes(Color trim) {
    float low = layer_.top - item_.Measure("armhole", 0.085f, 0.03f, 0.15f), high = layer_.top - 0.016f;
    float width = item_.Measure("armholeWidth", 0.075f, 0.03f, 0.1f);
    for (float side : {0.25f, 0.75f}) {
      auto path = [&](float grow) {
        int steps = 48;
        cairo_move_to(cairo_, U(side - width - grow), Row(high + grow));
        for (int i = 0; i <= steps; ++i) {
          float t = float(i) / float(steps) * 2 - 1;
          float u = side + t * (width + grow);
          float y = low - grow + (high - low) * t * t * t * t;
          cairo_line_to(cairo_, U(u), Row(y));
        }
        cairo_line_to(cairo_, U(side + width + grow), Row(high + grow));
        cairo_close_path(cairo_);
      };
      cairo_save(cairo_);
      cairo_rectangle(cairo_, 0, 0, kPicture, kPicture * kTorsoBand.bottom + 2);
      cairo_clip(cairo_);
      path(0.008f);
      Source(cairo_, trim);
      cairo_fill(cairo_);
      Clear([&] { path(0); });
      cairo_restore(cairo_);
    }
  }

  void Hem(Color trim, double hemRow) {
    double band = cut_.isRibbed ? 16 : 7;
    if (item_.HasTrim("lace")) {
      // Scallops along the hem.
      cairo_save(cairo_);
      Source(cairo_, trim);
      cairo_rectangle(cairo_, 0, hemRow - band, kPicture, band);
      cairo_fill(cairo_);
      Clear([&] { cairo_rectangle(cairo_, 0, hemRow, kPicture, kPicture * kTorsoBand.bottom + 3 - hemRow); });
      Source(cairo_, trim);
      for (int i = 0; i < 24; ++i) {
        cairo_arc(cairo_, (i + 0.5) * kPicture / 24.0, hemRow, kPicture / 48.0, 0, kPi);
        cairo_fill(cairo_);
      }
      cairo_restore(cairo_);
      return;
    }
    Clear([&] { cairo_rectangle(cairo_, 0, hemRow, kPicture, kPicture * kTorsoBand.bottom + 3 - hemRow); });
    if (cut_.hem <= 0 && !cut_.isRibbed && !item_.HasTrim("hemband")) return;
    Source(cairo_, trim);
    cairo_rectangle(cairo_, 0, hemRow - band, kPicture, band);
    cairo_fill(cairo_);
    if (cut_.isRibbed) Ribs(0, hemRow - band, kPicture, hemRow, Darker(trim, 0.12f), 7);
  }

  void Cuff(Color trim) {
    double end = layer_.ArmRow(std::min(cut_.sleeve, 1.f));
    if (cut_.sleeve >= 1) end = kPicture * kLowerArmBand.bottom;
    if (cut_.isPuff) {
      // A scalloped edge: the sleeve ends in half-rounds of the trim colour.
      Clear([&] { cairo_rectangle(cairo_, 0, end - 5, kPicture, 12); });
      Source(cairo_, trim);
      cairo_rectangle(cairo_, 0, end - 9, kPicture, 5);
      cairo_fill(cairo_);
      for (int i = 0; i < 10; ++i) {
        cairo_arc(cairo_, (i + 0.5) * kPicture / 10.0, end - 5, kPicture / 20.0, 0, kPi);
        cairo_fill(cairo_);
      }
      return;
    }
    double band = cut_.isRibbed ? 14 : 6;
    Source(cairo_, trim);
    cairo_rectangle(cairo_, 0, end - band, kPicture, band);
    cairo_fill(cairo_);
    if (cut_.isRibbed) Ribs(0, end - band, kPicture, end, Darker(trim, 0.12f), 9);
  }

  // Shoulders and sleeves in the second colour, the seam running diagonally from the underarm to the neck.
  void Raglan(Color second) {
    for (float side : {0.25f, 0.75f}) {
      cairo_move_to(cairo_, U(side - 0.16f), Row(layer_.top + 0.01f));
      cairo_line_to(cairo_, U(side - 0.07f), Row(layer_.top - 0.09f));
      cairo_line_to(cairo_, U(side + 0.07f), Row(layer_.top - 0.09f));
      cairo_line_to(cairo_, U(side + 0.16f), Row(layer_.top + 0.01f));
      cairo_close_path(cairo_);
      Source(cairo_, second);
      cairo_fill(cairo_);
    }
  }

  // A polo's collar and button placket: two pointed flaps falling over the front from the neck.
  void Collar(Color trim) {
    float top = NeckAt(0.5f);
    for (float side : {-1.f, 1.f}) {
      AtFront(0.5f, top, [&] {
        cairo_move_to(cairo_, side * 0.004, 0.004);
        cairo_line_to(cairo_, side * 0.05, 0.012);
        cairo_line_to(cairo_, side * 0.038, -0.035);
        cairo_line_to(cairo_, side * 0.008, -0.022);
        cairo_close_path(cairo_);
        Source(cairo_, Lighter(trim, 0.15f));
        cairo_fill_preserve(cairo_);
        Source(cairo_, Darker(trim, 0.25f));
        cairo_set_line_width(cairo_, 0.0025);
        cairo_stroke(cairo_);
      });
    }
    AtFront(0.5f, top, [&] {
      Source(cairo_, Darker(item_.Colour(0), 0.12f));
      cairo_rectangle(cairo_, -0.007, -0.085, 0.014, 0.07);
      cairo_fill(cairo_);
      Source(cairo_, kWhite);
      for (int i = 0; i < 2; ++i) {
        cairo_arc(cairo_, 0, -0.035 - i * 0.028, 0.0045, 0, 2 * kPi);
        cairo_fill(cairo_);
      }
    });
  }

  // A hoodie's front: the hood's rim lying round the back of the neck, drawstrings and a pocket across the belly.
  void Hood(Color trim) {
    cairo_save(cairo_);
    cairo_rectangle(cairo_, 0, 0, kPicture, kPicture * kTorsoBand.bottom);
    cairo_clip(cairo_);
    Source(cairo_, Darker(item_.Colour(0), 0.1f));
    // The hood folded at the back: a rounded lobe down the upper back.
    cairo_move_to(cairo_, U(-0.2f), Row(layer_.top));
    cairo_curve_to(cairo_, U(-0.15f), Row(layer_.top - 0.09f), U(0.15f), Row(layer_.top - 0.09f), U(0.2f),
                   Row(layer_.top));
    cairo_fill(cairo_);
    cairo_move_to(cairo_, U(0.8f), Row(layer_.top));
    cairo_curve_to(cairo_, U(0.85f), Row(layer_.top - 0.09f), U(1.15f), Row(layer_.top - 0.09f), U(1.2f),
                   Row(layer_.top));
    cairo_fill(cairo_);
    cairo_restore(cairo_);
    float top = NeckAt(0.5f);
    AtFront(0.5f, top, [&] {
      Source(cairo_, Lighter(trim, 0.2f));
      cairo_set_line_width(cairo_, 0.0035);
      cairo_set_line_cap(cairo_, CAIRO_LINE_CAP_ROUND);
      for (float side : {-1.f, 1.f}) {
        cairo_move_to(cairo_, side * 0.016, 0.0);
        cairo_curve_to(cairo_, side * 0.02, -0.02, side * 0.012, -0.04, side * 0.018, -0.06);
        cairo_stroke(cairo_);
        cairo_arc(cairo_, side * 0.018, -0.064, 0.0045, 0, 2 * kPi);
        cairo_fill(cairo_);
      }
    });
    AtFront(0.5f, layer_.waist + 0.02f, [&] {
      cairo_move_to(cairo_, -0.075, 0);
      cairo_line_to(cairo_, -0.055, 0.055);
      cairo_line_to(cairo_, 0.055, 0.055);
      cairo_line_to(cairo_, 0.075, 0);
      cairo_close_path(cairo_);
      Source(cairo_, Darker(item_.Colour(0), 0.08f));
      cairo_fill_preserve(cairo_);
      Source(cairo_, Darker(item_.Colour(0), 0.25f));
      cairo_set_line_width(cairo_, 0.002);
      cairo_stroke(cairo_);
    });
  }

  // The chest's pictures, plackets and pockets that the line's trims ask for.
  void Trims(Color base, Color second, Color trim) {
    float chest = layer_.waist + 0.62f * (layer_.top - layer_.waist);
    if (item_.HasTrim("chestband")) {
      // A wide band round the chest in the second colour, with thin lines of the trim colour.
      double y0 = Row(chest + 0.03f), y1 = Row(chest - 0.025f);
      Source(cairo_, second);
      cairo_rectangle(cairo_, 0, y0, kPicture, y1 - y0);
      cairo_fill(cairo_);
      Source(cairo_, trim);
      cairo_rectangle(cairo_, 0, y0 - 4, kPicture, 3);
      cairo_rectangle(cairo_, 0, y1 + 1, kPicture, 3);
      cairo_fill(cairo_);
    }
    if (item_.HasTrim("yoke")) {
      Source(cairo_, second);
      cairo_rectangle(cairo_, 0, 0, kPicture, Row(chest + 0.045f));
      cairo_fill(cairo_);
    }
    if (item_.HasTrim("sequins")) Sequins(base, second, trim);
    if (item_.HasTrim("buttons")) {
      AtFront(0.5f, chest, [&] {
        Source(cairo_, Darker(base, 0.1f));
        cairo_rectangle(cairo_, -0.006, -0.2, 0.003, 0.3);
        cairo_fill(cairo_);
        for (int i = 0; i < 5; ++i) {
          Source(cairo_, trim);
          cairo_arc(cairo_, 0.004, 0.06 - i * 0.04, 0.005, 0, 2 * kPi);
          cairo_fill(cairo_);
        }
      });
    }
    if (item_.HasTrim("pocket")) {
      AtFront(0.56f, chest + 0.005f, [&] {  // Over the heart, on the figure's left.
        cairo_rectangle(cairo_, -0.022, -0.026, 0.044, 0.034);
        Source(cairo_, second);
        cairo_fill(cairo_);
        Source(cairo_, trim);
        cairo_rectangle(cairo_, -0.022, 0.002, 0.044, 0.007);
        cairo_fill(cairo_);
      });
    }
    if (item_.HasTrim("tie")) {
      // A school tie from the neck down the front.
      AtFront(0.5f, layer_.top - 0.012f, [&] {
        Source(cairo_, trim);
        cairo_move_to(cairo_, -0.012, 0.004);
        cairo_line_to(cairo_, 0.012, 0.004);
        cairo_line_to(cairo_, 0.007, -0.018);
        cairo_line_to(cairo_, -0.007, -0.018);
        cairo_close_path(cairo_);
        cairo_fill(cairo_);
        cairo_move_to(cairo_, -0.006, -0.018);
        cairo_line_to(cairo_, 0.006, -0.018);
        cairo_line_to(cairo_, 0.016, -0.13);
        cairo_line_to(cairo_, 0, -0.148);
        cairo_line_to(cairo_, -0.016, -0.13);
        cairo_close_path(cairo_);
        cairo_fill(cairo_);
        Source(cairo_, second);
        cairo_set_line_width(cairo_, 0.004);
        for (int i = 0; i < 4; ++i) {
          cairo_move_to(cairo_, -0.016, -0.04 - i * 0.025);
          cairo_line_to(cairo_, 0.016, -0.055 - i * 0.025);
        }
        cairo_stroke(cairo_);
      });
    }
    if (item_.HasTrim("sailor")) {
      // A sailor's collar printed on: a wide V of the trim colour with two lines, and a bow at its point.
      AtFront(0.5f, layer_.top - 0.004f, [&] {
        for (float side : {-1.f, 1.f}) {
          cairo_move_to(cairo_, side * 0.03, 0.004);
          cairo_line_to(cairo_, side * 0.09, 0.004);
          cairo_line_to(cairo_, side * 0.02, -0.1);
          cairo_line_to(cairo_, 0, -0.1);
          cairo_close_path(cairo_);
          Source(cairo_, trim);
          cairo_fill(cairo_);
          Source(cairo_, kWhite);
          cairo_set_line_width(cairo_, 0.003);
          cairo_move_to(cairo_, side * 0.078, -0.002);
          cairo_line_to(cairo_, side * 0.016, -0.088);
          cairo_stroke(cairo_);
        }
        Source(cairo_, second);
        PaintBow(0, -0.1, 0.03);
      });
    }
    if (item_.HasTrim("bow")) {
      AtFront(0.5f, NeckAt(0.5f) - 0.01f, [&] {
        Source(cairo_, trim);
        PaintBow(0, 0, 0.028);
      });
    }
    if (item_.HasTrim("zip")) {
      AtFront(0.5f, chest, [&] {
        Source(cairo_, Darker(base, 0.3f));
        cairo_rectangle(cairo_, -0.003, -0.3, 0.006, 0.4);
        cairo_fill(cairo_);
        Source(cairo_, trim);
        cairo_rectangle(cairo_, -0.006, 0.06, 0.012, 0.02);
        cairo_fill(cairo_);
      });
    }
    if (item_.HasTrim("badge")) {
      // A round mission patch over the heart, and a panel stripe on each sleeve.
      AtFront(0.58f, chest, [&] {
        Source(cairo_, trim);
        cairo_arc(cairo_, 0, 0, 0.02, 0, 2 * kPi);
        cairo_fill(cairo_);
        Source(cairo_, second);
        cairo_arc(cairo_, 0, 0, 0.014, 0, 2 * kPi);
        cairo_fill(cairo_);
        Source(cairo_, kWhite);
        Star(0, 0, 0.009);
      });
      Source(cairo_, trim);
      cairo_rectangle(cairo_, 0, layer_.ArmRow(0.15f), kPicture, 8);
      cairo_fill(cairo_);
    }
    for (std::string_view print : {"heart", "star", "bolt", "flower", "planet", "rainbow", "cherry", "note", "stripe"})
      if (item_.HasTrim(print)) Print(print, chest, second, trim);
  }

  void PaintBow(double x, double y, double w) {
    cairo_move_to(cairo_, x, y);
    cairo_curve_to(cairo_, x - w * 0.6, y + w * 0.5, x - w, y + w * 0.3, x - w, y);
    cairo_curve_to(cairo_, x - w, y - w * 0.3, x - w * 0.6, y - w * 0.5, x, y);
    cairo_curve_to(cairo_, x + w * 0.6, y + w * 0.5, x + w, y + w * 0.3, x + w, y);
    cairo_curve_to(cairo_, x + w, y - w * 0.3, x + w * 0.6, y - w * 0.5, x, y);
    cairo_fill(cairo_);
    cairo_arc(cairo_, x, y, w * 0.2, 0, 2 * kPi);
    cairo_fill(cairo_);
  }

  void Star(double x, double y, double r) {
    for (int i = 0; i < 10; ++i) {
      double angle = kPi / 2 + i * kPi / 5, radius = (i % 2 ? 0.42 : 1) * r;
      cairo_line_to(cairo_, x + radius * std::cos(angle), y + radius * std::sin(angle));
    }
    cairo_close_path(cairo_);
    cairo_fill(cairo_);
  }

  void Heart(double x, double y, double r) {
    cairo_move_to(cairo_, x, y - r);
    cairo_curve_to(cairo_, x - r * 1.9, y + r * 0.2, x - r * 0.8, y + r * 1.5, x, y + r * 0.6);
    cairo_curve_to(cairo_, x + r * 0.8, y + r * 1.5, x + r * 1.9, y + r * 0.2, x, y - r);
    cairo_fill(cairo_);
  }

  // A picture on the chest, in the second colour with the trim colour for its details.
  void Print(std::string_view print, float chest, Color second, Color trim) {
    float size = item_.Measure("print", 0.035f, 0.015f, 0.06f);
    AtFront(0.5f, chest - 0.01f, [&] {
      double r = size;
      if (print == "heart") {
        Source(cairo_, second);
        Heart(0, 0, r);
        Source(cairo_, Lighter(second, 0.5f));
        cairo_arc(cairo_, -r * 0.45, r * 0.55, r * 0.18, 0, 2 * kPi);
        cairo_fill(cairo_);
      } else if (print == "star") {
        Source(cairo_, second);
        Star(0, 0, r * 1.2);
        Source(cairo_, trim);
        Star(-r * 1.3, r * 0.9, r * 0.35);
        Star(r * 1.25, -r * 0.6, r * 0.28);
      } else if (print == "bolt") {
        Source(cairo_, trim);
        cairo_arc(cairo_, 0, 0, r * 1.25, 0, 2 * kPi);
        cairo_fill(cairo_);
        Source(cairo_, second);
        cairo_move_to(cairo_, r * 0.25, r * 1.05);
        cairo_line_to(cairo_, -r * 0.55, -r * 0.05);
        cairo_line_to(cairo_, -r * 0.05, -r * 0.05);
        cairo_line_to(cairo_, -r * 0.3, -r * 1.05);
        cairo_line_to(cairo_, r * 0.55, r * 0.15);
        cairo_line_to(cairo_, r * 0.05, r * 0.15);
        cairo_close_path(cairo_);
        cairo_fill(cairo_);
      } else if (print == "flower") {
        Source(cairo_, second);
        for (int i = 0; i < 5; ++i) {
          double a = kPi / 2 + i * 2 * kPi / 5;
          cairo_arc(cairo_, std::cos(a) * r * 0.6, std::sin(a) * r * 0.6, r * 0.45, 0, 2 * kPi);
          cairo_fill(cairo_);
        }
        Source(cairo_, trim);
        cairo_arc(cairo_, 0, 0, r * 0.35, 0, 2 * kPi);
        cairo_fill(cairo_);
      } else if (print == "planet") {
        Source(cairo_, second);
        cairo_arc(cairo_, 0, 0, r * 0.8, 0, 2 * kPi);
        cairo_fill(cairo_);
        Source(cairo_, trim);
        cairo_set_line_width(cairo_, r * 0.16);
        cairo_save(cairo_);
        cairo_scale(cairo_, 1, 0.32);
        cairo_arc(cairo_, 0, 0, r * 1.35, kPi * 0.05, kPi * 0.95);
        cairo_restore(cairo_);
        cairo_stroke(cairo_);
        Star(-r * 1.4, r * 0.9, r * 0.25);
        Star(r * 1.3, r * 1.0, r * 0.2);
      } else if (print == "rainbow") {
        std::array<Color, 4> bands{Color(1, 0.55f, 0.62f, 1), Color(1, 0.8f, 0.45f, 1), Color(0.6f, 0.88f, 0.6f, 1),
                                   Color(0.55f, 0.72f, 1, 1)};
        cairo_set_line_width(cairo_, r * 0.26);
        for (std::size_t i = 0; i < bands.size(); ++i) {
          Source(cairo_, bands[i]);
          cairo_arc(cairo_, 0, -r * 0.5, r * (1.3 - 0.26 * double(i)), 0, kPi);
          cairo_stroke(cairo_);
        }
        Source(cairo_, kWhite);
        for (double side : {-1.0, 1.0}) {
          cairo_arc(cairo_, side * r * 0.95, -r * 0.6, r * 0.3, 0, 2 * kPi);
          cairo_fill(cairo_);
        }
      } else if (print == "cherry") {
        Source(cairo_, Darker(trim, 0.2f));
        cairo_set_line_width(cairo_, r * 0.1);
        cairo_move_to(cairo_, -r * 0.45, -r * 0.3);
        cairo_curve_to(cairo_, -r * 0.4, r * 0.4, 0, r * 0.9, r * 0.2, r * 1.0);
        cairo_move_to(cairo_, r * 0.45, -r * 0.4);
        cairo_curve_to(cairo_, r * 0.4, r * 0.3, r * 0.3, r * 0.8, r * 0.2, r * 1.0);
        cairo_stroke(cairo_);
        Source(cairo_, second);
        cairo_arc(cairo_, -r * 0.45, -r * 0.55, r * 0.42, 0, 2 * kPi);
        cairo_fill(cairo_);
        cairo_arc(cairo_, r * 0.45, -r * 0.65, r * 0.42, 0, 2 * kPi);
        cairo_fill(cairo_);
      } else if (print == "note") {
        Source(cairo_, second);
        cairo_arc(cairo_, -r * 0.55, -r * 0.7, r * 0.32, 0, 2 * kPi);
        cairo_fill(cairo_);
        cairo_arc(cairo_, r * 0.55, -r * 0.5, r * 0.32, 0, 2 * kPi);
        cairo_fill(cairo_);
        cairo_set_line_width(cairo_, r * 0.14);
        cairo_move_to(cairo_, -r * 0.27, -r * 0.7);
        cairo_line_to(cairo_, -r * 0.27, r * 0.7);
        cairo_line_to(cairo_, r * 0.83, r * 0.9);
        cairo_line_to(cairo_, r * 0.83, -r * 0.5);
        cairo_stroke(cairo_);
      } else if (print == "stripe") {
        // A sports jersey's two bands across the chest.
        Source(cairo_, second);
        cairo_rectangle(cairo_, -0.4, r * 0.2, 0.8, r * 0.4);
        cairo_fill(cairo_);
        Source(cairo_, trim);
        cairo_rectangle(cairo_, -0.4, -r * 0.4, 0.8, r * 0.3);
        cairo_fill(cairo_);
      }
    });
  }

  // A party top's sequins: rows of small round scales with a light spot, on the torso and the sleeves.
  void Sequins(Color base, Color second, Color trim) {
    // Only on the cloth already painted: the picture's clear parts stay clear.
    cairo_save(cairo_);
    cairo_set_operator(cairo_, CAIRO_OPERATOR_ATOP);
    double step = 9;
    for (double y = 0; y < kPicture; y += step * 0.8)
      for (double x = std::fmod(y * 0.6, step); x < kPicture; x += step) {
        int pick = int(x * 7 + y * 3) % 5;
        Color colour = pick == 0 ? trim : pick == 1 ? second : Lighter(base, 0.25f);
        Source(cairo_, colour);
        cairo_arc(cairo_, x, y, step * 0.38, 0, 2 * kPi);
        cairo_fill(cairo_);
        Source(cairo_, Lighter(colour, 0.7f));
        cairo_arc(cairo_, x - step * 0.12, y - step * 0.12, step * 0.12, 0, 2 * kPi);
        cairo_fill(cairo_);
      }
    cairo_restore(cairo_);
  }

  const ItemLine& item_;
  const Layer& layer_;
  const Cut& cut_;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cairo_ = nullptr;
  std::string tile_;
};

// A painted top: its picture and the cutout material that the figure's layer takes.
ItemModel Painted(const ItemLine& item, const FigureRig& rig, Cut cut) {
  cut.sleeve = item.Measure("sleeve", cut.sleeve, 0, 1);
  cut.hem = item.Measure("hem", cut.hem, 0, 0.1f);
  cut.neckDepth = item.Measure("neckDepth", cut.neckDepth, 0.004f, 0.12f);
  if (item.line.Has("measures") && item.line["measures"].Has("neck"))
    cut.neck = ParseNeck(item.line["measures"]["neck"]);
  Layer layer(rig.Figure());
  ItemModel model;
  model.images.push_back(TopPainter(item, layer, cut).Paint());
  model.mate = "shirt";
  model.materials.push_back({model.mate, kWhite, 0, BakedMaterial::Blend::Cutout, false, Json{{"outline", true}}});
  return model;
}

// ---------------------------------------------------------------------------------------------------------------
// Chest pieces.

// How far the body's torso reaches out from its upright axis, by height and turn: the skin, the leotard and the
// upper layer, whichever is outermost. The leotard's cap sleeves go with the arms, and are theirs to clear.
class Torso {
 public:
  explicit Torso(const BakedModel& figure) : radii_(std::size_t(kRows * kTurns), 0.f) {
    auto isArm = [&](const Vertex& vertex) {
      for (std::size_t k = 0; k < 2; ++k) {
        const std::string& bone = figure.nodes[std::size_t(figure.joints[vertex.joints[k]])].name;
        if (vertex.weights[int(k)] > 0 && bone.find("Arm") != std::string::npos) return true;
      }
      return false;
    };
    for (std::string_view name : {"SkinBody", "Leotard", "bodyTopMesh"}) {
      const BakedMesh* mesh = MeshNamed(figure, name);
      for (const BakedMesh::Part& part : mesh->parts)
        for (std::size_t i = 0; i + 2 < part.shape.indices.size(); i += 3) {
          const auto& corners = part.shape.indices;
          if (isArm(part.shape.vertices[corners[i]]) || isArm(part.shape.vertices[corners[i + 1]]) ||
              isArm(part.shape.vertices[corners[i + 2]]))
            continue;
          Vec3 a = part.shape.vertices[part.shape.indices[i]].position,
               b = part.shape.vertices[part.shape.indices[i + 1]].position,
               c = part.shape.vertices[part.shape.indices[i + 2]].position;
          float longest = std::max({glm::length(b - a), glm::length(c - b), glm::length(a - c)});
          int n = std::clamp(int(std::ceil(longest / 0.003f)), 1, 48);
          for (int s = 0; s <= n; ++s)
            for (int t = 0; s + t <= n; ++t)
              Mark(a + (b - a) * (float(s) / float(n)) + (c - a) * (float(t) / float(n)));
        }
    }
  }

  float Radius(float y, float turn) const {
    float row = std::clamp((y - kLow) / kStep, 0.f, float(kRows - 1) - 0.001f);
    float column = std::fmod(turn / (2 * kPiF) + 2.f, 1.f) * float(kTurns);
    int r = int(row), c = int(column) % kTurns;
    float fr = row - float(r), fc = column - std::floor(column);
    auto at = [&](int rr, int cc) { return radii_[std::size_t(rr * kTurns + (cc % kTurns))]; };
    return glm::mix(glm::mix(at(r, c), at(r, c + 1), fc), glm::mix(at(r + 1, c), at(r + 1, c + 1), fc), fr);
  }

  // A point `gap` out from the body, square to its surface in the upright plane of the turn, so that over the
  // sloping shoulders the gap holds as well as on the chest.
  Vec3 Around(float turn, float y, float gap) const {
    float slope = (Radius(y + 0.006f, turn) - Radius(y - 0.006f, turn)) / 0.012f;
    Vec2 out = glm::normalize(Vec2(1, -slope));
    float lifted = y + gap * out.y;
    float r = std::max(Radius(y, turn) + gap * out.x, Radius(lifted, turn) + gap * 0.8f);
    return {std::sin(turn) * r, lifted, std::cos(turn) * r};
  }

 private:
  static constexpr float kLow = 0.8f, kStep = 0.003f;
  static constexpr int kRows = 110, kTurns = 96;

  void Mark(Vec3 p) {
    if (std::abs(p.x) > 0.125f) return;  // The arms' roots are the arms' business.
    int row = int(std::round((p.y - kLow) / kStep));
    if (row < 0 || row >= kRows) return;
    float turn = std::atan2(p.x, p.z);
    int column = int(std::round(std::fmod(turn / (2 * kPiF) + 2.f, 1.f) * float(kTurns))) % kTurns;
    float& cell = radii_[std::size_t(row * kTurns + column)];
    cell = std::max(cell, std::hypot(p.x, p.z));
  }

  std::vector<float> radii_;
};

// A flat piece of cloth lying on the body: a grid over `place(s, r)`, which gives the turn and the height of a
// point for s along the piece and r across it, both 0 to 1. It has two faces a little apart, and a piping round
// its edge in the same material, so that it shows no hollow edge from any side.
struct Lay {
  int along = 32, across = 4;
  bool isClosed = false;  // s runs all the way round, back to its start.
  float gap = 0.012f, thickness = 0.004f;
  int piping = 4;    // Segments round the piping; 0 for none, where the edge lies on the body or under more cloth.
  Vec2 tiles{1, 1};  // Repeats of the cloth's picture along and across.
  std::function<Vec2(float s, float r)> place;
  std::function<float(float s, float r)> lift;  // More gap, where the cloth stands off the body.
};

Shape LaidCloth(const Torso& torso, const Lay& lay) {
  auto point = [&](float s, float r, float extra) {
    Vec2 at = lay.place(s, r);
    return torso.Around(at.x, at.y, lay.gap + extra + (lay.lift ? lay.lift(s, r) : 0.f));
  };
  Shape cloth;
  for (int face = 0; face < 2; ++face) {
    Shape side;
    for (int j = 0; j <= lay.across; ++j)
      for (int i = 0; i <= lay.along; ++i) {
        float s = float(i) / float(lay.along), r = float(j) / float(lay.across);
        Vertex& vertex = side.vertices.emplace_back();
        vertex.position = point(s, r, face == 0 ? lay.thickness : 0);
        vertex.uv = Vec2(s, r) * lay.tiles;
      }
    auto at = [&](int i, int j) { return std::uint32_t(j * (lay.along + 1) + i); };
    // The outer face's triangles face away from the body; the inner one's towards it.
    Vec3 probe = side.vertices[at(lay.along / 2, lay.across / 2)].position;
    Vec3 a = side.vertices[at(lay.along / 2, lay.across / 2)].position,
         b = side.vertices[at(lay.along / 2 + 1, lay.across / 2)].position,
         c = side.vertices[at(lay.along / 2, lay.across / 2 + 1)].position;
    bool isOut = glm::dot(glm::cross(b - a, c - a), Vec3(probe.x, 0, probe.z)) > 0;
    if (face == 1) isOut = !isOut;
    for (int j = 0; j < lay.across; ++j)
      for (int i = 0; i < lay.along; ++i) {
        std::uint32_t p = at(i, j), q = at(i + 1, j), r = at(i, j + 1), t = at(i + 1, j + 1);
        if (isOut)
          side.indices.insert(side.indices.end(), {p, q, r, q, t, r});
        else
          side.indices.insert(side.indices.end(), {p, r, q, q, r, t});
      }
    side.ComputeNormals();
    cloth.Append(side);
  }
  // The piping: along both long edges, and across the ends of an open piece.
  if (lay.piping <= 0) return cloth;
  float radius = lay.thickness * 0.5f + 0.0015f;
  auto edge = [&](float r0, bool isLong) {
    std::vector<Vec3> points;
    int count = isLong ? lay.along : lay.across;
    for (int i = 0; i <= count; ++i) {
      float t = float(i) / float(count);
      points.push_back(isLong ? point(t, r0, lay.thickness / 2) : point(r0, t, lay.thickness / 2));
    }
    if (isLong && lay.isClosed) {
      points.pop_back();
      cloth.Append(Loop(points, radius, 1, lay.piping));
      return;
    }
    std::vector<Knot> knots;
    for (Vec3 p : points) knots.push_back({p, radius});
    TubeOptions options;
    options.segments = lay.piping;
    options.steps = 1;
    cloth.Append(Tube(knots, options));
  };
  edge(0, true);
  edge(1, true);
  if (!lay.isClosed) {
    edge(0, false);
    edge(1, false);
  }
  return cloth;
}

// A chest piece made in bind space, as its line wears it: rigid in the shirt holder's space, or bound to the bones
// round the neck and the chest like the skin beneath, so that it moves with the shoulders.
ItemModel Finish(ItemModel model, const ItemLine& item, const FigureRig& rig) {
  static constexpr std::array<std::string_view, 5> kBones{"Neck", "Chest", "Spine", "RightShoulder", "LeftShoulder"};
  Vec3 holder = rig.Holder("shirtHolder");
  for (ItemModel::Piece& piece : model.pieces)
    if (item.wear == Wear::Advanced)
      rig.Bind(piece.shape, kBones);
    else
      for (Vertex& vertex : piece.shape.vertices) vertex.position -= holder;
  return model;
}

// A small picture for a chest piece's cloth: the ground, with stripes along its edge (v near 1) when asked.
std::string PaintTrimmedCloth(const ItemLine& item, bool isStriped) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 128, 128);
  cairo_t* cairo = cairo_create(surface);
  Source(cairo, item.Colour(0));
  cairo_paint(cairo);
  if (isStriped) {
    Source(cairo, item.Colour(2));
    cairo_rectangle(cairo, 0, 128 * 0.68, 128, 7);
    cairo_rectangle(cairo, 0, 128 * 0.8, 128, 7);
    cairo_fill(cairo);
  }
  cairo_destroy(cairo);
  cairo_surface_flush(surface);
  std::string png;
  cairo_status_t status = cairo_surface_write_to_png_stream(surface, Collect, &png);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cairo could not write a collar's picture");
  return png;
}

// The neck's base: where every collar's inner edge lies, a little under the top of the torso.
constexpr float kNeckline = 1.082f;

// A sailor collar: a square flap down the back, narrow over the shoulders, lapels in a V to a knotted bow.
ItemModel Sailor(const ItemLine& item, const FigureRig& rig) {
  Torso torso(rig.Figure());
  ItemModel model;
  model.images.push_back(PaintTrimmedCloth(item, true));
  int cloth = model.Material("Collar", kWhite, Json::object(), 0);
  int knot = model.Material("Knot", item.Colour(1));
  float flap = item.Measure("flap", 0.935f, 0.9f, 1.0f), vee = item.Measure("vee", 0.975f, 0.93f, 1.03f);
  Lay lay;
  lay.along = item.Segments(32, 16);
  lay.across = item.Segments(3, 2);
  lay.piping = 3;
  lay.gap = 0.016f;
  lay.place = [&](float s, float r) {
    float turn = glm::mix(0.06f, 2 * kPiF - 0.06f, s);
    float fromFront = std::min(turn, 2 * kPiF - turn);
    // The inner edge: the V in front, the neck elsewhere. The outer edge: the lapel's width in front, near the
    // neck over the shoulders, the flap at the back.
    float inner = glm::mix(vee, kNeckline, Smooth(0.f, 0.95f, fromFront));
    float lapel = inner - 0.05f * (1 - Smooth(0.6f, 1.05f, fromFront));
    float outer = glm::mix(lapel, kNeckline - 0.006f, Smooth(0.7f, 1.1f, fromFront));
    outer = glm::mix(outer, flap, Smooth(2.05f, 2.4f, fromFront));
    return Vec2(turn, glm::mix(inner, outer, r));
  };
  // The shoulders shrug under it: more room over them than over the chest and the back.
  lay.lift = [&](float s, float) {
    float turn = glm::mix(0.06f, 2 * kPiF - 0.06f, s);
    return 0.009f * std::pow(std::sin(turn), 2.f);
  };
  model.Add(LaidCloth(torso, lay), cloth);
  Vec3 front = torso.Around(0, vee - 0.012f, 0.02f);
  model.Add(Bow(front, item.Measure("bow", 0.07f, 0.04f, 0.1f), kForward, item.Segments(5, 4)), knot);
  return Finish(std::move(model), item, rig);
}

// A round collar with two soft flaps in front and a bow at the throat.
ItemModel RoundCollar(const ItemLine& item, const FigureRig& rig) {
  Torso torso(rig.Figure());
  ItemModel model;
  int cloth = model.Material("Collar", item.Colour(0));
  int bow = model.Material("Bow", item.Colour(1));
  float depth = item.Measure("depth", 0.045f, 0.02f, 0.07f);
  Lay lay;
  lay.along = item.Segments(32, 16);
  lay.across = item.Segments(3, 2);
  lay.piping = 3;
  lay.gap = 0.016f;
  lay.place = [&](float s, float r) {
    float turn = glm::mix(0.05f, 2 * kPiF - 0.05f, s);
    float fromFront = std::min(turn, 2 * kPiF - turn);
    // Each flap a rounded lobe over the front; a narrow band round the back.
    float lobe = std::sqrt(std::max(0.f, 1 - std::pow((fromFront - 0.5f) / 0.5f, 2.f)));
    float outer = kNeckline - 0.006f - depth * lobe;
    return Vec2(turn, glm::mix(kNeckline + 0.002f, outer, r));
  };
  // The shoulders shrug under it: more room over them than over the chest and the back.
  lay.lift = [&](float s, float) {
    float turn = glm::mix(0.06f, 2 * kPiF - 0.06f, s);
    return 0.009f * std::pow(std::sin(turn), 2.f);
  };
  model.Add(LaidCloth(torso, lay), cloth);
  Vec3 throat = torso.Around(0, kNeckline - 0.012f, 0.022f);
  if (item.HasTrim("tie")) {
    // A school tie: a knot at the throat and a blade down the front.
    float to = item.Measure("tieTo", 0.94f, 0.9f, 1.0f);
    std::vector<Knot> knots;
    for (float y = kNeckline - 0.012f; y >= to - 1e-4f; y -= 0.02f) {
      float t = (kNeckline - 0.012f - y) / (kNeckline - 0.012f - to);
      knots.push_back({torso.Around(0, y, 0.018f), glm::mix(0.011f, 0.018f, t), 0.22f});
    }
    TubeOptions options;
    options.segments = item.Segments(6, 4);
    options.steps = 2;
    model.Add(Tube(knots, options), bow);
    model.Add(Bead(throat + Vec3(0, 0, 0.004f), 0.013f, item.Segments(5, 4), item.Segments(8, 5)), bow);
  } else {
    model.Add(
        Bow(throat + Vec3(0, 0, 0.006f), item.Measure("bow", 0.075f, 0.04f, 0.11f), kForward, item.Segments(6, 4)),
        bow);
  }
  return Finish(std::move(model), item, rig);
}

// A ruffled front: tiers of wavy frills down the chest under a band round the neck with a brooch.
ItemModel Ruffles(const ItemLine& item, const FigureRig& rig) {
  Torso torso(rig.Figure());
  ItemModel model;
  int cloth = model.Material("Frill", item.Colour(0));
  int band = model.Material("Band", item.Colour(1));
  int brooch = model.Material("Brooch", item.Colour(2), Json{{"specular", 0.7}});
  int tiers = int(item.Measure("tiers", 3, 1, 4));
  for (int k = 0; k < tiers; ++k) {
    float y = kNeckline - 0.03f - 0.036f * float(k), width = 0.62f - 0.1f * float(k);
    Lay lay;
    lay.along = item.Segments(24, 10);
    lay.across = 2;
    lay.piping = 0;  // Each frill's top lies under the one above, and its free edge is as thin as the cloth.
    lay.thickness = 0.003f;
    lay.gap = 0.012f + 0.004f * float(k);
    lay.place = [=](float s, float r) { return Vec2(glm::mix(-width, width, s), y - 0.032f * r); };
    // The free edge stands off the body and waves.
    lay.lift = [=](float s, float r) { return r * (0.01f + 0.005f * std::sin(s * 2 * kPiF * 5)); };
    model.Add(LaidCloth(torso, lay), cloth);
  }
  // The band: a soft roll across the front of the neck's base, its ends tucked before the shoulders.
  std::vector<Knot> round;
  int count = item.Segments(12, 6);
  for (int i = 0; i <= count; ++i) {
    float turn = glm::mix(-1.15f, 1.15f, float(i) / float(count));
    round.push_back({torso.Around(turn, kNeckline + 0.002f, 0.012f), 0.0075f});
  }
  TubeOptions options;
  options.segments = item.Segments(6, 4);
  options.steps = 2;
  model.Add(Tube(round, options), band);
  model.Add(Bead(torso.Around(0, kNeckline - 0.004f, 0.026f), 0.011f, item.Segments(6, 4), item.Segments(10, 6)),
            brooch);
  return Finish(std::move(model), item, rig);
}

// A material of the line's first colour, or white under its pattern in the first three colours: a front piece's
// cloth, which is the model's first material and picture.
int PatternedCloth(ItemModel& model, const ItemLine& item, std::string_view name) {
  std::string tile;
  if (item.pattern != "plain") {
    std::vector<Color> colours{item.Colour(0), item.Colour(1), item.Colour(2)};
    tile = PaintLinePattern(item, colours);
  }
  if (tile.empty()) return model.Material(std::string(name), item.Colour(0));
  model.images.push_back(std::move(tile));
  return model.Material(std::string(name), kWhite, Json::object(), int(model.images.size() - 1));
}

// A cropped vest: open in front, cut away under the arms, buttoned at the edges.
ItemModel Vest(const ItemLine& item, const FigureRig& rig) {
  Torso torso(rig.Figure());
  ItemModel model;
  int cloth = PatternedCloth(model, item, "Vest");
  int button = model.Material("Button", item.Colour(2), Json{{"specular", 0.5}});
  float bottom = item.Measure("bottom", 0.92f, 0.9f, 1.0f), open = item.Measure("open", 0.22f, 0.1f, 0.5f);
  Lay lay;
  lay.along = item.Segments(32, 14);
  lay.across = item.Segments(4, 3);
  lay.gap = 0.013f;
  lay.tiles = {6, 1.5f};
  lay.place = [=](float s, float r) {
    float turn = glm::mix(open, 2 * kPiF - open, s);
    float side = std::min(std::abs(turn - kPiF / 2), std::abs(turn - 3 * kPiF / 2));
    float fromFront = std::min(turn, 2 * kPiF - turn);
    // Up to the neck in front and at the back; under the arms only to the armpit.
    float top = glm::mix(0.995f, kNeckline - 0.01f, Smooth(0.32f, 0.7f, side));
    float low = bottom - 0.025f * (1 - Smooth(open, open + 0.5f, fromFront));  // Points at the front.
    return Vec2(turn, glm::mix(low, top, r));
  };
  // Lower down the body moves about the chest more, so the cloth stands further off there.
  lay.lift = [=](float, float r) { return 0.006f * (1 - r); };
  model.Add(LaidCloth(torso, lay), cloth);
  for (int i = 0; i < 3; ++i)
    model.Add(Bead(torso.Around(open + 0.06f, bottom + 0.012f + 0.026f * float(i), 0.022f), 0.0065f,
                   item.Segments(5, 4), item.Segments(8, 5)),
              button);
  return Finish(std::move(model), item, rig);
}

// A big satin bow on the chest with two ribbon tails over the front, and a bead at its knot.
ItemModel BowFront(const ItemLine& item, const FigureRig& rig) {
  Torso torso(rig.Figure());
  ItemModel model;
  int ribbon = model.Material("Ribbon", item.Colour(0), Json{{"specular", 0.35}});
  int bead = model.Material("Bead", item.Colour(1), Json{{"specular", 0.7}});
  float at = item.Measure("at", 1.05f, 0.95f, 1.06f), width = item.Measure("width", 0.11f, 0.07f, 0.16f);
  for (float side : {-1.f, 1.f}) {
    std::vector<Knot> knots;
    for (int i = 0; i <= 3; ++i) {
      float t = float(i) / 3;
      knots.push_back({torso.Around(side * glm::mix(0.04f, 0.26f, t), at - 0.01f - 0.085f * t, 0.014f),
                       glm::mix(0.011f, 0.015f, t), 0.25f});
    }
    TubeOptions options;
    options.segments = item.Segments(6, 4);
    options.steps = item.Segments(3, 2);
    model.Add(Tube(knots, options), ribbon);
  }
  Vec3 knot = torso.Around(0, at, 0.03f);
  model.Add(Bow(knot, width, kForward, item.Segments(7, 4)), ribbon);
  model.Add(Bead(knot + Vec3(0, 0, 0.012f), 0.011f, item.Segments(6, 4), item.Segments(8, 5)), bead);
  return Finish(std::move(model), item, rig);
}

// A laced bodice over the front: a panel with a sweetheart top, eyelets down the middle and laces crossing them.
ItemModel Corset(const ItemLine& item, const FigureRig& rig) {
  Torso torso(rig.Figure());
  ItemModel model;
  int cloth = PatternedCloth(model, item, "Bodice");
  int lace = model.Material("Lace", item.Colour(1));
  int eyelet = model.Material("Eyelet", item.Colour(2), Json{{"specular", 0.6}});
  float bottom = item.Measure("bottom", 0.9f, 0.88f, 0.96f), reach = item.Measure("reach", 0.85f, 0.5f, 1.1f);
  Lay lay;
  lay.along = item.Segments(24, 10);
  lay.across = item.Segments(5, 3);
  lay.gap = 0.013f;
  lay.tiles = {3, 1.5f};
  lay.piping = 3;
  lay.place = [=](float s, float r) {
    float turn = glm::mix(-reach, reach, s);
    // Two soft rounds at the top meeting in a dip at the middle.
    float top = 1.025f - 0.018f * std::exp(-turn * turn / 0.01f) - 0.02f * std::pow(std::abs(turn) / reach, 3.f);
    return Vec2(turn, glm::mix(bottom - 0.01f * (1 - std::abs(turn) / reach), top, r));
  };
  lay.lift = [=](float, float r) { return 0.004f * (1 - r); };
  model.Add(LaidCloth(torso, lay), cloth);
  std::vector<Vec3> left, right;
  for (int i = 0; i < 4; ++i) {
    float y = bottom + 0.015f + 0.024f * float(i);
    left.push_back(torso.Around(-0.07f, y, 0.02f));
    right.push_back(torso.Around(0.07f, y, 0.02f));
    for (Vec3 p : {left.back(), right.back()}) model.Add(Bead(p, 0.0045f, 3, item.Segments(5, 4)), eyelet);
  }
  TubeOptions options;
  options.segments = 4;
  options.steps = 1;
  for (std::size_t i = 0; i + 1 < left.size(); ++i)
    for (auto [from, to] : {std::pair{left[i], right[i + 1]}, std::pair{right[i], left[i + 1]}}) {
      std::vector<Knot> knots{{from, 0.0022f}, {(from + to) / 2.f + Vec3(0, 0, 0.002f), 0.0022f}, {to, 0.0022f}};
      model.Add(Tube(knots, options), lace);
    }
  model.Add(Bow(torso.Around(0, left.back().y + 0.01f, 0.024f), 0.05f, kForward, item.Segments(5, 4)), lace);
  return Finish(std::move(model), item, rig);
}

// Material-mode cuts.
Cut Tee() { return {}; }
Cut Tank() { return {Neck::Scoop, 0, 0, 0.045f, true}; }
Cut LongSleeve() { return {Neck::Crew, 1, 0, 0.02f}; }
Cut Polo() { return {Neck::Polo, 0.28f, 0, 0.015f}; }
Cut Sweater() { return {Neck::Crew, 1, 0, 0.012f, false, true}; }
Cut Hoodie() { return {Neck::Hood, 1, 0, 0.03f, false, true}; }
Cut Crop() { return {Neck::Scoop, 0.22f, 0.06f, 0.04f}; }
Cut OffShoulder() { return {Neck::Off, 0.3f, 0, 0.045f, false, false, true}; }
Cut Blouse() { return {Neck::Crew, 0.24f, 0, 0.015f, false, false, true}; }
Cut Raglan() { return {Neck::Crew, 0.62f, 0, 0.02f, false, false, false, true}; }
Cut VNeck() { return {Neck::V, 0.32f, 0, 0.06f}; }

ItemGenerator PaintedAs(Cut (*cut)()) {
  return [cut](const ItemLine& item, const FigureRig& rig) { return Painted(item, rig, cut()); };
}

const ItemGenerators kShirt("shirt", {{"shirt-tee", PaintedAs(Tee)},
                                      {"shirt-tank", PaintedAs(Tank)},
                                      {"shirt-long", PaintedAs(LongSleeve)},
                                      {"shirt-polo", PaintedAs(Polo)},
                                      {"shirt-sweater", PaintedAs(Sweater)},
                                      {"shirt-hoodie", PaintedAs(Hoodie)},
                                      {"shirt-crop", PaintedAs(Crop)},
                                      {"shirt-offshoulder", PaintedAs(OffShoulder)},
                                      {"shirt-blouse", PaintedAs(Blouse)},
                                      {"shirt-raglan", PaintedAs(Raglan)},
                                      {"shirt-vneck", PaintedAs(VNeck)},
                                      {"shirt-sailor", Sailor},
                                      {"shirt-collar", RoundCollar},
                                      {"shirt-ruffles", Ruffles},
                                      {"shirt-vest", Vest},
                                      {"shirt-bowfront", BowFront},
                                      {"shirt-corset", Corset}});

}  // namespace
}  // namespace sashay::bake
