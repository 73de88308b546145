// Coats and jackets, worn as animated items over the figure. Each is made in the bind space from the body's own
// surface, a little out from it: a torso shell through ovals that hold the body (and the legs, for long coats),
// double-walled wherever one can look inside; sleeves down the arms; and the trims of its kind. Every point is
// bound to the bones of the skin it lies over, so that the coat bends with the body as the skin does.
// Turns about the figure's upright axis: 0 faces the front (+z), a quarter turn the figure's right (+x).

#include <cmath>
#include <functional>
#include <numbers>
#include <set>

#include <fmt/format.h>

#include "bake/items/patterns.h"
#include "bake/items/registry.h"
#include "bake/items/shapes.h"

namespace sashay::bake {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kThickness = 0.007f;  // Between a shell's outside and its lining.

// From 0 at `from` to 1 at `to`, either way round; where the two meet, a step there, since 0 / 0 would leave every
// point of a ring at that height undefined.
float Smooth(float from, float to, float t) {
  if (from == to) return t >= to ? 1.f : 0.f;
  float s = std::clamp((t - from) / (to - from), 0.f, 1.f);
  return s * s * (3 - 2 * s);
}

// The body as a coat sees it: the bones it hangs from, the ovals that hold the torso and legs at each height, the
// arm's radius along its length, and the skin's own binding, which each point of a coat takes from the skin
// nearest it.
class Body {
 public:
  explicit Body(const FigureRig& rig) : rig_(rig) {
    const BakedModel& figure = rig.Figure();
    std::set<int> armJoints;
    for (std::size_t j = 0; j < figure.joints.size(); ++j) {
      const std::string& name = figure.nodes[std::size_t(figure.joints[j])].name;
      if (name.find("Arm") != std::string::npos || name.find("Hand") != std::string::npos) armJoints.insert(int(j));
    }
    auto isArm = [&](const Vertex& vertex) { return armJoints.contains(vertex.joints[vertex.weights.x < 0.5f]); };
    float armRoot = 0, armRootY = 0;
    for (std::size_t i = 0; i < figure.nodes.size(); ++i)
      if (figure.nodes[i].name == "RightUpperArm") {
        Vec3 root(figure.WorldMatrix(int(i))[3]);
        armRoot = root.x;
        armRootY = root.y - 0.09f;
      }
    for (const BakedMesh& mesh : figure.meshes) {
      bool isTorso = mesh.name == "SkinBody" || mesh.name == "Leotard";
      bool isLeg = mesh.name == "rightLegUpMesh" || mesh.name == "leftLegUpMesh";
      bool isArmSkin = mesh.name.starts_with("SkinRightArm") || mesh.name.starts_with("SkinLeftArm");
      bool isRightArm = mesh.name == "SkinRightArmUp" || mesh.name == "SkinRightArmDown";
      for (const BakedMesh::Part& part : mesh.parts) {
        const Shape& shape = part.shape;
        for (const Vertex& vertex : shape.vertices) {
          // The leotard's cap sleeves move with the arms, under the coat's sleeves: the shell keeps to the torso.
          if (isTorso && !isArm(vertex)) torso_.push_back(vertex);
          if (isLeg) legs_.push_back(vertex);
          if (isArmSkin) arms_.push_back(vertex);
        }
        // The surface's shape from points all over it, not only its corners, so that the ovals and radii change
        // smoothly with height and never jump as a ring of corners comes into reach.
        for (std::size_t i = 0; i + 2 < shape.indices.size(); i += 3) {
          const Vertex &a = shape.vertices[shape.indices[i]], &b = shape.vertices[shape.indices[i + 1]],
                       &c = shape.vertices[shape.indices[i + 2]];
          // Beyond the shoulder joints the armholes are the sleeves' business.
          bool isArmhole = std::abs(a.position.x) > armRoot && a.position.y > armRootY;
          bool isHeld = (isTorso || isLeg) && !isArm(a) && !isArmhole;
          if (!isHeld && !isRightArm) continue;
          std::vector<Vec3>& into = isHeld ? held_ : rightArm_;
          float longest = std::max({glm::length(b.position - a.position), glm::length(c.position - b.position),
                                    glm::length(a.position - c.position)});
          int n = std::clamp(int(std::ceil(longest / 0.006f)), 1, 32);
          for (int u = 0; u <= n; ++u)
            for (int v = 0; u + v <= n; ++v)
              into.push_back(a.position + (b.position - a.position) * (float(u) / float(n)) +
                             (c.position - a.position) * (float(v) / float(n)));
        }
      }
    }
    if (torso_.empty() || arms_.empty() || rightArm_.empty())
      throw std::invalid_argument("the figure has no body and arms to fit a coat to");
    shoulder_ = Bone("RightUpperArm");
    wrist_ = Bone("RightHand");
    elbow_ = Bone("RightLowerArm");
    neck_ = Bone("Neck");
  }

  Vec3 Shoulder() const { return shoulder_; }
  Vec3 ArmDirection() const { return glm::normalize(wrist_ - shoulder_); }
  float ArmLength() const { return glm::length(wrist_ - shoulder_); }
  float ElbowAt() const { return glm::length(elbow_ - shoulder_); }
  // The neckline's height, where a coat's shoulders meet the neck.
  float Top() const { return neck_.y + 0.05f; }
  float NeckRadius() const {
    float most = 0;
    for (const Vertex& vertex : torso_)
      if (vertex.position.y > neck_.y + 0.07f && vertex.position.y < neck_.y + 0.11f)
        most = std::max(most, glm::length(Vec2(vertex.position.x, vertex.position.z)));
    return most;
  }

  struct Oval {
    float z = 0, rx = 0, rz = 0;
  };
  // The least oval about the upright axis that holds the body and legs between y - band and y + band.
  Oval Holding(float y, float band) const {
    float zLow = kInfinity, zHigh = -kInfinity, x = 0;
    for (Vec3 p : held_)
      if (std::abs(p.y - y) <= band) {
        zLow = std::min(zLow, p.z);
        zHigh = std::max(zHigh, p.z);
        x = std::max(x, std::abs(p.x));
      }
    if (zLow > zHigh) return {0, 0.04f, 0.04f};
    Oval oval{(zLow + zHigh) / 2, std::max(x, 1e-3f), std::max((zHigh - zLow) / 2, 1e-3f)};
    float scale = 1;
    for (Vec3 p : held_)
      if (std::abs(p.y - y) <= band) scale = std::max(scale, std::hypot(p.x / oval.rx, (p.z - oval.z) / oval.rz));
    oval.rx *= scale;
    oval.rz *= scale;
    return oval;
  }

  // The bare arm's radius at a distance along it from the shoulder.
  float ArmRadius(float along) const {
    along = std::clamp(along, 0.f, ArmLength());
    Vec3 d = ArmDirection();
    float most = 0;
    for (Vec3 p : rightArm_) {
      float t = glm::dot(p - shoulder_, d);
      if (std::abs(t - along) <= 0.015f) most = std::max(most, glm::length(p - shoulder_ - d * t));
    }
    return std::max(most, 0.015f);
  }

  enum class Over { Torso, Arms };
  // Each point takes the bones and weights of the nearest skin of its kind; the skirt of a long coat, below the
  // hips, blends between the legs, so that it follows both thighs and tears at neither.
  void Bind(Shape& shape, Over over, float skirtBelow, float seat) {
    seat_ = seat;
    const std::vector<Vertex>& sources = over == Over::Arms ? arms_ : torso_;
    Shape skirt;
    std::vector<std::size_t> inSkirt;
    for (std::size_t v = 0; v < shape.vertices.size(); ++v) {
      Vertex& vertex = shape.vertices[v];
      if (over == Over::Torso && vertex.position.y < skirtBelow) {
        skirt.vertices.push_back(vertex);
        inSkirt.push_back(v);
        continue;
      }
      const Vertex* best = &sources[0];
      float distance = kInfinity;
      auto consider = [&](const std::vector<Vertex>& from) {
        for (const Vertex& source : from) {
          Vec3 d = source.position - vertex.position;
          float squared = glm::dot(d, d);
          if (squared < distance) distance = squared, best = &source;
        }
      };
      consider(sources);
      if (over == Over::Torso) consider(legs_);
      vertex.joints = best->joints;
      vertex.weights = best->weights;
    }
    if (inSkirt.empty()) return;
    // Over the hips the cloth blends from the hips into the leg on its side, so that a raised thigh lifts the
    // lap only halfway; below the seat the legs alone carry it.
    constexpr std::array<std::string_view, 2> kRightHip{"Hips", "RightUpperLeg"}, kLeftHip{"Hips", "LeftUpperLeg"};
    constexpr std::array<std::string_view, 2> kLegBones{"RightUpperLeg", "LeftUpperLeg"};
    Shape right = skirt, left = skirt;
    rig_.Bind(right, kRightHip);
    rig_.Bind(left, kLeftHip);
    rig_.Bind(skirt, kLegBones);
    for (std::size_t i = 0; i < inSkirt.size(); ++i) {
      const Vertex& at = skirt.vertices[i];
      shape.vertices[inSkirt[i]] = at.position.y < seat_ ? at
                                   : at.position.x >= 0  ? right.vertices[i]
                                                         : left.vertices[i];
    }
  }

 private:
  Vec3 Bone(std::string_view name) const {
    const BakedModel& figure = rig_.Figure();
    for (std::size_t i = 0; i < figure.nodes.size(); ++i)
      if (figure.nodes[i].name == name) return Vec3(figure.WorldMatrix(int(i))[3]);
    throw std::invalid_argument(fmt::format("the figure has no bone \"{}\" to fit a coat to", name));
  }

  const FigureRig& rig_;
  std::vector<Vertex> torso_, legs_, arms_;
  std::vector<Vec3> held_, rightArm_;
  Vec3 shoulder_{0}, elbow_{0}, wrist_{0}, neck_{0};
  float seat_ = 0;
};

// A surface through rows of points, each triangle turned to face along `out` from its middle; `keep` chooses the
// quads (row, column) that are made. u runs along the rows and v across them, scaled to tile the pattern.
Shape Sheet(const std::vector<std::vector<Vec3>>& rows, const std::function<Vec3(Vec3)>& out, Vec2 tiles = {1, 1},
            const std::function<bool(int, int)>& keep = {}) {
  Shape shape;
  if (rows.size() < 2) return shape;
  std::size_t columns = rows[0].size();
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (std::size_t j = 0; j < columns; ++j) {
      Vertex vertex;
      vertex.position = rows[i][j];
      vertex.uv = {tiles.x * float(j) / float(std::max<std::size_t>(columns - 1, 1)),
                   tiles.y * float(i) / float(rows.size() - 1)};
      shape.vertices.push_back(vertex);
    }
  auto at = [&](std::size_t i, std::size_t j) { return std::uint32_t(i * columns + j); };
  auto add = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    Vec3 pa = shape.vertices[a].position, pb = shape.vertices[b].position, pc = shape.vertices[c].position;
    Vec3 face = glm::cross(pb - pa, pc - pa);
    if (glm::length(face) < 1e-10f) return;  // Where rows meet at a pole.
    if (glm::dot(face, out((pa + pb + pc) / 3.f)) < 0) std::swap(b, c);
    shape.indices.insert(shape.indices.end(), {a, b, c});
  };
  for (std::size_t i = 0; i + 1 < rows.size(); ++i)
    for (std::size_t j = 0; j + 1 < columns; ++j) {
      if (keep && !keep(int(i), int(j))) continue;
      add(at(i, j), at(i + 1, j), at(i + 1, j + 1));
      add(at(i, j), at(i + 1, j + 1), at(i, j + 1));
    }
  shape.ComputeNormals();
  return shape;
}

// The figure's right side to its left.
Shape Mirrored(Shape shape) {
  for (Vertex& vertex : shape.vertices) {
    vertex.position.x = -vertex.position.x;
    vertex.normal.x = -vertex.normal.x;
  }
  for (std::size_t t = 0; t < shape.indices.size(); t += 3) std::swap(shape.indices[t + 1], shape.indices[t + 2]);
  return shape;
}

enum class Collar { None, Stand, Funnel, Lapels, Shawl, Hood };

// What tells one silhouette from another. Measures of a line may change any of the numbers.
struct Cut {
  float hem = 0.72f;         // The hem's height.
  float flare = 0.008f;      // How much wider than the hips the hem hangs.
  float boxy = 0;            // How much of the waist is filled out, 0 to 1.
  float gap = 0.014f;        // Of the lining from the body.
  float sleeve = 1;          // Where the sleeve ends, as a share of the arm from shoulder to wrist; 0 for none.
  float sleeveFlare = 0;     // The sleeve wider by this at its end.
  float sleeveGap = 0.013f;  // Of the sleeve from the bare arm.
  int quilts = 0;            // Quilted rings up the torso; the sleeves take as many again.
  float puff = 0;            // How far each quilted ring swells.
  float open = 0;            // Half the turn that the open front leaves bare.
  float neckDrop = 0;        // How far below the neckline its front dips.
  float neckOpen = 0.55f;    // Half the turn of that dip at the neckline.
  Collar collar = Collar::None;
  float collarHeight = 0.03f;
  int buttons = 0;
  float buttonTurn = 0;  // Of the button row from the front; double-breasted coats mirror it.
};

struct Looks {
  int main, lining, trim, accent, fur;
};

Looks Materials(ItemModel& model, const ItemLine& item) {
  Looks look{};
  std::string tile;
  try {
    tile = PaintPattern(item.pattern, item.palette);
  } catch (const std::invalid_argument& failure) {
    item.Fail("pattern", failure.what());
  }
  Json shine = item.HasTrim("glossy") ? Json{{"specular", 0.75}} : Json::object();
  if (tile.empty()) {
    look.main = model.Material("Cloth", item.Colour(0), shine);
  } else {
    model.images.push_back(std::move(tile));
    look.main = model.Material("Cloth", kWhite, shine, int(model.images.size() - 1));
  }
  look.lining = model.Material("Lining", item.Colour(1));
  look.trim = model.Material("Trim", item.Colour(2), shine);
  Color metal = item.HasTrim("silver") ? Color(0.86f, 0.88f, 0.94f, 1) : Color(1.f, 0.82f, 0.4f, 1);
  look.accent = model.Material("Accent", item.palette.size() > 3 ? item.Colour(3) : metal, Json{{"specular", 0.9}});
  look.fur = model.Material("Fur", Color(1.f, 0.97f, 0.92f, 1));
  return look;
}

// The coat's pieces as they are made, each with what it is bound to.
class Tailor {
 public:
  Tailor(const ItemLine& item, const FigureRig& rig, Cut cut) : item_(item), body_(rig), cut_(cut) {
    ReadMeasures();
    look_ = Materials(model_, item_);
    top_ = body_.Top();
    Rows();
  }

  ItemModel Make() {
    Torso();
    Sleeves();
    Neckline();
    Trims();
    bool isLong = cut_.sleeve * body_.ArmLength() >= body_.ArmLength() - 0.012f;
    bool isPastElbow = cut_.sleeve * body_.ArmLength() >= body_.ElbowAt() + 0.03f;
    model_.isHideUpperArm = cut_.sleeve > 0 && isPastElbow;
    model_.isHideLowerArm = cut_.sleeve > 0 && isLong;
    // The body's skin runs up into the neck, which no coat covers: it stays shown, and the shell stays clear of
    // it and of the leotard in every pose instead.
    model_.isHideBody = false;
    for (Piece& piece : pieces_) {
      body_.Bind(piece.shape, piece.over, skirtBelow_, seat_);
      model_.Add(std::move(piece.shape), piece.material);
    }
    return std::move(model_);
  }

 private:
  struct Piece {
    Shape shape;
    int material;
    Body::Over over;
  };
  // One ring of the torso: its height, its oval (out to the lining) and the half turn its front leaves open.
  struct Row {
    float y, z, rx, rz, open, swell;
  };

  void ReadMeasures() {
    cut_.hem = item_.Measure("hem", cut_.hem, 0.4f, 0.98f);
    cut_.flare = item_.Measure("flare", cut_.flare, 0, 0.12f);
    cut_.boxy = item_.Measure("boxy", cut_.boxy, 0, 1);
    cut_.sleeve = item_.Measure("sleeve", cut_.sleeve, 0, 1);
    cut_.sleeveFlare = item_.Measure("sleeveFlare", cut_.sleeveFlare, 0, 0.08f);
    cut_.quilts = int(item_.Measure("quilts", float(cut_.quilts), 0, 8));
    cut_.puff = item_.Measure("puff", cut_.puff, 0, 0.3f);
    cut_.open = item_.Measure("open", cut_.open, 0, 0.8f);
    cut_.neckDrop = item_.Measure("neckDrop", cut_.neckDrop, 0, 0.2f);
    cut_.collarHeight = item_.Measure("collar", cut_.collarHeight, 0.01f, 0.06f);
    cut_.buttons = int(item_.Measure("buttons", float(cut_.buttons), 0, 8));
  }

  float OpenAt(float y) const {
    // A long coat parts below the hips, so that each front follows its own leg in a stride or a kick.
    float slit = cut_.hem < 0.64f ? 0.2f * Smooth(0.7f, cut_.hem, y) : 0.f;
    // A neckline that does not dip leaves the front as it is.
    float neck = cut_.neckDrop > 0 ? cut_.neckOpen * std::pow(Smooth(top_ - cut_.neckDrop, top_, y), 0.7f) : 0.f;
    return std::max(cut_.open, slit) + neck;
  }

  void Rows() {
    int count = item_.Segments(cut_.quilts > 0 ? 19 : 13, 7);
    float band = 0.016f;
    for (int i = 0; i < count; ++i) {
      float s = float(i) / float(count - 1);
      float y = cut_.hem + (top_ - cut_.hem) * (0.45f * s + 0.55f * std::sin(s * kPi / 2));
      Body::Oval oval = body_.Holding(y, band);
      rows_.push_back({y, oval.z, oval.rx + cut_.gap, oval.rz + cut_.gap, OpenAt(y), 0});
    }
    // The neckline keeps clear of the neck, whatever the shoulders' ovals say.
    float neck = body_.NeckRadius() + cut_.gap + 0.006f;
    rows_.back().rx = std::max(rows_.back().rx, neck);
    rows_.back().rz = std::max(rows_.back().rz, neck);
    // Below the widest of the hips a coat falls straight or flares; it never tucks in under them.
    std::size_t widest = 0;
    for (std::size_t i = 0; i < rows_.size(); ++i)
      if (rows_[i].y < 0.86f && rows_[i].rx > rows_[widest].rx) widest = i;
    // A coat that ends above the hips has no skirt.
    float hipY = rows_[widest].y < 0.8f ? rows_[widest].y : cut_.hem - 1;
    for (std::size_t i = widest; i-- > 0;) {
      rows_[i].rx = std::max(rows_[i].rx, rows_[i + 1].rx);
      rows_[i].rz = std::max(rows_[i].rz, rows_[i + 1].rz);
    }
    // Ease over the thighs, so that a stride never reaches the cloth.
    for (Row& row : rows_)
      if (row.y < hipY) {
        float t = (hipY - row.y) / std::max(hipY - cut_.hem, 0.01f), ease = 0.02f * Smooth(hipY, hipY - 0.06f, row.y);
        row.rx += ease + cut_.flare * t * t;
        row.rz += ease + cut_.flare * 0.8f * t * t;
      }
    // A boxy coat hangs from the chest over the waist, deeper in front and behind; at the sides the elbows pass.
    float chest = 0, chestZ = 0;
    for (const Row& row : rows_)
      if (row.y > 0.94f && row.y < 1.02f) chest = std::max(chest, row.rx), chestZ = std::max(chestZ, row.rz);
    for (Row& row : rows_)
      if (row.y > hipY && row.y < 0.98f) {
        row.rx = std::max(row.rx, glm::mix(row.rx, std::min(chest, rows_[widest].rx), 0.25f * cut_.boxy));
        row.rz = std::max(row.rz, glm::mix(row.rz, chestZ, cut_.boxy));
      }
    for (Row& row : rows_)
      if (cut_.quilts > 0) {
        float s = std::sin(kPi * float(cut_.quilts) * (row.y - cut_.hem) / (top_ - cut_.hem));
        row.swell = cut_.puff * s * s * Smooth(top_, top_ - 0.05f, row.y);
      }
    skirtBelow_ = std::min(hipY + 0.08f, 0.8f);
    seat_ = std::min(hipY - 0.05f, 0.69f);
    if (hipY < cut_.hem) skirtBelow_ = seat_ = -1;
  }

  int Columns() const { return item_.Segments(16, 10) & ~1; }

  // A point of a torso row at a share of its columns, `out` beyond the lining.
  Vec3 RowPoint(const Row& row, float share, float out) const {
    float turn = row.open + (2 * kPi - 2 * row.open) * share;
    float swell = 1 + row.swell * (out > 0 ? 1.f : 0.f);
    return {(row.rx + out) * swell * std::sin(turn), row.y, row.z + (row.rz + out) * swell * std::cos(turn)};
  }
  std::vector<Vec3> RowPoints(const Row& row, float out) const {
    std::vector<Vec3> points;
    int columns = Columns();
    for (int j = 0; j <= columns; ++j) points.push_back(RowPoint(row, float(j) / float(columns), out));
    return points;
  }
  // Away from the torso's upright axis.
  std::function<Vec3(Vec3)> Outward(float sign = 1) const {
    return [this, sign](Vec3 p) {
      float z = rows_.front().z;
      for (const Row& row : rows_)
        if (row.y <= p.y) z = row.z;
      return sign * Vec3(p.x, 0, p.z - z);
    };
  }

  // Along the shell round its axis, away from the front on either side.
  Vec3 TowardsBack(Vec3 p) const {
    float z = rows_.front().z;
    for (const Row& row : rows_)
      if (row.y <= p.y) z = row.z;
    float turn = std::atan2(std::abs(p.x), p.z - z);
    return {(p.x < 0 ? -1.f : 1.f) * std::cos(turn), 0, -std::sin(turn)};
  }

  // The oval's mean radius at a height.
  float RadiusAt(float y) const {
    Vec3 side = OnShell(y, kPi / 2, 0), front = OnShell(y, 0, 0);
    return (side.x + front.z - rows_.front().z) / 2;
  }

  // Turns a flat piece to face out of the shell.
  static void FaceOut(Shape& shape, Vec3 out) {
    if (shape.vertices.empty() || glm::dot(shape.vertices[0].normal, out) >= 0) return;
    for (std::size_t t = 0; t < shape.indices.size(); t += 3) std::swap(shape.indices[t + 1], shape.indices[t + 2]);
    for (Vertex& vertex : shape.vertices) vertex.normal = -vertex.normal;
  }

  void Add(Shape shape, int material, Body::Over over = Body::Over::Torso) {
    pieces_.push_back({std::move(shape), material, over});
  }

  void Torso() {
    std::vector<std::vector<Vec3>> outer, inner;
    for (const Row& row : rows_) {
      outer.push_back(RowPoints(row, kThickness));
      inner.push_back(RowPoints(row, 0));
    }
    float around = std::round(2 * (rows_.front().rx + rows_.front().rz) * kPi / 0.12f);
    Vec2 tiles{around, (top_ - cut_.hem) / 0.12f};
    Add(Sheet(outer, Outward(), tiles), look_.main);
    // The lining, wherever one can see in: all of it when the front is open, else round the hem and the neck and
    // down the dip of the neckline.
    int count = int(rows_.size());
    bool isOpen = cut_.open > 0.02f;
    Add(Sheet(inner, Outward(-1), tiles,
              [&](int i, int) { return isOpen || i < 2 || i >= count - 3 || rows_[std::size_t(i + 1)].open > 0.03f; }),
        look_.lining);
    // The edges between the two: the hem, the neckline and, when open, down both fronts.
    std::vector<std::vector<Vec3>> hem{inner.front(), outer.front()}, neck{inner.back(), outer.back()};
    Add(Sheet(hem, [](Vec3) { return -kUp; }), look_.lining);
    Add(Sheet(neck, [](Vec3) { return kUp; }), look_.lining);
    if (std::any_of(rows_.begin(), rows_.end(), [](const Row& row) { return row.open > 0.02f; })) {
      for (float share : {0.f, 1.f}) {
        std::vector<std::vector<Vec3>> edge(2);
        for (const Row& row : rows_) {
          edge[0].push_back(RowPoint(row, share, 0));
          edge[1].push_back(RowPoint(row, share, kThickness));
        }
        Add(Sheet(edge, [this](Vec3 p) { return -TowardsBack(p); }), look_.lining);
      }
    }
  }

  // A sleeve from inside the shoulder down the arm, round at its top, lined where it opens.
  void Sleeves() {
    if (cut_.sleeve <= 0) return;
    Vec3 from = body_.Shoulder(), d = body_.ArmDirection();
    Vec3 across = glm::normalize(glm::cross(d, kForward)), depth = glm::cross(across, d);
    float end = std::min(cut_.sleeve * body_.ArmLength(), body_.ArmLength() - 0.004f);
    int segments = item_.Segments(8, 6) & ~1, steps = item_.Segments(cut_.quilts > 0 ? 10 : 5, 4);
    auto radius = [&](float t, float out) {
      float r = body_.ArmRadius(t) + cut_.sleeveGap + out;
      r += cut_.sleeveFlare * Smooth(std::min(body_.ElbowAt(), end - 0.05f), end, t);
      if (cut_.quilts > 0 && out > 0) {
        float s = std::sin(kPi * float(cut_.quilts) * t / end);
        r *= 1 + 0.6f * cut_.puff * s * s;
      }
      return r;
    };
    auto ring = [&](float t, float r) {
      std::vector<Vec3> points;
      for (int k = 0; k <= segments; ++k) {
        float a = 2 * kPi * float(k) / float(segments);
        points.push_back(from + d * t + across * (r * std::cos(a)) + depth * (r * std::sin(a)));
      }
      return points;
    };
    auto outward = [from, d](Vec3 p) { return p - (from + d * glm::dot(p - from, d)); };
    std::vector<std::vector<Vec3>> outer, lining, cuff;
    float start = -0.01f, top = radius(0, kThickness);
    // The top, rounded and flattened, sits inside the shoulder over the leotard's cap sleeve, low enough that a
    // raised arm never turns it into the neck.
    for (float angle : {90.f, 65.f, 40.f, 18.f}) {
      float a = glm::radians(angle);
      outer.push_back(ring(start - 0.3f * top * std::sin(a), std::max(top * std::cos(a), 0.002f)));
    }
    for (int k = 0; k <= steps; ++k) {
      float t = glm::mix(start, end, float(k) / float(steps));
      outer.push_back(ring(t, radius(t, kThickness)));
    }
    float liningFrom = std::max(start, end - 0.06f);
    for (int k = 0; k <= 2; ++k) {
      float t = glm::mix(liningFrom, end, float(k) / 2);
      lining.push_back(ring(t, radius(t, 0)));
    }
    cuff = {lining.back(), outer.back()};
    Vec2 tiles{3, (end - start) / 0.1f};
    Shape right = Sheet(outer, outward, tiles);
    Shape inside = Sheet(lining, [&](Vec3 p) { return -outward(p); });
    Shape rim = Sheet(cuff, [d](Vec3) { return d; });
    for (bool isRight : {true, false}) {
      auto side = [&](const Shape& shape) { return isRight ? shape : Mirrored(shape); };
      Add(side(right), look_.main, Body::Over::Arms);
      Add(side(inside), look_.lining, Body::Over::Arms);
      Add(side(rim), look_.lining, Body::Over::Arms);
    }
    sleeveEnd_ = end;
    sleeveRadius_ = radius(end, kThickness);
  }

  // A band up from the neckline: a stand collar, a tall funnel, or the low band behind lapels.
  void Band(float height, float flare, int material) {
    const Row& top = rows_.back();
    int steps = 2;
    std::vector<std::vector<Vec3>> outer, inner;
    float neck = body_.NeckRadius() + 0.012f;
    for (int k = 0; k <= steps; ++k) {
      float t = float(k) / float(steps);
      Row row = top;
      row.y = top.y - 0.006f + (height + 0.006f) * t;
      row.rx = glm::mix(top.rx + kThickness, std::max(neck, top.rx * 0.82f) + flare, t);
      row.rz = glm::mix(top.rz + kThickness, std::max(neck, top.rz * 0.82f) + flare, t);
      row.swell = 0;
      outer.push_back(RowPoints(row, kThickness));
      inner.push_back(RowPoints(row, 0));
    }
    Add(Sheet(outer, Outward(), {6, 1}), material);
    Add(Sheet(inner, Outward(-1)), look_.lining);
    std::vector<std::vector<Vec3>> rim{inner.back(), outer.back()};
    Add(Sheet(rim, [](Vec3) { return kUp; }), material);
  }

  // A flap folded back over the chest along each side of the neckline's dip.
  void Lapels(bool isShawl) {
    float width = item_.Measure("lapel", isShawl ? 0.32f : 0.38f, 0.1f, 0.7f);
    std::vector<const Row*> rows;
    for (const Row& row : rows_)
      if (row.y >= top_ - cut_.neckDrop - 0.01f) rows.push_back(&row);
    if (rows.size() < 2) return;
    float low = rows.front()->y, high = rows.back()->y;
    for (float sign : {1.f, -1.f}) {
      std::vector<std::vector<Vec3>> face(3), edge(2);
      for (const Row* row : rows) {
        float t = (row->y - low) / std::max(high - low, 0.01f);
        // Widest two thirds of the way up; a notch below the collar unless it is a shawl.
        float w = width * std::sin(std::min(t * 1.35f, 1.f) * kPi / 2);
        if (!isShawl) w *= t > 0.78f ? 0.55f : 1.f;
        for (int k = 0; k < 3; ++k) {
          float turn = row->open + w * float(k) / 2;
          float out = kThickness + 0.004f + 0.003f * float(k);
          Vec3 p{(row->rx + out) * std::sin(turn), row->y, row->z + (row->rz + out) * std::cos(turn)};
          if (sign < 0) p.x = -p.x;
          face[std::size_t(k)].push_back(p);
        }
        edge[0].push_back(face[2].back());
        edge[1].push_back(face[2].back() + NormalizeOrZero(Vec3(face[2].back().x, 0, face[2].back().z)) * -0.006f);
      }
      // Rows of the sheet run up the lapel: transpose.
      std::vector<std::vector<Vec3>> across(face[0].size());
      for (std::size_t i = 0; i < face[0].size(); ++i)
        for (int k = 0; k < 3; ++k) across[i].push_back(face[std::size_t(k)][i]);
      Add(Sheet(across, Outward()), look_.trim);
      std::vector<std::vector<Vec3>> rim(edge[0].size());
      for (std::size_t i = 0; i < edge[0].size(); ++i) rim[i] = {edge[0][i], edge[1][i]};
      Add(Sheet(rim, [this](Vec3 p) { return TowardsBack(p); }), look_.trim);
    }
  }

  // A folded hood lying round the back of the neck, and a ruff of fur all round the neckline when asked.
  void Hood() {
    const Row& top = rows_.back();
    int count = item_.Segments(7, 4);
    std::vector<Knot> roll;
    for (int k = 0; k <= count; ++k) {
      float turn = glm::radians(glm::mix(105.f, 255.f, float(k) / float(count)));
      float r = std::max(top.rx, top.rz) + 0.036f;
      float lift = 0.022f * std::sin(kPi * float(k) / float(count));
      roll.push_back({{r * std::sin(turn), top.y - 0.004f + lift, top.z + r * 1.15f * std::cos(turn)}, 0.04f, 0.7f});
    }
    TubeOptions options;
    options.segments = item_.Segments(6, 4);
    options.steps = 2;
    Add(Tube(roll, options), look_.main);
    if (!item_.HasTrim("fur")) return;
    std::vector<Vec3> ruff;
    int around = item_.Segments(16, 8) & ~1;
    for (int k = 0; k < around; ++k) {
      float turn = 2 * kPi * float(k) / float(around);
      float r = std::max(top.rx, top.rz) + ((k % 2) ? 0.012f : 0.018f);
      ruff.push_back({r * std::sin(turn), top.y + 0.006f, top.z + r * std::cos(turn)});
    }
    Add(Loop(ruff, 0.018f, 0.9f, item_.Segments(6, 4)), look_.fur);
  }

  void Neckline() {
    switch (cut_.collar) {
      case Collar::None: break;
      case Collar::Stand: Band(cut_.collarHeight, 0.004f, look_.trim); break;
      case Collar::Funnel: Band(cut_.collarHeight, 0.012f, cut_.quilts > 0 ? look_.main : look_.trim); break;
      case Collar::Lapels:
      case Collar::Shawl:
        Lapels(cut_.collar == Collar::Shawl);
        Band(0.018f, 0.01f, look_.trim);
        break;
      case Collar::Hood: Hood(); break;
    }
  }

  // A point on the outside of the shell at a height and a turn, a little beyond it.
  Vec3 OnShell(float y, float turn, float lift) const {
    const Row* below = &rows_.front();
    const Row* above = &rows_.back();
    for (std::size_t i = 0; i + 1 < rows_.size(); ++i)
      if (rows_[i].y <= y && rows_[i + 1].y >= y) below = &rows_[i], above = &rows_[i + 1];
    float t = above->y > below->y ? (y - below->y) / (above->y - below->y) : 0;
    float rx = glm::mix(below->rx, above->rx, t), rz = glm::mix(below->rz, above->rz, t),
          z = glm::mix(below->z, above->z, t);
    float swell = 1 + glm::mix(below->swell, above->swell, t);
    return {(rx + kThickness) * swell * std::sin(turn) + lift * std::sin(turn), y,
            z + (rz + kThickness) * swell * std::cos(turn) + lift * std::cos(turn)};
  }

  // A flat strip lying on the shell between two heights along a line of turns, `width` wide.
  Shape Strip(float from, float to, const std::function<float(float)>& turnAt, float width, float lift) const {
    std::vector<std::vector<Vec3>> rows;
    int steps = item_.Segments(10, 4);
    for (int k = 0; k <= steps; ++k) {
      float y = glm::mix(from, to, float(k) / float(steps));
      float turn = turnAt(y);
      float half = width / (2 * std::max(RadiusAt(y), 0.04f));
      rows.push_back({OnShell(y, turn - half, lift), OnShell(y, turn + half, lift)});
    }
    return Sheet(rows, Outward());
  }

  // A band all the way round the shell at a height, `width` tall.
  Shape Belt(float y, float width, float lift) const {
    std::vector<std::vector<Vec3>> rows(2);
    int columns = Columns();
    for (int j = 0; j <= columns; ++j) {
      float turn = 2 * kPi * float(j) / float(columns);
      rows[0].push_back(OnShell(y - width / 2, turn, lift));
      rows[1].push_back(OnShell(y + width / 2, turn, lift));
    }
    std::vector<std::vector<Vec3>> edges{rows[0], rows[0], rows[1], rows[1]};
    for (Vec3& p : edges[0]) p -= NormalizeOrZero(Vec3(p.x, 0, p.z)) * lift;
    for (Vec3& p : edges[3]) p -= NormalizeOrZero(Vec3(p.x, 0, p.z)) * lift;
    return Sheet(edges, Outward(), {8, 1});
  }

  Shape Button(float y, float turn, float size) const {
    Vec3 at = OnShell(y, turn, 0.002f);
    Vec3 out = NormalizeOrZero(Vec3(std::sin(turn), 0, std::cos(turn)));
    EllipsoidOptions options{3, 6, {}};
    Shape bead = Ellipsoid(at, Vec3(size), options);
    for (Vertex& vertex : bead.vertices) {
      float along = glm::dot(vertex.position - at, out);
      vertex.position -= out * (along * 0.55f);
    }
    bead.ComputeNormals();
    return bead;
  }

  // A patch pocket: a rounded square lying on the shell, with a flap line across its top.
  void Pocket(float y, float turn, float size, int material) {
    std::vector<Vec2> outline = RoundedRectangle({size, size * 0.85f}, size * 0.3f, 3);
    float radius = RadiusAt(y);
    std::vector<Vec3> points;
    for (Vec2 p : outline) points.push_back(OnShell(y + p.y, turn + p.x / radius, 0.004f));
    Shape pocket = Fill(points, false);
    FaceOut(pocket, Vec3(std::sin(turn), 0, std::cos(turn)));
    Add(std::move(pocket), material);
    Add(Strip(
            y + size * 0.55f, y + size * 0.85f, [turn](float) { return turn; }, 2.2f * size, 0.006f),
        look_.trim);
  }

  void Trims() {
    const float waist = 0.87f;
    float low = cut_.hem + 0.02f, high = top_ - cut_.neckDrop - 0.01f;
    if (item_.HasTrim("zip")) {
      float slant = item_.HasTrim("slant") ? 0.35f : 0;
      auto turnAt = [&](float y) { return slant * (0.3f + Smooth(cut_.hem, top_, y)); };
      Add(Strip(cut_.hem, top_ - 0.004f, turnAt, 0.012f, 0.002f), look_.accent);
      Add(Button(top_ - 0.04f, turnAt(top_ - 0.04f), 0.009f), look_.accent);
    }
    if (cut_.buttons > 0) {
      // On the right front of an open coat, down the middle of a closed one, or in two rows when double-breasted.
      std::vector<float> turns{cut_.open > 0 ? cut_.open + 0.12f : cut_.buttonTurn};
      if (cut_.open == 0 && cut_.buttonTurn > 0) turns.push_back(-cut_.buttonTurn);
      for (int b = 0; b < cut_.buttons; ++b) {
        float y = cut_.buttons == 1
                      ? waist + 0.02f
                      : glm::mix(high, std::max(low + 0.03f, waist - 0.08f), float(b) / float(cut_.buttons - 1));
        for (float turn : turns) Add(Button(y, turn, 0.011f), look_.accent);
      }
    }
    if (item_.HasTrim("belt")) {
      Add(Belt(waist, 0.03f, 0.004f), look_.trim);
      Add(Button(waist, 0, 0.016f), look_.accent);
    }
    if (item_.HasTrim("sash")) {
      Add(Belt(waist, 0.05f, 0.004f), look_.trim);
      Add(Bow(OnShell(waist, 0, 0.012f), 0.09f, kForward, 4), look_.trim);
    }
    if (item_.HasTrim("pockets"))
      for (float sign : {1.f, -1.f}) Pocket(std::max(cut_.hem + 0.05f, 0.78f), sign * 0.75f, 0.026f, look_.main);
    if (item_.HasTrim("hemband")) Add(Belt(cut_.hem + 0.016f, 0.03f, 0.003f), look_.trim);
    if (item_.HasTrim("patch")) Add(Button(0.98f, -0.5f, 0.022f), look_.accent);
    if (item_.HasTrim("stars"))
      for (float turn : {-0.55f, 0.55f}) {
        std::vector<Vec3> star;
        for (int k = 0; k < 10; ++k) {
          float a = kPi * float(k) / 5, r = (k % 2 ? 0.009f : 0.022f);
          star.push_back(OnShell(0.98f + r * std::cos(a), turn + r * std::sin(a) / RadiusAt(0.98f), 0.004f));
        }
        Shape shape = Fill(star, false);
        FaceOut(shape, Vec3(std::sin(turn), 0, std::cos(turn)));
        Add(std::move(shape), look_.accent);
      }
    if (cut_.sleeve > 0) SleeveTrims();
  }

  // Bands round the sleeves: a cuff at the end, stripes up the arm, fur round the wrist.
  void SleeveTrims() {
    Vec3 from = body_.Shoulder(), d = body_.ArmDirection();
    Vec3 across = glm::normalize(glm::cross(d, kForward)), depth = glm::cross(across, d);
    int segments = item_.Segments(8, 6) & ~1;
    auto band = [&](float t0, float t1, float grow) {
      std::vector<std::vector<Vec3>> rows;
      for (float t : {t0, t0, t1, t1}) {
        std::vector<Vec3> ring;
        bool isEdge = rows.size() == 0 || rows.size() == 3;
        float r = body_.ArmRadius(t) + cut_.sleeveGap + kThickness + (isEdge ? 0.f : grow);
        r += cut_.sleeveFlare * Smooth(std::min(body_.ElbowAt(), sleeveEnd_ - 0.05f), sleeveEnd_, t);
        if (cut_.quilts > 0) r = std::max(r, sleeveRadius_);
        for (int k = 0; k <= segments; ++k) {
          float a = 2 * kPi * float(k) / float(segments);
          ring.push_back(from + d * t + across * (r * std::cos(a)) + depth * (r * std::sin(a)));
        }
        rows.push_back(ring);
      }
      return Sheet(rows, [from, d](Vec3 p) { return p - (from + d * glm::dot(p - from, d)); }, {4, 1});
    };
    std::vector<std::pair<Shape, int>> bands;
    if (item_.HasTrim("cuffs")) bands.emplace_back(band(sleeveEnd_ - 0.035f, sleeveEnd_ + 0.001f, 0.004f), look_.trim);
    if (item_.HasTrim("fur")) bands.emplace_back(band(sleeveEnd_ - 0.03f, sleeveEnd_ + 0.004f, 0.012f), look_.fur);
    if (item_.HasTrim("stripes"))
      for (float t : {0.42f, 0.5f})
        bands.emplace_back(band(t * body_.ArmLength(), t * body_.ArmLength() + 0.014f, 0.003f), look_.trim);
    for (auto& [shape, material] : bands) {
      Add(shape, material, Body::Over::Arms);
      Add(Mirrored(shape), material, Body::Over::Arms);
    }
  }

  const ItemLine& item_;
  Body body_;
  Cut cut_;
  Looks look_{};
  ItemModel model_;
  std::vector<Piece> pieces_;
  std::vector<Row> rows_;
  float top_ = 1.1f, skirtBelow_ = 0.6f, seat_ = 0.6f, sleeveEnd_ = 0, sleeveRadius_ = 0;
};

ItemModel Make(const ItemLine& item, const FigureRig& rig, Cut cut) { return Tailor(item, rig, cut).Make(); }

// A belted trench to mid-thigh, double-breasted, with lapels.
ItemModel Trench(const ItemLine& item, const FigureRig& rig) {
  return Make(item, rig,
              {.hem = 0.5f,
               .flare = 0.03f,
               .boxy = 0.3f,
               .neckDrop = 0.13f,
               .collar = Collar::Lapels,
               .buttons = 3,
               .buttonTurn = 0.3f});
}

// A quilted puffer to the hips: swelling rings, a tall funnel collar.
ItemModel Puffer(const ItemLine& item, const FigureRig& rig) {
  return Make(item, rig,
              {.hem = 0.7f,
               .boxy = 0.8f,
               .gap = 0.016f,
               .sleeveGap = 0.016f,
               .quilts = 5,
               .puff = 0.12f,
               .collar = Collar::Funnel,
               .collarHeight = 0.04f});
}

// A denim jacket to the waist: stand collar, buttons, chest pockets, cuffs.
ItemModel Denim(const ItemLine& item, const FigureRig& rig) {
  return Make(item, rig,
              {.hem = 0.78f,
               .boxy = 0.5f,
               .neckDrop = 0.05f,
               .neckOpen = 0.35f,
               .collar = Collar::Stand,
               .collarHeight = 0.022f,
               .buttons = 4});
}

// A fitted blazer, open below its lapels.
ItemModel Blazer(const ItemLine& item, const FigureRig& rig) {
  return Make(item, rig,
              {.hem = 0.68f,
               .flare = 0.01f,
               .open = 0.12f,
               .neckDrop = 0.15f,
               .neckOpen = 0.5f,
               .collar = Collar::Lapels,
               .buttons = 1});
}

// A long winter parka with a hood round the neck, fur on the hood and cuffs.
ItemModel Parka(const ItemLine& item, const FigureRig& rig) {
  return Make(
      item, rig,
      {.hem = 0.56f, .flare = 0.025f, .boxy = 0.7f, .gap = 0.016f, .sleeveGap = 0.016f, .collar = Collar::Hood});
}

// A cropped bolero, open, with short sleeves.
ItemModel Bolero(const ItemLine& item, const FigureRig& rig) {
  return Make(item, rig,
              {.hem = 0.93f,
               .flare = 0,
               .sleeve = 0.62f,
               .sleeveFlare = 0.012f,
               .open = 0.45f,
               .neckDrop = 0.09f,
               .neckOpen = 0.35f});
}

// A biker jacket: a slanted zip, a stand collar, cropped at the waist.
ItemModel Biker(const ItemLine& item, const FigureRig& rig) {
  return Make(item, rig, {.hem = 0.8f, .boxy = 0.3f, .collar = Collar::Stand, .collarHeight = 0.024f});
}

// A varsity jacket: ribbed hem, cuffs and collar, snaps down the front.
ItemModel Varsity(const ItemLine& item, const FigureRig& rig) {
  return Make(
      item, rig,
      {.hem = 0.74f, .boxy = 0.7f, .gap = 0.015f, .collar = Collar::Stand, .collarHeight = 0.02f, .buttons = 5});
}

// A long coat to the knees, open in front: a lab coat, or a space explorer's.
ItemModel Long(const ItemLine& item, const FigureRig& rig) {
  return Make(item, rig,
              {.hem = 0.46f,
               .flare = 0.04f,
               .boxy = 0.4f,
               .open = 0.1f,
               .neckDrop = 0.16f,
               .neckOpen = 0.4f,
               .collar = Collar::Lapels,
               .buttons = 3});
}

// A soft open cardigan, with a shawl collar.
ItemModel Cardigan(const ItemLine& item, const FigureRig& rig) {
  return Make(item, rig,
              {.hem = 0.64f,
               .flare = 0.012f,
               .open = 0.2f,
               .neckDrop = 0.2f,
               .neckOpen = 0.25f,
               .collar = Collar::Shawl,
               .buttons = 0});
}

// A kimono jacket: wide sleeves, a wrapped front and a sash.
ItemModel Kimono(const ItemLine& item, const FigureRig& rig) {
  return Make(item, rig,
              {.hem = 0.74f,
               .flare = 0.01f,
               .boxy = 0.6f,
               .sleeveFlare = 0.05f,
               .neckDrop = 0.16f,
               .neckOpen = 0.3f,
               .collar = Collar::Shawl});
}

// A glossy raincoat to the thighs, with a hood and big buttons.
ItemModel Raincoat(const ItemLine& item, const FigureRig& rig) {
  return Make(item, rig,
              {.hem = 0.55f, .flare = 0.035f, .boxy = 0.6f, .gap = 0.015f, .collar = Collar::Hood, .buttons = 4});
}

const ItemGenerators kCoats("shirt", {{"coat-trench", Trench},
                                      {"coat-puffer", Puffer},
                                      {"coat-denim", Denim},
                                      {"coat-blazer", Blazer},
                                      {"coat-parka", Parka},
                                      {"coat-bolero", Bolero},
                                      {"coat-biker", Biker},
                                      {"coat-varsity", Varsity},
                                      {"coat-long", Long},
                                      {"coat-cardigan", Cardigan},
                                      {"coat-kimono", Kimono},
                                      {"coat-raincoat", Raincoat}});

}  // namespace
}  // namespace sashay::bake
