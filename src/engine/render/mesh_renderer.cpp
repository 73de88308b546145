/*
 * Finds the mesh a renderer draws, manages its material slots and works out where it lies in the
 * world. A rigid mesh takes its box through its object's matrix. A skinned one measures a
 * bind-space box per joint, keeps those boxes, and moves them by the current skin matrices on each
 * query.
 */
#include "engine/render/mesh_renderer.h"

#include <algorithm>

namespace sashay {

const MeshData* MeshRendererBase::Mesh() const {
  if (!model || mesh < 0 || static_cast<std::size_t>(mesh) >= model->meshes.size()) return nullptr;
  return &model->meshes[static_cast<std::size_t>(mesh)];
}

const MaterialPtr& MeshRendererBase::Material(int slot) const {
  static const MaterialPtr none;
  return slot >= 0 && static_cast<std::size_t>(slot) < materials.size() ? materials[static_cast<std::size_t>(slot)]
                                                                        : none;
}

void MeshRendererBase::SetMaterial(int slot, MaterialPtr material) {
  if (slot < 0) return;
  // Slots skipped over stay empty: filling slot 3 of a one-entry list leaves 1 and 2 without a
  // material.
  if (static_cast<std::size_t>(slot) >= materials.size()) materials.resize(static_cast<std::size_t>(slot) + 1);
  materials[static_cast<std::size_t>(slot)] = std::move(material);
}

Bounds MeshRenderer::WorldBounds() const {
  const MeshData* data = Mesh();
  return data ? Transformed(data->bounds, Owner().WorldMatrix()) : Bounds{};
}

void SkinnedMeshRenderer::SkinMatrices(std::vector<Mat4>& matrices) const {
  const std::size_t count = std::max(joints.size(), inverseBindMatrices.size());
  matrices.assign(count, Owner().WorldMatrix());
  for (std::size_t i = 0; i < count; ++i) {
    const Object* joint = i < joints.size() ? joints[i].Get() : nullptr;
    // The inverse bind matrix acts first, then the joint's pose. With three joints and two inverse
    // matrices, the third uses the identity. A missing joint keeps the object's own matrix from
    // above.
    if (joint) matrices[i] = joint->WorldMatrix() * (i < inverseBindMatrices.size() ? inverseBindMatrices[i] : Mat4(1));
  }
}

void SkinnedMeshRenderer::Measure(const MeshData& data) const {
  // The boxes are remade only when the mesh's address or the number of joints changes. Moving a
  // joint does not call for it, since the boxes are in bind space.
  if (boundsOf_ == &data && jointBounds_.size() == joints.size()) return;
  // A vertex ends between the places its two joints would put it, so it stays within the union of what each
  // joint does to the vertices that it moves.
  jointBounds_.assign(joints.size(), Bounds{});
  // A mesh with positions but no joint data counts as leaning on joint 0.
  largestJoint_ = data.joints.empty() && !data.positions.empty() ? 0 : -1;
  for (std::size_t v = 0; v < data.joints.size() && v < data.weights.size(); ++v) {
    for (int k = 0; k < 2; ++k) {
      // A zero weight moves nothing, so its joint index must not widen a box or raise the largest.
      if (data.weights[v][k] <= 0) continue;
      const std::size_t joint = data.joints[v][static_cast<std::size_t>(k)];
      largestJoint_ = std::max(largestJoint_, static_cast<int>(joint));
      if (joint < jointBounds_.size() && v < data.positions.size()) jointBounds_[joint].Include(data.positions[v]);
    }
  }
  boundsOf_ = &data;
}

int SkinnedMeshRenderer::LargestJoint() const {
  const MeshData* data = Mesh();
  if (!data) return -1;
  Measure(*data);
  return largestJoint_;
}

Bounds SkinnedMeshRenderer::WorldBounds() const {
  const MeshData* data = Mesh();
  if (!data) return {};
  if (data->joints.empty() || joints.empty()) return Transformed(data->bounds, Owner().WorldMatrix());
  Measure(*data);
  std::vector<Mat4> matrices;
  SkinMatrices(matrices);
  Bounds world;
  for (std::size_t i = 0; i < jointBounds_.size() && i < matrices.size(); ++i) {
    if (!jointBounds_[i].IsEmpty()) world.Include(Transformed(jointBounds_[i], matrices[i]));
  }
  return world;
}

}  // namespace sashay
