// Shoes against the figure that wears them: every shipped shoe, skinned to the feet and shins, stays outside the
// bare foot and the legs' layer in every clip, and stands on the floor.

#include <algorithm>
#include <filesystem>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "bake/bake.h"
#include "bake/items/item_bake.h"
#include "bake/recipe.h"
#include "catalog/item_record.h"
#include "clip_poses.h"
#include "engine/assets/model_data.h"

namespace sashay::bake {
namespace {

namespace fs = std::filesystem;

// A skinned mesh's vertices with, for each, the figure's node that each of its skin's joints follows.
struct Skinned {
  const MeshData* mesh;
  const SkinData* skin;
  std::vector<int> figureNodes;  // Per joint.

  // A vertex's matrix in a pose of the figure.
  Mat4 Matrix(const std::vector<Mat4>& world, std::size_t v) const {
    auto bone = [&](std::size_t joint) {
      return world[std::size_t(figureNodes[joint])] * skin->inverseBindMatrices[joint];
    };
    return bone(mesh->joints[v][0]) * mesh->weights[v].x + bone(mesh->joints[v][1]) * mesh->weights[v].y;
  }
};

std::vector<Skinned> SkinnedMeshes(const ModelData& model, const ModelData& figure,
                                   const std::function<bool(const NodeData&)>& wanted) {
  std::vector<Skinned> meshes;
  for (const NodeData& node : model.nodes) {
    if (node.mesh < 0 || node.skin < 0 || !wanted(node)) continue;
    Skinned skinned{&model.meshes[std::size_t(node.mesh)], &model.skins[std::size_t(node.skin)], {}};
    for (int joint : skinned.skin->joints) {
      const std::string& name = model.nodes[std::size_t(joint)].name;
      auto found =
          std::find_if(figure.nodes.begin(), figure.nodes.end(), [&](const NodeData& n) { return n.name == name; });
      skinned.figureNodes.push_back(found == figure.nodes.end() ? 0 : int(found - figure.nodes.begin()));
    }
    meshes.push_back(std::move(skinned));
  }
  return meshes;
}

// The point of triangle a, b, c nearest to p, as weights of its corners.
Vec3 Nearest(Vec3 p, Vec3 a, Vec3 b, Vec3 c) {
  Vec3 ab = b - a, ac = c - a, ap = p - a;
  float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
  if (d1 <= 0 && d2 <= 0) return {1, 0, 0};
  Vec3 bp = p - b;
  float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
  if (d3 >= 0 && d4 <= d3) return {0, 1, 0};
  float vc = d1 * d4 - d3 * d2;
  if (vc <= 0 && d1 >= 0 && d3 <= 0) {
    float v = d1 / (d1 - d3);
    return {1 - v, v, 0};
  }
  Vec3 cp = p - c;
  float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
  if (d6 >= 0 && d5 <= d6) return {0, 0, 1};
  float vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) {
    float w = d2 / (d2 - d6);
    return {1 - w, 0, w};
  }
  float va = d3 * d6 - d5 * d4;
  if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0) {
    float w = (d4 - d3) / ((d4 - d3) + (d5 - d6));
    return {0, 1 - w, w};
  }
  float denominator = 1 / (va + vb + vc);
  float v = vb * denominator, w = vc * denominator;
  return {1 - v - w, v, w};
}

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

  std::vector<std::pair<const ClipData*, float>> moments{{nullptr, 0.f}};
  for (const ClipData& clip : figure.clips)
    for (float time = 0; time <= clip.length; time += 0.4f * kPoseStepScale) moments.push_back({&clip, time});
  std::vector<std::vector<Mat4>> poses;
  for (auto [clip, time] : moments) poses.push_back(Posed(figure, clip, time, Keys::RotationsAndPositions));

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
      std::vector<bool> used(meshes[m].mesh->positions.size());
      for (std::uint32_t index : meshes[m].mesh->indices) used[index] = true;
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
      const std::vector<Mat4>& world = poses[k];
      for (const Pair& pair : pairs) {
        const Skinned& mine = meshes[pair.mesh];
        Vec3 p = TransformPoint(mine.Matrix(world, pair.vertex), mine.mesh->positions[pair.vertex]);
        const Triangle& triangle = skin[pair.triangle];
        const Skinned& theirs = body[triangle.mesh];
        Vec3 q(0), n(0);
        for (int corner = 0; corner < 3; ++corner) {
          std::uint32_t v = triangle.corners[std::size_t(corner)];
          Mat4 m = theirs.Matrix(world, v);
          q += TransformPoint(m, theirs.mesh->positions[v]) * pair.weights[corner];
          n += Vec3(m * Vec4(theirs.mesh->normals[v], 0)) * pair.weights[corner];
        }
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
    int eligible = 0, free = 0, good = 0, poor = 0;
    for (const auto& record : catalog.list) {
      int score = record.Score(ThemePool(theme));
      if (record.type == ShoeType::None || record.currency == Currency::Event || score == 0) continue;
      ++eligible;
      free += record.currency == Currency::FREE;
      good += score >= 4;
      poor += score <= 2;
    }
    EXPECT_GT(eligible, 8);
    EXPECT_GE(free, 2);
    EXPECT_GT(good, 0);
    EXPECT_GT(poor, 0);
  }
  for (int id : {7305, 7306, 7315}) EXPECT_EQ(catalog.Find(ShoeType(id - 7300))->currency, Currency::Event) << id;
}

}  // namespace
}  // namespace sashay::bake
