// Trousers and shorts. Most are painted: one picture that the figure's lower layer takes on both legs, laid out as
// that layer runs, u round the leg from the outer seam (a quarter at the back, half at the inner seam, three
// quarters at the front) and v down it; the thigh and the shin share that picture, so what is painted runs the
// whole leg alike. Cuts that end above the ankle or stand off the leg are sewn instead: hips and two legs grown out
// from the body's own surfaces and bound as the surface beneath each point is, in a picture of the same layout, so
// that a stripe or a check reads the same in either way of wearing. Belts and pouches sit rigid on the hips, above
// where the thighs swing.

#include <cmath>
#include <functional>
#include <map>
#include <numbers>

#include <cairo.h>
#include <fmt/format.h>

#include "bake/items/body_surface.h"
#include "bake/items/registry.h"
#include "bake/items/shapes.h"

namespace sashay::bake {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// An ellipse about the figure's upright middle at a height: its half width in x, and how far it reaches to the front
// and to the back in z.
struct Section {
  float rx = 0, front = 0, back = 0;
};

// How far surfaces reach at each height, in rows a couple of millimetres apart: every triangle is sampled finely, as
// the body's lofts bend and their rings lie tilted, so no row misses a surface that crosses it.
class Rows {
 public:
  static constexpr float kStep = 0.002f;

  // Each sampled point of the shape's triangles that `keep` takes, measured by `measure` into its row.
  void Add(const Shape& shape, const std::function<void(Vec3, Section&)>& measure,
           const std::function<bool(Vec3)>& keep = {}) {
    for (std::size_t i = 0; i + 2 < shape.indices.size(); i += 3) {
      Vec3 a = shape.vertices[shape.indices[i]].position, b = shape.vertices[shape.indices[i + 1]].position,
           c = shape.vertices[shape.indices[i + 2]].position;
      SampleTriangle(a, b, c, [&](Vec3 p) {
        if (keep && !keep(p)) return;
        int row = int(std::round(p.y / kStep));
        if (row < 0 || row >= kRows) return;
        measure(p, rows_[std::size_t(row)]);
        filled_[std::size_t(row)] = true;
      });
    }
  }
  // Between filled rows, straight; nothing beyond them.
  Section At(float y) const {
    int row = int(std::round(y / kStep));
    if (row < 0 || row >= kRows) return {};
    if (filled_[std::size_t(row)]) return rows_[std::size_t(row)];
    int below = row, above = row;
    while (below >= 0 && !filled_[std::size_t(below)]) --below;
    while (above < kRows && !filled_[std::size_t(above)]) ++above;
    if (below < 0 || above >= kRows) return {};
    float t = float(row - below) / float(above - below);
    const Section &l = rows_[std::size_t(below)], &h = rows_[std::size_t(above)];
    return {glm::mix(l.rx, h.rx, t), glm::mix(l.front, h.front, t), glm::mix(l.back, h.back, t)};
  }

 private:
  static constexpr int kRows = 800;
  std::array<Section, kRows> rows_{};
  std::array<bool, kRows> filled_{};
};

// The body as the trousers meet it: the right leg's axis and girth over its skin, its layer and the leotard's leg,
// and the hips over the leotard and, above the waist, over the shirt layer.
class Body {
 public:
  explicit Body(const FigureRig& rig) {
    const BakedModel& figure = rig.Figure();
    auto head = [&](std::string_view bone) {
      for (std::size_t i = 0; i < figure.nodes.size(); ++i)
        if (figure.nodes[i].name == bone) return Vec3(figure.WorldMatrix(int(i))[3]);
      throw std::invalid_argument(fmt::format("the figure has no bone \"{}\" to fit trousers to", bone));
    };
    hip_ = head("RightUpperLeg");
    knee_ = head("RightLowerLeg");
    ankle_ = head("RightFoot");
    auto fromAxis = [this](Vec3 p, Section& row) {
      row.rx = std::max(row.rx, glm::length(Vec2(p.x, p.z) - Axis(p.y)));
    };
    for (std::string_view name : {"SkinRightLegUp", "SkinRightLegDown", "rightLegUpMesh", "rightLegDownMesh"})
      legs_.Add(Mesh(figure, name), fromAxis);
    auto round = [](Vec3 p, Section& row) {
      row.rx = std::max(row.rx, std::abs(p.x));
      row.front = std::max(row.front, p.z);
      row.back = std::max(row.back, -p.z);
    };
    // The leotard is a torso and four short sleeves and legs apart from it: the right leg belongs to the leg.
    for (const Shape& piece : Pieces(Mesh(figure, "Leotard"))) {
      Vec3 middle(0);
      for (const Vertex& vertex : piece.vertices) middle += vertex.position;
      middle /= float(std::max<std::size_t>(piece.vertices.size(), 1));
      if (middle.y < hip_.y + 0.05f && middle.x > 0.02f) {
        legs_.Add(piece, fromAxis);
      } else if (std::abs(middle.x) < 0.02f) {
        hips_.Add(piece, round);
        under_[0] = piece;
      }
    }
    for (int side : {1, 2})
      for (std::string_view piece : {"LegUpMesh", "LegDownMesh"}) {
        under_[std::size_t(side)].Append(Mesh(figure, fmt::format("{}{}", side == 1 ? "right" : "left", piece)));
      }
    for (const BakedMesh& mesh : figure.meshes)
      if (mesh.name == "bodyTopMesh" && !mesh.parts.empty()) hips_.Add(mesh.parts[0].shape, round);
    // Where the legs' layer's v runs along the thigh: the sewn legs follow it, so that a picture lands alike.
    const Shape upper = Mesh(figure, "rightLegUpMesh");
    float top = -kInfinity, bottom = kInfinity, vTop = 0, vBottom = 0;
    for (const Vertex& vertex : upper.vertices) {
      if (vertex.uv.y < 0.05f) continue;  // The cap inside the hips.
      if (vertex.position.y > top) top = vertex.position.y, vTop = vertex.uv.y;
      if (vertex.position.y < bottom) bottom = vertex.position.y, vBottom = vertex.uv.y;
    }
    legTop_ = top;
    vTop_ = vTop;
    vPerMetre_ = (vBottom - vTop) / std::max(top - bottom, 1e-3f);
  }

  Vec3 Hip() const { return hip_; }
  Vec3 Knee() const { return knee_; }
  float LegTop() const { return legTop_; }
  // The right leg's middle in x and z at a height.
  Vec2 Axis(float y) const {
    Vec3 at = y >= knee_.y ? glm::mix(knee_, hip_, (y - knee_.y) / (hip_.y - knee_.y))
                           : glm::mix(ankle_, knee_, (y - ankle_.y) / (knee_.y - ankle_.y));
    return {at.x, at.z};
  }
  // How far the outermost of the leg's surfaces reaches from its axis at a height.
  float Leg(float y) const { return legs_.At(y).rx; }
  // The hips' outer surface at a height.
  Section Hips(float y) const { return hips_.At(y); }
  // The texture's v at a height on the leg, as the legs' layer lays it on the thigh, carried on below the knee.
  float V(float y) const { return vTop_ + (legTop_ - y) * vPerMetre_; }

  enum class Under { Torso, RightLeg, LeftLeg };
  // Binds cloth as the surface it lies over is bound: each point takes the bones and weights of the nearest point of
  // the leotard's torso or of a leg's layer, blended from that triangle's corners, so that it moves as the surface
  // beneath it moves and keeps its distance.
  void Bind(Shape& shape, Under under) const {
    const Shape& from = under_[std::size_t(under)];
    for (Vertex& vertex : shape.vertices) {
      float best = kInfinity;
      std::size_t triangle = 0;
      Vec3 weights{1, 0, 0};
      for (std::size_t i = 0; i + 2 < from.indices.size(); i += 3) {
        Vec3 a = from.vertices[from.indices[i]].position, b = from.vertices[from.indices[i + 1]].position,
             c = from.vertices[from.indices[i + 2]].position;
        Vec3 w = NearestOnTriangle(vertex.position, a, b, c);
        Vec3 d = a * w.x + b * w.y + c * w.z - vertex.position;
        if (float distance = glm::dot(d, d); distance < best) best = distance, triangle = i, weights = w;
      }
      std::map<std::uint8_t, float> bones;
      for (std::size_t k = 0; k < 3; ++k) {
        const Vertex& corner = from.vertices[from.indices[triangle + k]];
        bones[corner.joints[0]] += weights[int(k)] * corner.weights.x;
        bones[corner.joints[1]] += weights[int(k)] * corner.weights.y;
      }
      std::vector<std::pair<float, std::uint8_t>> heaviest;
      for (auto [bone, weight] : bones) heaviest.push_back({weight, bone});
      std::sort(heaviest.rbegin(), heaviest.rend());
      heaviest.resize(2, {0.f, heaviest.front().second});
      float sum = std::max(heaviest[0].first + heaviest[1].first, 1e-6f);
      vertex.joints = {heaviest[0].second, heaviest[1].second};
      vertex.weights = {heaviest[0].first / sum, heaviest[1].first / sum};
    }
  }

 private:
  static Shape Mesh(const BakedModel& figure, std::string_view name) {
    for (const BakedMesh& mesh : figure.meshes)
      if (mesh.name == name) {
        Shape shape;
        for (const BakedMesh::Part& part : mesh.parts) shape.Append(part.shape);
        return shape;
      }
    throw std::invalid_argument(fmt::format("the figure has no mesh \"{}\" to fit trousers to", name));
  }

  // The pieces of a shape that share no corner, each with its own triangles.
  static std::vector<Shape> Pieces(const Shape& shape) {
    std::vector<std::uint32_t> root(shape.vertices.size());
    for (std::uint32_t v = 0; v < root.size(); ++v) root[v] = v;
    auto find = [&](std::uint32_t v) {
      while (root[v] != v) v = root[v] = root[root[v]];
      return v;
    };
    for (std::size_t i = 0; i + 2 < shape.indices.size(); i += 3)
      for (std::size_t k = 1; k < 3; ++k) root[find(shape.indices[i + k])] = find(shape.indices[i]);
    std::map<std::uint32_t, Shape> pieces;
    for (std::size_t i = 0; i + 2 < shape.indices.size(); i += 3) {
      Shape& piece = pieces[find(shape.indices[i])];
      for (std::size_t k = 0; k < 3; ++k) {
        piece.indices.push_back(std::uint32_t(piece.vertices.size()));
        piece.vertices.push_back(shape.vertices[shape.indices[i + k]]);
      }
    }
    std::vector<Shape> made;
    for (auto& [key, piece] : pieces) made.push_back(std::move(piece));
    return made;
  }

  Vec3 hip_{0}, knee_{0}, ankle_{0};
  Rows legs_, hips_;
  std::array<Shape, 3> under_;  // By Under.
  float legTop_ = 0, vTop_ = 0, vPerMetre_ = 1;
};

// ---- The cloth's picture ----

void Source(cairo_t* cairo, Color color, float alpha = 1) {
  cairo_set_source_rgba(cairo, color.r, color.g, color.b, color.a * alpha);
}

Color Mixed(Color a, Color b, float t) {
  return {glm::mix(a.r, b.r, t), glm::mix(a.g, b.g, t), glm::mix(a.b, b.b, t), 1};
}

// A motif drawn at (u, v) and again one whole picture away on each side, so that the picture wraps.
void Wrapped(const std::function<void(double u, double v)>& draw, double u, double v) {
  for (int du = -1; du <= 1; ++du)
    for (int dv = -1; dv <= 1; ++dv) draw(u + du, v + dv);
}

// Motifs on a grid of `across` round the leg and `along` down it, every other row shifted by half; `n` varies.
void Scattered(int across, int along, const std::function<void(double u, double v, int n)>& draw) {
  for (int row = 0; row < along; ++row)
    for (int column = 0; column < across; ++column) {
      double u = (column + (row % 2 ? 0.5 : 0) + 0.5) / across, v = (row + 0.5) / along;
      int n = (row * 7 + column * 3) & 7;
      Wrapped([&](double wu, double wv) { draw(wu, wv, n); }, u, v);
    }
}

// Picture coordinates are u and v, but the leg is about as long per unit of v as it is round per unit of u at the
// thigh, so a motif of `size` drawn as a circle stays round there.
void Star(cairo_t* cairo, double u, double v, double size, int points = 5) {
  for (int i = 0; i < points * 2; ++i) {
    double angle = -kPi / 2 + i * kPi / points, r = (i % 2 ? 0.42 : 1) * size;
    cairo_line_to(cairo, u + r * std::cos(angle), v + r * std::sin(angle));
  }
  cairo_close_path(cairo);
  cairo_fill(cairo);
}

void Heart(cairo_t* cairo, double u, double v, double r) {
  cairo_move_to(cairo, u, v + r * 1.2);
  cairo_curve_to(cairo, u - r * 2.2, v - r * 0.4, u - r * 0.9, v - r * 2, u, v - r * 0.6);
  cairo_curve_to(cairo, u + r * 0.9, v - r * 2, u + r * 2.2, v - r * 0.4, u, v + r * 1.2);
  cairo_fill(cairo);
}

void Flower(cairo_t* cairo, Color petal, Color middle, double u, double v, double r) {
  Source(cairo, petal);
  for (int i = 0; i < 5; ++i) {
    double angle = i * 2 * kPi / 5;
    cairo_arc(cairo, u + r * 0.55 * std::cos(angle), v + r * 0.55 * std::sin(angle), r * 0.42, 0, 2 * kPi);
    cairo_fill(cairo);
  }
  Source(cairo, middle);
  cairo_arc(cairo, u, v, r * 0.3, 0, 2 * kPi);
  cairo_fill(cairo);
}

// Lines down the leg at `u`, `width` wide (in u), drawn across the picture's wrap.
void Down(cairo_t* cairo, double u, double width) {
  for (int du = -1; du <= 1; ++du) cairo_rectangle(cairo, u + du - width / 2, 0, width, 1);
  cairo_fill(cairo);
}

// A stitched seam: a dashed thread on each side of the seam line.
void Seam(cairo_t* cairo, double u, Color seam, Color thread) {
  Source(cairo, seam, 0.55f);
  Down(cairo, u, 0.006);
  Source(cairo, thread);
  cairo_set_line_width(cairo, 0.0035);
  double dashes[] = {0.012, 0.008};
  cairo_set_dash(cairo, dashes, 2, 0);
  for (double side : {-0.014, 0.014})
    for (int du = -1; du <= 1; ++du) {
      cairo_move_to(cairo, u + du + side, 0);
      cairo_line_to(cairo, u + du + side, 1);
    }
  cairo_stroke(cairo);
  cairo_set_dash(cairo, nullptr, 0, 0);
}

// The ground and its figures; `palette` is the line's: the ground, two figure colours and a trim colour.
void PaintGround(cairo_t* cairo, const ItemLine& item) {
  Color ground = item.Colour(0), one = item.Colour(1), two = item.Colour(2);
  Source(cairo, ground);
  cairo_paint(cairo);
  const std::string& pattern = item.pattern;
  if (pattern == "plain") return;
  if (pattern == "denim") {
    // A fine twill, faded lighter down the front of the thigh and the seat.
    Source(cairo, Mixed(ground, kBlack, 0.18f), 0.5f);
    cairo_set_line_width(cairo, 0.005);
    for (int i = -48; i < 48; ++i) {
      cairo_move_to(cairo, i / 48.0, 0);
      cairo_line_to(cairo, i / 48.0 + 1, 1);
    }
    cairo_stroke(cairo);
    for (double middle : {0.75, 0.25}) {
      cairo_pattern_t* fade = cairo_pattern_create_linear(middle - 0.14, 0, middle + 0.14, 0);
      Color light = Mixed(ground, kWhite, 0.45f);
      cairo_pattern_add_color_stop_rgba(fade, 0, light.r, light.g, light.b, 0);
      cairo_pattern_add_color_stop_rgba(fade, 0.5, light.r, light.g, light.b, middle > 0.5 ? 0.5 : 0.3);
      cairo_pattern_add_color_stop_rgba(fade, 1, light.r, light.g, light.b, 0);
      cairo_set_source(cairo, fade);
      cairo_rectangle(cairo, middle - 0.14, 0, 0.28, 1);
      cairo_fill(cairo);
      cairo_pattern_destroy(fade);
    }
  } else if (pattern == "plaid") {
    // Tartan: broad bands both ways that darken where they cross, and fine lines between.
    for (int i = 0; i < 3; ++i) {
      Source(cairo, one, 0.5f);
      cairo_rectangle(cairo, i / 3.0, 0, 0.1, 1);
      cairo_fill(cairo);
      cairo_rectangle(cairo, 0, i / 3.0, 1, 0.1);
      cairo_fill(cairo);
      Source(cairo, two, 0.9f);
      cairo_rectangle(cairo, i / 3.0 + 0.2, 0, 0.012, 1);
      cairo_fill(cairo);
      cairo_rectangle(cairo, 0, i / 3.0 + 0.2, 1, 0.012);
      cairo_fill(cairo);
    }
  } else if (pattern == "pinstripe") {
    Source(cairo, one, 0.8f);
    for (int i = 0; i < 24; ++i) Down(cairo, (i + 0.5) / 24, 0.004);
  } else if (pattern == "rib") {
    // Knitted ribs: soft light and dark lines down the leg.
    for (int i = 0; i < 40; ++i) {
      Source(cairo, i % 2 ? Mixed(ground, kBlack, 0.12f) : Mixed(ground, kWhite, 0.12f));
      Down(cairo, (i + 0.5) / 40, 0.012);
    }
  } else if (pattern == "bands") {
    // Stripes round the leg.
    for (int i = 0; i < 8; ++i) {
      Source(cairo, i % 2 ? two : one);
      cairo_rectangle(cairo, 0, i / 8.0, 1, 0.05);
      cairo_fill(cairo);
    }
  } else if (pattern == "checker") {
    Source(cairo, one);
    for (int row = 0; row < 10; ++row)
      for (int column = 0; column < 10; ++column)
        if ((row + column) % 2) cairo_rectangle(cairo, column / 10.0, row / 10.0, 0.1, 0.1);
    cairo_fill(cairo);
  } else if (pattern == "dots") {
    Source(cairo, one);
    Scattered(10, 10, [&](double u, double v, int) {
      cairo_arc(cairo, u, v, 0.018, 0, 2 * kPi);
      cairo_fill(cairo);
    });
  } else if (pattern == "stars") {
    Scattered(8, 8, [&](double u, double v, int n) {
      Source(cairo, n % 2 ? one : two);
      Star(cairo, u, v, n % 3 ? 0.022 : 0.03);
    });
  } else if (pattern == "hearts") {
    Scattered(8, 8, [&](double u, double v, int n) {
      Source(cairo, n % 2 ? one : two);
      Heart(cairo, u, v, 0.014);
    });
  } else if (pattern == "floral") {
    Scattered(7, 7, [&](double u, double v, int n) {
      Flower(cairo, n % 2 ? one : two, kWhite, u, v, n % 3 ? 0.028 : 0.036);
    });
  } else if (pattern == "sequins") {
    // Overlapping round sequins, each with a bright glint, in the ground's light and dark.
    for (int row = 0; row < 18; ++row)
      for (int column = 0; column < 16; ++column) {
        double u = (column + (row % 2) * 0.5) / 16, v = row / 18.0;
        int n = (row * 13 + column * 7) % 5;
        Wrapped(
            [&](double wu, double wv) {
              Source(cairo, n == 0 ? two : n < 3 ? Mixed(ground, kWhite, 0.25f) : one);
              cairo_arc(cairo, wu, wv, 0.034, 0, 2 * kPi);
              cairo_fill(cairo);
              Source(cairo, Mixed(ground, kBlack, 0.2f), 0.5f);
              cairo_set_line_width(cairo, 0.004);
              cairo_arc(cairo, wu, wv, 0.032, 0, 2 * kPi);
              cairo_stroke(cairo);
              Source(cairo, kWhite, 0.8f);
              cairo_arc(cairo, wu - 0.01, wv - 0.01, 0.008, 0, 2 * kPi);
              cairo_fill(cairo);
            },
            u, v);
      }
  } else if (pattern == "camo") {
    for (int i = 0; i < 36; ++i) {
      double u = std::fmod(i * 0.618034, 1.0), v = std::fmod(i * 0.381966 + (i % 5) * 0.13, 1.0);
      Color blob = i % 3 == 0 ? one : i % 3 == 1 ? two : item.Colour(3);
      Wrapped(
          [&](double wu, double wv) {
            Source(cairo, blob);
            cairo_save(cairo);
            cairo_translate(cairo, wu, wv);
            cairo_scale(cairo, 1, 0.7 + 0.3 * (i % 4));
            cairo_arc(cairo, 0, 0, 0.05, 0, 2 * kPi);
            cairo_arc(cairo, 0.04, 0.02, 0.035, 0, 2 * kPi);
            cairo_restore(cairo);
            cairo_fill(cairo);
          },
          u, v);
    }
  } else if (pattern == "galaxy") {
    // A night sky: soft clouds of the two figure colours and small white stars.
    for (int i = 0; i < 14; ++i) {
      double u = std::fmod(i * 0.618034, 1.0), v = std::fmod(i * 0.29 + 0.1, 1.0);
      Color cloud = i % 2 ? one : two;
      Wrapped(
          [&](double wu, double wv) {
            cairo_pattern_t* glow = cairo_pattern_create_radial(wu, wv, 0, wu, wv, 0.16);
            cairo_pattern_add_color_stop_rgba(glow, 0, cloud.r, cloud.g, cloud.b, 0.55);
            cairo_pattern_add_color_stop_rgba(glow, 1, cloud.r, cloud.g, cloud.b, 0);
            cairo_set_source(cairo, glow);
            cairo_arc(cairo, wu, wv, 0.16, 0, 2 * kPi);
            cairo_fill(cairo);
            cairo_pattern_destroy(glow);
          },
          u, v);
    }
    Scattered(9, 9, [&](double u, double v, int n) {
      Source(cairo, kWhite, n % 2 ? 0.95f : 0.6f);
      Star(cairo, u + (n - 3.5) * 0.01, v, n % 3 ? 0.008 : 0.016, 4);
    });
  } else if (pattern == "quilted") {
    // Padded diamonds, each with a soft light in its middle.
    Source(cairo, Mixed(ground, kWhite, 0.3f), 0.6f);
    Scattered(6, 6, [&](double u, double v, int) {
      cairo_arc(cairo, u, v, 0.05, 0, 2 * kPi);
      cairo_fill(cairo);
    });
    Source(cairo, Mixed(ground, kBlack, 0.25f));
    cairo_set_line_width(cairo, 0.006);
    for (int i = -6; i <= 6; ++i) {
      cairo_move_to(cairo, i / 6.0, 0);
      cairo_rel_line_to(cairo, 1, 1);
      cairo_move_to(cairo, i / 6.0 + 1, 0);
      cairo_rel_line_to(cairo, -1, 1);
    }
    cairo_stroke(cairo);
  } else {
    item.Fail(
        "pattern",
        "no trouser pattern by that name; known: plain, denim, plaid, pinstripe, rib, bands, checker, dots, stars, "
        "hearts, floral, sequins, camo, galaxy, quilted");
  }
}

// What runs down the leg or sits on it at a fixed place: seams, stripes, piping, creases, pockets and patches.
void PaintTrims(cairo_t* cairo, const ItemLine& item) {
  Color ground = item.Colour(0), trim = item.Colour(3);
  Color thread = item.palette.size() > 4 ? item.Colour(4) : Color(1.f, 0.72f, 0.35f, 1);
  Color seam = Mixed(ground, kBlack, 0.35f);
  if (item.HasTrim("seams")) {
    Seam(cairo, 0, seam, thread);
    Seam(cairo, 0.5, seam, thread);
  }
  if (item.HasTrim("crease")) {
    Source(cairo, Mixed(ground, kBlack, 0.3f), 0.7f);
    Down(cairo, 0.75, 0.004);
    Down(cairo, 0.25, 0.004);
  }
  if (item.HasTrim("stripe")) {
    Source(cairo, trim);
    Down(cairo, 0, 0.1);
  }
  if (item.HasTrim("twoStripes")) {
    Source(cairo, trim);
    Down(cairo, -0.035, 0.03);
    Down(cairo, 0.035, 0.03);
  }
  if (item.HasTrim("threeStripes")) {
    Source(cairo, trim);
    for (double u : {-0.05, 0.0, 0.05}) Down(cairo, u, 0.026);
  }
  if (item.HasTrim("piping")) {
    Source(cairo, trim);
    Down(cairo, 0, 0.012);
    Down(cairo, 0.75, 0.008);
    Source(cairo, kWhite, 0.7f);
    Down(cairo, 0.003, 0.003);
  }
  if (item.HasTrim("cargo")) {
    // A patch pocket on the outer thigh with a buttoned flap.
    Wrapped(
        [&](double u, double v) {
          Source(cairo, Mixed(ground, kBlack, 0.1f));
          cairo_rectangle(cairo, u - 0.09, v, 0.18, 0.17);
          cairo_fill(cairo);
          Source(cairo, seam);
          cairo_set_line_width(cairo, 0.004);
          cairo_rectangle(cairo, u - 0.09, v, 0.18, 0.17);
          cairo_stroke(cairo);
          Source(cairo, Mixed(ground, kBlack, 0.22f));
          cairo_move_to(cairo, u - 0.1, v - 0.01);
          cairo_line_to(cairo, u + 0.1, v - 0.01);
          cairo_line_to(cairo, u + 0.1, v + 0.04);
          cairo_line_to(cairo, u, v + 0.06);
          cairo_line_to(cairo, u - 0.1, v + 0.04);
          cairo_close_path(cairo);
          cairo_fill(cairo);
          Source(cairo, trim);
          cairo_arc(cairo, u, v + 0.04, 0.012, 0, 2 * kPi);
          cairo_fill(cairo);
        },
        0, 0.52);
  }
  if (item.HasTrim("kneePads")) {
    // Over the knee, where the thigh's picture ends and the shin's begins.
    Wrapped(
        [&](double u, double v) {
          Source(cairo, trim);
          cairo_save(cairo);
          cairo_translate(cairo, u, v);
          cairo_scale(cairo, 0.13, 0.1);
          cairo_arc(cairo, 0, 0, 1, 0, 2 * kPi);
          cairo_restore(cairo);
          cairo_fill(cairo);
        },
        0.75, 1.0);
  }
  if (item.HasTrim("hearts")) {
    Source(cairo, trim);
    Wrapped([&](double u, double v) { Heart(cairo, u, v, 0.03); }, 0.72, 0.7);
  }
}

std::string PaintCloth(const ItemLine& item, int size) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cairo = cairo_create(surface);
  cairo_scale(cairo, size, size);
  PaintGround(cairo, item);
  PaintTrims(cairo, item);
  cairo_destroy(cairo);
  cairo_surface_flush(surface);
  std::string png;
  cairo_status_t status = cairo_surface_write_to_png_stream(
      surface,
      [](void* closure, const unsigned char* data, unsigned int length) {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
      },
      &png);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cairo could not write a trouser picture");
  return png;
}

struct Look {
  int cloth, hips, trim, metal;  // The hips are the cloth again, apart so that they can be told from the legs.
};

// The cloth in its picture; sewn and rigid pieces also take a trim colour and a metal.
Look Materials(ItemModel& model, const ItemLine& item, bool isPaintedOnly = false) {
  model.images.push_back(PaintCloth(item, item.detail < 1 ? 256 : 512));
  Json shine = item.HasTrim("shiny") ? Json{{"specular", 0.75}} : Json::object();
  Look look{};
  look.cloth = model.Material("Cloth", kWhite, shine, int(model.images.size() - 1));
  if (isPaintedOnly) return look;
  look.hips = model.Material("Hips", kWhite, shine, int(model.images.size() - 1));
  look.trim = model.Material("Trim", item.Colour(3), shine);
  look.metal =
      model.Material("Metal", item.HasTrim("silver") ? Color(0.86f, 0.88f, 0.94f, 1) : Color(1.f, 0.82f, 0.38f, 1),
                     Json{{"specular", 0.9}});
  return look;
}

// ---- Painted on the figure's own layer ----

ItemModel Painted(const ItemLine& item, const FigureRig&) {
  ItemModel model;
  Look look = Materials(model, item, true);
  model.mate = model.materials[std::size_t(look.cloth)].name;
  return model;
}

// A painted line with trims of its own added to the line's.
ItemGenerator PaintedWith(std::vector<std::string> trims) {
  return [trims](const ItemLine& item, const FigureRig& rig) {
    ItemLine with = item;
    with.trims.insert(with.trims.end(), trims.begin(), trims.end());
    return Painted(with, rig);
  };
}

// ---- Sewn: hips and legs of their own ----

Shape Mirrored(Shape shape) {
  for (Vertex& vertex : shape.vertices) {
    vertex.position.x = -vertex.position.x;
    vertex.normal.x = -vertex.normal.x;
  }
  for (std::size_t t = 0; t < shape.indices.size(); t += 3) std::swap(shape.indices[t + 1], shape.indices[t + 2]);
  return shape;
}

// How a sewn pair is cut: where the hem lies, and how the cloth stands off the leg above it.
struct Cut {
  float hem = 0.105f;       // Height of the hem.
  float ease = 0.007f;      // Out from the outermost of the leg's surfaces, everywhere.
  float flare = 0;          // More at the hem, growing from the knee down.
  float wide = 0;           // More all down the leg, growing from the hips to the hem.
  float puff = 0;           // A balloon between the knee and the ankle, gathered again at the hem.
  bool isGathered = false;  // The hem drawn in to the leg by a cuff.
};

// The hips' picture is moved down the picture by this much, so that what is painted at the knee (pads) does not
// come round again on the hips; a plain ground or a check only meets the legs' at a seam.
constexpr float kHipsV = 0.52f;

float Smooth(float t) {
  t = std::clamp(t, 0.f, 1.f);
  return t * t * (3 - 2 * t);
}

class Sewn {
 public:
  Sewn(const ItemLine& item, const FigureRig& rig, Cut cut) : item_(item), body_(rig), cut_(cut) {
    look_ = Materials(model_, item);
  }

  ItemModel Make() {
    Shape hips = Hips();
    body_.Bind(hips, Body::Under::Torso);
    model_.Add(std::move(hips), look_.hips);
    Shape band = Waistband();
    body_.Bind(band, Body::Under::Torso);
    model_.Add(std::move(band), look_.trim);
    for (bool isRight : {true, false}) {
      auto place = [&](Shape shape, int material) {
        if (!isRight) shape = Mirrored(std::move(shape));
        body_.Bind(shape, isRight ? Body::Under::RightLeg : Body::Under::LeftLeg);
        model_.Add(std::move(shape), material);
      };
      place(Leg(), look_.cloth);
      if (cut_.isGathered || item_.HasTrim("cuffs")) place(Cuff(), look_.trim);
    }
    Extras();
    return std::move(model_);
  }

 private:
  // The leg's girth at a height, over the body, as the cut stands it off.
  float Radius(float y) const {
    // A looser seat, where the front of the thigh folds into the hips as the leg comes up; it fades out again
    // higher up, inside the hips, so that the tops of the legs never stand out past them.
    float hip = body_.Hip().y;
    float seat = Smooth((y - hip + 0.24f) / 0.08f) * (1 - Smooth((y - hip + 0.08f) / 0.06f));
    return body_.Leg(y) + cut_.ease + 0.016f * seat + Style(y);
  }
  // What the cut adds for its look: width, a flare or a balloon.
  float Style(float y) const {
    float knee = body_.Knee().y, top = body_.LegTop();
    float r = cut_.wide * (Smooth((top - y) / (top - cut_.hem + 1e-3f)) + 0.35f);
    r += cut_.flare * Smooth((knee - y) / std::max(knee - cut_.hem, 0.05f));
    if (cut_.puff > 0) {
      float t = (y - cut_.hem) / std::max(knee + 0.12f - cut_.hem, 0.05f);
      r += cut_.puff * std::sin(kPi * std::clamp(t, 0.f, 1.f)) * (t < 0.35f ? Smooth(t / 0.35f) : 1);
    }
    return r;
  }
  // A wide leg keeps its inner side near the body and stands out on the outer side and at front and back.
  float Shift(float y) const { return 0.45f * Style(y); }

  // Rings from the top of the leg, inside the hips, down to the hem, closer at the knee, where it bends.
  std::vector<float> Heights() const {
    float top = body_.Hip().y, knee = body_.Knee().y, hem = cut_.hem;
    std::vector<float> ys;
    int above = item_.Segments(hem < knee ? 7 : 8, 4);
    float upperEnd = std::max(hem, knee + 0.04f);
    for (int i = 0; i <= above; ++i) ys.push_back(glm::mix(top, upperEnd, float(i) / float(above)));
    if (hem < knee) {
      for (float y : {knee, knee - 0.04f})
        if (y > hem + 0.02f) ys.push_back(y);
      int below = item_.Segments(6, 3);
      float from = ys.back();
      for (int i = 1; i <= below; ++i) ys.push_back(glm::mix(from, hem, float(i) / float(below)));
    }
    return ys;
  }

  Shape Leg() const {
    std::vector<float> ys = Heights();
    std::vector<Ring> rings;
    for (float y : ys) {
      Vec2 axis = body_.Axis(y);
      float shift = Shift(y);
      rings.push_back({{axis.x, y, axis.y}, Radius(y), Radius(y), 0, 0, 0, {shift, 0, 0}});
    }
    // The hem turns in and down to the leg, so that no one sees into the cloth.
    float hem = cut_.hem;
    Vec2 axis = body_.Axis(hem - 0.006f);
    float in = body_.Leg(hem - 0.006f) + 0.007f;
    rings.push_back({{axis.x, hem - 0.006f, axis.y}, in, in});
    LoftOptions options;
    options.segments = item_.Segments(12, 8);
    Shape leg = Loft(rings, options);
    // u as the layer runs; v by height, as on the thigh.
    int perRing = options.segments + 1;
    for (std::size_t r = 0; r < rings.size(); ++r)
      for (int j = 0; j < perRing; ++j)
        leg.vertices[r * std::size_t(perRing) + std::size_t(j)].uv.y = body_.V(rings[r].center.y);
    return leg;
  }

  // A gathered or turned-up hem: a soft band round the leg's end.
  Shape Cuff() const {
    float y = cut_.hem + 0.012f;
    Vec2 axis = body_.Axis(y);
    float shift = Shift(y);
    float r = Radius(y) + 0.003f;
    std::vector<Vec3> points;
    int count = item_.Segments(12, 8);
    for (int i = 0; i < count; ++i) {
      float angle = 2 * kPi * float(i) / float(count);
      points.push_back({axis.x + shift + r * std::cos(angle), y, axis.y + r * std::sin(angle)});
    }
    return Loop(points, 0.005f, 2.6f, item_.Segments(4, 4));
  }

  // The hips' ring at a height, `grow` over the leotard and, above the waist, over the shirt layer. Below the
  // hips the legs come out through it, as the body's own do, so that the pair parts at the crotch.
  Ring HipRing(float y, float grow) const {
    Section s = body_.Hips(y);
    // The middle moves by an offset, so that close rings of other depths do not tilt the loft.
    return {{0, y, 0}, s.rx + grow, (s.front + s.back) / 2 + grow, 0, 0, 0, {0, 0, (s.front - s.back) / 2}};
  }

  float Waist() const { return item_.Measure("waist", 0.895f, 0.84f, 0.95f); }

  Shape Hips() const {
    float top = Waist(), bottom = std::max(body_.Hip().y - 0.08f, cut_.hem + 0.02f);
    std::vector<Ring> rings;
    // From inside the waistband, down over the hips to below the crotch.
    Ring tuck = HipRing(top + 0.004f, 0.0025f);
    rings.push_back(tuck);
    int count = item_.Segments(7, 4);
    for (int i = 0; i <= count; ++i) {
      float y = glm::mix(top, bottom, float(i) / float(count));
      float t = float(i) / float(count);
      rings.push_back(HipRing(y, 0.013f + (0.006f + cut_.wide * 0.3f) * t));
    }
    LoftOptions options;
    options.segments = item_.Segments(16, 10);
    options.endPole = Vec3(0, bottom - 0.045f, rings.back().center.z);
    Shape hips = Loft(rings, options);
    // The picture goes round twice, from the right side past the back and the left side to the front, so that
    // both outer seams meet the legs' own.
    float legTop = body_.LegTop();
    for (Vertex& vertex : hips.vertices) {
      vertex.uv.x *= 2;
      vertex.uv.y = body_.V(std::min(vertex.position.y, legTop + 0.2f)) + kHipsV;
    }
    return hips;
  }

  Shape Waistband() const {
    float y = Waist() - 0.012f;
    Ring ring = HipRing(y, 0.015f);
    std::vector<Vec3> points;
    int count = item_.Segments(16, 10);
    for (int i = 0; i < count; ++i) {
      float angle = 2 * kPi * float(i) / float(count);
      points.push_back(ring.center + ring.offset + Vec3(ring.rx * std::cos(angle), 0, ring.rz * std::sin(angle)));
    }
    return Loop(points, 0.0045f, 2.8f, item_.Segments(4, 4));
  }

  // Buttons, a bow, a drawstring or a belt at the front of the waist.
  void Extras() {
    float y = Waist() - 0.012f;
    Ring ring = HipRing(y, 0.02f);
    Vec3 front = ring.center + ring.offset + Vec3(0, 0, ring.rz);
    auto add = [&](Shape shape, int material) {
      body_.Bind(shape, Body::Under::Torso);
      model_.Add(std::move(shape), material);
    };
    if (item_.HasTrim("button"))
      add(Bead(front + Vec3(0, 0, 0.002f), 0.009f, item_.Segments(5, 3), item_.Segments(8, 5)), look_.metal);
    if (item_.HasTrim("bow")) add(Bow(front + Vec3(0, 0, 0.006f), 0.07f, kForward, 4), look_.trim);
    if (item_.HasTrim("drawstring"))
      for (float side : {-1.f, 1.f}) {
        std::vector<Knot> knots{{front + Vec3(side * 0.012f, 0, 0.002f), 0.003f},
                                {front + Vec3(side * 0.02f, -0.04f, 0.008f), 0.003f},
                                {front + Vec3(side * 0.022f, -0.07f, 0.012f), 0.003f}};
        TubeOptions options;
        options.segments = 4;
        options.steps = 2;
        add(Tube(knots, options), look_.trim);
        add(Bead(knots.back().position, 0.006f, 3, 6), look_.metal);
      }
    if (item_.HasTrim("bib")) {
      // Overalls: a buckle at each side of the waist, where the straps would fasten.
      for (float side : {-1.f, 1.f}) {
        Vec3 at = ring.center + ring.offset + Vec3(side * ring.rx * 0.72f, 0.002f, ring.rz * 0.74f + 0.008f);
        add(Bead(at, 0.011f, item_.Segments(5, 3), item_.Segments(8, 5)), look_.metal);
      }
    }
  }

  const ItemLine& item_;
  Body body_;
  Cut cut_;
  ItemModel model_;
  Look look_{};
};

ItemGenerator SewnAs(Cut defaults) {
  return [defaults](const ItemLine& item, const FigureRig& rig) {
    if (item.wear != Wear::Advanced)
      item.Fail("silhouette", "a sewn pair stands off the body and is worn as \"wear\": \"AdvancedType\"");
    Cut cut = defaults;
    cut.hem = item.Measure("hem", defaults.hem, 0.085f, 0.62f);
    cut.ease = item.Measure("ease", defaults.ease, 0.006f, 0.03f);
    cut.flare = item.Measure("flare", defaults.flare, 0, 0.08f);
    cut.wide = item.Measure("wide", defaults.wide, 0, 0.06f);
    cut.puff = item.Measure("puff", defaults.puff, 0, 0.06f);
    return Sewn(item, rig, cut).Make();
  };
}

// ---- Rigid at the waist: belts, bows and pouches ----

ItemModel Belt(const ItemLine& item, const FigureRig& rig) {
  if (item.wear != Wear::Model)
    item.Fail("silhouette", "a belt sits rigid on the hips and is worn as \"wear\": \"ModelType\"");
  Body body(rig);
  ItemModel model;
  Look look = Materials(model, item);
  Vec3 holder = rig.Holder(item.category->holder);
  float y = item.Measure("at", 0.862f, 0.83f, 0.88f), width = item.Measure("width", 0.026f, 0.012f, 0.04f);
  Section s = body.Hips(y);
  float grow = 0.013f;
  Vec3 centre{0, y, (s.front - s.back) / 2};
  float rx = s.rx + grow, rz = (s.front + s.back) / 2 + grow;
  int count = item.Segments(24, 12);
  std::vector<Vec3> points;
  for (int i = 0; i < count; ++i) {
    float angle = 2 * kPi * float(i) / float(count);
    points.push_back(centre + Vec3(rx * std::cos(angle), 0, rz * std::sin(angle)));
  }
  Shape band = Loop(points, 0.004f, width / 0.008f, item.Segments(6, 4));
  for (Vertex& vertex : band.vertices) vertex.uv *= Vec2(3, 0.25f);
  model.Add(std::move(band), look.cloth);
  auto on = [&](float angle, float out) {  // A point on the belt's face at a turn from the front.
    return centre + Vec3((rx + out) * std::sin(angle), 0, (rz + out) * std::cos(angle));
  };
  Vec3 front = on(0, 0.006f);
  if (item.HasTrim("buckle")) {
    std::vector<Vec2> outline = RoundedRectangle({0.021f, width * 0.62f}, 0.006f, 3);
    model.Add(Loop(Placed(outline, front), 0.0032f, 1, 6), look.metal);
  }
  if (item.HasTrim("heart")) {
    std::vector<Vec3> heart;
    for (int i = 0; i < 16; ++i) {
      float t = 2 * kPi * float(i) / 16;
      float hx = 16 * std::pow(std::sin(t), 3.f),
            hy = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
      heart.push_back(front + Vec3(hx, hy + 2, 0) * 0.0011f);
    }
    model.Add(Loop(heart, 0.0028f, 1, 6), look.metal);
  }
  if (item.HasTrim("bow"))
    model.Add(Bow(on(item.HasTrim("back") ? kPi : 0, 0.008f), 0.09f, item.HasTrim("back") ? -kForward : kForward,
                  item.Segments(6, 4)),
              look.trim);
  // Small pouches that hang from the belt at a turn from the front, over the hips and never below them.
  auto pouch = [&](float angle, Vec2 half, float depth) {
    Vec3 at = on(angle, 0.009f + depth / 2) + Vec3(0, width * 0.5f - half.y, 0);
    Vec3 out{std::sin(angle), 0, std::cos(angle)}, side{std::cos(angle), 0, -std::sin(angle)};
    std::vector<Vec2> outline = RoundedRectangle(half, 0.006f, 3);
    std::vector<Level> levels{
        {-depth / 2, {0.92f, 0.92f}}, {-depth * 0.3f, {1, 1}}, {depth * 0.3f, {1, 1}}, {depth / 2, {0.92f, 0.92f}}};
    Shape body = Stack(outline, levels, false, true, true);
    for (Vertex& vertex : body.vertices) {
      Vec3 p = vertex.position, n = vertex.normal;
      vertex.position = at + side * p.x + kUp * p.y + out * p.z;
      vertex.normal = side * n.x + kUp * n.y + out * n.z;
    }
    model.Add(std::move(body), look.trim);
    // The flap over its top and a stud.
    std::vector<Vec3> flap{at + out * (depth / 2 + 0.002f) + side * half.x + kUp * half.y,
                           at + out * (depth / 2 + 0.002f) - side * half.x + kUp * half.y,
                           at + out * (depth / 2 + 0.002f) - side * half.x + kUp * (half.y * 0.35f),
                           at + out * (depth / 2 + 0.002f) + kUp * (half.y * 0.1f),
                           at + out * (depth / 2 + 0.002f) + side * half.x + kUp * (half.y * 0.35f)};
    model.Add(Fill(flap, false), look.cloth);
    model.Add(Bead(at + out * (depth / 2 + 0.004f) + kUp * (half.y * 0.3f), 0.005f, 3, 6), look.metal);
  };
  if (item.HasTrim("pouch")) pouch(1.45f, {0.034f, 0.02f}, 0.026f);
  if (item.HasTrim("tools"))
    for (float angle : {-1.6f, -1.1f, 1.1f, 1.6f}) pouch(angle, {0.017f, 0.019f}, 0.016f);
  if (item.HasTrim("flaps"))
    for (float angle : {-1.57f, 1.57f}) pouch(angle, {0.028f, 0.024f}, 0.012f);
  for (ItemModel::Piece& piece : model.pieces)
    for (Vertex& vertex : piece.shape.vertices) vertex.position -= holder;
  return model;
}

const ItemGenerators kTrouser(
    "skirt", {
                 {"trouser-jeans", PaintedWith({"seams"})},
                 {"trouser-leggings", PaintedWith({})},
                 {"trouser-joggers", PaintedWith({"stripe"})},
                 {"trouser-track", PaintedWith({"threeStripes"})},
                 {"trouser-slacks", PaintedWith({"crease"})},
                 {"trouser-cargo", PaintedWith({"cargo", "seams"})},
                 {"trouser-sequin", PaintedWith({"shiny"})},
                 {"trouser-shorts", SewnAs({.hem = 0.52f, .ease = 0.009f})},
                 {"trouser-capris", SewnAs({.hem = 0.2f, .ease = 0.008f})},
                 {"trouser-bells", SewnAs({.hem = 0.1f, .ease = 0.009f, .flare = 0.045f})},
                 {"trouser-palazzo", SewnAs({.hem = 0.1f, .ease = 0.01f, .wide = 0.035f})},
                 {"trouser-harem", SewnAs({.hem = 0.105f, .ease = 0.009f, .puff = 0.035f, .isGathered = true})},
                 {"trouser-space", SewnAs({.hem = 0.105f, .ease = 0.01f, .puff = 0.02f, .isGathered = true})},
                 {"trouser-ski", SewnAs({.hem = 0.105f, .ease = 0.016f, .isGathered = true})},
                 {"trouser-overalls", SewnAs({.hem = 0.105f, .ease = 0.01f})},
                 {"trouser-belt", Belt},
             });

}  // namespace
}  // namespace sashay::bake
