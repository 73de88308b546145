// How the wearables' tests hold an item against the figure: skinned meshes that follow the figure's bones, the
// nearest point of a triangle, the poses of every clip, and a baked item's points with the bones that carry them.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/model_data.h"
#include "engine/core/math.h"

namespace sashay::bake {

// A skinned mesh with, for each joint of its skin, the figure's node that the joint follows. It points into the
// model it came from, which must outlive it.
struct Skinned {
  const ModelData* model = nullptr;
  const MeshData* mesh = nullptr;
  const SkinData* skin = nullptr;
  std::vector<int> figureNodes;  // Per joint; the root where the figure has no such node.
  std::string name;              // The mesh's node.

  // A vertex's matrix in a pose of the figure.
  Mat4 Matrix(const std::vector<Mat4>& world, std::size_t v) const;
  // Where a vertex lies in a pose of the figure.
  Vec3 At(const std::vector<Mat4>& world, std::size_t v) const;
  // The figure's node that a vertex follows most.
  int MainNode(std::size_t v) const;
};

// The skinned mesh of a node that has a mesh and a skin, bound to the figure's nodes by their names.
Skinned SkinnedOf(const ModelData& model, const NodeData& node, const ModelData& figure);

// Every skinned mesh of a model whose node is wanted.
std::vector<Skinned> SkinnedMeshes(const ModelData& model, const ModelData& figure,
                                   const std::function<bool(const NodeData&)>& wanted);

// Which vertices of a mesh its triangles use: only those are drawn.
std::vector<bool> UsedVertices(const MeshData& mesh);

// The point of triangle a, b, c nearest to p, as weights of its corners.
Vec3 Nearest(Vec3 p, Vec3 a, Vec3 b, Vec3 c);

// Where the point with these corner weights of a surface's triangle lies in a pose, and the surface's normal there
// (blended from the corners', not normalised).
std::pair<Vec3, Vec3> SurfaceAt(const Skinned& surface, const std::array<std::uint32_t, 3>& corners, Vec3 weights,
                                const std::vector<Mat4>& world);

// The rest pose, then each clip's moments `step` seconds apart from its start, with the figure posed at each
// (by the clips' rotations and positions).
struct ClipMoments {
  ClipMoments(const ModelData& figure, float step);

  std::vector<std::pair<const ClipData*, float>> moments;  // No clip for the rest pose.
  std::vector<std::vector<Mat4>> poses;                    // Each node's transform, per moment.
};

// Where a bone's head lies in a pose: the origin of the node named `name`, which must exist.
Vec3 BoneAt(const ModelData& model, const std::vector<Mat4>& world, std::string_view name);

// A baked item's points, all its meshes' in turn; for a skinned item, the two figure nodes that carry each point
// with their unbinding matrices and weights. A rigid item rides a holder node.
struct WornPoints {
  WornPoints(const ModelData& item, const ModelData& figure);

  bool IsSkinned() const { return !bones.empty(); }
  // Where a point lies in a pose of the figure.
  Vec3 At(const std::vector<Mat4>& world, int holder, std::size_t v) const;

  std::vector<Vec3> points;
  std::vector<std::array<int, 2>> bones;  // Figure nodes.
  std::vector<std::array<Mat4, 2>> unbind;
  std::vector<Vec2> weights;
};

}  // namespace sashay::bake
