// Dresses, in the figure's bind space and bound to its bones. A dress is a bodice laid on the body's own outer
// surface (skin and leotard) a little out, a skirt that falls from the waist and flares clear of the legs, and
// sleeves along the arms' layers; trims (piping, sashes, bows, collars, fur, fringe) finish the edges.
// Turns about the figure's upright axis: 0 faces the front (+z), a quarter turn the figure's right (+x).
//
// The bodice and sleeves take the bones and weights of the nearest point of the body beneath, so they move as
// the skin does. A skirt's hem is bound softly to the legs instead: the further down and the nearer a leg's side,
// the more it follows that leg's thigh and, below the knee, its shin, so that a stride, a kick or sitting carries
// the cloth with the legs instead of pushing them through it. Where the hands hang at the sides, a skirt is
// pressed in and widens again below them, so that it never swallows them.

#include <cmath>
#include <functional>
#include <numbers>

#include <fmt/format.h>

#include "bake/items/body_surface.h"
#include "bake/items/patterns.h"
#include "bake/items/registry.h"
#include "bake/items/shapes.h"

namespace sashay::bake {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// How far the cloth keeps beyond the skin, and beyond the leotard and the legs' layer that lie over it.
constexpr float kOverSkin = 0.018f, kOverLeotard = 0.012f, kOverLayer = 0.009f;

float Smooth(float from, float to, float at) {
  float t = std::clamp((at - from) / (to - from), 0.f, 1.f);
  return t * t * (3 - 2 * t);
}

Vec3 Around(float turn, float y, float radius) { return {std::sin(turn) * radius, y, std::cos(turn) * radius}; }

// Skin triangles, their corners with the bones and weights they carry.
using Surface = std::vector<std::array<Vertex, 3>>;

// The figure as a dress sees it: how far out the cloth must keep by height and turn, its joints by name, and the
// skin that the cloth is bound like.
class Body {
 public:
  explicit Body(const FigureRig& rig)
      : rig_(rig), need_(kLow, kStep, kRows, kTurns), clear_(kRows * kTurns, kInfinity) {
    const BakedModel& figure = rig.Figure();
    for (std::size_t j = 0; j < rig.Joints().size(); ++j) {
      int node = rig.Joints()[j];
      joints_[figure.nodes[std::size_t(node)].name] = int(j);
      heads_.push_back(Vec3(figure.WorldMatrix(node)[3]));
    }
    for (const BakedMesh& mesh : figure.meshes) {
      float grow = mesh.name == "SkinBody"                                         ? kOverSkin
                   : mesh.name == "Leotard"                                        ? kOverLeotard
                   : mesh.name == "rightLegUpMesh" || mesh.name == "leftLegUpMesh" ? kOverLayer
                                                                                   : -1.f;
      if (grow < 0) continue;
      for (const BakedMesh::Part& part : mesh.parts)
        for (std::size_t i = 0; i + 2 < part.shape.indices.size(); i += 3) {
          const std::uint32_t* corner = &part.shape.indices[i];
          // The leotard's cap sleeves belong to the arms, whose own layer the sleeves follow.
          if (std::any_of(corner, corner + 3, [&](std::uint32_t v) { return IsArm(part.shape.vertices[v]); })) continue;
          need_.Mark(part.shape.vertices[corner[0]].position, part.shape.vertices[corner[1]].position,
                     part.shape.vertices[corner[2]].position, grow);
        }
    }
    need_.Fill(0.05f);
    // Where the hanging arms and hands are, which a skirt must not swallow.
    for (const BakedMesh& mesh : figure.meshes)
      if (mesh.name == "rightArmDownMesh" || mesh.name == "leftArmDownMesh" || mesh.name == "SkinRightHand" ||
          mesh.name == "SkinLeftHand")
        for (const BakedMesh::Part& part : mesh.parts)
          for (const Vertex& vertex : part.shape.vertices) {
            Vec3 p = vertex.position;
            int row = int(std::round((p.y - kLow) / kStep));
            float turn = std::atan2(p.x, p.z);
            int column = int(std::round(std::fmod(turn / (2 * kPi) + 2.f, 1.f) * float(kTurns))) % kTurns;
            // Spread over the neighbouring cells, so that the dent a hand makes is a soft one.
            if (row < 0 || row >= kRows) continue;
            for (int dc = -9; dc <= 9; ++dc) {
              float& cell = clear_[std::size_t(row * kTurns + (column + dc + kTurns) % kTurns)];
              cell = std::min(cell, std::hypot(p.x, p.z) + 0.0035f * float(dc * dc) / 3);
            }
          }
    // Below a hand the skirt may widen again, but no faster than a gentle slope; above it, the same.
    for (int c = 0; c < kTurns; ++c) {
      for (int r = kRows - 2; r >= 0; --r) {
        float& cell = clear_[std::size_t(r * kTurns + c)];
        cell = std::min(cell, clear_[std::size_t((r + 1) * kTurns + c)] + 0.3f * kStep);
      }
      for (int r = 1; r < kRows; ++r) {
        float& cell = clear_[std::size_t(r * kTurns + c)];
        cell = std::min(cell, clear_[std::size_t((r - 1) * kTurns + c)] + 0.8f * kStep);
      }
    }
    // The torso's surface leaves out the leotard's cap sleeves, which move with the arms.
    auto collect = [&](Surface& into, std::initializer_list<std::string_view> names, bool isTorso = false) {
      for (const BakedMesh& mesh : figure.meshes)
        if (std::find(names.begin(), names.end(), mesh.name) != names.end())
          for (const BakedMesh::Part& part : mesh.parts)
            for (std::size_t i = 0; i + 2 < part.shape.indices.size(); i += 3) {
              const std::uint32_t* corner = &part.shape.indices[i];
              if (isTorso &&
                  std::any_of(corner, corner + 3, [&](std::uint32_t v) { return IsArm(part.shape.vertices[v]); }))
                continue;
              into.push_back(
                  {part.shape.vertices[corner[0]], part.shape.vertices[corner[1]], part.shape.vertices[corner[2]]});
            }
    };
    // The leotard covers the tops of the legs: the cloth moves as it does there, not as the legs inside.
    collect(torso_, {"SkinBody", "Leotard"}, true);
    collect(rightArm_, {"rightArmUpMesh", "rightArmDownMesh"});
    collect(leftArm_, {"leftArmUpMesh", "leftArmDownMesh"});
    armProfile_ = Profile(rightArm_, Head("RightUpperArm"), Head("RightHand"));
  }

  // How far from the upright axis the cloth must keep at a height and turn: the most of the four cells round the
  // point, so that the cloth stays outside even where the surface turns sharply within a cell, as under the arms.
  float Need(float y, float turn) const { return need_.Most(y, turn); }
  // The most that anything from `y` up to `top` asks at that turn, less `taper` for each unit of height above `y`:
  // a skirt may narrow below the hips as the body does, but only so fast.
  float NeedBelow(float y, float top, float turn, float taper) const {
    float most = Need(y, turn);
    for (float at = y; at < top; at += kStep) most = std::max(most, Need(at, turn) - taper * (at - y));
    return most;
  }

  // How far out a skirt may reach at a height and turn before it meets the arms hanging at the sides.
  float Clear(float y, float turn) const {
    int row = int(std::round((y - kLow) / kStep));
    if (row < 0 || row >= kRows) return kInfinity;
    int column = int(std::round(std::fmod(turn / (2 * kPi) + 2.f, 1.f) * float(kTurns))) % kTurns;
    return clear_[std::size_t(row * kTurns + column)];
  }

  int Joint(std::string_view bone) const {
    auto found = joints_.find(bone);
    if (found == joints_.end()) throw std::invalid_argument(fmt::format("the figure has no bone \"{}\"", bone));
    return found->second;
  }
  Vec3 Head(std::string_view bone) const { return heads_[std::size_t(Joint(bone))]; }
  std::size_t JointCount() const { return heads_.size(); }

  // The radius of the arm's or the leg's layer at a distance along it from the shoulder or the hip, in units of
  // the upper bone's length (1 at the elbow or knee, 2 at the wrist or ankle).
  float ArmRadius(float t) const { return Sample(armProfile_, t); }

  const Surface& Torso() const { return torso_; }
  const Surface& Arm(bool isRight) const { return isRight ? rightArm_ : leftArm_; }

 private:
  static constexpr float kLow = 0.5f, kStep = 0.004f;
  static constexpr int kRows = 170, kTurns = 72, kBins = 24;

  // Whether the arm moves a vertex at all.
  bool IsArm(const Vertex& vertex) const {
    for (int k = 0; k < 2; ++k) {
      if (vertex.weights[k] <= 0) continue;
      const std::string& name = rig_.Figure().nodes[std::size_t(rig_.Joints()[vertex.joints[std::size_t(k)]])].name;
      if (name.find("Arm") != std::string::npos || name.find("Hand") != std::string::npos) return true;
    }
    return false;
  }
  // The most distance from the limb's axis, bin by bin along it.
  std::vector<float> Profile(const Surface& triangles, Vec3 from, Vec3 to) const {
    std::vector<float> bins(kBins, 0.f);
    Vec3 along = to - from;
    float length = glm::length(along);
    along /= length;
    for (const auto& triangle : triangles)
      for (const Vertex& vertex : triangle) {
        float t = glm::dot(vertex.position - from, along) / length;
        if (t < 0 || t >= 1) continue;
        Vec3 across = vertex.position - from - along * (t * length);
        float& bin = bins[std::size_t(t * kBins)];
        bin = std::max(bin, glm::length(across));
      }
    // Bins that no vertex fell in take their neighbours', the first ones the nearest filled one after them.
    for (std::size_t i = 1; i < bins.size(); ++i)
      if (bins[i] <= 0) bins[i] = bins[i - 1];
    for (std::size_t i = bins.size() - 1; i-- > 0;)
      if (bins[i] <= 0) bins[i] = bins[i + 1];
    return bins;
  }
  static float Sample(const std::vector<float>& bins, float t) {
    float at = std::clamp(t / 2, 0.f, 0.999f) * float(bins.size());
    return bins[std::size_t(at)];
  }

  const FigureRig& rig_;
  ReachMap need_;
  std::vector<float> clear_;
  std::map<std::string, int, std::less<>> joints_;
  std::vector<Vec3> heads_;
  Surface torso_, rightArm_, leftArm_;
  std::vector<float> armProfile_;
};

// A grid of cloth: `columns` by `rows` cells over (u, v) in [0, 1], with its triangles turned so that their front
// faces along `out`. u and v become the texture's, scaled by `tiles`.
Shape Sheet(int columns, int rows, const std::function<Vec3(float, float)>& at,
            const std::function<Vec3(float, float)>& out, Vec2 tiles = {1, 1}) {
  Shape shape;
  for (int row = 0; row <= rows; ++row)
    for (int column = 0; column <= columns; ++column) {
      float u = float(column) / float(columns), v = float(row) / float(rows);
      Vertex& vertex = shape.vertices.emplace_back();
      vertex.position = at(u, v);
      vertex.uv = Vec2(u, v) * tiles;
    }
  auto corner = [&](int column, int row) { return std::uint32_t(row * (columns + 1) + column); };
  auto add = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c, float u, float v) {
    Vec3 pa = shape.vertices[a].position, pb = shape.vertices[b].position, pc = shape.vertices[c].position;
    Vec3 face = glm::cross(pb - pa, pc - pa);
    if (glm::length(face) < 1e-12f) return;
    if (glm::dot(face, out(u, v)) < 0) std::swap(b, c);
    shape.indices.insert(shape.indices.end(), {a, b, c});
  };
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column) {
      float u = (float(column) + 0.5f) / float(columns), v = (float(row) + 0.5f) / float(rows);
      add(corner(column, row), corner(column + 1, row), corner(column, row + 1), u, v);
      add(corner(column + 1, row), corner(column + 1, row + 1), corner(column, row + 1), u, v);
    }
  shape.ComputeNormals();
  return shape;
}

Vec3 Radial(float turn) { return {std::sin(turn), 0, std::cos(turn)}; }

// Weights over all the figure's joints, cut to the two heaviest when written to a vertex.
using Weights = std::vector<float>;

void Write(Vertex& vertex, const Weights& weights) {
  std::size_t best = 0, second = 1;
  if (weights[second] > weights[best]) std::swap(best, second);
  for (std::size_t j = 2; j < weights.size(); ++j)
    if (weights[j] > weights[best]) {
      second = best;
      best = j;
    } else if (weights[j] > weights[second]) {
      second = j;
    }
  float sum = weights[best] + weights[second];
  vertex.joints = {std::uint8_t(best), std::uint8_t(second)};
  vertex.weights = sum > 0 ? Vec2(weights[best], weights[second]) / sum : Vec2(1, 0);
}

// The bones and weights of the nearest point of `skin`, blended from its triangle's corners, so that the cloth
// moves as the skin right beneath it does even where the corners follow different bones.
Weights Like(const Body& body, Vec3 p, const Surface& skin) {
  const std::array<Vertex, 3>* nearest = &skin[0];
  Vec3 best(1, 0, 0);
  float distance = kInfinity;
  for (const auto& triangle : skin) {
    Vec3 a = triangle[0].position, b = triangle[1].position, c = triangle[2].position;
    // Far boxes are skipped before the exact test.
    Vec3 low = glm::min(glm::min(a, b), c), high = glm::max(glm::max(a, b), c);
    Vec3 outside = glm::max(glm::max(low - p, p - high), Vec3(0));
    if (glm::dot(outside, outside) >= distance) continue;
    Vec3 w = NearestOnTriangle(p, a, b, c);
    Vec3 d = a * w.x + b * w.y + c * w.z - p;
    if (float squared = glm::dot(d, d); squared < distance) distance = squared, nearest = &triangle, best = w;
  }
  Weights weights(body.JointCount(), 0.f);
  for (int corner = 0; corner < 3; ++corner) {
    const Vertex& v = (*nearest)[std::size_t(corner)];
    weights[v.joints[0]] += v.weights.x * best[corner];
    weights[v.joints[1]] += v.weights.y * best[corner];
  }
  return weights;
}

void BindLike(const Body& body, Shape& shape, const Surface& skin) {
  for (Vertex& vertex : shape.vertices) Write(vertex, Like(body, vertex.position, skin));
}

// A skirt's point follows the hips at the waist and, further down, the legs: more the nearer it lies to a leg's
// side, its thigh above the knee and its shin below.
void BindSkirt(const Body& body, Shape& shape, float hem) {
  float hip = body.Head("RightUpperLeg").y, knee = body.Head("RightLowerLeg").y;
  int hips = body.Joint("Hips");
  for (Vertex& vertex : shape.vertices) {
    Vec3 p = vertex.position;
    // Bound like the body straight in from it, not like whatever lies nearest: a skirt that stands off the hips
    // would otherwise follow the waist above them.
    float turn = std::atan2(p.x, p.z);
    Weights like = Like(body, Around(turn, p.y, body.Need(p.y, turn) - kOverLeotard), body.Torso());
    float r = std::max(0.05f, std::hypot(p.x, p.z));
    float right = std::clamp(0.5f + 1.6f * p.x / r, 0.f, 1.f);
    float back = std::clamp(-p.z / r, 0.f, 1.f);
    // A long skirt's back, between the thighs, stays more with the hips, so that sitting leaves it behind the seat
    // instead of folding it in under the thighs; below the knees the shins carry it.
    float between = hem < knee - 0.1f ? back * (1 - std::abs(2 * right - 1)) * Smooth(knee, knee + 0.15f, p.y) : 0;
    float legs = 0.95f * (1 - 0.5f * between) * Smooth(hip + 0.02f, hip - 0.07f, p.y);
    // Below the knee the shins lead; behind the thighs they lead sooner, as a knee bent in a stride swings them back.
    float shin =
        std::max(0.9f * Smooth(knee + 0.02f, knee - 0.12f, p.y), 0.6f * back * Smooth(knee + 0.12f, knee - 0.02f, p.y));
    Weights soft(body.JointCount(), 0.f);
    soft[std::size_t(hips)] = 1 - legs;
    for (bool isRight : {true, false}) {
      float side = isRight ? right : 1 - right;
      std::string s = isRight ? "Right" : "Left";
      soft[std::size_t(body.Joint(s + "UpperLeg"))] += legs * side * (1 - shin);
      soft[std::size_t(body.Joint(s + "LowerLeg"))] += legs * side * shin;
    }
    // Near the waist the skirt lies on the body and moves as it does.
    float loose = Smooth(hip - 0.02f, hip - 0.1f, p.y);
    Weights mixed(body.JointCount());
    for (std::size_t j = 0; j < mixed.size(); ++j) mixed[j] = glm::mix(like[j], soft[j], loose);
    Write(vertex, mixed);
  }
}

// The right side's shape made the left's: x changes sign, and so the corners' turn.
Shape Mirrored(Shape shape) {
  for (Vertex& vertex : shape.vertices) {
    vertex.position.x = -vertex.position.x;
    vertex.normal.x = -vertex.normal.x;
  }
  for (std::size_t t = 0; t < shape.indices.size(); t += 3) std::swap(shape.indices[t + 1], shape.indices[t + 2]);
  return shape;
}

// What a silhouette asks of the builder.
struct Plan {
  float waist = 0.86f;  // Where the skirt leaves the bodice.
  // The neckline's height at turns from the front round to the back (degrees, 0 to 180), mirrored for the left.
  std::vector<Vec2> neckline{{0, 1.0f}, {35, 1.075f}, {90, 1.0f}, {145, 1.075f}, {180, 1.03f}};
  bool isVNeck = false;
  float straps = 0;  // The width of thin straps over the shoulders; 0 for none.
  enum class Sleeve { None, Puff, Short, Long, Kimono } sleeve = Sleeve::None;
  float sleeveEnd = 0.5f;  // Along the arm: 1 at the elbow, 2 at the wrist.
  float sleeveFlare = 0;   // Extra radius at the sleeve's end.
  // The skirt: hem height, how much it flares there beyond what the body asks, how soon (below 1 flares at once),
  // pleats or waves round the hem, and tiers like a cake's.
  float hem = 0.45f, flare = 0.12f, flareCurve = 0.8f;
  float ripple = 0, waves = 0;
  int tiers = 1;
};

struct Look {
  int main, second, accent, metal;
};

Look Materials(ItemModel& model, const ItemLine& item) {
  Look look{};
  std::string tile;
  tile = PaintLinePattern(item);
  Json soft = item.HasTrim("velvet") || item.HasTrim("shiny") ? Json{{"specular", 0.5}} : Json::object();
  if (tile.empty()) {
    look.main = model.Material("Main", item.Colour(0), soft);
  } else {
    model.images.push_back(std::move(tile));
    look.main = model.Material("Main", kWhite, soft, int(model.images.size() - 1));
  }
  look.second = model.Material("Second", item.Colour(1));
  look.accent = model.Material("Accent", item.Colour(2), Json{{"specular", 0.4}});
  look.metal = model.Material("Metal", Color(1.f, 0.84f, 0.42f, 1), Json{{"specular", 0.9}});
  return look;
}

// Interpolates the neckline's heights smoothly (or straight, for a V) between its turns.
float NecklineAt(const Plan& plan, float turn) {
  float degrees = std::abs(std::remainder(glm::degrees(turn), 360.f));
  const std::vector<Vec2>& points = plan.neckline;
  for (std::size_t i = 0; i + 1 < points.size(); ++i)
    if (degrees <= points[i + 1].x) {
      float t = (degrees - points[i].x) / std::max(1e-3f, points[i + 1].x - points[i].x);
      if (!(plan.isVNeck && i == 0)) t = t * t * (3 - 2 * t);
      return glm::mix(points[i].y, points[i + 1].y, t);
    }
  return points.back().y;
}

// A sleeved bodice dips under the arm, so that it stays clear of the arm's root; the sleeve's top covers the rest.
float BodiceTop(const Plan& plan, float turn) {
  float y = NecklineAt(plan, turn);
  if (plan.sleeve == Plan::Sleeve::None) return y;
  float degrees = std::abs(std::remainder(glm::degrees(turn), 360.f));
  float under = Smooth(45, 70, degrees) * Smooth(135, 110, degrees);
  return std::min(y, glm::mix(1.09f, 0.995f, under));
}

class Builder {
 public:
  Builder(const ItemLine& item, const FigureRig& rig, const Plan& plan)
      : item_(item), body_(rig), plan_(plan), look_(Materials(model_, item)) {}

  void Build() {
    Bodice();
    Skirt();
    if (plan_.straps > 0) Straps();
    if (plan_.sleeve != Plan::Sleeve::None) Sleeves();
  }
  ItemModel Take() { return std::move(model_); }

  // What the silhouettes add their trims with.
  const Body& body() const { return body_; }
  const ItemLine& item() const { return item_; }
  const Look& look() const { return look_; }
  float Rim(float y, float turn, float gap) const { return body_.Need(y, turn) + gap; }

  // A piped edge round the body at a height (or following the neckline), bound like the body.
  // `thick` across the cloth, `tall` up and down it (half sizes); its inside rests on the cloth.
  void Band(const std::function<Vec3(float)>& at, float thick, float tall, int material) {
    std::vector<Vec3> points;
    int count = item_.Segments(20, 10);
    for (int i = 0; i < count; ++i) {
      float turn = 2 * kPi * float(i) / float(count);
      points.push_back(at(turn) + Radial(turn) * thick);
    }
    Shape loop = Loop(points, thick, tall / thick, 3);
    BindLike(body_, loop, body_.Torso());
    model_.Add(std::move(loop), material);
  }
  void Neckband(float thick, int material) {
    Band(
        [&](float turn) {
          float y = BodiceTop(plan_, turn);
          return Around(turn, y, Rim(y, turn, 0));
        },
        thick * 0.5f, thick, material);
  }
  void Waistband(float y, float thick, float tall, int material) {
    Band([&](float turn) { return Around(turn, y, Rim(y, turn, 0.002f)); }, thick, tall, material);
  }
  // A hem's piping, a fur band or a ruffle on the skirt's last ring.
  void Hem(float thick, float tall, int material) {
    std::vector<Vec3> points;
    for (const Vec3& point : hemRing_) points.push_back(point);
    if (points.empty()) return;
    Shape loop = Loop(points, thick, tall / thick, 3);
    BindSkirt(body_, loop, plan_.hem);
    model_.Add(std::move(loop), material);
  }
  // Something small on the front of the bodice or skirt (a bow, a button, a badge), bound like the body there.
  void Add(Shape shape, int material, bool onSkirt = false) {
    if (onSkirt) {
      BindSkirt(body_, shape, plan_.hem);
    } else {
      BindLike(body_, shape, body_.Torso());
    }
    model_.Add(std::move(shape), material);
  }
  void AddOnArm(Shape right, int material) {
    Shape left = Mirrored(right);
    BindLike(body_, right, body_.Arm(true));
    BindLike(body_, left, body_.Arm(false));
    model_.Add(std::move(right), material);
    model_.Add(std::move(left), material);
  }
  Vec3 Front(float y, float out = 0.004f) const { return Around(0, y, Rim(y, 0, out)); }
  // A point on the skirt's outside at a height and turn.
  Vec3 OnSkirt(float y, float turn, float out = 0.004f) const {
    return Around(turn, y, SkirtRadius(y, turn, plan_.waist - 0.005f, plan_.hem) + out);
  }
  float SkirtTop() const { return plan_.waist; }
  float HemY() const { return plan_.hem; }
  // The arm's point at a distance along it (1 at the elbow, 2 at the wrist), and the arm's direction there.
  Vec3 ArmAt(float t) const {
    Vec3 shoulder = body_.Head("RightUpperArm"), elbow = body_.Head("RightLowerArm"), wrist = body_.Head("RightHand");
    return t <= 1 ? glm::mix(shoulder, elbow, t) : glm::mix(elbow, wrist, t - 1);
  }

 private:
  // Rows gather towards the top, where the shoulders turn in to the neck.
  void Bodice() {
    int columns = item_.Segments(20, 10), rows = item_.Segments(5, 4);
    float bottom = plan_.waist - 0.025f;
    auto at = [&](float u, float v) {
      float turn = kPi + 2 * kPi * u;  // The seam at the back.
      float top = BodiceTop(plan_, turn);
      float y = glm::mix(bottom, top, 1 - (1 - v) * (1 - v));
      return Around(turn, y, body_.Need(y, turn) + 0.002f);
    };
    Shape outside = Sheet(columns, rows, at, [](float u, float) { return Radial(kPi + 2 * kPi * u); }, {4, 2});
    BindLike(body_, outside, body_.Torso());
    model_.Add(std::move(outside), look_.main);
    // Seen alone on the shelf, the bodice is open at the neck and the arms: it needs an inside.
    if (item_.detail < 1) {
      auto inner = [&](float u, float v) {
        Vec3 p = at(u, v);
        return p - Radial(kPi + 2 * kPi * u) * 0.003f;
      };
      Shape inside = Sheet(columns, rows / 2 + 1, inner, [](float u, float) { return -Radial(kPi + 2 * kPi * u); });
      BindLike(body_, inside, body_.Torso());
      model_.Add(std::move(inside), look_.second);
    }
  }

  // The radius of a skirt (or one tier of it) that hangs from `top` to `hem`.
  float SkirtRadius(float y, float turn, float top, float hem) const {
    float s = std::clamp((top - y) / std::max(0.01f, top - hem), 0.f, 1.f);
    float base = body_.NeedBelow(y, plan_.waist, turn, 0.5f);
    float flare = plan_.flare * std::pow(s, plan_.flareCurve) + BehindKnees(y, turn);
    float ripple = plan_.ripple * s * std::cos(plan_.waves * turn);
    // Pressed in where the hands hang, but never into the body.
    return std::max(base + 0.004f, std::min(base + 0.004f + flare + ripple, Reach(y, turn)));
  }

  float Reach(float y, float turn) const { return body_.Clear(y, turn) - 0.03f; }

  // A skirt that reaches the knees keeps further off behind them: there its hem is bound to thigh and shin alike,
  // and a deep bend of the knee draws that blend in towards the joint.
  float BehindKnees(float y, float turn) const {
    float knee = body_.Head("RightLowerLeg").y;
    float behind = std::max(0.f, -std::cos(turn));
    return 0.035f * behind * behind * Smooth(knee + 0.2f, knee + 0.02f, y) * Smooth(knee + 0.15f, knee, plan_.hem);
  }

  void Skirt() {
    // At least two columns to a pleat, so that every pleat shows.
    int waves = int(plan_.waves);
    int columns = item_.Segments(waves > 0 ? waves * std::max(2, (20 + waves / 2) / waves) : 20, 10);
    int rows = item_.Segments(plan_.hem < 0.3f ? 7 : 6, 3);
    float top = plan_.waist - 0.005f;
    float length = top - plan_.hem;
    // Tiers: each starts a little above the last one's hem, inside it, and flares out past it.
    for (int tier = 0; tier < plan_.tiers; ++tier) {
      float tierTop = tier == 0 ? top : top - length * float(tier) / float(plan_.tiers) + 0.05f;
      float tierHem = top - length * float(tier + 1) / float(plan_.tiers);
      float extra = 0.012f * float(tier);
      auto radius = [&](float y, float turn) {
        // The whole skirt's shape runs on beneath; each tier flounces out a little more towards its own hem, and
        // its top lies just inside the tier above, so the two never cross.
        float r = SkirtRadius(y, turn, top, plan_.hem) + extra;
        if (plan_.tiers > 1) r += 0.035f * Smooth(tierTop, tierHem, y);
        r = std::max(SkirtRadius(y, turn, top, plan_.hem), std::min(r, Reach(y, turn)));
        if (tier > 0) r -= 0.014f * Smooth(tierTop - 0.09f, tierTop - 0.03f, y);
        return std::max(r, body_.NeedBelow(y, plan_.waist, turn, 0.5f) + 0.002f);
      };
      auto at = [&](float u, float v) {
        float turn = kPi + 2 * kPi * u;
        float y = glm::mix(tierTop, tierHem, v);
        return Around(turn, y, radius(y, turn));
      };
      int tierRows = std::max(2, (rows + plan_.tiers - 1) / plan_.tiers);
      Shape outside = Sheet(columns, tierRows, at, [](float u, float) { return Radial(kPi + 2 * kPi * u); }, {6, 3});
      auto inner = [&](float u, float v) { return at(u, v) - Radial(kPi + 2 * kPi * u) * 0.004f; };
      // Inside, only the lower part can be seen, from below; of a tier above another, only its hem.
      int innerRows = tier + 1 < plan_.tiers ? 1 : std::max(2, tierRows / 2);
      Shape inside = Sheet(
          columns, innerRows,
          [&](float u, float v) { return inner(u, 1 - float(innerRows) / float(tierRows) * (1 - v)); },
          [](float u, float) { return -Radial(kPi + 2 * kPi * u); });
      BindSkirt(body_, outside, plan_.hem);
      BindSkirt(body_, inside, plan_.hem);
      model_.Add(std::move(outside), look_.main);
      model_.Add(std::move(inside), look_.second);
      if (tier + 1 == plan_.tiers || item_.HasTrim("tierTrim")) {
        hemRing_.clear();
        int count = columns;
        for (int i = 0; i < count; ++i) {
          float turn = kPi + 2 * kPi * float(i) / float(count);
          hemRing_.push_back(Around(turn, tierHem + 0.002f, radius(tierHem, turn)));
        }
        if (tier + 1 < plan_.tiers) Hem(0.005f, 0.006f, look_.accent);
      }
    }
  }

  // Thin straps from the neckline at the front over the shoulder to the back.
  void Straps() {
    for (float side : {1.f, -1.f}) {
      std::vector<Vec3> path;
      int count = item_.Segments(4, 3);
      float frontTurn = glm::radians(28.f), backTurn = glm::radians(152.f);
      float frontY = NecklineAt(plan_, frontTurn), backY = NecklineAt(plan_, backTurn);
      for (int i = 0; i <= count; ++i) {
        float t = float(i) / float(count);
        float turn = glm::mix(frontTurn, backTurn, t);
        float lift = std::sin(kPi * t);
        float y = glm::mix(glm::mix(frontY, backY, t), 1.088f, std::sqrt(std::max(0.f, lift)));
        Vec3 p = Around(turn, y, body_.Need(y, turn) + 0.005f);
        path.push_back({side * p.x, p.y, p.z});
      }
      Shape strap = Strap(path, plan_.straps, 0.006f, kRight, 4);
      BindLike(body_, strap, body_.Torso());
      model_.Add(std::move(strap), look_.main);
    }
  }

  void Sleeves() {
    Vec3 shoulder = body_.Head("RightUpperArm");
    Vec3 along = glm::normalize(body_.Head("RightLowerArm") - shoulder);
    Vec3 e1 = glm::normalize(kForward - along * glm::dot(kForward, along)), e2 = glm::cross(along, e1);
    int columns = item_.Segments(8, 6), rows = item_.Segments(plan_.sleeveEnd > 1 ? 6 : 3, 3);
    // From just above the shoulder's joint, where the leotard's cap sleeve starts, flared to sit over it.
    float start = -0.05f, end = plan_.sleeveEnd;
    bool isPuff = plan_.sleeve == Plan::Sleeve::Puff, isKimono = plan_.sleeve == Plan::Sleeve::Kimono;
    // `inward` is how far a point faces the chest, where the sleeve's top must not reach into the body.
    auto radius = [&](float t, float inward) {
      float r = body_.ArmRadius(std::max(0.f, t)) + kOverLayer + 0.004f;
      r += 0.01f * (1 - inward) * Smooth(0.15f, start, t);  // Over the cap sleeve,
      r += 0.006f * Smooth(0.4f, 0.1f, t);  // and roomy at the armpit, where the arm's root swells as it turns.
      if (isPuff) r += 0.032f * std::sin(kPi * std::clamp((t - start) / (end - start), 0.f, 1.f));
      float s = std::clamp((t - start) / (end - start), 0.f, 1.f);
      r += plan_.sleeveFlare * s * s;
      return r;
    };
    auto at = [&](float u, float v) {
      float t = glm::mix(start, end, v);
      float turn = 2 * kPi * u;
      float r = radius(t, std::max(0.f, std::sin(turn)));
      Vec3 centre = ArmAt(std::max(0.f, t)) + along * std::min(0.f, t) * 0.2f;
      // A kimono sleeve hangs below the arm, deep and square.
      float drop = isKimono ? 0.07f * Smooth(0.1f, 0.9f, (t - start) / (end - start)) : 0;
      Vec3 offset = e1 * (std::cos(turn) * r) + e2 * (std::sin(turn) * r);
      if (std::sin(turn) * glm::dot(e2, -kUp) > 0) offset += -kUp * drop * std::abs(std::sin(turn));
      return centre + offset;
    };
    auto out = [&](float u, float) { return e1 * std::cos(2 * kPi * u) + e2 * std::sin(2 * kPi * u); };
    Shape outside = Sheet(columns, rows, at, out, {2, 2});
    auto inner = [&](float u, float v) { return at(u, v) - out(u, v) * 0.003f; };
    Shape inside = Sheet(
        columns, std::max(2, rows / 2), [&](float u, float v) { return inner(u, 0.5f + 0.5f * v); },
        [&](float u, float v) { return -out(u, v); });
    std::vector<Vec3> ring;
    for (int i = 0; i < columns; ++i) ring.push_back(at(float(i) / float(columns), 1));
    Shape cuff = Loop(ring, isPuff ? 0.007f : 0.006f, 1, 3);
    AddOnArm(std::move(outside), look_.main);
    AddOnArm(std::move(inside), look_.second);
    AddOnArm(std::move(cuff), item_.HasTrim("fur") ? look_.second : look_.accent);
    model_.isHideUpperArm = end >= 1.05f;
    model_.isHideLowerArm = end >= 1.97f;
  }

  const ItemLine& item_;
  Body body_;
  Plan plan_;
  ItemModel model_;
  Look look_;
  std::vector<Vec3> hemRing_;
};

// The measures every silhouette reads, over its own defaults.
void Common(const ItemLine& item, Plan& plan) {
  plan.hem = item.Measure("hem", plan.hem, 0.02f, 0.72f);
  plan.flare = item.Measure("flare", plan.flare, 0, 0.45f);
  plan.waist = item.Measure("waist", plan.waist, 0.72f, 0.98f);
  plan.ripple = item.Measure("ripple", plan.ripple, 0, 0.05f);
  plan.waves = std::round(item.Measure("waves", plan.waves, 0, 40));
}

// Bows are costly; the shelf model's are plainer.
int BowSegments(const ItemLine& item) { return item.detail < 1 ? 3 : 4; }

// Trims that any silhouette may carry.
void Trims(Builder& b, const Plan& plan) {
  const ItemLine& item = b.item();
  const Look& look = b.look();
  if (item.HasTrim("piping")) b.Neckband(0.0045f, look.accent);
  if (item.HasTrim("hemTrim")) b.Hem(0.006f, 0.006f, look.accent);
  if (item.HasTrim("lace")) b.Hem(0.005f, 0.014f, look.second);
  if (item.HasTrim("sash")) b.Waistband(plan.waist, 0.006f, 0.02f, look.accent);
  if (item.HasTrim("belt")) b.Waistband(plan.waist, 0.005f, 0.012f, look.accent);
  if (item.HasTrim("bow")) {
    Vec3 at = b.Front(plan.waist, 0.018f);
    b.Add(Bow(at, 0.085f, kForward, BowSegments(item)), look.accent);
  }
  if (item.HasTrim("backBow")) {
    Vec3 at = Around(kPi, plan.waist, b.Rim(plan.waist, kPi, 0.02f));
    b.Add(Bow(at, 0.12f, -kForward, BowSegments(item)), look.accent);
  }
  if (item.HasTrim("neckBow"))
    b.Add(Bow(b.Front(NecklineAt(plan, 0) - 0.01f, 0.014f), 0.06f, kForward, BowSegments(item)), look.accent);
  if (item.HasTrim("buttons"))
    for (int i = 0; i < 3; ++i) {
      float y = NecklineAt(plan, 0) - 0.03f - 0.035f * float(i);
      if (y > plan.waist + 0.01f) b.Add(Bead(b.Front(y, 0.003f), 0.008f, 4, 6), look.metal);
    }
  if (item.HasTrim("fur")) {
    b.Hem(0.014f, 0.02f, look.second);
    b.Neckband(0.012f, look.second);
  }
  if (item.HasTrim("sparkle")) {
    // A scatter of sequins over the skirt.
    int count = item.detail < 1 ? 5 : 9;
    for (int i = 0; i < count; ++i) {
      float turn = glm::radians(-80.f + 160.f * std::fmod(float(i) * 0.618f, 1.f));
      float y = glm::mix(b.SkirtTop() - 0.06f, b.HemY() + 0.04f, std::fmod(float(i) * 0.381f + 0.1f, 1.f));
      b.Add(Bead(b.OnSkirt(y, turn, 0.002f), 0.007f, 3, 4), look.metal, true);
    }
  }
}

using Shaper = void (*)(const ItemLine&, Plan&);
using Finisher = void (*)(Builder&, const Plan&);

// A silhouette: its plan, the line's measures over it, the pieces, then the line's trims and its own.
template <Shaper Shape, Finisher Extra>
ItemModel MadeWith(const ItemLine& item, const FigureRig& rig) {
  Plan plan;
  Shape(item, plan);
  Common(item, plan);
  Builder builder(item, rig, plan);
  builder.Build();
  Trims(builder, plan);
  Extra(builder, plan);
  return builder.Take();
}

void NoExtra(Builder&, const Plan&) {}

// Thin straps and a straight neckline; a full skirt to the knee.
void Sundress(const ItemLine&, Plan& plan) {
  plan.neckline = {{0, 0.985f}, {90, 0.975f}, {180, 0.99f}};
  plan.straps = 0.016f;
  plan.hem = 0.44f;
  plan.flare = 0.14f;
}

// Three tiers that widen like a cake, to the floor; puffed shoulders.
void BallGown(const ItemLine& item, Plan& plan) {
  plan.neckline = {{0, 1.0f}, {35, 1.07f}, {90, 1.04f}, {145, 1.07f}, {180, 1.02f}};
  plan.sleeve = Plan::Sleeve::Puff;
  plan.sleeveEnd = 0.35f;
  plan.hem = 0.03f;
  plan.flare = 0.3f;
  plan.flareCurve = 0.75f;
  plan.tiers = int(item.Measure("tiers", 3, 1, 4));
  plan.ripple = 0.008f;
  plan.waves = 9;
}

// A bell of a skirt above the knee, cap sleeves and a round neck.
void ALine(const ItemLine&, Plan& plan) {
  plan.neckline = {{0, 1.01f}, {35, 1.075f}, {90, 1.04f}, {145, 1.075f}, {180, 1.03f}};
  plan.sleeve = Plan::Sleeve::Short;
  plan.sleeveEnd = 0.2f;
  plan.hem = 0.5f;
  plan.flare = 0.12f;
  plan.flareCurve = 0.9f;
}

// A sheath to the calf with a high round collar and short sleeves.
void Sheath(const ItemLine&, Plan& plan) {
  plan.neckline = {{0, 1.075f}, {90, 1.085f}, {180, 1.09f}};
  plan.sleeve = Plan::Sleeve::Short;
  plan.sleeveEnd = 0.3f;
  plan.hem = 0.26f;
  plan.flare = 0.17f;
  plan.flareCurve = 0.8f;
}
void SheathExtra(Builder& b, const Plan&) {
  // The stand-up collar, and a modest slit's piping up the right side from the hem.
  const Look& look = b.look();
  b.Band([&](float turn) { return Around(turn, 1.095f, b.Rim(1.095f, turn, 0)); }, 0.006f, 0.018f, look.accent);
  std::vector<Vec3> path;
  for (int i = 0; i <= 4; ++i) {
    float y = glm::mix(b.HemY() + 0.004f, 0.44f, float(i) / 4);
    path.push_back(b.OnSkirt(y, kPi / 2, 0.003f));
  }
  b.Add(Strap(path, 0.008f, 0.004f, kForward, 4), look.accent, true);
  // A frog fastening across the chest.
  b.Add(Bead(Around(glm::radians(30.f), 1.02f, b.Rim(1.02f, glm::radians(30.f), 0.004f)), 0.009f, 4, 6), look.accent);
}

// A school pinafore: a sailor collar, a neck bow and a pleated skirt.
void Sailor(const ItemLine&, Plan& plan) {
  plan.neckline = {{0, 0.96f}, {40, 1.075f}, {90, 1.05f}, {140, 1.08f}, {180, 1.06f}};
  plan.isVNeck = true;
  plan.sleeve = Plan::Sleeve::Short;
  plan.sleeveEnd = 0.4f;
  plan.hem = 0.5f;
  plan.flare = 0.1f;
  plan.ripple = 0.01f;
  plan.waves = 12;
}
void SailorExtra(Builder& b, const Plan& plan) {
  const Look& look = b.look();
  // The collar: a flap over the back of the shoulders, and its edge down the V in front.
  std::vector<Vec3> flap;
  int count = b.item().Segments(12, 6);
  for (int i = 0; i <= count; ++i) {
    float turn = glm::radians(glm::mix(60.f, 300.f, float(i) / float(count)));
    float y = NecklineAt(plan, turn);
    flap.push_back(Around(turn, y - 0.002f, b.Rim(y - 0.002f, turn, 0.005f)));
  }
  for (int i = count; i >= 0; --i) {
    float turn = glm::radians(glm::mix(60.f, 300.f, float(i) / float(count)));
    float y = 0.97f + 0.02f * std::abs(std::cos(turn));
    flap.push_back(Around(turn, y, b.Rim(y, turn, 0.005f)));
  }
  b.Add(Fill(flap, true), look.second);
  b.Neckband(0.006f, look.second);
  b.Add(Bow(b.Front(0.97f, 0.016f), 0.075f, kForward, BowSegments(b.item())), look.accent);
}

// A ballet tutu: a fitted bodice and layers of stiff net standing out from the hips.
void Tutu(const ItemLine&, Plan& plan) {
  plan.neckline = {{0, 1.0f}, {90, 0.985f}, {180, 1.0f}};
  plan.straps = 0.014f;
  plan.waist = 0.8f;
  plan.hem = 0.66f;
  plan.flare = 0.18f;
  plan.flareCurve = 0.6f;
  plan.tiers = 2;
  plan.ripple = 0.012f;
  plan.waves = 14;
}

// A kimono-sleeved robe to the calf, wrapped, with a wide sash and a bow at the back.
void Kimono(const ItemLine&, Plan& plan) {
  plan.neckline = {{0, 0.95f}, {40, 1.08f}, {90, 1.07f}, {140, 1.085f}, {180, 1.075f}};
  plan.isVNeck = true;
  plan.sleeve = Plan::Sleeve::Kimono;
  plan.sleeveEnd = 1.3f;
  plan.sleeveFlare = 0.03f;
  plan.hem = 0.2f;
  plan.flare = 0.17f;
  plan.flareCurve = 0.8f;
}
void KimonoExtra(Builder& b, const Plan& plan) {
  const Look& look = b.look();
  b.Waistband(plan.waist + 0.02f, 0.008f, 0.045f, look.accent);
  b.Add(Bow(Around(kPi, plan.waist + 0.02f, b.Rim(plan.waist, kPi, 0.04f)), 0.14f, -kForward, BowSegments(b.item())),
        look.accent);
  b.Neckband(0.008f, look.second);
}

// A princess gown: puffed sleeves, a full skirt to the floor with a ruffled hem, a bow at the waist.
void Princess(const ItemLine&, Plan& plan) {
  plan.neckline = {{0, 0.99f}, {30, 1.02f}, {50, 1.075f}, {90, 1.04f}, {130, 1.075f}, {180, 1.03f}};
  plan.sleeve = Plan::Sleeve::Puff;
  plan.sleeveEnd = 0.42f;
  plan.hem = 0.03f;
  plan.flare = 0.26f;
  plan.flareCurve = 0.7f;
  plan.ripple = 0.01f;
  plan.waves = 12;
  plan.waist = 0.88f;
}

// A space suit dress: long sleeves, a high collar ring, a belt, a badge and a short stiff skirt.
void SpaceSuit(const ItemLine&, Plan& plan) {
  plan.neckline = {{0, 1.07f}, {90, 1.08f}, {180, 1.085f}};
  plan.sleeve = Plan::Sleeve::Long;
  plan.sleeveEnd = 1.96f;
  plan.hem = 0.52f;
  plan.flare = 0.09f;
  plan.flareCurve = 0.7f;
}
void SpaceExtra(Builder& b, const Plan& plan) {
  const Look& look = b.look();
  b.Band([&](float turn) { return Around(turn, 1.085f, b.Rim(1.085f, turn, 0)); }, 0.01f, 0.008f, look.metal);
  b.Waistband(plan.waist, 0.006f, 0.015f, look.second);
  b.Add(Bead(b.Front(0.99f, 0.014f), 0.02f, 4, 8), look.accent);
  b.Add(Bead(Around(glm::radians(-28.f), 1.0f, b.Rim(1.0f, glm::radians(-28.f), 0.004f)), 0.014f, 4, 6), look.metal);
}

// A Greek column gown: girded high, soft folds straight to the floor, gold at the shoulders.
void Column(const ItemLine&, Plan& plan) {
  plan.neckline = {{0, 0.97f}, {35, 1.082f}, {90, 1.0f}, {145, 1.082f}, {180, 1.02f}};
  plan.isVNeck = true;
  plan.straps = 0.03f;
  plan.waist = 0.87f;
  plan.hem = 0.03f;
  plan.flare = 0.16f;
  plan.flareCurve = 0.7f;
  plan.ripple = 0.007f;
  plan.waves = 12;
}
void ColumnExtra(Builder& b, const Plan& plan) {
  const Look& look = b.look();
  // The gold band sits high, under the bust, as such gowns are girded.
  b.Waistband(plan.waist + 0.08f, 0.005f, 0.008f, look.metal);
  for (float side : {1.f, -1.f}) {
    Vec3 at = Around(side * glm::radians(40.f), 1.06f, b.Rim(1.06f, side * glm::radians(40.f), 0.012f));
    b.Add(Bead(at, 0.014f, 4, 7), look.metal);
  }
}

// A Christmas velvet dress: long sleeves, a skirt to the knee, white fur at the hem, cuffs and neck.
void Velvet(const ItemLine&, Plan& plan) {
  plan.neckline = {{0, 1.02f}, {35, 1.078f}, {90, 1.06f}, {145, 1.08f}, {180, 1.05f}};
  plan.sleeve = Plan::Sleeve::Long;
  plan.sleeveEnd = 1.96f;
  plan.hem = 0.45f;
  plan.flare = 0.14f;
}

// A denim overall dress: a bib and straps over the leotard, a short skirt with a pocket, buttons.
void Overall(const ItemLine&, Plan& plan) {
  plan.neckline = {{0, 0.98f}, {30, 0.975f}, {45, 0.9f}, {150, 0.9f}, {180, 0.92f}};
  plan.straps = 0.022f;
  plan.hem = 0.5f;
  plan.flare = 0.1f;
}
void OverallExtra(Builder& b, const Plan&) {
  const Look& look = b.look();
  for (float side : {1.f, -1.f}) {
    float turn = side * glm::radians(22.f);
    b.Add(Bead(Around(turn, 0.965f, b.Rim(0.965f, turn, 0.005f)), 0.01f, 4, 6), look.metal);
  }
  // A pocket on the bib.
  std::vector<Vec3> pocket;
  for (Vec2 corner : RoundedRectangle({0.032f, 0.022f}, 0.006f, 2)) {
    float y = 0.925f + corner.y, turn = corner.x / 0.1f;
    pocket.push_back(Around(turn, y, b.Rim(y, turn, 0.003f)));
  }
  b.Add(Fill(pocket, false), look.second);
  b.Waistband(0.86f, 0.005f, 0.012f, look.accent);
}

// A flapper dress: a low waist, a straight shift to the knee and rows of fringe.
void Flapper(const ItemLine&, Plan& plan) {
  plan.neckline = {{0, 0.97f}, {90, 0.975f}, {180, 0.99f}};
  plan.isVNeck = true;
  plan.straps = 0.012f;
  plan.waist = 0.8f;
  plan.hem = 0.46f;
  plan.flare = 0.12f;
  plan.tiers = 3;
  plan.ripple = 0.008f;
  plan.waves = 10;
}
void FlapperExtra(Builder& b, const Plan&) {
  const Look& look = b.look();
  // A string of pearls round the neckline, and a sequin band at the low waist.
  int count = b.item().detail < 1 ? 7 : 11;
  for (int i = 0; i < count; ++i) {
    float turn = glm::radians(-70.f + 140.f * float(i) / float(count - 1));
    float y = 1.075f - 0.09f * std::pow(std::cos(turn), 2.f);
    b.Add(Bead(Around(turn, y, b.Rim(y, turn, 0.008f)), 0.008f, 3, 4), look.metal);
  }
  b.Waistband(0.8f + 0.01f, 0.005f, 0.01f, look.metal);
}

// A beach cover-up: a loose tunic with wide short sleeves and a deep neckline, to mid-thigh.
void CoverUp(const ItemLine&, Plan& plan) {
  plan.neckline = {{0, 0.97f}, {40, 1.075f}, {90, 1.045f}, {140, 1.078f}, {180, 1.04f}};
  plan.isVNeck = true;
  plan.sleeve = Plan::Sleeve::Short;
  plan.sleeveEnd = 0.6f;
  plan.sleeveFlare = 0.025f;
  plan.waist = 0.9f;
  plan.hem = 0.5f;
  plan.flare = 0.1f;
  plan.flareCurve = 0.9f;
  plan.ripple = 0.006f;
  plan.waves = 8;
}
void CoverUpExtra(Builder& b, const Plan&) {
  const Look& look = b.look();
  // Tassels along the hem.
  int count = b.item().detail < 1 ? 6 : 12;
  for (int i = 0; i < count; ++i) {
    float turn = 2 * kPi * float(i) / float(count);
    b.Add(Bead(b.OnSkirt(b.HemY() + 0.004f, turn, 0.006f), 0.009f, 3, 5), look.accent, true);
  }
}

// A tennis dress: sleeveless with a polo collar, a pleated skirt well above the knee, side stripes.
void Tennis(const ItemLine&, Plan& plan) {
  plan.neckline = {{0, 1.03f}, {40, 1.08f}, {90, 0.99f}, {140, 1.08f}, {180, 1.06f}};
  plan.hem = 0.54f;
  plan.flare = 0.11f;
  plan.flareCurve = 0.7f;
  plan.ripple = 0.009f;
  plan.waves = 12;
}
void TennisExtra(Builder& b, const Plan& plan) {
  const Look& look = b.look();
  b.Neckband(0.006f, look.second);
  // The polo collar's two points.
  for (float side : {1.f, -1.f}) {
    float turn = side * glm::radians(12.f), y = NecklineAt(plan, turn);
    std::vector<Vec3> point{
        Around(turn, y, b.Rim(y, turn, 0.004f)),
        Around(side * glm::radians(30.f), y + 0.01f, b.Rim(y + 0.01f, side * glm::radians(30.f), 0.005f)),
        Around(side * glm::radians(14.f), y - 0.035f, b.Rim(y - 0.035f, side * glm::radians(14.f), 0.005f))};
    b.Add(Fill(point, true), look.second);
  }
  // A stripe down each side of the skirt.
  for (float side : {1.f, -1.f}) {
    std::vector<Vec3> path;
    for (int i = 0; i <= 4; ++i)
      path.push_back(
          b.OnSkirt(glm::mix(b.SkirtTop() - 0.01f, b.HemY() + 0.005f, float(i) / 4), side * kPi / 2, 0.004f));
    b.Add(Strap(path, 0.012f, 0.003f, kForward, 4), look.accent, true);
  }
}

const ItemGenerators kDress("dress", {
                                         {"sundress", MadeWith<Sundress, NoExtra>},
                                         {"ballGown", MadeWith<BallGown, NoExtra>},
                                         {"aLine", MadeWith<ALine, NoExtra>},
                                         {"sheath", MadeWith<Sheath, SheathExtra>},
                                         {"sailor", MadeWith<Sailor, SailorExtra>},
                                         {"tutu", MadeWith<Tutu, NoExtra>},
                                         {"kimono", MadeWith<Kimono, KimonoExtra>},
                                         {"princess", MadeWith<Princess, NoExtra>},
                                         {"spaceSuit", MadeWith<SpaceSuit, SpaceExtra>},
                                         {"column", MadeWith<Column, ColumnExtra>},
                                         {"velvet", MadeWith<Velvet, NoExtra>},
                                         {"overall", MadeWith<Overall, OverallExtra>},
                                         {"flapper", MadeWith<Flapper, FlapperExtra>},
                                         {"coverUp", MadeWith<CoverUp, CoverUpExtra>},
                                         {"tennis", MadeWith<Tennis, TennisExtra>},
                                     });

}  // namespace
}  // namespace sashay::bake
