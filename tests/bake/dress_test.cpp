// Dresses against the figure that wears them: every shipped dress stays outside the body it lies on, and no leg
// or foot comes out through a skirt, in every clip; and the dresses fill their shelves in every theme.

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>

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

// Triangles binned by the cells of a grid that their bounds touch, for segments to be tested against.
class TriangleGrid {
 public:
  explicit TriangleGrid(const std::vector<std::array<Vec3, 3>>& triangles) : triangles_(triangles) {
    for (std::size_t t = 0; t < triangles.size(); ++t) {
      auto [low, high] = Cells(glm::min(glm::min(triangles[t][0], triangles[t][1]), triangles[t][2]),
                               glm::max(glm::max(triangles[t][0], triangles[t][1]), triangles[t][2]));
      for (int x = low.x; x <= high.x; ++x)
        for (int y = low.y; y <= high.y; ++y)
          for (int z = low.z; z <= high.z; ++z) cells_[Key(x, y, z)].push_back(t);
    }
  }
  // The first triangle that segment a-b crosses, or -1.
  int Crossed(Vec3 a, Vec3 b) const {
    auto [low, high] = Cells(glm::min(a, b), glm::max(a, b));
    for (int x = low.x; x <= high.x; ++x)
      for (int y = low.y; y <= high.y; ++y)
        for (int z = low.z; z <= high.z; ++z) {
          auto found = cells_.find(Key(x, y, z));
          if (found == cells_.end()) continue;
          for (std::size_t t : found->second)
            if (Crosses(a, b, triangles_[t][0], triangles_[t][1], triangles_[t][2])) return int(t);
        }
    return -1;
  }

 private:
  static constexpr float kCell = 0.04f;
  static std::pair<glm::ivec3, glm::ivec3> Cells(Vec3 low, Vec3 high) {
    return {glm::ivec3(glm::floor(low / kCell)), glm::ivec3(glm::floor(high / kCell))};
  }
  static std::int64_t Key(int x, int y, int z) {
    return (std::int64_t(x + 512) << 40) | (std::int64_t(y + 512) << 20) | std::int64_t(z + 512);
  }
  const std::vector<std::array<Vec3, 3>>& triangles_;
  std::map<std::int64_t, std::vector<std::size_t>> cells_;
};

struct Fixture {
  ModelData figure = DecodeGlb(BakeRecipe(kContent / "recipes/figure.json").bytes, "figure.glb");
  ClipMoments clips{figure, 0.4f * kPoseStepScale};
  const std::vector<std::pair<const ClipData*, float>>& moments = clips.moments;
  const std::vector<std::vector<Mat4>>& poses = clips.poses;
  std::vector<Mat4> rest = Posed(figure, nullptr, 0);

  std::string Moment(std::size_t k) const {
    return moments[k].first ? fmt::format("{} at {:.2f} s", moments[k].first->name, moments[k].second)
                            : std::string("the rest pose");
  }
  // Where a vertex's main bone runs, in the bind pose: from its head to the middle of its children's heads.
  Vec3 Core(const Skinned& body, std::size_t v) const {
    int node = body.MainNode(v);
    auto head = [&](int n) { return Vec3(rest[std::size_t(n)][3]); };
    const std::vector<int>& bones = figure.skins[0].joints;
    Vec3 tail(0);
    int children = 0;
    for (int n : bones)
      if (figure.nodes[std::size_t(n)].parent == node) {
        tail += head(n);
        ++children;
      }
    Vec3 a = head(node), b = children ? tail / float(children) : head(node);
    Vec3 p = body.mesh->positions[v], ab = b - a;
    float t = glm::dot(ab, ab) > 0 ? std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.f, 1.f) : 0;
    return a + ab * t;
  }
};

// Below the hips' widest, where a skirt stands off the body; and where the leotard's legs end.
constexpr float kSkirtBelow = 0.7f, kLeotardLegs = 0.66f, kHips = 0.74f;

const std::array<std::string_view, 8> kLegs{"rightLegUpMesh", "rightLegDownMesh", "leftLegUpMesh", "leftLegDownMesh",
                                            "SkinRightFoot",  "SkinLeftFoot",     "SkinRightHand", "SkinLeftHand"};

// The edges of each mesh that only one triangle uses, found by place so that seams of the texture do not count.
class OpenEdges {
 public:
  explicit OpenEdges(const std::vector<Skinned>& meshes) {
    for (const Skinned& skinned : meshes) {
      const MeshData& mesh = *skinned.mesh;
      std::map<std::array<std::int64_t, 3>, int> places;
      std::vector<int> place;
      for (Vec3 p : mesh.positions) {
        std::array<std::int64_t, 3> key{std::llround(p.x * 1e5), std::llround(p.y * 1e5), std::llround(p.z * 1e5)};
        place.push_back(places.emplace(key, int(places.size())).first->second);
      }
      std::map<std::pair<int, int>, int> uses;
      for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
        for (int e = 0; e < 3; ++e) {
          int a = place[mesh.indices[i + std::size_t(e)]], b = place[mesh.indices[i + std::size_t((e + 1) % 3)]];
          ++uses[{std::min(a, b), std::max(a, b)}];
        }
      std::set<int> open;
      for (const auto& [edge, count] : uses)
        if (count == 1) open.insert({edge.first, edge.second});
      places_.push_back(std::move(place));
      open_.push_back(std::move(open));
    }
  }
  // Whether the point of a triangle with these weights lies on an open edge or an open corner.
  bool IsOpenAt(std::size_t mesh, const std::array<std::uint32_t, 3>& corners, Vec3 weights) const {
    for (int c = 0; c < 3; ++c)
      if (weights[c] > 1e-4f && open_[mesh].contains(places_[mesh][corners[std::size_t(c)]]) &&
          std::count_if(&weights[0], &weights[0] + 3, [](float w) { return w > 1e-4f; }) < 3)
        return true;
    return false;
  }

 private:
  std::vector<std::vector<int>> places_;
  std::vector<std::set<int>> open_;  // Places on an open edge.
};

bool IsArmBone(const ModelData& figure, int node) {
  const std::string& bone = figure.nodes[std::size_t(node)].name;
  return bone.find("Arm") != std::string::npos || bone.find("Hand") != std::string::npos;
}

// Whether an arm bone has any weight on a vertex: the leotard's cap sleeves and the arms, not the torso.
bool IsMovedByArm(const ModelData& figure, const Skinned& mesh, std::size_t v) {
  for (int k = 0; k < 2; ++k)
    if (mesh.mesh->weights[v][k] > 0 && IsArmBone(figure, mesh.figureNodes[mesh.mesh->joints[v][std::size_t(k)]]))
      return true;
  return false;
}

std::vector<std::string> DressTypes() {
  std::vector<std::string> types;
  for (int value = 1; value < kCategory<FullDressType>.typeCount; ++value)
    types.emplace_back(EnumName(FullDressType(value)));
  return types;
}

// Each dress vertex that lies on the body (within 3 cm of its skin, leotard or layers) is paired with the nearest
// point there and must stay on the outer side of it in every pose: a point behind it is body showing through.
// And each point of the legs, feet and hands, joined to its bone by a segment, must never have that segment cut by
// the dress: a cut is a limb out through the cloth.
TEST(Dresses, StayOnTheBodyAndKeepTheLimbsInsideInEveryClip) {
  ScratchFolder scratch("dresses");
  const fs::path& out = scratch.Path();
  BakeItems(kContent, out, {.only = {"dress"}, .jobs = 4, .toolStamp = "test"});
  Fixture fixture;
  const ModelData& figure = fixture.figure;

  std::vector<Skinned> limbs = SkinnedMeshes(figure, figure, [](const NodeData& node) {
    return node.name == "Leotard" || std::find(kLegs.begin(), kLegs.end(), node.name) != kLegs.end();
  });
  ASSERT_EQ(limbs.size(), kLegs.size() + 1);
  struct Spoke {
    std::size_t mesh, vertex;
    Vec3 core;
  };
  std::vector<Spoke> spokes;
  // The legs where they show below the leotard, and the leotard's own legs below the hips (above, where it bends
  // with the thighs, the dress is held to it by the pairs instead).
  for (std::size_t m = 0; m < limbs.size(); ++m)
    for (std::size_t v = 0; v < limbs[m].mesh->positions.size(); ++v) {
      bool isLeotard = limbs[m].name == "Leotard", isLeg = limbs[m].name.find("Leg") != std::string::npos;
      const std::string& bone = figure.nodes[std::size_t(limbs[m].MainNode(v))].name;
      if (isLeotard ? bone.find("UpperLeg") == std::string::npos || limbs[m].mesh->positions[v].y > kHips
                    : isLeg && limbs[m].mesh->positions[v].y > kLeotardLegs)
        continue;
      spokes.push_back({m, v, fixture.Core(limbs[m], v)});
    }

  for (const std::string& type : DressTypes()) {
    SCOPED_TRACE(type);
    ModelData dress = DecodeGlb(Read(out / "models/items/dress" / (type + ".glb")), type);
    std::vector<Skinned> meshes = SkinnedMeshes(dress, figure, [](const NodeData&) { return true; });
    ASSERT_FALSE(meshes.empty());
    const Json& item = dress.nodes[0].extras["item"];
    bool hideUpper = item.value("isHideUpperArm", false), hideLower = item.value("isHideLowerArm", false);
    EXPECT_FALSE(item.value("isHideBody", true)) << "the neck belongs to the body and must show";

    // What the dress lies on: the torso's skin and leotard, and the limbs' layers that it does not hide.
    std::vector<Skinned> body = SkinnedMeshes(figure, figure, [&](const NodeData& node) {
      const std::string& n = node.name;
      if (n == "SkinBody" || n == "Leotard") return true;
      if (n.find("ArmUpMesh") != std::string::npos) return !hideUpper;
      if (n.find("ArmDownMesh") != std::string::npos) return !hideLower;
      return n.find("LegUpMesh") != std::string::npos || n.find("LegDownMesh") != std::string::npos;
    });
    struct Triangle {
      std::size_t mesh;
      std::array<std::uint32_t, 3> corners;
      Vec3 low, high;
      bool isArm;
    };
    std::vector<Triangle> skin;
    for (std::size_t m = 0; m < body.size(); ++m) {
      const MeshData& mesh = *body[m].mesh;
      for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        Triangle t{m,
                   {mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]},
                   Vec3(kInfinity),
                   Vec3(-kInfinity),
                   IsMovedByArm(figure, body[m], mesh.indices[i]) ||
                       IsMovedByArm(figure, body[m], mesh.indices[i + 1]) ||
                       IsMovedByArm(figure, body[m], mesh.indices[i + 2])};
        for (std::uint32_t c : t.corners) {
          t.low = glm::min(t.low, mesh.positions[c]);
          t.high = glm::max(t.high, mesh.positions[c]);
        }
        skin.push_back(t);
      }
    }
    struct Pair {
      std::size_t mesh, vertex, triangle;
      Vec3 weights;
    };
    OpenEdges edges(body);
    std::vector<Pair> pairs;
    std::size_t triangles = 0;
    for (std::size_t m = 0; m < meshes.size(); ++m) {
      const MeshData& mesh = *meshes[m].mesh;
      triangles += mesh.indices.size() / 3;
      std::vector<bool> used = UsedVertices(mesh);
      for (std::size_t v = 0; v < used.size(); ++v) {
        if (!used[v]) continue;
        Vec3 p = mesh.positions[v];
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << "vertex " << v;
        // Sleeves lie on the arms, the rest on the torso and legs: each is held to what it moves with.
        bool isArm = IsMovedByArm(figure, meshes[m], v);
        Pair best{m, v, 0, {}};
        float distance = 0.03f;
        for (std::size_t t = 0; t < skin.size(); ++t) {
          if (skin[t].isArm != isArm) continue;
          if (glm::any(glm::lessThan(p, skin[t].low - distance)) ||
              glm::any(glm::greaterThan(p, skin[t].high + distance)))
            continue;
          const std::vector<Vec3>& at = body[skin[t].mesh].mesh->positions;
          Vec3 a = at[skin[t].corners[0]], b = at[skin[t].corners[1]], c = at[skin[t].corners[2]];
          Vec3 w = Nearest(p, a, b, c);
          float d = glm::length(a * w.x + b * w.y + c * w.z - p);
          if (d < distance) distance = d, best.triangle = t, best.weights = w;
        }
        // Over a surface, not beyond its open edge, where the side it lies on means nothing.
        if (distance < 0.03f && !edges.IsOpenAt(skin[best.triangle].mesh, skin[best.triangle].corners, best.weights))
          pairs.push_back(best);
      }
    }
    // A wearable of a few hundred to some fifteen hundred triangles, most of it lying on the body.
    EXPECT_GT(triangles, 300u);
    EXPECT_LT(triangles, 1600u);
    EXPECT_GT(pairs.size(), 100u);

    std::vector<bool> lowCloth, sleeve;
    std::vector<Vec3> clothBound;  // Each triangle's middle in the bind pose, to name it.
    for (const Skinned& mine : meshes)
      for (std::size_t i = 0; i + 2 < mine.mesh->indices.size(); i += 3) {
        const std::vector<Vec3>& at = mine.mesh->positions;
        Vec3 a = at[mine.mesh->indices[i]], b = at[mine.mesh->indices[i + 1]], c = at[mine.mesh->indices[i + 2]];
        clothBound.push_back((a + b + c) / 3.f);
        lowCloth.push_back(std::max({a.y, b.y, c.y}) < kSkirtBelow);
        sleeve.push_back(IsArmBone(figure, mine.MainNode(mine.mesh->indices[i])));
      }
    int under = 0, through = 0;
    std::string firstUnder, firstOut;
    for (std::size_t k = 0; k < fixture.moments.size(); ++k) {
      const std::vector<Mat4>& world = fixture.poses[k];
      for (const Pair& pair : pairs) {
        const Skinned& mine = meshes[pair.mesh];
        Vec3 p = mine.At(world, pair.vertex);
        const Triangle& triangle = skin[pair.triangle];
        const Skinned& theirs = body[triangle.mesh];
        auto [q, n] = SurfaceAt(theirs, triangle.corners, pair.weights, world);
        float depth = glm::dot(p - q, NormalizeOrZero(n));
        if (depth < -0.0005f && under++ == 0) {
          Vec3 bound = mine.mesh->positions[pair.vertex];
          firstUnder = fmt::format("{}, bound at {:.3f} {:.3f} {:.3f}, {:.4f} under {}", fixture.Moment(k), bound.x,
                                   bound.y, bound.z, -depth, theirs.name);
        }
      }
      // Sleeves are left out: the arms hang against the hips in the figure's own rest pose.
      std::vector<std::array<Vec3, 3>> cloth;
      for (const Skinned& mine : meshes)
        for (std::size_t i = 0; i + 2 < mine.mesh->indices.size(); i += 3)
          cloth.push_back({mine.At(world, mine.mesh->indices[i]), mine.At(world, mine.mesh->indices[i + 1]),
                           mine.At(world, mine.mesh->indices[i + 2])});
      for (std::size_t t = 0; t < cloth.size(); ++t)
        if (sleeve[t]) cloth[t] = {Vec3(1e6f), Vec3(1e6f), Vec3(1e6f)};
      TriangleGrid grid(cloth);
      // Hands rest on the hips in some poses, as on the leotard: they are held only to the skirt below.
      std::vector<std::array<Vec3, 3>> flare;
      std::vector<std::size_t> flareIndex;
      for (std::size_t t = 0; t < cloth.size(); ++t)
        if (lowCloth[t]) {
          flare.push_back(cloth[t]);
          flareIndex.push_back(t);
        }
      TriangleGrid below(flare);
      // Hands that hang at the sides while standing, walking and running never sink into a skirt; elsewhere they
      // rest on the hips and the lap by design.
      std::string clip = fixture.moments[k].first ? fixture.moments[k].first->name : "";
      bool isMoving = clip.empty() || clip == "Idle" || clip == "Walk" || clip == "Run";
      for (const Spoke& spoke : spokes) {
        const Skinned& limb = limbs[spoke.mesh];
        Mat4 m = limb.Matrix(world, spoke.vertex);
        bool isHand = limb.name.find("Hand") != std::string::npos;
        if (isHand && !isMoving) continue;
        const TriangleGrid& against = isHand ? below : grid;
        int hit = against.Crossed(TransformPoint(m, spoke.core), TransformPoint(m, limb.mesh->positions[spoke.vertex]));
        if (hit >= 0 && through++ == 0) {
          Vec3 bound = limb.mesh->positions[spoke.vertex];
          Vec3 cut = clothBound[&against == &below ? flareIndex[std::size_t(hit)] : std::size_t(hit)];
          firstOut = fmt::format("{}: {} at {:.3f} {:.3f} {:.3f} through the cloth bound at {:.3f} {:.3f} {:.3f}",
                                 fixture.Moment(k), limb.name, bound.x, bound.y, bound.z, cut.x, cut.y, cut.z);
        }
      }
    }
    EXPECT_EQ(under, 0) << "first in " << firstUnder;
    EXPECT_EQ(through, 0) << "first in " << firstOut;
  }
}

// What the fifteen dress shelves ask of the catalog in every theme: more dresses that score than shelves, three of
// them free, good and poor choices among them (dresses score twice as high); and the dresses that only a reward
// gives are priced as such.
TEST(Dresses, EveryThemeFillsItsShelvesWithFreeGoodAndPoorChoices) {
  ScratchFolder scratch("dress-catalog");
  const fs::path& out = scratch.Path();
  BakeItems(kContent, out, {.only = {"dress"}, .jobs = 4, .toolStamp = "test"});
  std::string address = ItemCatalog<FullDressType>::Address();
  ItemCatalog<FullDressType> catalog = ItemCatalog<FullDressType>::Parse(Read(out / address), address);
  catalog.Init();
  for (int theme = 0; theme < kThemeCount; ++theme) {
    SCOPED_TRACE(EnumName(ThemePool(theme)));
    for (const auto& record : catalog.list) EXPECT_LE(record.Score(ThemePool(theme)), 10);
    ExpectFilled(CountShelves<FullDressType>(
                     catalog, ThemePool(theme),
                     [](const auto& record) {
                       return record.type != FullDressType::None && record.currency != Currency::Event &&
                              record.price != -1;
                     },
                     8, 4),
                 15, 3);
  }
  for (int id : {1802, 1822, 1837, 1838}) {
    auto record = std::find_if(catalog.list.begin(), catalog.list.end(), [&](const auto& r) { return r.itemId == id; });
    ASSERT_NE(record, catalog.list.end()) << id;
    EXPECT_EQ(record->currency, Currency::Event) << id;
  }
}

}  // namespace
}  // namespace sashay::bake
