// Skirts against the figure that wears them: every shipped skirt, skinned to the hips and legs, keeps the legs and
// the leotard inside it in every clip, within the triangle budget; and the skirts give the shared bottoms' shelves
// good and poor choices, free ones among them, in every theme.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <unordered_map>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "bake/bake.h"
#include "bake/items/item_bake.h"
#include "body_probe.h"
#include "catalog/category.h"
#include "catalog/item_record.h"
#include "clip_poses.h"
#include "engine/assets/model_data.h"
#include "engine/core/names.h"

namespace sashay::bake {
namespace {

namespace fs = std::filesystem;

constexpr int kSkirts = 29;

// A content folder with the figure, the styles and the skirts' own recipe; the category's other members, which
// other recipes give, get a plain stand-in each so that the bake has a line for every member.
void SkirtsOnly(const fs::path& content) {
  fs::create_directories(content / "recipes/items");
  fs::copy_file(kContent / "recipes/figure.json", content / "recipes/figure.json");
  fs::copy_file(kContent / "recipes/items/styles.json", content / "recipes/items/styles.json");
  fs::copy_file(kContent / "recipes/items/skirt.json", content / "recipes/items/skirt.json");
  std::ofstream others(content / "recipes/items/skirt.others.json");
  for (int value = 1; value < kCategory<SkirtType>.typeCount; ++value) {
    std::string_view name = EnumName(SkirtType(value));
    if (name.starts_with("Skirt")) continue;
    others << fmt::format(R"({{"type": "{}", "silhouette": "skirt-pencil", "wear": "AdvancedType", )"
                          R"("palette": ["#FFFFFF"], "styles": ["casual"], "currency": "FREE"}})",
                          name)
           << "\n";
  }
}

// The skirt's triangles in one pose, filed by the cells of a grid that they touch, for quick crossing tests.
class TriangleGrid {
 public:
  static constexpr float kCell = 0.04f;

  void Add(Vec3 a, Vec3 b, Vec3 c) {
    std::size_t index = triangles_.size();
    triangles_.push_back({a, b, c});
    Visit(glm::min(a, glm::min(b, c)), glm::max(a, glm::max(b, c)),
          [&](std::int64_t key) { cells_[key].push_back(index); });
  }

  bool Crossed(Vec3 from, Vec3 to) const {
    bool crossed = false;
    Visit(glm::min(from, to), glm::max(from, to), [&](std::int64_t key) {
      auto found = cells_.find(key);
      if (found == cells_.end() || crossed) return;
      for (std::size_t t : found->second)
        if (Crosses(from, to, triangles_[t][0], triangles_[t][1], triangles_[t][2])) crossed = true;
    });
    return crossed;
  }

 private:
  template <class F>
  static void Visit(Vec3 low, Vec3 high, F&& visit) {
    glm::ivec3 a(glm::floor(low / kCell)), b(glm::floor(high / kCell));
    for (int x = a.x; x <= b.x; ++x)
      for (int y = a.y; y <= b.y; ++y)
        for (int z = a.z; z <= b.z; ++z)
          visit((std::int64_t(x + 512) << 40) | (std::int64_t(y + 512) << 20) | std::int64_t(z + 512));
  }

  std::vector<std::array<Vec3, 3>> triangles_;
  std::unordered_map<std::int64_t, std::vector<std::size_t>> cells_;
};

// The body's middle line and each leg's thigh and shin, in the bind pose.
std::vector<std::pair<Vec3, Vec3>> BodyAxes(const ModelData& figure) {
  std::vector<Mat4> rest = Posed(figure, nullptr, 0);
  auto head = [&](std::string_view bone) { return Vec3(rest[std::size_t(NodeNamed(figure, bone))][3]); };
  std::vector<std::pair<Vec3, Vec3>> axes{{{0, 0.6f, 0}, {0, 1.1f, 0}}};
  for (std::string_view side : {"Right", "Left"}) {
    std::string s(side);
    axes.push_back({head(s + "UpperLeg"), head(s + "LowerLeg")});
    axes.push_back({head(s + "LowerLeg"), head(s + "Foot")});
  }
  return axes;
}

Vec3 NearestOn(Vec3 p, Vec3 a, Vec3 b) {
  float t = std::clamp(glm::dot(p - a, b - a) / glm::dot(b - a, b - a), 0.f, 1.f);
  return a + (b - a) * t;
}

// Each point of the legs' layer and of the leotard is joined to a point a little way in, towards the bone line
// inside it, and that short segment moves with the point's own bones. If a skirt's cloth ever lies across it, the skin
// there is outside the skirt: a leg through the cloth, or the cloth through the hips.
TEST(Skirts, KeepTheLegsAndHipsInsideInEveryClipWithinBudget) {
  ScratchFolder scratch("skirts");
  fs::path content = scratch.Path() / "content", out = scratch.Path() / "out";
  SkirtsOnly(content);
  BakeItems(content, out, {.only = {"skirt"}, .jobs = 4, .toolStamp = "test"});
  ModelData figure = DecodeGlb(BakeRecipe(kContent / "recipes/figure.json").bytes, "figure.glb");

  std::vector<Skinned> body = SkinnedMeshes(figure, figure, [](const NodeData& node) {
    return node.name == "Leotard" || (node.name.find("Leg") != std::string::npos && node.name.ends_with("Mesh"));
  });
  ASSERT_EQ(body.size(), 5u);
  struct Spoke {
    std::size_t mesh, vertex;
    Vec3 inside;  // In the bind pose.
  };
  std::vector<Spoke> spokes;
  std::vector<std::pair<Vec3, Vec3>> axes = BodyAxes(figure);
  for (std::size_t m = 0; m < body.size(); ++m)
    for (std::size_t v = 0; v < body[m].mesh->positions.size(); ++v) {
      Vec3 p = body[m].mesh->positions[v], best(0);
      float distance = kInfinity;
      for (auto [a, b] : axes)
        if (Vec3 q = NearestOn(p, a, b); glm::length(q - p) < distance) distance = glm::length(q - p), best = q;
      // Only a little way in, where the point's own bones still carry the body's inside: far from them, near the
      // middle of the hips, the blend of a thigh's turn would carry the axis out of the body.
      spokes.push_back({m, v, p + (best - p) * std::min(1.f, 0.03f / std::max(distance, 1e-4f))});
    }

  const ClipMoments everyClip(figure, 0.25f * kPoseStepScale);
  const auto& moments = everyClip.moments;
  const auto& poses = everyClip.poses;
  // The spokes, posed once for all skirts.
  std::vector<std::vector<std::pair<Vec3, Vec3>>> posedSpokes(moments.size());
  for (std::size_t k = 0; k < moments.size(); ++k)
    for (const Spoke& spoke : spokes) {
      Mat4 m = body[spoke.mesh].Matrix(poses[k], spoke.vertex);
      posedSpokes[k].push_back(
          {TransformPoint(m, body[spoke.mesh].mesh->positions[spoke.vertex]), TransformPoint(m, spoke.inside)});
    }

  for (int number = 1; number <= kSkirts; ++number) {
    std::string type = fmt::format("Skirt{}", number);
    SCOPED_TRACE(type);
    ModelData skirt = DecodeGlb(Read(out / "models/items/skirt" / (type + ".glb")), type);
    ASSERT_FALSE(skirt.nodes.empty());
    EXPECT_EQ(skirt.nodes[0].extras["item"].value("wearType", ""), "AdvancedType");
    std::vector<Skinned> cloth = SkinnedMeshes(skirt, figure, [](const NodeData&) { return true; });
    ASSERT_FALSE(cloth.empty());
    std::size_t triangles = 0;
    for (const Skinned& mesh : cloth) triangles += mesh.mesh->indices.size() / 3;
    EXPECT_GE(triangles, 300u);
    EXPECT_LE(triangles, 1600u);

    int through = 0;
    std::string first;
    std::map<std::string, int> byClip;  // Where the body came through, and how often.
    for (std::size_t k = 0; k < moments.size(); ++k) {
      TriangleGrid grid;
      for (const Skinned& mesh : cloth) {
        std::vector<Vec3> posed(mesh.mesh->positions.size());
        for (std::size_t v = 0; v < posed.size(); ++v) posed[v] = mesh.At(poses[k], v);
        const std::vector<std::uint32_t>& at = mesh.mesh->indices;
        for (std::size_t i = 0; i + 2 < at.size(); i += 3) grid.Add(posed[at[i]], posed[at[i + 1]], posed[at[i + 2]]);
      }
      for (std::size_t s = 0; s < spokes.size(); ++s)
        if (auto [skin, axis] = posedSpokes[k][s]; grid.Crossed(skin, axis)) {
          std::string clip = moments[k].first ? moments[k].first->name : "the rest pose";
          if (byClip[clip]++ == 0) {
            Vec3 bound = body[spokes[s].mesh].mesh->positions[spokes[s].vertex];
            first += fmt::format(" {} at {:.2f} s, the body's point bound at {:.3f} {:.3f} {:.3f};", clip,
                                 moments[k].second, bound.x, bound.y, bound.z);
          }
          ++through;
        }
    }
    std::string clips;
    for (const auto& [clip, count] : byClip) clips += fmt::format(" {} {}", clip, count);
    EXPECT_EQ(through, 0) << "first in" << first << " by clip:" << clips;
  }
}

// What the bottoms' shelves ask of the skirts' share in every theme: several that score, one of them free, and
// both good and poor choices; and the skirts that only a reward gives are priced as such.
TEST(Skirts, EveryThemeHasFreeGoodAndPoorSkirts) {
  ScratchFolder scratch("skirt-catalog");
  fs::path content = scratch.Path() / "content", out = scratch.Path() / "out";
  SkirtsOnly(content);
  BakeItems(content, out, {.only = {"skirt"}, .jobs = 4, .toolStamp = "test"});
  std::string address = ItemCatalog<SkirtType>::Address();
  ItemCatalog<SkirtType> catalog = ItemCatalog<SkirtType>::Parse(Read(out / address), address);
  catalog.Init();
  for (int theme = 0; theme < kThemeCount; ++theme) {
    SCOPED_TRACE(EnumName(ThemePool(theme)));
    ExpectFilled(CountShelves<SkirtType>(catalog, ThemePool(theme),
                                         [](const auto& record) {
                                           return EnumName(record.type).starts_with("Skirt") &&
                                                  record.currency != Currency::Event && record.price != -1;
                                         }),
                 3, 1);
  }
  for (int id : {2903, 2905, 2909}) {
    auto found = std::find_if(catalog.list.begin(), catalog.list.end(), [&](const auto& r) { return r.itemId == id; });
    ASSERT_NE(found, catalog.list.end()) << id;
    EXPECT_EQ(found->currency, Currency::Event) << id;
  }
}

}  // namespace
}  // namespace sashay::bake
