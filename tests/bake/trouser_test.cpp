// Trousers against the figure that wears them: every sewn pair stays outside the legs, the leotard and the shirt
// layer in every clip and keeps to its triangle budget; every belt rides above the thighs however they swing; and
// the family alone fills the bottoms' shelves in every theme.

#include <algorithm>
#include <filesystem>
#include <map>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "bake/bake.h"
#include "bake/items/item_bake.h"
#include "bake/recipe.h"
#include "body_probe.h"
#include "catalog/item_record.h"
#include "clip_poses.h"
#include "engine/assets/model_data.h"
#include "engine/core/names.h"

namespace sashay::bake {
namespace {

namespace fs = std::filesystem;

// A surface that trousers cover: a skinned mesh of the figure, the triangles of it that count, and its side.
struct Surface : Skinned {
  std::uint32_t firstIndex = 0, indexCount = 0;  // The triangles that count: one part, or all.
  int side = 0;  // Of the figure that a body mesh covers: 1 right, -1 left, 0 the torso.
};

Surface SurfaceOf(const ModelData& figure, const NodeData& node, int part = -1) {
  Surface surface{SkinnedOf(figure, node, figure)};
  surface.indexCount = std::uint32_t(surface.mesh->indices.size());
  if (part >= 0) {
    surface.firstIndex = surface.mesh->parts[std::size_t(part)].firstIndex;
    surface.indexCount = surface.mesh->parts[std::size_t(part)].indexCount;
  }
  return surface;
}

// The figure, the outer surfaces that trousers cover and the clips' poses, made once for the whole file.
class Trousers : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    scratch_ = new ScratchFolder("trousers");
    BakeItems(kContent, scratch_->Path(), {.only = {"skirt"}, .jobs = 4, .toolStamp = "test"});
    figure_ = new ModelData(DecodeGlb(BakeRecipe(kContent / "recipes/figure.json").bytes, "figure.glb"));
    ClipMoments clips(*figure_, 0.4f * kPoseStepScale);
    poses_ = new std::vector<std::vector<Mat4>>(std::move(clips.poses));
    moments_ = new std::vector<std::string>;
    for (auto [clip, time] : clips.moments)
      moments_->push_back(clip ? fmt::format("{} at {:.1f} s", clip->name, time) : "the rest pose");
  }
  static void TearDownTestSuite() {
    delete moments_;
    delete poses_;
    delete figure_;
    delete scratch_;
  }

  static ModelData Wearable(const std::string& type) {
    return DecodeGlb(Read(scratch_->Path() / "models/items/skirt" / (type + ".glb")), type);
  }
  static std::string WearOf(const ModelData& item) { return item.nodes.at(0).extras.at("item").value("wearType", ""); }
  // The surfaces a bottom must stay outside of: skin and layer of both legs, the leotard (its torso, and its legs
  // with the legs'), and the shirt layer.
  static std::vector<Surface> Body() {
    std::vector<Surface> body;
    for (const NodeData& node : figure_->nodes) {
      if (node.mesh < 0 || node.skin < 0) continue;
      const std::string& name = node.name;
      if (name.find("LegUp") != std::string::npos || name.find("LegDown") != std::string::npos) {
        body.push_back(SurfaceOf(*figure_, node));
        body.back().side = name.find("ight") != std::string::npos ? 1 : -1;
      }
      if (name == "bodyTopMesh") body.push_back(SurfaceOf(*figure_, node, 0));
      if (name == "Leotard") {
        const Surface whole = SurfaceOf(*figure_, node);
        for (int side : {0, 1, -1}) body.push_back(whole), body.back().side = side;
      }
    }
    return body;
  }

  // Which piece of the leotard a triangle belongs to: -1 or 1 for its legs, 0 for the torso (and sleeves).
  static std::vector<int> LeotardSides(const MeshData& mesh) {
    std::vector<std::uint32_t> root(mesh.positions.size());
    for (std::uint32_t v = 0; v < root.size(); ++v) root[v] = v;
    auto find = [&](std::uint32_t v) {
      while (root[v] != v) v = root[v] = root[root[v]];
      return v;
    };
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
      for (std::size_t k = 1; k < 3; ++k) root[find(mesh.indices[i + k])] = find(mesh.indices[i]);
    std::map<std::uint32_t, std::pair<Vec3, int>> middles;
    for (std::uint32_t v = 0; v < root.size(); ++v) {
      auto& [sum, count] = middles[find(v)];
      sum += mesh.positions[v];
      ++count;
    }
    std::vector<int> sides;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
      auto [sum, count] = middles[find(mesh.indices[i])];
      Vec3 middle = sum / float(count);
      sides.push_back(middle.y < 0.8f && std::abs(middle.x) > 0.02f ? (middle.x > 0 ? 1 : -1) : 0);
    }
    return sides;
  }

  static ScratchFolder* scratch_;
  static ModelData* figure_;
  static std::vector<std::vector<Mat4>>* poses_;
  static std::vector<std::string>* moments_;
};

ScratchFolder* Trousers::scratch_ = nullptr;
ModelData* Trousers::figure_ = nullptr;
std::vector<std::vector<Mat4>>* Trousers::poses_ = nullptr;
std::vector<std::string>* Trousers::moments_ = nullptr;

// Each vertex of a sewn pair is paired with the nearest point of what it covers (the hips the torso's surfaces, a
// leg its own leg's) and must stay on their outer side in every pose: a cloth point behind the surface there is
// skin or leotard showing through.
TEST_F(Trousers, SewnPairsStayOutsideTheBodyInEveryClipWithinTheirBudget) {
  std::vector<Surface> body = Body();
  ASSERT_EQ(body.size(), 12u);  // Four skins and four layers of the legs, the leotard's three pieces, the shirt layer.
  struct Triangle {
    std::size_t mesh;
    std::array<std::uint32_t, 3> corners;
  };
  std::vector<Triangle> surface;
  const MeshData* leotard =
      &figure_->meshes[std::size_t(figure_->nodes[std::size_t(NodeNamed(*figure_, "Leotard"))].mesh)];
  std::vector<int> leotardSides = LeotardSides(*leotard);
  for (std::size_t m = 0; m < body.size(); ++m)
    for (std::uint32_t i = body[m].firstIndex; i + 2 < body[m].firstIndex + body[m].indexCount; i += 3)
      if (body[m].mesh != leotard || leotardSides[i / 3] == body[m].side)
        surface.push_back({m, {body[m].mesh->indices[i], body[m].mesh->indices[i + 1], body[m].mesh->indices[i + 2]}});

  int sewn = 0;
  for (int number = 1; number <= 69; ++number) {
    std::string type = fmt::format("Trouser{}", number);
    SCOPED_TRACE(type);
    ModelData item = Wearable(type);
    if (WearOf(item) != "AdvancedType") continue;
    ++sewn;
    std::vector<Skinned> meshes;
    std::size_t triangles = 0;
    for (const NodeData& node : item.nodes)
      if (node.mesh >= 0 && node.skin >= 0) meshes.push_back(SkinnedOf(item, node, *figure_));
    ASSERT_FALSE(meshes.empty());
    struct Pair {
      std::size_t mesh, vertex, triangle;
      Vec3 weights;
    };
    std::vector<Pair> pairs;
    // What covers the torso: the hips, and the waistband and what sits on it; the rest covers a leg.
    std::vector<std::vector<bool>> isHips;
    for (const Skinned& skinned : meshes) {
      std::vector<bool>& hips = isHips.emplace_back(skinned.mesh->positions.size());
      for (const MeshData::Part& part : skinned.mesh->parts) {
        const std::string& material = item.materials.at(std::size_t(part.material)).name;
        for (std::uint32_t i = part.firstIndex; i < part.firstIndex + part.indexCount; ++i) {
          std::uint32_t v = skinned.mesh->indices[i];
          hips[v] = material == "Hips" || (material != "Cloth" && skinned.mesh->positions[v].y > 0.8f);
        }
      }
    }
    for (std::size_t m = 0; m < meshes.size(); ++m) {
      const MeshData& mesh = *meshes[m].mesh;
      triangles += mesh.indices.size() / 3;
      std::vector<bool> used = UsedVertices(mesh);
      for (std::size_t v = 0; v < used.size(); ++v) {
        if (!used[v]) continue;
        Vec3 p = mesh.positions[v];
        // The hips cover the torso and the legs their own leg; where one passes inside the other, it is hidden.
        int side = isHips[m][v] ? 0 : p.x > 0 ? 1 : -1;
        for (std::uint8_t joint : mesh.joints[v]) {  // A leg's inner side reaches past the middle: its bones tell.
          const std::string& bone = item.nodes[std::size_t(meshes[m].skin->joints[joint])].name;
          if (side != 0 && bone.starts_with("Right")) side = 1;
          if (side != 0 && bone.starts_with("Left")) side = -1;
        }
        Pair best{m, v, 0, {}};
        float distance = kInfinity;
        for (std::size_t t = 0; t < surface.size(); ++t) {
          const std::vector<Vec3>& at = body[surface[t].mesh].mesh->positions;
          Vec3 a = at[surface[t].corners[0]], b = at[surface[t].corners[1]], c = at[surface[t].corners[2]];
          if (body[surface[t].mesh].side != side) continue;
          Vec3 w = Nearest(p, a, b, c);
          float d = glm::length(a * w.x + b * w.y + c * w.z - p);
          if (d < distance) distance = d, best.triangle = t, best.weights = w;
        }
        pairs.push_back(best);
      }
    }
    EXPECT_LE(triangles, 1500u);

    int through = 0;
    std::string first;
    for (std::size_t k = 0; k < poses_->size(); ++k) {
      const std::vector<Mat4>& world = (*poses_)[k];
      for (const Pair& pair : pairs) {
        Vec3 p = meshes[pair.mesh].At(world, pair.vertex);
        const Triangle& triangle = surface[pair.triangle];
        auto [q, n] = SurfaceAt(body[triangle.mesh], triangle.corners, pair.weights, world);
        float depth = glm::dot(p - q, NormalizeOrZero(n));
        if (depth < -0.0005f && through++ == 0) {
          Vec3 bound = meshes[pair.mesh].mesh->positions[pair.vertex];
          first = fmt::format("{}, bound at {:.3f} {:.3f} {:.3f}", (*moments_)[k], bound.x, bound.y, bound.z);
        }
      }
    }
    EXPECT_EQ(through, 0) << "first in " << first;
  }
  EXPECT_GE(sewn, 8);
}

// A belt is rigid on the hips. Its every point must stay outside the leotard, which the hips' bones bend, and
// farther from each thigh's axis than the thigh reaches there (its skin, its layer and the leotard's leg),
// whether the thigh swings forward to sit, out to a jumping jack or back in a kick.
TEST_F(Trousers, BeltsRideAboveTheThighsAndOutsideTheHipsInEveryClip) {
  const int holder = NodeNamed(*figure_, "skirtHolder");
  ASSERT_GE(holder, 0);
  std::vector<Skinned> leotard;
  for (const NodeData& node : figure_->nodes)
    if (node.name == "Leotard") leotard.push_back(SkinnedOf(*figure_, node, *figure_));
  ASSERT_EQ(leotard.size(), 1u);
  const std::vector<Mat4>& rest = poses_->front();

  // How far each thigh reaches from its axis, by distance down the axis from the hip in centimetres.
  struct Thigh {
    int hip, knee;
    std::map<int, float> reach;
  };
  std::vector<Thigh> thighs;
  for (std::string side : {"Right", "Left"}) {
    Thigh thigh{NodeNamed(*figure_, side + "UpperLeg"), NodeNamed(*figure_, side + "LowerLeg"), {}};
    ASSERT_GE(thigh.hip, 0);
    Vec3 hip(rest[std::size_t(thigh.hip)][3]), knee(rest[std::size_t(thigh.knee)][3]);
    Vec3 down = glm::normalize(knee - hip);
    for (const NodeData& node : figure_->nodes) {
      bool isThigh = node.name == "Skin" + side + "LegUp" ||
                     node.name == (side == "Right" ? "right" : "left") + std::string("LegUpMesh");
      if (node.mesh < 0 || (!isThigh && node.name != "Leotard")) continue;
      for (Vec3 p : figure_->meshes[std::size_t(node.mesh)].positions) {
        if ((p.x > 0) != (side == "Right") || p.y > hip.y + 0.04f) continue;
        float along = glm::dot(p - hip, down);
        float from = glm::length(p - hip - down * along);
        if (node.name == "Leotard" && from > 0.1f) continue;  // The torso, not the leotard's leg.
        float& most = thigh.reach[int(std::floor(along * 100))];
        most = std::max(most, from);
      }
    }
    thighs.push_back(std::move(thigh));
  }
  auto reach = [](const Thigh& thigh, float along) {
    float most = 0;  // Over the centimetre either side, as a bent thigh's surface can reach there.
    int at = std::max(int(std::floor(along * 100)), thigh.reach.begin()->first);
    for (int cm = at - 1; cm <= at + 1; ++cm)
      if (auto found = thigh.reach.find(cm); found != thigh.reach.end()) most = std::max(most, found->second);
    return most;
  };

  int belts = 0;
  for (int number = 1; number <= 69; ++number) {
    std::string type = fmt::format("Trouser{}", number);
    SCOPED_TRACE(type);
    ModelData item = Wearable(type);
    if (WearOf(item) != "ModelType") continue;
    ++belts;
    std::vector<Vec3> points;
    for (const NodeData& node : item.nodes)
      if (node.mesh >= 0)
        for (Vec3 p : item.meshes[std::size_t(node.mesh)].positions) points.push_back(p);
    ASSERT_FALSE(points.empty());
    // Each point against the leotard where it lies nearest in the rest pose.
    const Skinned& hips = leotard.front();
    std::vector<std::pair<std::size_t, Vec3>> nearest;
    for (Vec3 local : points) {
      Vec3 p = TransformPoint(rest[std::size_t(holder)], local);
      float distance = kInfinity;
      std::pair<std::size_t, Vec3> best{0, {}};
      for (std::size_t i = 0; i + 2 < hips.mesh->indices.size(); i += 3) {
        const auto& at = hips.mesh->positions;
        Vec3 a = at[hips.mesh->indices[i]], b = at[hips.mesh->indices[i + 1]], c = at[hips.mesh->indices[i + 2]];
        Vec3 w = Nearest(p, a, b, c);
        float d = glm::length(a * w.x + b * w.y + c * w.z - p);
        if (d < distance) distance = d, best = {i, w};
      }
      nearest.push_back(best);
    }
    int inside = 0, onThigh = 0;
    std::string first;
    for (std::size_t k = 0; k < poses_->size(); ++k) {
      const std::vector<Mat4>& world = (*poses_)[k];
      for (std::size_t j = 0; j < points.size(); ++j) {
        Vec3 p = TransformPoint(world[std::size_t(holder)], points[j]);
        const std::uint32_t* corners = &hips.mesh->indices[nearest[j].first];
        auto [q, n] = SurfaceAt(hips, {corners[0], corners[1], corners[2]}, nearest[j].second, world);
        if (glm::dot(p - q, NormalizeOrZero(n)) < -0.0005f && inside++ == 0)
          first = fmt::format("inside the hips in {}, at {:.3f} {:.3f} {:.3f}", (*moments_)[k], points[j].x,
                              points[j].y, points[j].z);
        for (const Thigh& thigh : thighs) {
          Vec3 hip(world[std::size_t(thigh.hip)][3]), knee(world[std::size_t(thigh.knee)][3]);
          float along = glm::dot(p - hip, glm::normalize(knee - hip));
          if (SegmentDistance(p, hip, knee) < reach(thigh, along) + 0.001f && onThigh++ == 0)
            first = fmt::format("in a thigh in {}, at {:.3f} {:.3f} {:.3f}", (*moments_)[k], points[j].x, points[j].y,
                                points[j].z);
        }
      }
    }
    EXPECT_EQ(inside + onThigh, 0) << "first " << first;
  }
  EXPECT_GE(belts, 3);
}

// What the bottoms' shelves ask of this family alone in every theme: more trousers that score than the twelve
// shelves, at least three free, and good and poor choices; and those that only a reward gives are priced as such.
TEST_F(Trousers, FillTheBottomsShelvesWithFreeGoodAndPoorChoicesInEveryTheme) {
  std::string address = ItemCatalog<SkirtType>::Address();
  ItemCatalog<SkirtType> catalog = ItemCatalog<SkirtType>::Parse(Read(scratch_->Path() / address), address);
  catalog.Init();
  for (int theme = 0; theme < kThemeCount; ++theme) {
    SCOPED_TRACE(EnumName(ThemePool(theme)));
    ExpectFilled(CountShelves<SkirtType>(catalog, ThemePool(theme),
                                         [](const auto& record) {
                                           return EnumName(record.type).starts_with("Trouser") &&
                                                  record.currency != Currency::Event && record.price != -1;
                                         }),
                 12, 3);
  }
  std::map<int, Currency> rewards;
  for (const auto& record : catalog.list)
    if (record.itemId == 2727 || record.itemId == 2732) rewards[record.itemId] = record.currency;
  EXPECT_EQ(rewards, (std::map<int, Currency>{{2727, Currency::Event}, {2732, Currency::Event}}));
}

}  // namespace
}  // namespace sashay::bake
