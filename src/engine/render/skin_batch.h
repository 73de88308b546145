#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/model_data.h"
#include "engine/render/mesh_renderer.h"

namespace sashay {

// The skinned renderers of a frame, gathered by the skeleton they follow, so that a figure of many meshes costs
// one joint palette and one draw per material instead of one of each per mesh and part.
//
// Gather() visits the running skinned renderers that have joints, a mesh and a material to draw with. Renderers
// whose joints are the same objects share a group, whatever order or subset of them each one uses: the group's
// palette holds each distinct pair of joint object and inverse bind matrix once, and each member's joint indices
// are renumbered into it. A joint that is gone is the member's own placement, so its vertices stay where they
// were bound. A group keeps to one layer and to SkinnedMeshRenderer::kMaxJoints entries.
//
// A group draws from one merged mesh: first one part per opaque material, which holds every member's parts of
// that material, then each transparent part alone, since those are sorted one by one. A merged mesh is made only
// when what it is made of changes (the members and their order, their meshes, the material in each slot and
// whether it is transparent, the joint numbering); groups made of the same things share one. A merged mesh that
// no group uses any more is dropped in the Gather that finds it unused.
//
// Main thread only. The groups point at renderers and materials of the scene: they hold until the scene changes.
class SkinBatches {
 public:
  // A merged mesh and what its parts are.
  struct Batch {
    std::shared_ptr<const ModelData> model;  // Holds the one merged mesh.
    // Per part of the merged mesh: its material, and whose it is: a member's index for a transparent part, or -1.
    std::vector<const Material*> materials;
    std::vector<int> owners;
    // Per part, the bind-space bounds of its vertices: how large it is, for deciding whether it is worth an outline.
    std::vector<Bounds> partBounds;
    // Per palette entry, the bind-space bounds of the vertices that lean on it.
    std::vector<Bounds> entryBounds;
    // The members' models, kept so that their addresses, which the batch is known by, stay theirs.
    std::vector<std::shared_ptr<const ModelData>> sources;
    bool isUsed = false;

    const MeshData& Mesh() const { return model->meshes.front(); }
  };

  struct Group {
    int layer = 0;
    std::vector<const SkinnedMeshRenderer*> members;
    std::vector<Mat4> palette;  // From the merged mesh's bind space to the world, one per entry.
    Bounds bounds;              // In the world, this frame.
    const Batch* batch = nullptr;

   private:
    friend class SkinBatches;
    struct Entry {
      const Object* joint = nullptr;  // None for a member's own placement.
      const Object* owner = nullptr;  // The member whose placement it is.
      const Mat4* inverseBind = nullptr;
    };
    struct Member {
      std::uint32_t firstRemap = 0, remapCount = 0;
      std::uint8_t fallback = kNoEntry;  // The member's own placement, for indices past its joints.
    };
    static constexpr std::uint8_t kNoEntry = 0xFF;
    std::vector<Entry> entries;
    std::vector<Member> memberRemaps;
    std::vector<std::uint8_t> remaps;  // Per member joint index, its palette entry.
  };

  // Regroups the running skinned renderers and brings their palettes and bounds up to date. True when a merged
  // mesh was dropped, so that its GPU copy can go too.
  bool Gather();

  const std::vector<Group>& Groups() const { return groups_; }
  std::size_t BatchCount() const { return batches_.size(); }

 private:
  struct JointKey {
    const Object* joint;
    int layer;
    bool operator==(const JointKey&) const = default;
  };
  struct JointKeyHash {
    std::size_t operator()(const JointKey& key) const {
      return std::hash<const void*>()(key.joint) ^ (static_cast<std::size_t>(key.layer) * 0x9E3779B97F4A7C15u);
    }
  };
  struct Slot {
    int group = 0, entry = 0;
  };

  bool Join(int group, const SkinnedMeshRenderer& renderer, std::size_t jointCount);
  int EntryFor(int group, const Object* joint, const Object* owner, const Mat4* inverseBind);
  void Sign(const Group& group);
  Batch Build(const Group& group) const;

  std::vector<Group> groups_;
  std::unordered_map<JointKey, Slot, JointKeyHash> firstUse_;  // Where each joint was first put this frame.
  std::unordered_map<std::string, Batch> batches_;             // By what they are made of.
  std::string signature_;
};

}  // namespace sashay
