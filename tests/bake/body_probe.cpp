/*
 * Places vertices, triangle points and bones of a model in poses of the figure. A pose is a list
 * of matrices indexed by the figure's nodes, and `ClipMoments` makes one for each sampled moment.
 * Items have node numbers of their own, so their joints are matched to the figure by name once,
 * when a `Skinned` or `WornPoints` is built. Positions in a pose are then a blend of two bones,
 * and the weights from `Nearest` can be passed to `SurfaceAt` to follow a spot on a triangle from
 * pose to pose.
 */
#include "body_probe.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "clip_poses.h"

namespace sashay::bake {

// The inverse bind matrix takes a vertex into its joint's frame, and the node's matrix carries it
// from there into the pose. The weights are used as they are, so they must add up to 1.
Mat4 Skinned::Matrix(const std::vector<Mat4>& world, std::size_t v) const {
  auto bone = [&](std::size_t joint) {
    return world[std::size_t(figureNodes[joint])] * skin->inverseBindMatrices[joint];
  };
  return bone(mesh->joints[v][0]) * mesh->weights[v].x + bone(mesh->joints[v][1]) * mesh->weights[v].y;
}

Vec3 Skinned::At(const std::vector<Mat4>& world, std::size_t v) const {
  return TransformPoint(Matrix(world, v), mesh->positions[v]);
}

// Equal weights choose the first joint.
int Skinned::MainNode(std::size_t v) const {
  return figureNodes[mesh->weights[v].x >= mesh->weights[v].y ? mesh->joints[v][0] : mesh->joints[v][1]];
}

// `node.mesh` and `node.skin` are used as indices unchecked; `SkinnedMeshes` passes only nodes
// that have both.
Skinned SkinnedOf(const ModelData& model, const NodeData& node, const ModelData& figure) {
  Skinned skinned{&model, &model.meshes[std::size_t(node.mesh)], &model.skins[std::size_t(node.skin)], {}, node.name};
  for (int joint : skinned.skin->joints)
    skinned.figureNodes.push_back(std::max(0, NodeNamed(figure, model.nodes[std::size_t(joint)].name)));
  return skinned;
}

std::vector<Skinned> SkinnedMeshes(const ModelData& model, const ModelData& figure,
                                   const std::function<bool(const NodeData&)>& wanted) {
  std::vector<Skinned> meshes;
  for (const NodeData& node : model.nodes)
    if (node.mesh >= 0 && node.skin >= 0 && wanted(node)) meshes.push_back(SkinnedOf(model, node, figure));
  return meshes;
}

std::vector<bool> UsedVertices(const MeshData& mesh) {
  std::vector<bool> used(mesh.positions.size());
  for (std::uint32_t index : mesh.indices) used[index] = true;
  return used;
}

// Rules out the corners first, then the edges, and what is left lies over the face. For a = (0, 0,
// 0), b = (1, 0, 0), c = (0, 1, 0) and p = (0.25, 0.25, 1), va is 0.5 and vb and vc are 0.25,
// which gives the weights (0.5, 0.25, 0.25).
Vec3 Nearest(Vec3 p, Vec3 a, Vec3 b, Vec3 c) {
  Vec3 ab = b - a, ac = c - a, ap = p - a;
  float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
  if (d1 <= 0 && d2 <= 0) return {1, 0, 0};
  Vec3 bp = p - b;
  float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
  if (d3 >= 0 && d4 <= d3) return {0, 1, 0};
  float vc = d1 * d4 - d3 * d2;
  // p lies outside edge ab but between its ends. With d1 = 1 and d3 = -3 the nearest point is a
  // quarter of the way from a to b.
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
  // The same test for edge bc, whose products come from differences: d4 - d3 is measured from b,
  // d5 - d6 from c.
  if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0) {
    float w = (d4 - d3) / ((d4 - d3) + (d5 - d6));
    return {0, 1 - w, w};
  }
  float denominator = 1 / (va + vb + vc);
  float v = vb * denominator, w = vc * denominator;
  return {1 - v - w, v, w};
}

std::pair<Vec3, Vec3> SurfaceAt(const Skinned& surface, const std::array<std::uint32_t, 3>& corners, Vec3 weights,
                                const std::vector<Mat4>& world) {
  Vec3 q(0), n(0);
  for (int corner = 0; corner < 3; ++corner) {
    std::uint32_t v = corners[std::size_t(corner)];
    Mat4 m = surface.Matrix(world, v);
    q += TransformPoint(m, surface.mesh->positions[v]) * weights[corner];
    // The fourth component 0 keeps the bones' translation out of the normal.
    n += Vec3(m * Vec4(surface.mesh->normals[v], 0)) * weights[corner];
  }
  return {q, n};
}

// `moments` and `poses` run in step, index by index. `step` must be above 0 or the loop never
// ends; a clip of length 1 with step 0.4 gives 0, 0.4 and 0.8, not its end. The clip pointers lead
// into `figure`, which must outlive this.
ClipMoments::ClipMoments(const ModelData& figure, float step) : moments{{nullptr, 0.f}} {
  for (const ClipData& clip : figure.clips)
    for (float time = 0; time <= clip.length; time += step) moments.push_back({&clip, time});
  for (auto [clip, time] : moments) poses.push_back(Posed(figure, clip, time, Keys::RotationsAndPositions));
}

Vec3 BoneAt(const ModelData& model, const std::vector<Mat4>& world, std::string_view name) {
  int node = NodeNamed(model, name);
  // This records a failure without stopping the test, so a missing node still needs a return value
  // and must not be used as an index.
  EXPECT_GE(node, 0) << name;
  return node < 0 ? Vec3(0) : Vec3(world[std::size_t(node)][3]);
}

// `At` uses one index for the points and the bone lists, yet rigid meshes add points only: an
// item's meshes must be all skinned or all rigid.
WornPoints::WornPoints(const ModelData& item, const ModelData& figure) {
  for (const NodeData& node : item.nodes) {
    if (node.mesh < 0) continue;
    const MeshData& mesh = item.meshes[std::size_t(node.mesh)];
    points.insert(points.end(), mesh.positions.begin(), mesh.positions.end());
    if (node.skin < 0) continue;
    const SkinData& skin = item.skins[std::size_t(node.skin)];
    for (std::size_t v = 0; v < mesh.positions.size(); ++v) {
      std::array<int, 2> carriers{};
      std::array<Mat4, 2> unbinding{};
      for (std::size_t k = 0; k < 2; ++k) {
        std::size_t joint = mesh.joints[v][k];
        // The result is kept unchecked and later indexes the pose, so the figure must have a node
        // for every joint used here.
        carriers[k] = NodeNamed(figure, item.nodes[std::size_t(skin.joints[joint])].name);
        unbinding[k] = skin.inverseBindMatrices[joint];
      }
      bones.push_back(carriers);
      unbind.push_back(unbinding);
      weights.push_back(mesh.weights[v]);
    }
  }
}

Vec3 WornPoints::At(const std::vector<Mat4>& world, int holder, std::size_t v) const {
  // `holder` counts only for a rigid item; a skinned one ignores it.
  if (!IsSkinned()) return TransformPoint(world[std::size_t(holder)], points[v]);
  Vec3 moved(0);
  for (std::size_t k = 0; k < 2; ++k)
    moved += weights[v][int(k)] * TransformPoint(world[std::size_t(bones[v][k])] * unbind[v][k], points[v]);
  return moved;
}

}  // namespace sashay::bake
