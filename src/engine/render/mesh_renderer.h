#pragma once

#include <memory>
#include <vector>

#include "engine/assets/model_data.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace sashay {

// Draws one mesh of a model, which it keeps alive, with one material per part of the mesh. A slot that holds
// no material, or lies past the end of `materials`, draws nothing.
class MeshRendererBase : public Component {
 public:
  std::shared_ptr<const ModelData> model;
  int mesh = 0;
  std::vector<MaterialPtr> materials;

  // None when the model has no such mesh.
  const MeshData* Mesh() const;
  // Where it may draw, for culling; empty when it draws nothing.
  virtual Bounds WorldBounds() const = 0;

  const MaterialPtr& Material(int slot) const;
  // Fills the slot, growing the list when needed; an empty pointer empties it.
  void SetMaterial(int slot, MaterialPtr material);

 protected:
  MeshRendererBase() = default;
};

// A rigid mesh placed by its object.
class MeshRenderer : public Listed<MeshRenderer, MeshRendererBase> {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<const ModelData> from, int meshIndex, std::vector<MaterialPtr> slots) {
    model = std::move(from);
    mesh = meshIndex;
    materials = std::move(slots);
  }

  Bounds WorldBounds() const override;
};

// A mesh bent by joints, two per vertex, skinned on the GPU. Its vertices follow the joints, wherever its own
// object is. A joint that is gone leaves its vertices where they were bound.
class SkinnedMeshRenderer : public Listed<SkinnedMeshRenderer, MeshRendererBase> {
 public:
  // As many as the shader takes.
  static constexpr int kMaxJoints = 128;

  SkinnedMeshRenderer() = default;
  SkinnedMeshRenderer(std::shared_ptr<const ModelData> from, int meshIndex, std::vector<MaterialPtr> slots) {
    model = std::move(from);
    mesh = meshIndex;
    materials = std::move(slots);
  }

  // One per joint index that the mesh's vertices use.
  std::vector<Ref<Object>> joints;
  // From the joint's space at bind time to the mesh's space; one per joint.
  std::vector<Mat4> inverseBindMatrices;

  // From the mesh's bind space to the world, one per joint.
  void SkinMatrices(std::vector<Mat4>& matrices) const;
  Bounds WorldBounds() const override;
  // The largest joint index that a vertex of the mesh leans on, -1 when none does.
  int LargestJoint() const;

 private:
  void Measure(const MeshData& data) const;

  // Per joint, the bounds of the vertices it moves, in bind space; made on first use.
  mutable std::vector<Bounds> jointBounds_;
  mutable int largestJoint_ = -1;
  mutable const MeshData* boundsOf_ = nullptr;
};

}  // namespace sashay
