// Shirts against the figure that wears them: a painted top's picture lands on the layer where its cut says (sleeves
// stop where they should, necklines, armholes and hems are open), a chest piece keeps out of the neck, the head and
// the arms and the body never pokes through it in any clip, and the shirts alone fill their shelves in every theme.

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "bake/bake.h"
#include "bake/items/item_bake.h"
#include "body_probe.h"
#include "clip_poses.h"
#include "engine/assets/model_data.h"

namespace sashay::bake {
namespace {

namespace fs = std::filesystem;

// The shirts baked once for the whole file: the category's bake is the slow part.
class Shirts : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    scratch_ = new ScratchFolder("shirts");
    BakeItems(kContent, scratch_->Path(), {.only = {"shirt"}, .jobs = 4, .toolStamp = "test"});
    figure_ = new ModelData(DecodeGlb(BakeRecipe(kContent / "recipes/figure.json").bytes, "figure.glb"));
  }
  static void TearDownTestSuite() {
    delete figure_;
    delete scratch_;
  }

  static ModelData Wearable(const std::string& type) {
    return DecodeGlb(Read(scratch_->Path() / "models/items/shirt" / (type + ".glb")), type);
  }
  static const ModelData& Figure() { return *figure_; }
  static fs::path Out() { return scratch_->Path(); }

  static inline ScratchFolder* scratch_ = nullptr;
  static inline ModelData* figure_ = nullptr;
};

const MeshData& MeshOf(const ModelData& model, std::string_view field) {
  int node = NodeNamed(model, field, "field");
  if (node < 0) node = NodeNamed(model, field);
  if (node < 0 || model.nodes[std::size_t(node)].mesh < 0) throw std::runtime_error(fmt::format("no {}", field));
  return model.meshes[std::size_t(model.nodes[std::size_t(node)].mesh)];
}

// The alpha of a material-mode top's picture where a layer vertex's uv falls.
struct Picture {
  const Image* image = nullptr;
  int Alpha(Vec2 uv) const {
    int x = std::clamp(int(uv.x * float(image->size.x)), 0, image->size.x - 1);
    int y = std::clamp(int(uv.y * float(image->size.y)), 0, image->size.y - 1);
    return image->pixels[std::size_t((y * image->size.x + x) * 4 + 3)];
  }
};

Picture PictureOf(const ModelData& item) {
  const Json& extras = item.nodes.at(0).extras.at("item");
  std::string mate = extras.value("mate", "");
  for (const MaterialData& material : item.materials)
    if (material.name == mate && material.texture >= 0) {
      EXPECT_EQ(material.blend, MaterialData::Blend::Cutout);
      return {&item.images[std::size_t(material.texture)]};
    }
  ADD_FAILURE() << "no picture for the material \"" << mate << "\"";
  return {};
}

// Each case names a shipped top and what its cut must leave covered or open, by where on the figure a layer vertex
// lies in the bind pose: along the arm (0 at the shoulder, 1 at the wrist) or on the torso.
struct CutCase {
  std::string type;
  float sleeveFrom, sleeveTo;  // Covered along the arm between these; open beyond, by a margin.
  float hemAbove;              // Above the waist; open below it.
  bool isFrontOpenAt1040;      // A deep neckline in front at that height.
  bool isTank;                 // Open under the arms, with straps over the shoulders.
  bool isOffShoulder = false;  // Open across the shoulders.
};

TEST_F(Shirts, PaintedTopsLandOnTheLayerWhereTheirCutsSay) {
  const ModelData& figure = Figure();
  std::vector<Mat4> bind = Posed(figure, nullptr, 0);
  Vec3 shoulder = BoneAt(figure, bind, "RightUpperArm"), wrist = BoneAt(figure, bind, "RightHand");
  const MeshData& torso = MeshOf(figure, "bodyTopMesh");
  std::vector<std::pair<Vec3, Vec2>> arm, body;  // Position and uv of each drawn vertex.
  for (std::string_view mesh : {"rightArmUpMesh", "rightArmDownMesh", "leftArmUpMesh", "leftArmDownMesh"}) {
    const MeshData& data = MeshOf(figure, mesh);
    for (std::size_t v = 0; v < data.positions.size(); ++v) {
      Vec3 p = data.positions[v];
      arm.push_back({{std::abs(p.x), p.y, p.z}, data.uvs[v]});
    }
  }
  const MeshData::Part& upper = torso.parts.at(0);
  for (std::uint32_t i = upper.firstIndex; i < upper.firstIndex + upper.indexCount; ++i)
    body.push_back({torso.positions[torso.indices[i]], torso.uvs[torso.indices[i]]});
  float waist = kInfinity, top = -kInfinity;
  for (auto [p, uv] : body) waist = std::min(waist, p.y), top = std::max(top, p.y);

  const std::vector<CutCase> cases{
      {"Shirt1", 0, 0.3f, 0, false, false},           // A tee.
      {"Shirt3", 0, 0, 0, false, true},               // A tank: no sleeves at all.
      {"Shirt4", 0, 1, 0, false, false},              // Long sleeves to the wrist.
      {"Shirt9", 0.1f, 0.3f, 0, false, false, true},  // Off the shoulder: the sleeve starts down the arm.
      {"Shirt18", 0, 0.18f, 0.06f, false, false},     // A crop top.
      {"Shirt26", 0, 1, 0, true, false},              // A deep V with long sleeves.
      {"Shirt53", 0, 0.75f, 0, false, false},         // Three-quarter sleeves.
  };
  constexpr float kMargin = 0.07f;
  for (const CutCase& cut : cases) {
    SCOPED_TRACE(cut.type);
    ModelData item = Wearable(cut.type);
    Picture picture = PictureOf(item);
    ASSERT_NE(picture.image, nullptr);
    int wrong = 0;
    std::string first;
    auto expect = [&](bool isCovered, Vec2 uv, Vec3 p, std::string_view where) {
      bool covered = picture.Alpha(uv) >= 128;
      if (covered == isCovered) return;
      if (wrong++ == 0)
        first = fmt::format("{} should be {} at ({:.3f}, {:.3f}, {:.3f})", where, isCovered ? "covered" : "open", p.x,
                            p.y, p.z);
    };
    for (auto [p, uv] : arm) {
      Vec3 along = wrist - shoulder;
      float t = glm::dot(p - shoulder, along) / glm::dot(along, along);
      if (t < 0.02f || t > 0.98f) continue;  // The round ends, under the torso and at the hand.
      if (t > cut.sleeveFrom + kMargin && t < cut.sleeveTo - kMargin) expect(true, uv, p, "the sleeve");
      if (t < cut.sleeveFrom - kMargin || t > cut.sleeveTo + kMargin) expect(false, uv, p, "the arm");
    }
    for (auto [p, uv] : body) {
      bool isFront = p.z > 0.03f && std::abs(p.x) < 0.03f;
      if (isFront && p.y > waist + cut.hemAbove + 0.02f && p.y < 1.0f) expect(true, uv, p, "the chest");
      if (p.y < waist + cut.hemAbove - 0.015f) expect(false, uv, p, "below the hem");
      if (isFront && std::abs(p.y - 1.04f) < 0.006f) expect(!cut.isFrontOpenAt1040, uv, p, "the neckline");
      bool isArmpit = std::abs(p.x) > 0.1f && std::abs(p.z) < 0.03f && p.y > 1.01f && p.y < 1.03f;
      if (isArmpit) expect(!cut.isTank, uv, p, "the armpit");
      if (cut.isOffShoulder && p.y > top - 0.03f) expect(false, uv, p, "the shoulders");
      bool isShoulderTop = std::abs(p.z) < 0.02f && p.y > top - 0.014f && p.y < top - 0.006f;
      if (cut.isTank && isShoulderTop) expect(true, uv, p, "the strap");
    }
    EXPECT_EQ(wrong, 0) << first;
  }
}

// The figure's torso skin and leotard, posed: the triangles that a chest piece lies over. The leotard's cap sleeves
// go with the arms, which are the arms' business.
class Body {
 public:
  explicit Body(const ModelData& figure) {
    for (const NodeData& node : figure.nodes) {
      if ((node.name != "SkinBody" && node.name != "Leotard") || node.mesh < 0 || node.skin < 0) continue;
      const MeshData& mesh = figure.meshes[std::size_t(node.mesh)];
      const SkinData& skin = figure.skins[std::size_t(node.skin)];
      std::size_t first = positions_.size();
      meshes_.push_back({&mesh, &skin, first});
      positions_.resize(first + mesh.positions.size());
      for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        bool isArm = false;
        for (std::size_t k = 0; k < 3; ++k) {
          std::size_t v = mesh.indices[i + k];
          for (std::size_t j = 0; j < 2; ++j) {
            const std::string& bone = figure.nodes[std::size_t(skin.joints[mesh.joints[v][j]])].name;
            isArm |= mesh.weights[v][int(j)] > 0 && bone.find("Arm") != std::string::npos;
          }
        }
        if (!isArm)
          triangles_.push_back({std::uint32_t(first + mesh.indices[i]), std::uint32_t(first + mesh.indices[i + 1]),
                                std::uint32_t(first + mesh.indices[i + 2])});
      }
    }
  }
  std::size_t Meshes() const { return meshes_.size(); }

  // Which way the triangles turn: the front of the chest faces forward.
  void FindFront() {
    std::size_t front = 0;
    for (std::size_t t = 0; t < triangles_.size(); ++t)
      if (Corners(t)[0].z > Corners(front)[0].z) front = t;
    auto [a, b, c] = Corners(front);
    turn_ = glm::cross(b - a, c - a).z > 0 ? 1.f : -1.f;
  }

  // Every vertex in a pose, seen from `into`.
  void Pose(const std::vector<Mat4>& world, const Mat4& into) {
    for (const Posing& posing : meshes_) {
      std::vector<Mat4> joints;
      for (std::size_t j = 0; j < posing.skin->joints.size(); ++j)
        joints.push_back(into * world[std::size_t(posing.skin->joints[j])] * posing.skin->inverseBindMatrices[j]);
      const MeshData& mesh = *posing.mesh;
      for (std::size_t v = 0; v < mesh.positions.size(); ++v)
        positions_[posing.first + v] =
            TransformPoint(joints[mesh.joints[v][0]], mesh.positions[v]) * mesh.weights[v].x +
            TransformPoint(joints[mesh.joints[v][1]], mesh.positions[v]) * mesh.weights[v].y;
    }
  }

  // The nearest point of the posed body: its triangle and the weights of its corners, and how far it lies.
  struct Nearest {
    std::size_t triangle = 0;
    Vec3 weights{0};
    float distance = kInfinity;
  };
  Nearest NearestTo(Vec3 p) const {
    Nearest best;
    for (std::size_t t = 0; t < triangles_.size(); ++t) {
      auto [a, b, c] = Corners(t);
      Vec3 w = bake::Nearest(p, a, b, c);
      float d = glm::length(a * w.x + b * w.y + c * w.z - p);
      if (d < best.distance) best = {t, w, d};
    }
    return best;
  }
  // How far the point stands out from the posed body at its paired point, along the body's outward normal there;
  // below zero it is inside.
  float Standing(Vec3 p, const Nearest& pair) const {
    auto [a, b, c] = Corners(pair.triangle);
    Vec3 q = a * pair.weights.x + b * pair.weights.y + c * pair.weights.z;
    Vec3 n = glm::cross(b - a, c - a);
    if (glm::length(n) < 1e-9f) return kInfinity;
    return glm::dot(p - q, glm::normalize(n) * turn_);
  }

 private:
  struct Posing {
    const MeshData* mesh;
    const SkinData* skin;
    std::size_t first;
  };
  std::array<Vec3, 3> Corners(std::size_t t) const {
    return {positions_[triangles_[t][0]], positions_[triangles_[t][1]], positions_[triangles_[t][2]]};
  }
  std::vector<Posing> meshes_;
  std::vector<Vec3> positions_;
  std::vector<std::array<std::uint32_t, 3>> triangles_;
  float turn_ = 1;
};

TEST_F(Shirts, ChestPiecesKeepClearOfTheBodyAndTheArmsInEveryClip) {
  const ModelData& figure = Figure();
  int holder = NodeNamed(figure, "shirtHolder", "field"), chest = NodeNamed(figure, "Chest"),
      neck = NodeNamed(figure, "Neck"), head = NodeNamed(figure, "Head");
  ASSERT_TRUE(holder >= 0 && chest >= 0 && neck >= 0 && head >= 0);
  Body body(figure);
  ASSERT_EQ(body.Meshes(), 2u);
  struct Limb {
    std::string from, to;
    float radius;
  };
  std::vector<Limb> limbs;
  for (std::string side : {"Right", "Left"}) {
    limbs.push_back({side + "UpperArm", side + "LowerArm", 0.036f});
    limbs.push_back({side + "LowerArm", side + "Hand", 0.028f});
  }

  // Every chest piece, in the holder's space, each point paired with the nearest point of the body beneath.
  std::vector<Mat4> bind = Posed(figure, nullptr, 0);
  body.Pose(bind, Mat4(1));
  body.FindFront();
  // A piece is rigid in the holder, or bound to the figure's bones: then each point goes with two of them.
  struct Piece {
    std::string type;
    WornPoints worn;
    std::vector<Body::Nearest> pairs;
  };
  std::vector<Piece> pieces;
  for (int number = 1; number <= 69; ++number) {
    std::string type = fmt::format("Shirt{}", number);
    ModelData item = Wearable(type);
    if (item.nodes.at(0).extras.at("item").value("wearType", "") == "MaterialType") continue;
    Piece piece{type, WornPoints(item, figure), {}};
    ASSERT_TRUE(!piece.worn.IsSkinned() || piece.worn.bones.size() == piece.worn.points.size()) << type;
    for (std::size_t v = 0; v < piece.worn.points.size(); ++v)
      piece.pairs.push_back(body.NearestTo(piece.worn.At(bind, holder, v)));
    pieces.push_back(std::move(piece));
  }
  ASSERT_GE(pieces.size(), 4u);

  // Each point in the bind pose first: on the chest, outside the body, and no more than a shirt's reach.
  for (const Piece& piece : pieces) {
    SCOPED_TRACE(piece.type);
    for (std::size_t v = 0; v < piece.worn.points.size(); ++v) {
      Vec3 p = piece.worn.At(bind, holder, v);
      EXPECT_GT(p.y, 0.86f);
      EXPECT_LT(p.y, 1.12f);
      EXPECT_LT(std::abs(p.x), 0.15f);
    }
  }

  Mat4 neckBind = glm::inverse(bind[std::size_t(neck)]), headBind = glm::inverse(bind[std::size_t(head)]);
  Vec3 neckFrom = TransformPoint(neckBind, {0, 1.05f, -0.006f}), neckTo = TransformPoint(neckBind, {0, 1.25f, -0.006f});
  Vec3 headCentre = TransformPoint(headBind, {0, 1.36f, 0}), headRadii{0.225f, 0.215f, 0.21f};
  std::map<std::string, std::string> firstHit;
  std::vector<const ClipData*> clips{nullptr};
  for (const ClipData& clip : figure.clips) clips.push_back(&clip);
  for (const ClipData* clip : clips)
    for (float time = 0; time <= (clip ? clip->length : 0); time += 0.25f * kPoseStepScale) {
      std::vector<Mat4> world = Posed(figure, clip, time);
      // The body seen from the chest, which carries the pieces: what moves under them is what could poke out.
      Mat4 toChest = bind[std::size_t(chest)] * glm::inverse(world[std::size_t(chest)]);
      body.Pose(world, toChest);
      Mat4 toNeck = glm::inverse(world[std::size_t(neck)]), toHead = glm::inverse(world[std::size_t(head)]);
      std::vector<std::pair<Vec3, Vec3>> arms;
      for (const Limb& limb : limbs)
        arms.emplace_back(BoneAt(figure, world, limb.from), BoneAt(figure, world, limb.to));
      for (const Piece& piece : pieces) {
        if (firstHit.contains(piece.type)) continue;
        for (std::size_t v = 0; v < piece.worn.points.size(); ++v) {
          Vec3 p = piece.worn.At(world, holder, v);
          std::string what;
          float standing = body.Standing(TransformPoint(toChest, p), piece.pairs[v]);
          if (standing < 0.001f) what = fmt::format("the body, {:.3f} through it", -standing);
          if (SegmentDistance(TransformPoint(toNeck, p), neckFrom, neckTo) < 0.03f) what = "the neck";
          Vec3 h = (TransformPoint(toHead, p) - headCentre) / headRadii;
          if (glm::dot(h, h) < 1) what = "the head";
          // What lies flat on the torso is only reached by an arm pressed to the body itself, which is the clip's
          // business; what stands out from it must keep clear of the arms.
          bool isFlat = piece.pairs[v].distance < 0.045f;
          for (std::size_t l = 0; l < arms.size() && !isFlat; ++l)
            if (SegmentDistance(p, arms[l].first, arms[l].second) < limbs[l].radius) what = "an arm";
          if (!what.empty()) {
            firstHit[piece.type] = fmt::format("{} at {:.2f} s, {}, at ({:.3f}, {:.3f}, {:.3f})",
                                               clip ? clip->name : "the bind pose", time, what, p.x, p.y, p.z);
            break;
          }
        }
      }
    }
  for (const auto& [type, hit] : firstHit) ADD_FAILURE() << type << " meets " << hit;
}

// Over the baked catalog: for each theme, the shirts alone give the shelves more items than there are shelves, at
// least three free ones, and both good (4-5) and poor (1-2) choices.
TEST_F(Shirts, FillTheirShelvesInEveryTheme) {
  constexpr int kShelves = 10, kLeastFree = 3;
  std::ifstream file(Out() / "catalogs/shirt.json");
  ASSERT_TRUE(file);
  std::map<std::string, std::array<int, 4>> themes;  // Eligible, free, good, poor.
  int shirts = 0;
  for (std::string line; std::getline(file, line);) {
    Json record = Json::parse(line);
    std::string type = record.at("type");
    if (!type.starts_with("Shirt")) continue;
    ++shirts;
    std::string currency = record.at("currency");
    if (record.at("price").get<int>() == -1 || currency == "Event") continue;
    for (const Json& mapping : record.at("mappingList")) {
      int score = mapping.at("score");
      auto& counts = themes[mapping.at("theme").get<std::string>()];
      if (score < 1) continue;
      ++counts[0];
      counts[1] += currency == "FREE";
      counts[2] += score >= 4;
      counts[3] += score <= 2;
    }
  }
  EXPECT_EQ(shirts, 69);
  ASSERT_EQ(themes.size(), 15u);
  for (const auto& [theme, counts] : themes) {
    SCOPED_TRACE(theme);
    EXPECT_GT(counts[0], kShelves);
    EXPECT_GE(counts[1], kLeastFree);
    EXPECT_GT(counts[2], 0);
    EXPECT_GT(counts[3], 0);
  }
}

}  // namespace
}  // namespace sashay::bake
