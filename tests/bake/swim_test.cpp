// Swimwear against the figure that wears it: a top painted on the figure's layer covers what its cut covers and
// leaves the rest bare; cloth skinned to the body stays outside the body in every clip; and the swim tops alone fill
// the shirt shelves of the beach and summer levels with free, good and poor choices.

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "bake/bake.h"
#include "bake/figure.h"
#include "bake/items/item_bake.h"
#include "bake/recipe.h"
#include "body_probe.h"
#include "catalog/item_record.h"
#include "clip_poses.h"
#include "engine/assets/image.h"
#include "engine/assets/model_data.h"

namespace sashay::bake {
namespace {

namespace fs = std::filesystem;

// Each category is baked once for all the tests that look at it.
const fs::path& Baked(const std::string& category) {
  static std::map<std::string, std::unique_ptr<ScratchFolder>> folders;
  auto& folder = folders[category];
  if (!folder) {
    folder = std::make_unique<ScratchFolder>("swim-" + category);
    BakeItems(kContent, folder->Path(), {.only = {category}, .jobs = 2, .toolStamp = "test"});
  }
  return folder->Path();
}

ModelData Wearable(const std::string& category, const std::string& type) {
  return DecodeGlb(Read(Baked(category) / "models/items" / category / (type + ".glb")), type);
}

auto ItemExtras(const ModelData& model) { return model.nodes.at(0).extras.at("item"); }

// Alpha of a painted top's picture at u and v.
int AlphaAt(const Image& picture, double u, double v) {
  int x = std::clamp(int(u * picture.size.x), 0, picture.size.x - 1),
      y = std::clamp(int(v * picture.size.y), 0, picture.size.y - 1);
  return picture.pixels[std::size_t((y * picture.size.x + x) * 4 + 3)];
}

double Torso(double t) { return glm::mix(double(kTorsoBand.top), double(kTorsoBand.bottom), t); }
double UpperArm(double t) { return glm::mix(double(kUpperArmBand.top), double(kUpperArmBand.bottom), t); }
double LowerArm(double t) { return glm::mix(double(kLowerArmBand.top), double(kLowerArmBand.bottom), t); }

// Where a painted top must hold cloth and where it must leave the layer bare, in the bands of the figure's picture
// (u 0.5 the front of the torso, 0.25 its right side under the arm; t down each band).
TEST(Swimwear, PaintedTopsCoverTheirCutAndLeaveTheRestBare) {
  struct Spot {
    const char* where;
    double u, v;
    bool isCloth;
  };
  struct Case {
    const char* type;
    std::vector<Spot> spots;
  };
  const std::vector<Case> cases{
      {"Swim1",  // A rash vest with long sleeves.
       {{"chest", 0.5, Torso(0.4), true},
        {"waist", 0.3, Torso(0.95), true},
        {"shoulder", 0.1, UpperArm(0.1), true},
        {"wrist", 0.1, LowerArm(0.9), true}}},
      {"Swim2",  // A tank: scoop neck, straps, bare arms.
       {{"front of the neckline", 0.5, Torso(0.05), false},
        {"armhole", 0.25, Torso(0.05), false},
        {"strap", 0.4, Torso(0.1), true},
        {"chest", 0.5, Torso(0.6), true},
        {"upper arm", 0.1, UpperArm(0.2), false},
        {"forearm", 0.6, LowerArm(0.5), false}}},
      {"Swim6",  // A swim tee: short sleeves.
       {{"chest", 0.5, Torso(0.4), true},
        {"sleeve", 0.0, UpperArm(0.15), true},
        {"below the sleeve", 0.0, UpperArm(0.9), false},
        {"forearm", 0.3, LowerArm(0.5), false}}},
      {"Swim4",  // A racer top: high neck, deep armholes, bare arms.
       {{"front of the neck", 0.5, Torso(0.02), true},
        {"armhole", 0.22, Torso(0.2), false},
        {"back", 0.0, Torso(0.05), true},
        {"upper arm", 0.1, UpperArm(0.5), false}}},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(item.type);
    ModelData model = Wearable("shirt", item.type);
    auto extras = ItemExtras(model);
    ASSERT_EQ(extras.at("wearType"), "MaterialType");
    auto mate = std::find_if(model.materials.begin(), model.materials.end(),
                             [&](const MaterialData& m) { return m.name == extras.at("mate").get<std::string>(); });
    ASSERT_NE(mate, model.materials.end());
    ASSERT_GE(mate->texture, 0);
    EXPECT_EQ(mate->blend, MaterialData::Blend::Cutout);
    const Image& picture = model.images.at(std::size_t(mate->texture));
    for (const Spot& spot : item.spots) EXPECT_EQ(AlphaAt(picture, spot.u, spot.v) > 128, spot.isCloth) << spot.where;
  }
}

// Each point of a garment is paired with the nearest point of the body beneath (skin and leotard) in the bind pose,
// among the parts that the garment's own bones move (the torso for what the torso carries, an arm or a leg for what
// that limb carries), and must stay on the outer side of it in every pose: a point behind the body there is skin
// showing through the cloth.
TEST(Swimwear, ClothStaysOutsideTheBodyInEveryClip) {
  ModelData figure = DecodeGlb(BakeRecipe(kContent / "recipes/figure.json").bytes, "figure.glb");
  const std::vector<std::string> bodyMeshes{"SkinBody",         "Leotard",        "SkinRightArmUp",   "SkinLeftArmUp",
                                            "SkinRightLegUp",   "SkinLeftLegUp",  "SkinRightLegDown", "SkinLeftLegDown",
                                            "SkinRightArmDown", "SkinLeftArmDown"};
  std::vector<Skinned> body = SkinnedMeshes(figure, figure, [&](const NodeData& node) {
    return std::find(bodyMeshes.begin(), bodyMeshes.end(), node.name) != bodyMeshes.end();
  });
  ASSERT_EQ(body.size(), bodyMeshes.size());
  // Which part a figure node moves: 0 the torso with the shoulders and thighs, 1 and 2 the arms, 3 and 4 the shins.
  auto limbOf = [&](int node) {
    const std::string& name = figure.nodes[std::size_t(node)].name;
    bool isRight = name.starts_with("Right");
    if (name.find("Arm") != std::string::npos || name.find("Hand") != std::string::npos) return isRight ? 1 : 2;
    if (name.find("LowerLeg") != std::string::npos || name.find("Foot") != std::string::npos) return isRight ? 3 : 4;
    return 0;
  };
  struct Triangle {
    std::size_t mesh;
    std::array<std::uint32_t, 3> corners;
    int limb;
  };
  std::vector<Triangle> skin;
  for (std::size_t m = 0; m < body.size(); ++m) {
    const MeshData& mesh = *body[m].mesh;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
      std::uint32_t a = mesh.indices[i];
      // The arms' skin and the leotard's cap sleeves go with the arms, though the shoulders move their tops most.
      const std::string& name = body[m].name;
      bool isRight = name.find("Right") != std::string::npos;
      int limb = 0;
      if (name.find("Arm") != std::string::npos) limb = isRight ? 1 : 2;
      if (name.find("LegDown") != std::string::npos) limb = isRight ? 3 : 4;
      for (int k = 0; k < 2; ++k)
        if (int arm = limbOf(body[m].figureNodes[mesh.joints[a][std::size_t(k)]]);
            name == "Leotard" && mesh.weights[a][k] > 0.2f && (arm == 1 || arm == 2))
          limb = arm;
      skin.push_back({m, {a, mesh.indices[i + 1], mesh.indices[i + 2]}, limb});
    }
  }

  const ClipMoments clips(figure, 0.4f * kPoseStepScale);
  const auto& moments = clips.moments;
  const auto& poses = clips.poses;

  int checked = 0;
  for (const char* category : {"shirt", "skirt"}) {
    int count = std::string(category) == "shirt" ? 69 : 2;
    for (int number = 1; number <= count; ++number) {
      std::string type = fmt::format("Swim{}", number);
      ModelData item = Wearable(category, type);
      if (ItemExtras(item).at("wearType") != "AdvancedType") continue;
      SCOPED_TRACE(fmt::format("{} {}", category, type));
      ++checked;
      std::vector<Skinned> meshes = SkinnedMeshes(item, figure, [](const NodeData&) { return true; });
      ASSERT_FALSE(meshes.empty());
      struct Pair {
        std::size_t mesh, vertex, triangle;
        Vec3 weights;
      };
      std::vector<Pair> pairs;
      for (std::size_t m = 0; m < meshes.size(); ++m) {
        const MeshData& mesh = *meshes[m].mesh;
        std::vector<bool> used = UsedVertices(mesh);
        for (std::size_t v = 0; v < used.size(); ++v) {
          if (!used[v]) continue;
          int strongest = mesh.weights[v].x >= mesh.weights[v].y ? 0 : 1;
          int limb = limbOf(meshes[m].figureNodes[mesh.joints[v][std::size_t(strongest)]]);
          Vec3 p = mesh.positions[v];
          Pair best{m, v, 0, {}};
          float distance = kInfinity;
          for (std::size_t t = 0; t < skin.size(); ++t) {
            if (skin[t].limb != limb && !(limb == 0 && skin[t].limb >= 3)) continue;
            const std::vector<Vec3>& at = body[skin[t].mesh].mesh->positions;
            Vec3 a = at[skin[t].corners[0]], b = at[skin[t].corners[1]], c = at[skin[t].corners[2]];
            Vec3 w = Nearest(p, a, b, c);
            float d = glm::length(a * w.x + b * w.y + c * w.z - p);
            if (d < distance) distance = d, best.triangle = t, best.weights = w;
          }
          pairs.push_back(best);
        }
      }
      int through = 0;
      float deepest = 0;
      std::string first;
      for (std::size_t k = 0; k < moments.size(); ++k) {
        // The garment in this pose, so that a point of it that the body passes is let off where the garment's
        // own cloth lies over it (an inner piece under an outer one).
        std::vector<std::vector<Vec3>> posed(meshes.size());
        for (std::size_t m = 0; m < meshes.size(); ++m)
          for (std::size_t v = 0; v < meshes[m].mesh->positions.size(); ++v)
            posed[m].push_back(meshes[m].At(poses[k], v));
        auto isCovered = [&](const Pair& pair, Vec3 from, Vec3 to) {
          for (std::size_t m = 0; m < meshes.size(); ++m) {
            const std::vector<std::uint32_t>& indices = meshes[m].mesh->indices;
            for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
              if (m == pair.mesh &&
                  (indices[i] == pair.vertex || indices[i + 1] == pair.vertex || indices[i + 2] == pair.vertex))
                continue;
              if (Crosses(from, to, posed[m][indices[i]], posed[m][indices[i + 1]], posed[m][indices[i + 2]]))
                return true;
            }
          }
          return false;
        };
        for (const Pair& pair : pairs) {
          const Skinned& mine = meshes[pair.mesh];
          Vec3 p = posed[pair.mesh][pair.vertex];
          const Triangle& triangle = skin[pair.triangle];
          const Skinned& theirs = body[triangle.mesh];
          auto [q, blended] = SurfaceAt(theirs, triangle.corners, pair.weights, poses[k]);
          Vec3 n = NormalizeOrZero(blended);
          if (glm::dot(p - q, n) >= -0.0005f || isCovered(pair, p, q + n * 0.06f)) continue;
          // Between the thighs, where they touch each other (the leotard's own legs cross there), no cloth can lie
          // outside both: it is not judged there.
          Vec3 rest = mine.mesh->positions[pair.vertex];
          if (std::abs(rest.x) < 0.03f && rest.y < 0.74f) continue;
          deepest = std::max(deepest, -glm::dot(p - q, n));
          if (through++ == 0) {
            Vec3 bound = mine.mesh->positions[pair.vertex];
            first = fmt::format("{} at {:.2f} s, bound at {:.3f} {:.3f} {:.3f}",
                                moments[k].first ? moments[k].first->name : std::string("the rest pose"),
                                moments[k].second, bound.x, bound.y, bound.z) +
                    " under " + theirs.name;
          }
        }
      }
      EXPECT_EQ(through, 0) << "first in " << first << ", at most " << deepest << " deep";
    }
  }
  EXPECT_GT(checked, 4);
}

// The swim tops alone give the shirt shelves (ten, two of them kept for free tops) enough to choose from at the beach
// and in summer: more tops that score than shelves, three free ones, good and poor choices; and they are sold, not
// rewarded. The two bottoms suit the beach best.
TEST(Swimwear, TopsAloneFillTheBeachAndSummerShelves) {
  std::string address = ItemCatalog<ShirtType>::Address();
  ItemCatalog<ShirtType> tops = ItemCatalog<ShirtType>::Parse(Read(Baked("shirt") / address), address);
  tops.Init();
  int swim = 0;
  for (ThemePool theme : {ThemePool::Beach, ThemePool::Summer}) {
    SCOPED_TRACE(EnumName(theme));
    swim = 0;
    for (const auto& record : tops.list)
      if (EnumName(record.type).starts_with("Swim")) {
        ++swim;
        EXPECT_NE(record.currency, Currency::Event) << EnumName(record.type);
      }
    ExpectFilled(CountShelves<ShirtType>(tops, theme,
                                         [](const auto& record) {
                                           return EnumName(record.type).starts_with("Swim") && record.price != -1;
                                         }),
                 10, 3);
  }
  EXPECT_EQ(swim, 69);
  // Some are unlocked by an ad, and those are the best at the beach.
  int ads = 0;
  for (const auto& record : tops.list)
    if (EnumName(record.type).starts_with("Swim") && record.currency == Currency::ADS) {
      ++ads;
      EXPECT_EQ(record.Score(ThemePool::Beach), 5) << EnumName(record.type);
    }
  EXPECT_GE(ads, 3);

  address = ItemCatalog<SkirtType>::Address();
  ItemCatalog<SkirtType> bottoms = ItemCatalog<SkirtType>::Parse(Read(Baked("skirt") / address), address);
  bottoms.Init();
  for (SkirtType type : {SkirtType::Swim1, SkirtType::Swim2}) {
    const auto* record = bottoms.Find(type);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Score(ThemePool::Beach), 5) << EnumName(type);
    EXPECT_EQ(record->Score(ThemePool::Universe), 0) << EnumName(type);
    EXPECT_NE(record->price, -1);
  }
}

}  // namespace
}  // namespace sashay::bake
