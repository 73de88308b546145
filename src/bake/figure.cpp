#include "bake/figure.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>

#include <fmt/core.h>

#include "bake/clips.h"
#include "bake/painter.h"
#include "bake/skeleton.h"

namespace sashay::bake {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// How far thinning may move the head's and the hands' surface: well under the gaps between layers.
constexpr float kThinning = 0.0025f;

// The figure's right side to its left: x changes sign, and so the corners' turn.
Shape Mirrored(Shape shape) {
  for (Vertex& vertex : shape.vertices) {
    vertex.position.x = -vertex.position.x;
    vertex.normal.x = -vertex.normal.x;
  }
  for (std::size_t t = 0; t < shape.indices.size(); t += 3) std::swap(shape.indices[t + 1], shape.indices[t + 2]);
  return shape;
}

// A grid over a surface, its triangles turned to face away from `inside`.
Shape Patch(int columns, int rows, const std::function<Vec3(float u, float v)>& at, Vec3 inside) {
  Shape shape;
  for (int row = 0; row <= rows; ++row)
    for (int column = 0; column <= columns; ++column) {
      float u = float(column) / float(columns), v = float(row) / float(rows);
      Vertex& vertex = shape.vertices.emplace_back();
      vertex.position = at(u, v);
      vertex.uv = {u, v};
    }
  auto corner = [&](int column, int row) { return std::uint32_t(row * (columns + 1) + column); };
  auto add = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    Vec3 pa = shape.vertices[a].position, pb = shape.vertices[b].position, pc = shape.vertices[c].position;
    Vec3 face = glm::cross(pb - pa, pc - pa);
    if (glm::length(face) < 1e-12f) return;  // Where the grid meets at a pole.
    if (glm::dot(face, (pa + pb + pc) / 3.f - inside) < 0) std::swap(b, c);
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

// Turns each normal towards `forward` by `bend` of its angle where it is square to it, less towards the front and
// the back, so that the turn stays smooth all round the head: the face is lit as one soft card from any side,
// and the terminator never sweeps across it in a hard line.
void BendTowards(Shape& shape, Vec3 forward, float bend) {
  float most = bend * kPi / 2;  // A turn of most * sin(angle) stays monotonic while most < 1.
  for (Vertex& vertex : shape.vertices) {
    Vec3 n = vertex.normal;
    float along = std::clamp(glm::dot(n, forward), -1.f, 1.f), angle = std::acos(along);
    Vec3 across = n - forward * along;
    if (glm::length(across) < 1e-6f) continue;
    across = glm::normalize(across);
    float bent = angle - most * std::sin(angle);
    vertex.normal = forward * std::cos(bent) + across * std::sin(bent);
  }
}

class FigureBaker {
 public:
  explicit FigureBaker(const Field& recipe) : recipe_(recipe) {}

  BakedModel Bake() {
    ReadMeasures();
    BuildSkeleton();
    AddMaterials();
    AddTorso();
    AddHead();
    AddLimbs();
    AddHolders();
    AddClips();
    return std::move(model_);
  }

 private:
  struct TorsoRing {
    float y, rx, rz, z;
  };

  void ReadMeasures() {
    Field detail = recipe_["detail"];
    segments_ = detail["segments"].Integer(6, 64);
    limbSegments_ = detail["limbSegments"].Integer(4, 32);
    handSegments_ = detail["handSegments"].Integer(4, 32);
    smooth_ = detail["smooth"].Integer(1, 8);

    Field torso = recipe_["torso"];
    for (const Field& ring : torso["rings"].Items()) {
      TorsoRing made{ring["y"].Number(0, 2), ring["rx"].Number(0.001f, 0.5f), ring["rz"].Number(0.001f, 0.5f),
                     ring.Number("z", 0)};
      if (!torsoRings_.empty() && made.y <= torsoRings_.back().y) ring["y"].Fail("rings must rise");
      torsoRings_.push_back(made);
    }
    if (torsoRings_.size() < 3) torso["rings"].Fail("needs at least 3 rings");
    waist_ = torso["waist"].Number(torsoRings_.front().y, torsoRings_.back().y);
    leotardTop_ = torso["leotardTop"].Number(waist_, torsoRings_.back().y);
    shirtTop_ = torso["shirtTop"].Number(waist_, torsoRings_.back().y);

    Field layers = recipe_["layers"];
    lowerGap_ = layers["lower"].Number(-0.05f, 0.05f);
    leotardGap_ = layers["leotard"].Number(0, 0.05f);
    upperGap_ = layers["upper"].Number(0, 0.05f);
    limbGap_ = layers["limbs"].Number(0, 0.05f);
    if (!(lowerGap_ < leotardGap_ && leotardGap_ < upperGap_)) layers.Fail("lower < leotard < upper must hold");
  }

  // Bones in the bind pose, all unturned, so that a clip's turns read in the figure's own axes.
  void BuildSkeleton() {
    Field head = recipe_["head"], neck = recipe_["neck"], arm = recipe_["arm"], leg = recipe_["leg"],
          hand = recipe_["hand"], foot = recipe_["foot"];
    headCenter_ = head["center"].Vector3();
    headRadii_ = head["radii"].Vector3();
    float hipsY = recipe_["torso"]["hips"].Number(0.3f, 1.5f);
    neckBottom_ = neck["bottom"].Number(0, 2);
    neckTop_ = neck["top"].Number(neckBottom_, 2);
    float chestY = recipe_["torso"]["chest"].Number(waist_, neckBottom_);

    skeleton_.Add("Hips", "", {0, hipsY, 0}, {0, torsoRings_.front().y, 0});
    skeleton_.Add("Spine", "Hips", {0, waist_, 0}, {0, chestY, 0});
    skeleton_.Add("Chest", "Spine", {0, chestY, 0}, {0, neckBottom_, 0});
    skeleton_.Add("Neck", "Chest", {0, neckBottom_, 0}, {0, neckTop_, 0});
    skeleton_.Add("Head", "Neck", {0, neckTop_, 0}, headCenter_ + Vec3(0, headRadii_.y, 0));

    Vec2 shoulder = arm["shoulder"].Vector2();
    float angle = glm::radians(arm["angle"].Number(0, 80));
    armDirection_ = {std::sin(angle), -std::cos(angle), 0};
    shoulder_ = {shoulder.x, shoulder.y, 0};
    elbow_ = shoulder_ + armDirection_ * arm["upper"].Number(0.05f, 0.6f);
    wrist_ = elbow_ + armDirection_ * arm["lower"].Number(0.05f, 0.6f);
    handLength_ = hand["length"].Number(0.02f, 0.3f);
    Vec2 hip = leg["hip"].Vector2();
    hip_ = {hip.x, hip.y, 0};
    knee_ = {leg["kneeX"].Number(0, 0.3f), leg["knee"].Number(0.05f, hip.y), 0};
    ankle_ = {leg["ankleX"].Number(0, 0.3f), leg["ankle"].Number(0.01f, knee_.y), 0};
    toe_ = ankle_ + Vec3(0, -ankle_.y * 0.7f, foot["length"].Number(0.03f, 0.4f) * 0.75f);

    for (float side : {1.f, -1.f}) {
      std::string s = side > 0 ? "Right" : "Left";
      Vec3 flip{side, 1, 1};
      skeleton_.Add(s + "Shoulder", "Chest", Vec3(0.25f * shoulder.x * side, shoulder.y - 0.01f, 0), shoulder_ * flip);
      skeleton_.Add(s + "UpperArm", s + "Shoulder", shoulder_ * flip, elbow_ * flip);
      skeleton_.Add(s + "LowerArm", s + "UpperArm", elbow_ * flip, wrist_ * flip);
      skeleton_.Add(s + "Hand", s + "LowerArm", wrist_ * flip, (wrist_ + armDirection_ * handLength_) * flip);
      skeleton_.Add(s + "UpperLeg", "Hips", hip_ * flip, knee_ * flip);
      skeleton_.Add(s + "LowerLeg", s + "UpperLeg", knee_ * flip, ankle_ * flip);
      skeleton_.Add(s + "Foot", s + "LowerLeg", ankle_ * flip, toe_ * flip);
    }

    model_.nodes.push_back({"Figure", -1, {}, -1, Json::object()});
    for (const Bone& bone : skeleton_.Bones()) {
      int parentNode = bone.parent < 0 ? 0 : boneNodes_[std::size_t(bone.parent)];
      Vec3 parentHead = bone.parent < 0 ? Vec3(0) : skeleton_.Bones()[std::size_t(bone.parent)].head;
      BakedNode node{bone.name, parentNode, {}, -1, Json::object()};
      node.pose.position = bone.head - parentHead;
      if (bone.name == "LeftFoot") node.extras = {{"field", "leftFoot"}};
      if (bone.name == "RightFoot") node.extras = {{"field", "rightFoot"}};
      boneNodes_.push_back(int(model_.nodes.size()));
      model_.joints.push_back(int(model_.nodes.size()));
      model_.nodes.push_back(std::move(node));
    }
  }

  void AddMaterials() {
    Field colors = recipe_["colors"];
    std::vector<Field> tones = colors["skinTones"].Items();
    if (tones.size() < 6) colors["skinTones"].Fail("needs at least 6 skin tones");
    for (std::size_t i = 0; i < tones.size(); ++i)
      model_.materials.push_back({fmt::format("Skin{}", i), tones[i].Colour(), -1, BakedMaterial::Blend::Opaque, false,
                                  Json{{"skinTone", i}, {"outline", true}}});
    leotard_ = Material("Leotard", colors["leotard"].Colour(), -1, BakedMaterial::Blend::Opaque,
                        {{"outline", true}, {"part", "leotard"}});

    Field face = recipe_["face"];
    FaceStyle style;
    style.size = face["size"].Integer(64, 2048);
    style.iris = face["iris"].Colour();
    style.irisDeep = face["irisDeep"].Colour();
    style.lash = face["lash"].Colour();
    style.brow = face["brow"].Colour();
    style.blush = face["blush"].Colour();
    style.mouth = face["mouth"].Colour();
    model_.images.push_back(PaintFace(style, false));
    face_ = Material("Face", kWhite, 0, BakedMaterial::Blend::Transparent, {{"face", "open"}, {"rim", 0}});
    model_.images.push_back(PaintFace(style, true));
    Material("FaceClosed", kWhite, 1, BakedMaterial::Blend::Transparent, {{"face", "closed"}, {"rim", 0}});

    Field hair = recipe_["hair"];
    model_.images.push_back(PaintHairStrands(hair["texture"].Integer(16, 1024)));
    hair_ = Material("Hair", hair["color"].Colour(), 2, BakedMaterial::Blend::Opaque,
                     {{"outline", true}, {"specular", hair["specular"].Number(0, 1)}, {"part", "hair"}});
    // Layers with nothing on them: the game empties these slots, and until then nothing shows.
    unworn_ = Material("Unworn", Color(1, 1, 1, 0), -1, BakedMaterial::Blend::Cutout, {{"unworn", true}});
  }

  int Material(std::string name, Color color, int image, BakedMaterial::Blend blend, Json extras) {
    model_.materials.push_back({std::move(name), color, image, blend, false, std::move(extras)});
    return int(model_.materials.size() - 1);
  }

  // Adds a skinned mesh on a node of its own under the top node. The head, the hair cap and the hands are thinned
  // where their rings are closer than the eye can tell, their open edges kept so that pieces still meet; the face
  // keeps the grid its picture lies on, and the torso and limbs keep every ring, since the garments are grown from
  // them and bend with them ring by ring.
  void AddMesh(std::string name, Json extras, std::vector<BakedMesh::Part> parts) {
    if (name == "SkinHead" || name == "HairCap" || name.ends_with("Hand"))
      for (BakedMesh::Part& part : parts) Thin(part.shape, kThinning, 0, true);
    model_.meshes.push_back({name, std::move(parts), true});
    model_.nodes.push_back({std::move(name), 0, {}, int(model_.meshes.size() - 1), std::move(extras)});
  }

  Shape Bound(Shape shape, std::initializer_list<std::string_view> bones) const {
    skeleton_.Bind(shape, std::vector<std::string_view>(bones));
    return shape;
  }

  // The torso's rings between two heights, smoothed and grown; each end closed when asked.
  Shape TorsoBetween(float low, float high, float grow, bool closeLow, bool closeHigh, int segments = 0,
                     int smoothing = 0) const {
    std::vector<Ring> rings;
    for (const TorsoRing& ring : torsoRings_) rings.push_back({{0, ring.y, ring.z}, ring.rx, ring.rz});
    std::vector<Ring> smooth = SmoothRings(rings, smoothing > 0 ? smoothing : smooth_);
    auto at = [&](float y) {
      for (std::size_t i = 0; i + 1 < smooth.size(); ++i)
        if (y <= smooth[i + 1].center.y) {
          float t = (y - smooth[i].center.y) / (smooth[i + 1].center.y - smooth[i].center.y);
          t = std::clamp(t, 0.f, 1.f);
          return Ring{glm::mix(smooth[i].center, smooth[i + 1].center, t), glm::mix(smooth[i].rx, smooth[i + 1].rx, t),
                      glm::mix(smooth[i].rz, smooth[i + 1].rz, t)};
        }
      return smooth.back();
    };
    std::vector<Ring> cut{at(low)};
    for (const Ring& ring : smooth)
      if (ring.center.y > low + 1e-3f && ring.center.y < high - 1e-3f) cut.push_back(ring);
    cut.push_back(at(high));
    for (Ring& ring : cut) {
      ring.rx += grow;
      ring.rz += grow;
    }
    LoftOptions options;
    options.segments = segments > 0 ? segments : segments_;
    options.startAngle = -90;  // The seam at the back.
    if (closeLow) options.startPole = cut.front().center - Vec3(0, 0.6f * cut.front().rz, 0);
    if (closeHigh) options.endPole = cut.back().center + Vec3(0, 0.5f * cut.back().rz, 0);
    return Loft(cut, options);
  }

  static constexpr std::initializer_list<std::string_view> kTorsoBones{
      "Hips", "Spine", "Chest", "Neck", "RightShoulder", "LeftShoulder", "RightUpperLeg", "LeftUpperLeg"};

  void AddTorso() {
    float bottom = torsoRings_.front().y, top = torsoRings_.back().y;
    // The leotard always covers the skin below its neckline, so the skin starts just under it.
    Shape body = TorsoBetween(std::max(bottom, leotardTop_ - 0.04f), top, 0, false, true);
    float neckRadius = recipe_["neck"]["radius"].Number(0.005f, 0.2f);
    std::vector<Ring> neck{{{0, neckBottom_, -0.005f}, neckRadius, neckRadius},
                           {{0, (neckBottom_ + neckTop_) / 2, -0.008f}, neckRadius * 0.96f, neckRadius * 0.96f},
                           {{0, neckTop_ + 0.03f, -0.004f}, neckRadius, neckRadius}};
    LoftOptions neckOptions;
    neckOptions.segments = limbSegments_;
    body.Append(Loft(neck, neckOptions));
    std::vector<std::string_view> withHead(kTorsoBones);
    withHead.push_back("Head");
    skeleton_.Bind(body, withHead);
    AddMesh("SkinBody", SkinField(0), {{std::move(body), 0}});

    Shape leotard = Bound(TorsoBetween(bottom, leotardTop_, leotardGap_, true, false), kTorsoBones);
    Field arm = recipe_["arm"], leg = recipe_["leg"];
    float sleeve = recipe_["torso"]["sleeve"].Number(0.01f, 0.15f),
          legCuff = recipe_["torso"]["legCuff"].Number(0.01f, 0.2f);
    Vec3 legTop{hip_.x, leg["top"].Number(hip_.y, 1.5f), 0};
    // The sleeves lie under the arms' layer, so that a worn sleeve covers them; the legs' layer always shows (bare
    // skin or a bottom), so the leotard's legs lie over it, as its hips lie over the lower body's layer.
    float sleeveGrow = std::min(leotardGap_, 0.7f * limbGap_), legGrow = limbGap_ + 0.004f;
    for (bool isRight : {true, false}) {
      std::string s = isRight ? "Right" : "Left";
      leotard.Append(Cuff(shoulder_, elbow_, arm["upperRadii"], sleeve, sleeveGrow, 0, isRight,
                          {s + "Shoulder", s + "UpperArm", s + "LowerArm"}));
      leotard.Append(Cuff(legTop, knee_, leg["upperRadii"], legCuff, legGrow, 0.008f, isRight,
                          {"Hips", s + "UpperLeg", s + "LowerLeg"}));
    }
    AddMesh("Leotard", {{"part", "leotard"}}, {{std::move(leotard), leotard_}});
    Shape upperShape = TorsoBetween(waist_, shirtTop_, upperGap_, false, false);
    for (Vertex& vertex : upperShape.vertices) {
      float t = std::clamp((shirtTop_ - vertex.position.y) / (shirtTop_ - waist_), 0.f, 1.f);
      vertex.uv.y = glm::mix(kTorsoBand.top, kTorsoBand.bottom, t);
    }
    BakedMesh::Part upper{Bound(std::move(upperShape), kTorsoBones), unworn_};
    // Under the leotard only the legs of the lower layer show, so its torso part can be coarse, and it lies within
    // the skin's shape, where no bend of the hips pushes it out through the leotard.
    BakedMesh::Part lower{
        Bound(TorsoBetween(bottom, waist_, lowerGap_, true, false, std::max(segments_ / 2, 6), 1), kTorsoBones), 0};
    AddMesh("bodyTopMesh", {{"field", "bodyTopMesh"}, {"slots", {"upper", "lower"}}}, {upper, lower});
  }

  // The leotard's cap sleeves and short legs: a cuff over the top of each limb, `grow` out from its skin, so that
  // the round where a limb meets the torso never shows through the leotard's edge as it turns. A `flare` at its
  // top makes it meet the torso at an angle, in a clean line instead of a ragged one where the two nearly touch.
  Shape Cuff(Vec3 from, Vec3 to, const Field& radiiField, float length, float grow, float flare, bool isRight,
             std::initializer_list<std::string_view> bones) const {
    std::vector<float> radii = Radii(radiiField, 2);
    float limb = glm::length(to - from);
    Vec3 along = (to - from) / limb;
    auto radiusAt = [&](float distance) {
      float at = std::clamp(distance / limb, 0.f, 1.f) * float(radii.size() - 1);
      std::size_t i = std::min(std::size_t(at), radii.size() - 2);
      return glm::mix(radii[i], radii[i + 1], at - float(i)) + grow;
    };
    std::vector<Knot> knots;
    for (float distance : {-0.01f, length / 2, length})
      knots.push_back({from + along * distance, radiusAt(distance) + flare * (1 - distance / length)});
    TubeOptions options;
    options.segments = limbSegments_;
    options.steps = 1;  // Short and straight.
    options.capEnd = false;
    Shape cuff = Tube(knots, options);
    if (!isRight) cuff = Mirrored(std::move(cuff));
    skeleton_.Bind(cuff, std::vector<std::string_view>(bones));
    return cuff;
  }

  static Json SkinField(int index) { return {{"field", "listSkinMesh"}, {"index", index}}; }

  // The jaw narrows below the middle of the head.
  Vec3 HeadShape(Vec3 direction) const {
    float jaw = recipe_["head"]["jaw"].Number(0, 0.5f);
    float t = std::clamp((direction.y - 0.05f) / (-0.85f - 0.05f), 0.f, 1.f);
    t = t * t * (3 - 2 * t);
    return {1 - jaw * t, 1, 1 - jaw * 0.35f * t};
  }

  Vec3 OnHead(Vec3 direction, float grow) const {
    return headCenter_ + headRadii_ * direction * HeadShape(direction) + direction * grow;
  }

  void AddHead() {
    Field head = recipe_["head"];
    float bend = head["normalBend"].Number(0, 1);
    EllipsoidOptions options;
    options.rings = head["rings"].Integer(6, 64);
    options.segments = head["segments"].Integer(6, 96);
    options.shape = [this](Vec3 direction) { return HeadShape(direction); };
    Shape skin = Ellipsoid(headCenter_, headRadii_, options);
    BendTowards(skin, kForward, bend);
    AddMesh("SkinHead", SkinField(4), {{Bound(std::move(skin), {"Head"}), 0}});

    // The face: a layer just over the front of the head, its picture laid on flat from the front.
    float gap = head["faceGap"].Number(0, 0.02f);
    Shape face = Patch(
        head["faceColumns"].Integer(4, 64), head["faceRows"].Integer(4, 64),
        [&](float u, float v) {
          float longitude = glm::radians(glm::mix(-80.f, 80.f, u)), latitude = glm::radians(glm::mix(42.f, -72.f, v));
          Vec3 direction{std::cos(latitude) * std::sin(longitude), std::sin(latitude),
                         std::cos(latitude) * std::cos(longitude)};
          return OnHead(direction, gap);
        },
        headCenter_);
    for (Vertex& vertex : face.vertices) {
      Vec3 from = vertex.position - headCenter_;
      vertex.uv = {0.5f - from.x / (2 * headRadii_.x), 0.5f - from.y / (2 * headRadii_.x)};
    }
    BendTowards(face, kForward, bend);
    AddMesh("headMesh", {{"field", "headMesh"}}, {{Bound(std::move(face), {"Head"}), face_}});

    AddHair();
  }

  // A point over the head at an elevation and a longitude (degrees; longitude 0 is the middle of the face, and
  // grows towards the figure's right), `grow` out from the skin.
  Vec3 OverHead(float elevation, float longitude, float grow) const {
    float up = glm::radians(elevation), round = glm::radians(longitude);
    return OnHead({std::cos(up) * std::sin(round), std::sin(up), std::cos(up) * std::cos(round)}, grow);
  }

  // The base hair: a short cap with volume at the crown that hugs the head at a soft, pointed hairline, high on
  // the forehead, over the temples at the sides and down to the nape; side-swept bangs over the forehead and a
  // lock before each ear. No shot shows a bald head, and any hair item covers it.
  void AddHair() {
    Field hair = recipe_["hair"];
    Vec3 hairline = hair["hairline"].Vector3();  // Elevations of the edge at the front, the sides and the back.
    float tips = hair["tips"].Number(0, 30);
    float crownGap = hair["crownGap"].Number(0.001f, 0.06f), edgeGap = hair["edgeGap"].Number(0.001f, crownGap);
    int columns = hair["columns"].Integer(6, 96);
    if (columns % 2) hair["columns"].Fail("needs an even number, so that the pointed ends go round evenly");
    // The edge drops steeply past the eyes, so that from the front the hair frames the face down the temples
    // instead of crossing them in a level line.
    Vec2 temple = hair["temple"].Vector2();
    auto edgeAt = [&](float longitude) {
      float around = std::abs(std::remainder(longitude, 360.f));
      auto ease = [](float from, float to, float at) {
        float t = std::clamp((at - from) / (to - from), 0.f, 1.f);
        return t * t * (3 - 2 * t);
      };
      float edge = glm::mix(hairline.x, hairline.y, ease(temple.x, temple.y, around));
      return glm::mix(edge, hairline.z, ease(110, 180, around));
    };
    auto gapAt = [&](float v) { return edgeGap + (crownGap - edgeGap) * (1 - v * v); };
    Shape cap = Patch(
        columns, hair["rows"].Integer(3, 64),
        [&](float u, float v) {
          float longitude = 180 + 360 * u;  // The seam at the back.
          bool isTip = std::lround(u * float(columns)) % 2 == 1;
          float edge = edgeAt(longitude) - (isTip ? tips : 0) * std::pow(v, 4.f);
          return OverHead(glm::mix(90.f, edge, v), longitude, gapAt(v));
        },
        headCenter_);

    // Flattened locks, each from its root near the crown through two bends to a tapered tip.
    struct Lock {
      Vec3 root, tip;  // Elevation and longitude in degrees, then width.
      float sweep;     // Degrees the lock's middle swings further across.
    };
    auto addLock = [&](const Lock& lock) {
      auto at = [&](float t, float width) {
        float elevation = glm::mix(lock.root.x, lock.tip.x, t);
        float longitude = glm::mix(lock.root.y, lock.tip.y, t) + lock.sweep * std::sin(kPi * t);
        // Lying on the cap, and on the skin once past its edge.
        float v = std::clamp((90 - elevation) / (90 - edgeAt(longitude)), 0.f, 1.f);
        float grow = gapAt(v) + width * 0.3f * 0.7f;
        return Knot{OverHead(elevation, longitude, grow), width, 0.3f};
      };
      std::vector<Knot> knots{at(0, lock.root.z), at(0.35f, lock.root.z * 1.15f), at(0.7f, lock.root.z * 0.85f),
                              at(1, lock.tip.z)};
      TubeOptions options;
      options.segments = 4;
      options.steps = 2;
      options.capStart = false;  // The root lies in the cap.
      float longitude = glm::radians(glm::mix(lock.root.y, lock.tip.y, 0.5f));
      options.side = {std::cos(longitude), 0, -std::sin(longitude)};
      cap.Append(Tube(knots, options));
    };
    // Bangs swept from a parting on the figure's right across the forehead, their tips at uneven lengths.
    int bangs = hair["bangs"].Integer(0, 12);
    float parting = hair["parting"].Number(-90, 90), spread = hair["bangSpread"].Number(0, 160),
          swept = hair["sweep"].Number(-60, 60), width = hair["bangWidth"].Number(0.005f, 0.1f);
    std::vector<float> lengths = hair["bangTips"].Numbers();
    if (lengths.empty()) hair["bangTips"].Fail("needs at least one elevation");
    for (int i = 0; i < bangs; ++i) {
      float f = bangs == 1 ? 0.5f : float(i) / float(bangs - 1);
      float root = parting - spread * (1 - f);
      float tip = lengths[std::size_t(i) % lengths.size()];
      addLock({{64, root, width}, {tip, root - swept, width * 0.18f}, -swept * 0.25f});
    }
    // A lock before each ear, framing the face.
    float sideTip = hair["sideTip"].Number(-60, 20);
    for (float side : {1.f, -1.f})
      addLock({{30, side * 72, width * 0.7f}, {sideTip, side * 70, width * 0.15f}, side * 2});
    BendTowards(cap, kForward, recipe_["head"]["normalBend"].Number(0, 1));
    AddMesh("HairCap", {{"part", "hairCap"}}, {{Bound(std::move(cap), {"Head"}), hair_}});
  }

  // Rings along a limb from knots spaced evenly between two points.
  static std::vector<Knot> Along(Vec3 from, Vec3 to, const std::vector<float>& radii) {
    std::vector<Knot> knots;
    for (std::size_t i = 0; i < radii.size(); ++i)
      knots.push_back({glm::mix(from, to, float(i) / float(radii.size() - 1)), radii[i]});
    return knots;
  }

  Shape LimbTube(const std::vector<Knot>& knots, float grow, bool capStart, bool capEnd) const {
    std::vector<Knot> grown = knots;
    for (Knot& knot : grown) knot.radius += grow;
    TubeOptions options;
    options.segments = limbSegments_;
    options.steps = smooth_;
    options.capStart = capStart;
    options.capEnd = capEnd;
    return Tube(grown, options);
  }

  std::vector<float> Radii(const Field& field, std::size_t least) const {
    std::vector<float> radii = field.Numbers();
    if (radii.size() < least) field.Fail(fmt::format("needs at least {} radii", least));
    for (std::size_t i = 0; i < radii.size(); ++i)
      if (!(radii[i] > 0 && radii[i] < 0.3f)) field.At(i).Fail("a radius must lie between 0 and 0.3");
    return radii;
  }

  // A mitten: a flat palm that curls a little towards the body, and a thumb pointing forwards.
  Shape Hand() const {
    Field hand = recipe_["hand"];
    float width = hand["width"].Number(0.005f, 0.2f) / 2, thickness = hand["thickness"].Number(0.005f, 0.1f) / 2;
    Vec3 d = armDirection_, in{-1, 0, 0};
    struct Step {
      float along, thick, wide, curl;
    };
    const std::array<Step, 6> steps{{{-0.01f, 0.8f, 0.62f, 0},
                                     {0.015f, 0.95f, 0.82f, 0},
                                     {0.42f, 1.0f, 1.0f, 0.05f},
                                     {0.7f, 0.9f, 0.95f, 0.2f},
                                     {0.88f, 0.72f, 0.78f, 0.45f},
                                     {0.97f, 0.45f, 0.48f, 0.65f}}};
    std::vector<Ring> rings;
    for (const Step& step : steps)
      rings.push_back({wrist_ + d * (step.along * handLength_) + in * (step.curl * thickness), step.thick * thickness,
                       step.wide * width});
    LoftOptions options;
    options.segments = handSegments_;
    options.endPole = wrist_ + d * handLength_ + in * (0.8f * thickness);
    Shape shape = Loft(rings, options);
    float thumb = hand["thumb"].Number(0.002f, 0.05f);
    std::vector<Knot> knots{
        {wrist_ + d * (0.22f * handLength_) + Vec3(0, 0, 0.45f * width), thumb},
        {wrist_ + d * (0.45f * handLength_) + Vec3(-0.1f * thickness, 0, 1.05f * width), thumb * 0.9f},
        {wrist_ + d * (0.68f * handLength_) + Vec3(-0.45f * thickness, 0, 1.15f * width), thumb * 0.75f}};
    TubeOptions thumbOptions;
    thumbOptions.segments = std::max(handSegments_ - 2, 4);
    thumbOptions.steps = 2;
    thumbOptions.capStart = false;
    shape.Append(Tube(knots, thumbOptions));
    return shape;
  }

  // A soft doll's foot from heel to toe.
  Shape Foot() const {
    Field foot = recipe_["foot"];
    float length = foot["length"].Number(0.03f, 0.4f), width = foot["width"].Number(0.01f, 0.2f) / 2,
          height = foot["height"].Number(0.01f, 0.2f) / 2;
    Vec3 heel = ankle_ + Vec3(0, 0, -0.3f * length);
    heel.y = height;
    struct Step {
      float along, wide, tall, lift;
    };
    const std::array<Step, 5> steps{{{0.08f, 0.72f, 0.85f, 0.1f},
                                     {0.3f, 0.88f, 1.0f, 0.2f},
                                     {0.6f, 1.0f, 0.82f, 0},
                                     {0.82f, 0.96f, 0.66f, -0.12f},
                                     {0.95f, 0.7f, 0.5f, -0.2f}}};
    std::vector<Ring> rings;
    for (const Step& step : steps)
      rings.push_back({heel + Vec3(0, height * (step.lift + step.tall - 1), step.along * length), step.wide * width,
                       step.tall * height});
    LoftOptions options;
    options.segments = handSegments_;
    options.startPole = heel + Vec3(0, -0.1f * height, 0.01f * length);
    options.endPole = heel + Vec3(0, -0.55f * height, length);
    return Loft(rings, options);
  }

  void AddLimbs() {
    Field arm = recipe_["arm"], leg = recipe_["leg"];
    std::vector<float> upperArm = Radii(arm["upperRadii"], 2), lowerArm = Radii(arm["lowerRadii"], 2);
    std::vector<float> upperLeg = Radii(leg["upperRadii"], 2), lowerLeg = Radii(leg["lowerRadii"], 2);
    // The pieces meet in one ring at the elbow and the knee.
    lowerArm.front() = upperArm.back();
    lowerLeg.front() = upperLeg.back();
    Vec3 legTop{hip_.x, leg["top"].Number(hip_.y, 1.5f), 0};
    std::vector<Knot> armUp = Along(shoulder_, elbow_, upperArm), armDown = Along(elbow_, wrist_, lowerArm);
    std::vector<Knot> legUp = Along(legTop, knee_, upperLeg), legDown = Along(knee_, ankle_, lowerLeg);
    Shape hand = Hand(), foot = Foot();

    for (float side : {1.f, -1.f}) {
      bool isRight = side > 0;
      std::string s = isRight ? "Right" : "Left";
      std::string UpperArm = s + "UpperArm", LowerArm = s + "LowerArm", HandBone = s + "Hand",
                  Shoulder = s + "Shoulder", UpperLeg = s + "UpperLeg", LowerLeg = s + "LowerLeg",
                  FootBone = s + "Foot";
      auto place = [&](Shape shape, std::initializer_list<std::string_view> bones) {
        if (!isRight) shape = Mirrored(std::move(shape));
        skeleton_.Bind(shape, std::vector<std::string_view>(bones));
        return shape;
      };
      std::string lower = isRight ? "right" : "left";
      auto addPair = [&](const std::string& piece, int skinIndex, const std::function<Shape(float)>& make,
                         std::initializer_list<std::string_view> bones, int layerMaterial,
                         const std::function<void(Shape&)>& band = nullptr) {
        AddMesh(fmt::format("Skin{}{}", s, piece), SkinField(skinIndex), {{place(make(0), bones), 0}});
        std::string field = lower + piece + "Mesh";
        Shape layer = make(limbGap_);
        if (band) band(layer);
        AddMesh(field, {{"field", field}}, {{place(std::move(layer), bones), layerMaterial}});
      };
      // An arm layer's v by distance along its bone, into its band of the upper layer's picture.
      auto banded = [](Vec3 from, Vec3 to, LayerBand into) {
        return [=](Shape& shape) {
          Vec3 along = to - from;
          float length2 = glm::dot(along, along);
          for (Vertex& vertex : shape.vertices) {
            float t = std::clamp(glm::dot(vertex.position - from, along) / length2, 0.f, 1.f);
            vertex.uv.y = glm::mix(into.top, into.bottom, t);
          }
        };
      };
      // The game's list: arms and hands at 1 to 3 on the right and 7 to 9 on the left, legs at 5, 6 and 10, 11.
      int offset = isRight ? 0 : 6, legOffset = isRight ? 0 : 5;
      addPair(
          "ArmUp", 1 + offset, [&](float grow) { return LimbTube(armUp, grow, true, false); },
          {Shoulder, UpperArm, LowerArm}, unworn_, banded(shoulder_, elbow_, kUpperArmBand));
      addPair(
          "ArmDown", 2 + offset, [&](float grow) { return LimbTube(armDown, grow, false, true); },
          {UpperArm, LowerArm, HandBone}, unworn_, banded(elbow_, wrist_, kLowerArmBand));
      AddMesh(fmt::format("Skin{}Hand", s), SkinField(3 + offset), {{place(hand, {LowerArm, HandBone}), 0}});
      addPair(
          "LegUp", 5 + legOffset, [&](float grow) { return LimbTube(legUp, grow, true, false); },
          {"Hips", UpperLeg, LowerLeg}, 0);
      addPair(
          "LegDown", 6 + legOffset, [&](float grow) { return LimbTube(legDown, grow, false, true); },
          {UpperLeg, LowerLeg, FootBone}, 0);
      AddMesh(fmt::format("Skin{}Foot", s), SkinField(isRight ? 12 : 13), {{place(foot, {LowerLeg, FootBone}), 0}});
    }
  }

  void AddHolders() {
    Field holders = recipe_["holders"];
    for (std::string_view name :
         {"hatHolder", "shirtHolder", "skirtHolder", "hairHolder", "neckHolder", "wingHolder", "glassHolder",
          "bagHolder", "advancedShirt", "advancedDress", "advancedSkirt", "advancedShoe", "advancedScarf"}) {
      Field holder = holders[name];
      std::string bone = holder["bone"].String();
      int parent = 0;
      Vec3 parentHead(0);
      if (bone != "Figure") {
        int index = skeleton_.Find(bone);
        if (index < 0) holder["bone"].Fail(fmt::format("no bone \"{}\"", bone));
        parent = boneNodes_[std::size_t(index)];
        parentHead = skeleton_.Bones()[std::size_t(index)].head;
      }
      BakedNode node{std::string(name), parent, {}, -1, {{"field", name}}};
      node.pose.position = holder["at"].Vector3() - parentHead;
      model_.nodes.push_back(std::move(node));
    }
  }

  void AddClips() {
    // The bottom half of the foot, where it may touch the floor.
    std::vector<Vec3> sole;
    Shape foot = Foot();
    float height = recipe_["foot"]["height"].Number(0.01f, 0.2f);
    for (const Vertex& vertex : foot.vertices)
      if (vertex.position.y < height / 2) sole.push_back(vertex.position);
    BakedClips clips = BakeClips(recipe_["clips"], skeleton_, boneNodes_, sole);
    model_.clips = std::move(clips.clips);
    model_.nodes[0].extras = {{"figure", {{"animator", clips.animator}}}};
  }

  const Field& recipe_;
  BakedModel model_;
  Skeleton skeleton_;
  std::vector<int> boneNodes_;
  int segments_ = 16, limbSegments_ = 10, handSegments_ = 8, smooth_ = 2;
  std::vector<TorsoRing> torsoRings_;
  float waist_ = 0, leotardTop_ = 0, shirtTop_ = 0, neckBottom_ = 0, neckTop_ = 0;
  float lowerGap_ = 0, leotardGap_ = 0, upperGap_ = 0, limbGap_ = 0;
  Vec3 headCenter_{0}, headRadii_{0};
  Vec3 shoulder_{0}, elbow_{0}, wrist_{0}, armDirection_{0}, hip_{0}, knee_{0}, ankle_{0}, toe_{0};
  float handLength_ = 0;
  int leotard_ = 0, face_ = 0, hair_ = 0, unworn_ = 0;
};

}  // namespace

BakedModel BakeFigure(const Field& recipe) { return FigureBaker(recipe).Bake(); }

}  // namespace sashay::bake
