// Coats against the figure that wears them: every shipped coat, skinned like the body beneath it, lies outside the
// leotard, the skin and the limbs it leaves shown at rest, is pressed in by them no deeper than a fold of cloth in
// any clip, covers what it hides, is finite at every point, worn and on its shelf, and keeps to its budget; and the
// coats alone fill the shirt shelves in every theme.
//
// The coats are baked on their own: the other lines of their category are stood in for by plain lines that never
// reach a shelf, so that these tests judge the coats alone.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "bake/bake.h"
#include "bake/items/item_bake.h"
#include "bake/recipe.h"
#include "body_probe.h"
#include "catalog/item_record.h"
#include "clip_poses.h"
#include "engine/assets/model_data.h"

namespace sashay::bake {
namespace {

namespace fs = std::filesystem;

constexpr int kCoats = 49;
// How far the body may press into a coat: not at all at rest; in a clip, no more than a thigh raised against a
// long coat's lap or front, or a forearm folded against a short one, presses the cloth in.
constexpr float kAtRest = 0.001f, kPressed = 0.02f;

bool IsCoat(std::string_view type) { return type.starts_with("Coat"); }

// The coats' recipe with the rest of the category stood in for, baked once for all the tests here.
class CoatBake : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    scratch_ = new ScratchFolder("coats");
    fs::path content = scratch_->Path() / "content", items = content / "recipes/items";
    fs::create_directories(items);
    fs::copy_file(kContent / "recipes/figure.json", content / "recipes/figure.json");
    fs::copy_file(kContent / "recipes/items/styles.json", items / "styles.json");
    fs::copy_file(kContent / "recipes/items/shirt.coat.json", items / "shirt.coat.json");
    std::ofstream others(items / "shirt.json");
    others << R"({"type": "None"})"
           << "\n";
    for (int value = 1; value < kCategory<ShirtType>.typeCount; ++value) {
      std::string_view type = EnumName(static_cast<ShirtType>(value));
      if (IsCoat(type)) continue;
      others << nlohmann::json{{"type", type},         {"silhouette", "coat-bolero"}, {"palette", {"#DDDDDD"}},
                               {"styles", {"casual"}}, {"wear", "AdvancedType"},      {"currency", "FREE"},
                               {"price", -1}}
                    .dump()
             << "\n";
    }
    others.close();
    BakeItems(content, Out(), {.only = {"shirt"}, .jobs = 4, .toolStamp = "test"});
  }
  static void TearDownTestSuite() {
    delete scratch_;
    scratch_ = nullptr;
  }
  static fs::path Out() { return scratch_->Path() / "out"; }

 private:
  static inline ScratchFolder* scratch_ = nullptr;
};

// The torso as the figure's recipe rings it: whether a point, in the bind pose, lies within `grow` of it.
class TorsoRings {
 public:
  TorsoRings() {
    auto recipe = nlohmann::json::parse(Read(kContent / "recipes/figure.json"));
    for (const auto& ring : recipe["torso"]["rings"])
      rings_.push_back(
          {ring["y"].get<float>(), ring["rx"].get<float>(), ring["rz"].get<float>(), ring.value("z", 0.f)});
  }
  bool Holds(Vec3 p, float grow) const {
    for (std::size_t i = 0; i + 1 < rings_.size(); ++i) {
      const Vec4 &a = rings_[i], &b = rings_[i + 1];
      if (p.y < a.x || p.y > b.x) continue;
      Vec4 r = glm::mix(a, b, (p.y - a.x) / (b.x - a.x));
      Vec2 q(p.x / (r.y + grow), (p.z - r.w) / (r.z + grow));
      return glm::dot(q, q) < 1;
    }
    return false;
  }

 private:
  std::vector<Vec4> rings_;  // y, rx, rz, z
};

// A skinned mesh with, for each of its skin's joints, the figure's node that the joint follows.
struct Skinned {
  const ModelData* model;
  const MeshData* mesh;
  const SkinData* skin;
  std::vector<int> figureNodes;

  Mat4 Matrix(const std::vector<Mat4>& world, std::size_t v) const {
    auto bone = [&](std::size_t joint) {
      return world[std::size_t(figureNodes[joint])] * skin->inverseBindMatrices[joint];
    };
    return bone(mesh->joints[v][0]) * mesh->weights[v].x + bone(mesh->joints[v][1]) * mesh->weights[v].y;
  }
  Vec3 At(const std::vector<Mat4>& world, std::size_t v) const {
    return TransformPoint(Matrix(world, v), mesh->positions[v]);
  }
  // The name of the bone that carries most of a vertex.
  const std::string& Bone(std::size_t v) const {
    std::size_t joint = mesh->joints[v][mesh->weights[v].x < 0.5f ? 1 : 0];
    return model->nodes[std::size_t(skin->joints[joint])].name;
  }
};

std::vector<Skinned> SkinnedMeshes(const ModelData& model, const ModelData& figure,
                                   const std::function<bool(const NodeData&)>& wanted) {
  std::vector<Skinned> meshes;
  for (const NodeData& node : model.nodes) {
    if (node.mesh < 0 || node.skin < 0 || !wanted(node)) continue;
    Skinned skinned{&model, &model.meshes[std::size_t(node.mesh)], &model.skins[std::size_t(node.skin)], {}};
    for (int joint : skinned.skin->joints) {
      int found = NodeNamed(figure, model.nodes[std::size_t(joint)].name);
      skinned.figureNodes.push_back(std::max(found, 0));
    }
    meshes.push_back(std::move(skinned));
  }
  return meshes;
}

bool IsArmBone(const std::string& bone) {
  return bone.find("Arm") != std::string::npos || bone.find("Hand") != std::string::npos;
}

// The figure as the coats meet it: the torso's outer skin (the leotard and the body's skin, which stay shown under
// every coat), and the limbs as capsules about their bones, each as thick as its clothing layer.
struct Figure {
  ModelData model;
  std::vector<Skinned> torso;
  struct Triangle {
    std::size_t mesh;
    std::array<std::uint32_t, 3> corners;
    bool isArm;  // Carried by an arm, as the leotard's cap sleeves are.
  };
  std::vector<Triangle> triangles;
  struct Limb {
    std::string name;  // "UpperArm", "LowerArm", "UpperLeg" or "LowerLeg"
    int from, to;
    float radius;
  };
  std::vector<Limb> limbs;
  std::vector<std::pair<const ClipData*, float>> moments;
  std::vector<std::vector<Mat4>> poses;

  Figure() : model(DecodeGlb(BakeRecipe(kContent / "recipes/figure.json").bytes, "figure.glb")) {
    torso = SkinnedMeshes(model, model, [](const NodeData& n) { return n.name == "Leotard" || n.name == "SkinBody"; });
    for (std::size_t m = 0; m < torso.size(); ++m) {
      const MeshData& mesh = *torso[m].mesh;
      for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
        triangles.push_back({m,
                             {mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]},
                             IsArmBone(torso[m].Bone(mesh.indices[i])) ||
                                 IsArmBone(torso[m].Bone(mesh.indices[i + 1])) ||
                                 IsArmBone(torso[m].Bone(mesh.indices[i + 2]))});
    }
    auto recipe = nlohmann::json::parse(Read(kContent / "recipes/figure.json"));
    float layer = recipe["layers"]["limbs"].get<float>();
    auto most = [&](const char* limb, const char* radii) {
      auto list = recipe[limb][radii].get<std::vector<float>>();
      return *std::max_element(list.begin(), list.end()) + layer;
    };
    for (std::string side : {"Right", "Left"}) {
      auto node = [&](const std::string& name) { return NodeNamed(model, side + name); };
      limbs.push_back({"UpperArm", node("UpperArm"), node("LowerArm"), most("arm", "upperRadii")});
      limbs.push_back({"LowerArm", node("LowerArm"), node("Hand"), most("arm", "lowerRadii")});
      limbs.push_back({"UpperLeg", node("UpperLeg"), node("LowerLeg"), most("leg", "upperRadii")});
      limbs.push_back({"LowerLeg", node("LowerLeg"), node("Foot"), most("leg", "lowerRadii")});
    }
    moments.push_back({nullptr, 0.f});
    for (const ClipData& clip : model.clips)
      for (float time = 0; time <= clip.length; time += 0.4f * kPoseStepScale) moments.push_back({&clip, time});
    for (auto [clip, time] : moments) poses.push_back(Posed(model, clip, time, Keys::RotationsAndPositions));
  }

  std::string Moment(std::size_t k) const {
    return moments[k].first ? fmt::format("{} at {:.1f} s", moments[k].first->name, moments[k].second)
                            : std::string("the bind pose");
  }
};

const Figure& TheFigure() {
  static const Figure figure;
  return figure;
}

// Each coat point that lies on the torso is paired with the nearest point of the leotard or the body's skin (a
// sleeve's only with what the arm carries) and must stay on its outer side; no coat point may come into a limb that
// the coat leaves shown. At rest that holds exactly, in the clips within kPressed. A limb that the coat hides must
// lie within its sleeve, or the cut end of the limb's skin would show.
TEST_F(CoatBake, StayOutsideTheBodyAndCoverWhatTheyHideInEveryClip) {
  const Figure& figure = TheFigure();
  ASSERT_EQ(figure.torso.size(), 2u);
  ASSERT_EQ(figure.limbs.size(), 8u);
  for (const Figure::Limb& limb : figure.limbs) ASSERT_TRUE(limb.from >= 0 && limb.to >= 0) << limb.name;
  const std::vector<Mat4>& bind = figure.poses[0];
  float elbow =
      glm::length(Vec3(bind[std::size_t(figure.limbs[0].to)][3] - bind[std::size_t(figure.limbs[0].from)][3]));
  float wrist =
      elbow + glm::length(Vec3(bind[std::size_t(figure.limbs[1].to)][3] - bind[std::size_t(figure.limbs[1].from)][3]));
  Vec3 shoulder = bind[std::size_t(figure.limbs[0].from)][3];
  Vec3 along = glm::normalize(Vec3(bind[std::size_t(figure.limbs[1].to)][3]) - shoulder);
  TorsoRings rings;
  int chest = NodeNamed(figure.model, "Chest");
  ASSERT_GE(chest, 0);

  for (int number = 1; number <= kCoats; ++number) {
    std::string type = fmt::format("Coat{}", number);
    SCOPED_TRACE(type);
    ModelData coat = DecodeGlb(Read(Out() / "models/items/shirt" / (type + ".glb")), type);
    const auto& item = coat.nodes.at(0).extras.at("item");
    EXPECT_EQ(item.value("wearType", ""), "AdvancedType");
    bool hidesUpper = item.value("isHideUpperArm", false), hidesLower = item.value("isHideLowerArm", false);
    std::vector<Skinned> meshes = SkinnedMeshes(coat, figure.model, [](const NodeData&) { return true; });
    ASSERT_EQ(meshes.size(), 1u);
    const Skinned& mine = meshes[0];
    EXPECT_LE(mine.mesh->indices.size() / 3, 1800u);

    std::vector<bool> used(mine.mesh->positions.size());
    for (std::uint32_t index : mine.mesh->indices) used[index] = true;
    // A point that the coat itself covers (the top of a sleeve within the shoulder, a lining) cannot be seen,
    // whatever lies beyond it.
    auto isCovered = [&](std::size_t v) {
      Vec3 p = mine.mesh->positions[v], n = mine.mesh->normals[v];
      Vec3 from = p + n * 0.0015f, to = p + n * 0.06f;
      const std::vector<std::uint32_t>& at = mine.mesh->indices;
      for (std::size_t i = 0; i + 2 < at.size(); i += 3)
        if (at[i] != v && at[i + 1] != v && at[i + 2] != v &&
            Crosses(from, to, mine.mesh->positions[at[i]], mine.mesh->positions[at[i + 1]],
                    mine.mesh->positions[at[i + 2]]))
          return true;
      return false;
    };
    struct Pair {
      std::size_t vertex, triangle;
      Vec3 weights;
    };
    std::vector<Pair> pairs;
    // Where a sleeve or a shoulder meets the body or the other limbs (a hand on the hip, crossed arms, a raised
    // arm against the shoulder) is the clip's business.
    std::vector<bool> isSleeve(used.size());
    float reach = 0;  // Of the right sleeve down the arm.
    for (std::size_t v = 0; v < used.size(); ++v) {
      if (!used[v]) continue;
      Vec3 p = mine.mesh->positions[v];
      bool isArm = IsArmBone(mine.Bone(v));
      bool isShoulder = mine.Bone(v).find("Shoulder") != std::string::npos;
      isSleeve[v] = isArm || isShoulder;
      // The root of a sleeve, where the shoulder hands over to the arm, turns with a raised arm as the
      // leotard's cap sleeve does; that is the clip's business too.
      if (isShoulder && mine.mesh->weights[v].y > 0.05f &&
          IsArmBone(coat.nodes[std::size_t(mine.skin->joints[mine.mesh->joints[v][1]])].name))
        continue;
      if (isArm && p.x > 0) reach = std::max(reach, glm::dot(p - shoulder, along));
      Pair best{v, 0, {}}, nearest{v, 0, {}};
      float distance = kInfinity, least = kInfinity;
      for (std::size_t t = 0; t < figure.triangles.size(); ++t) {
        const Figure::Triangle& triangle = figure.triangles[t];
        const std::vector<Vec3>& at = figure.torso[triangle.mesh].mesh->positions;
        Vec3 a = at[triangle.corners[0]], b = at[triangle.corners[1]], c = at[triangle.corners[2]];
        Vec3 w = Nearest(p, a, b, c);
        float d = glm::length(a * w.x + b * w.y + c * w.z - p);
        if (!triangle.isArm && d < least) least = d, nearest.triangle = t, nearest.weights = w;
        if (triangle.isArm == isArm && d < distance) distance = d, best.triangle = t, best.weights = w;
      }
      auto surface = [&](const Pair& on) {
        const Figure::Triangle& triangle = figure.triangles[on.triangle];
        Vec3 q(0), normal(0);
        for (int corner = 0; corner < 3; ++corner) {
          std::uint32_t c = triangle.corners[std::size_t(corner)];
          normal += figure.torso[triangle.mesh].mesh->normals[c] * on.weights[corner];
          q += figure.torso[triangle.mesh].mesh->positions[c] * on.weights[corner];
        }
        return std::pair{q, NormalizeOrZero(normal)};
      };
      // Only the coat's outside, where the body would show through: not its lining, nor what the coat covers
      // itself. What stands well off the body (a hood, a flared hem) is the limbs' business below.
      // The root of a sleeve, like the arm's own, starts within the shoulder, which hides it.
      auto [inside, inward] = surface(nearest);
      auto [q, normal] = surface(best);
      bool isWithin = rings.Holds(p, 0.008f) || glm::dot(p - inside, inward) < 0 || glm::dot(p - q, normal) < 0;
      if (distance < 0.05f && !isWithin && glm::dot(mine.mesh->normals[v], normal) > 0.3f && !isCovered(v))
        pairs.push_back(best);
    }
    if (hidesUpper) EXPECT_GT(reach, elbow + 0.015f) << "the upper arm is hidden, but the sleeve stops short";
    if (hidesLower) EXPECT_GT(reach, wrist - 0.015f) << "the lower arm is hidden, but the sleeve stops short";

    int through = 0;
    float deepest = 0;
    std::string first;
    for (std::size_t k = 0; k < figure.moments.size(); ++k) {
      const std::vector<Mat4>& world = figure.poses[k];
      for (const Pair& pair : pairs) {
        Vec3 p = mine.At(world, pair.vertex);
        const Figure::Triangle& triangle = figure.triangles[pair.triangle];
        const Skinned& theirs = figure.torso[triangle.mesh];
        Vec3 q(0), n(0);
        for (int corner = 0; corner < 3; ++corner) {
          std::uint32_t v = triangle.corners[std::size_t(corner)];
          Mat4 m = theirs.Matrix(world, v);
          q += TransformPoint(m, theirs.mesh->positions[v]) * pair.weights[corner];
          n += Vec3(m * Vec4(theirs.mesh->normals[v], 0)) * pair.weights[corner];
        }
        float depth = -glm::dot(p - q, NormalizeOrZero(n));
        deepest = std::max(deepest, depth);
        if (depth > (k == 0 ? kAtRest : kPressed) && through++ == 0) {
          Vec3 at = mine.mesh->positions[pair.vertex];
          first = fmt::format("{}: the torso, bound at ({:.3f}, {:.3f}, {:.3f})", figure.Moment(k), at.x, at.y, at.z);
        }
      }
      Mat4 toChest = bind[std::size_t(chest)] * glm::inverse(world[std::size_t(chest)]);
      for (const Figure::Limb& limb : figure.limbs) {
        if ((limb.name == "UpperArm" && hidesUpper) || (limb.name == "LowerArm" && hidesLower)) continue;
        bool isArm = limb.name.ends_with("Arm");
        // From a quarter of the way down: the limb's root lies within the torso, and is the torso's business.
        Vec3 to = world[std::size_t(limb.to)][3], from = glm::mix(Vec3(world[std::size_t(limb.from)][3]), to, 0.25f);
        for (std::size_t v = 0; v < used.size(); ++v) {
          // What lies flat on the torso is only reached by an arm that presses on the body itself, as the
          // dances' crossed arms do, which is the clip's business.
          if (!used[v] || isSleeve[v] || (isArm && rings.Holds(TransformPoint(toChest, mine.At(world, v)), 0.045f)))
            continue;
          float depth = limb.radius - SegmentDistance(mine.At(world, v), from, to);
          deepest = std::max(deepest, depth);
          if (depth > (k == 0 ? kAtRest : kPressed) && through++ == 0) {
            Vec3 at = mine.mesh->positions[v];
            first =
                fmt::format("{}: {}, bound at ({:.3f}, {:.3f}, {:.3f})", figure.Moment(k), limb.name, at.x, at.y, at.z);
          }
        }
      }
    }
    EXPECT_EQ(through, 0) << "first " << first << "; deepest " << deepest;
  }
}

// Every point and normal of every coat, worn or on its shelf, is a number: one that is not makes the whole
// triangle vanish, or stretch across the screen, and throws the bounds that the renderer culls by.
TEST_F(CoatBake, AreFiniteEverywhereWornAndOnTheShelf) {
  auto isFinite = [](Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
  for (std::string_view folder : {"models/items/shirt", "models/shelf/shirt"})
    for (int number = 1; number <= kCoats; ++number) {
      std::string type = fmt::format("Coat{}", number);
      SCOPED_TRACE(fmt::format("{}/{}", folder, type));
      ModelData model = DecodeGlb(Read(Out() / folder / (type + ".glb")), type);
      ASSERT_FALSE(model.meshes.empty());
      for (std::size_t m = 0; m < model.meshes.size(); ++m) {
        const MeshData& mesh = model.meshes[m];
        ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
        auto bad = [&](const std::vector<Vec3>& list) {
          return std::count_if(list.begin(), list.end(), [&](Vec3 v) { return !isFinite(v); });
        };
        EXPECT_EQ(bad(mesh.positions), 0) << "non-finite positions in mesh " << m << ", of " << mesh.positions.size();
        EXPECT_EQ(bad(mesh.normals), 0) << "non-finite normals in mesh " << m << ", of " << mesh.normals.size();
      }
    }
}

// What the shirt shelves ask of the coats in every theme: more coats that score than the ten shelves, three of
// them free, good and poor choices among them; and the coats that only a reward gives are priced as such.
TEST_F(CoatBake, FillTheShirtShelvesOfEveryThemeWithFreeGoodAndPoorChoices) {
  std::string address = ItemCatalog<ShirtType>::Address();
  ItemCatalog<ShirtType> catalog = ItemCatalog<ShirtType>::Parse(Read(Out() / address), address);
  catalog.Init();
  for (int theme = 0; theme < kThemeCount; ++theme) {
    SCOPED_TRACE(EnumName(ThemePool(theme)));
    int eligible = 0, free = 0, good = 0, poor = 0;
    for (const auto& record : catalog.list) {
      int score = record.Score(ThemePool(theme));
      if (!IsCoat(EnumName(record.type)) || record.currency == Currency::Event || record.price == -1 || score == 0)
        continue;
      ++eligible;
      free += record.currency == Currency::FREE;
      good += score >= 4;
      poor += score <= 2;
    }
    EXPECT_GT(eligible, 10);
    EXPECT_GE(free, 3);
    EXPECT_GT(good, 0);
    EXPECT_GT(poor, 0);
  }
  for (ShirtType reward : {ShirtType::Coat1, ShirtType::Coat3}) {
    const auto* record = catalog.Find(reward);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->currency, Currency::Event) << EnumName(reward);
  }
  // Winter coats are for the holidays, never the beach.
  for (const auto& record : catalog.list)
    if (IsCoat(EnumName(record.type)) && record.Score(ThemePool::Holiday) == 5)
      EXPECT_LE(record.Score(ThemePool::Beach), 1) << EnumName(record.type);
}

}  // namespace
}  // namespace sashay::bake
