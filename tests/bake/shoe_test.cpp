// Shoes against the figure that wears them: every shipped shoe, skinned to the feet and shins, stays outside the
// bare foot and the legs' layer in every clip, and stands on the floor.

#include <algorithm>
#include <filesystem>

#include <fmt/format.h>
#include <gtest/gtest.h>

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

// Each vertex of a shoe is paired with the nearest point of the bare foot and must stay on the outer side of it in
// every pose: a shoe point behind the skin there is skin showing through the shoe. Above the ankle, where the
// shin comes out of the shoe, a shaft must likewise stay outside the legs' layer, which bottoms may paint.
TEST(Shoes, StayOutsideTheFeetAndShinsInEveryClipAndStandOnTheFloor) {
  ScratchFolder scratch("shoes");
  const fs::path& out = scratch.Path();
  BakeItems(kContent, out, {.only = {"shoe"}, .jobs = 4, .toolStamp = "test"});
  ModelData figure = DecodeGlb(BakeRecipe(kContent / "recipes/figure.json").bytes, "figure.glb");
  std::vector<Skinned> body = SkinnedMeshes(
      figure, figure, [](const NodeData& node) { return node.name == "SkinRightFoot" || node.name == "SkinLeftFoot"; });
  std::size_t feet = body.size();
  for (Skinned& leg : SkinnedMeshes(figure, figure, [](const NodeData& node) {
         return node.name == "rightLegDownMesh" || node.name == "leftLegDownMesh";
       }))
    body.push_back(std::move(leg));
  ASSERT_EQ(feet, 2u);
  ASSERT_EQ(body.size(), 4u);
  struct Triangle {
    std::size_t mesh;
    std::array<std::uint32_t, 3> corners;
  };
  std::vector<Triangle> skin;
  float floor = kInfinity, legBottom = kInfinity;
  for (std::size_t m = 0; m < body.size(); ++m) {
    const MeshData& mesh = *body[m].mesh;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
      skin.push_back({m, {mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]}});
    for (Vec3 p : mesh.positions) (m < feet ? floor : legBottom) = std::min(m < feet ? floor : legBottom, p.y);
  }
  const float ankleTop = legBottom + 0.045f;

  const ClipMoments clips(figure, 0.4f * kPoseStepScale);
  const auto& moments = clips.moments;

  for (int number = 1; number <= 49; ++number) {
    std::string type = fmt::format("Shoe{}", number);
    SCOPED_TRACE(type);
    ModelData shoe = DecodeGlb(Read(out / "models/items/shoe" / (type + ".glb")), type);
    std::vector<Skinned> meshes = SkinnedMeshes(shoe, figure, [](const NodeData&) { return true; });
    ASSERT_FALSE(meshes.empty());
    float lowest = kInfinity;
    struct Pair {
      std::size_t mesh, vertex, triangle;
      Vec3 weights;
    };
    std::vector<Pair> pairs;
    for (std::size_t m = 0; m < meshes.size(); ++m) {
      // Only what is drawn: the points that triangles use.
      std::vector<bool> used = UsedVertices(*meshes[m].mesh);
      for (std::size_t v = 0; v < used.size(); ++v) {
        if (!used[v]) continue;
        Vec3 p = meshes[m].mesh->positions[v];
        lowest = std::min(lowest, p.y);
        Pair best{m, v, 0, {}};
        float distance = kInfinity;
        for (std::size_t t = 0; t < skin.size(); ++t) {
          if (skin[t].mesh >= feet && p.y < ankleTop) continue;
          const std::vector<Vec3>& at = body[skin[t].mesh].mesh->positions;
          Vec3 a = at[skin[t].corners[0]], b = at[skin[t].corners[1]], c = at[skin[t].corners[2]];
          if ((a.x > 0) != (p.x > 0)) continue;  // Each shoe against its own leg.
          Vec3 w = Nearest(p, a, b, c);
          float d = glm::length(a * w.x + b * w.y + c * w.z - p);
          if (d < distance) distance = d, best.triangle = t, best.weights = w;
        }
        pairs.push_back(best);
      }
    }
    // The sole's underside lies on the floor that the bare feet keep, a hair below at most.
    EXPECT_LT(lowest, floor + 0.002f);
    EXPECT_GT(lowest, floor - 0.006f);

    int through = 0;
    std::string first;
    for (std::size_t k = 0; k < moments.size(); ++k) {
      const std::vector<Mat4>& world = clips.poses[k];
      for (const Pair& pair : pairs) {
        const Skinned& mine = meshes[pair.mesh];
        Vec3 p = mine.At(world, pair.vertex);
        const Triangle& triangle = skin[pair.triangle];
        auto [q, n] = SurfaceAt(body[triangle.mesh], triangle.corners, pair.weights, world);
        if (glm::dot(p - q, NormalizeOrZero(n)) < -0.0005f && through++ == 0)
          first = moments[k].first
                      ? fmt::format("{} at {:.2f} s, bound at {:.3f} {:.3f} {:.3f}", moments[k].first->name,
                                    moments[k].second, mine.mesh->positions[pair.vertex].x,
                                    mine.mesh->positions[pair.vertex].y, mine.mesh->positions[pair.vertex].z)
                      : fmt::format("the rest pose, at {:.3f} {:.3f} {:.3f}", p.x, p.y, p.z);
      }
    }
    EXPECT_EQ(through, 0) << "first in " << first;
  }
}

// What the shoe shelves ask of the catalog in every theme: more shoes that score than the eight shelves, two of
// them free, good and poor choices among them; and the shoes that only a reward gives are priced as such.
TEST(Shoes, EveryThemeFillsItsShelvesWithFreeGoodAndPoorChoices) {
  ScratchFolder scratch("shoe-catalog");
  const fs::path& out = scratch.Path();
  BakeItems(kContent, out, {.only = {"shoe"}, .jobs = 4, .toolStamp = "test"});
  std::string address = ItemCatalog<ShoeType>::Address();
  ItemCatalog<ShoeType> catalog = ItemCatalog<ShoeType>::Parse(Read(out / address), address);
  catalog.Init();
  for (int theme = 0; theme < kThemeCount; ++theme) {
    SCOPED_TRACE(EnumName(ThemePool(theme)));
    ExpectFilled(CountShelves<ShoeType>(catalog, ThemePool(theme),
                                        [](const auto& record) {
                                          return record.type != ShoeType::None && record.currency != Currency::Event;
                                        }),
                 8, 2);
  }
  for (int id : {7305, 7306, 7315}) EXPECT_EQ(catalog.Find(ShoeType(id - 7300))->currency, Currency::Event) << id;
}

}  // namespace
}  // namespace sashay::bake
