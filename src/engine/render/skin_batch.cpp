/*
 * Turns the frame's skinned renderers into groups that share a joint palette, and builds the
 * merged meshes those groups draw from. Gather first places each renderer through Join, which
 * renumbers its joints with EntryFor and rolls back when the group is full. It then signs each
 * group and looks the signature up among the kept batches, calling Build only on a miss. Groups
 * and the joint lookup start anew on each Gather, while batches carry over, so a scene whose
 * make-up stays the same only has its matrices and bounds recomputed.
 */
#include "engine/render/skin_batch.h"

#include <algorithm>
#include <cstring>

namespace sashay {
namespace {

const Mat4 kIdentity(1);

// A missing matrix counts as the identity. Values are compared rather than addresses, so renderers
// that each hold their own equal matrix can share one entry.
bool SameBind(const Mat4* a, const Mat4* b) { return (a ? *a : kIdentity) == (b ? *b : kIdentity); }

bool DrawsSomething(const SkinnedMeshRenderer& renderer, const MeshData& mesh) {
  for (std::size_t p = 0; p < mesh.parts.size(); ++p) {
    if (mesh.parts[p].indexCount > 0 && renderer.Material(static_cast<int>(p))) return true;
  }
  return false;
}

// Copies the raw bytes of the value, so T must be a plain type without padding: stray padding
// bytes would make equal values sign differently.
template <class T>
void Append(std::string& bytes, const T& value) {
  bytes.append(reinterpret_cast<const char*>(&value), sizeof(T));
}

}  // namespace

bool SkinBatches::Gather() {
  groups_.clear();
  firstUse_.clear();
  SkinnedMeshRenderer::ForEachRunning([&](SkinnedMeshRenderer& renderer) {
    const MeshData* mesh = renderer.Mesh();
    if (!mesh || renderer.joints.empty() || !DrawsSomething(renderer, *mesh)) return;
    // The longer list counts: with 20 joints and 22 inverse bind matrices, indices 20 and 21 have
    // no joint and fall to the renderer's own placement in Join.
    const std::size_t count = std::max(renderer.joints.size(), renderer.inverseBindMatrices.size());
    if (count > static_cast<std::size_t>(SkinnedMeshRenderer::kMaxJoints)) {
      Log::Error("{}: a skin of {} joints, more than the {} the renderer takes", renderer.Owner().name, count,
                 SkinnedMeshRenderer::kMaxJoints);
      return;
    }
    const int layer = renderer.Owner().layer;
    // The first joint already placed on this layer decides the group. Only that one group is
    // tried; if it has no room, the renderer starts a new one.
    int group = -1;
    for (const Ref<Object>& joint : renderer.joints) {
      const auto found = joint ? firstUse_.find({joint.Get(), layer}) : firstUse_.end();
      if (found == firstUse_.end()) continue;
      group = found->second.group;
      break;
    }
    if (group >= 0 && Join(group, renderer, count)) return;
    // A group of its own always has room, since it takes no more entries than its joints and its placement.
    groups_.emplace_back().layer = layer;
    Join(static_cast<int>(groups_.size()) - 1, renderer, count);
  });

  // Every batch is presumed unused until a group claims it below; what is still unclaimed at the
  // end is erased.
  for (auto& [signature, batch] : batches_) batch.isUsed = false;
  for (Group& group : groups_) {
    Sign(group);
    auto found = batches_.find(signature_);
    if (found == batches_.end()) found = batches_.emplace(signature_, Build(group)).first;
    found->second.isUsed = true;
    // The pointer survives later insertions, since an unordered_map doesn't move its elements when
    // it grows, and the erase at the end spares batches in use.
    group.batch = &found->second;

    group.palette.resize(group.entries.size());
    for (std::size_t e = 0; e < group.entries.size(); ++e) {
      const Group::Entry& entry = group.entries[e];
      // A vertex goes from bind space into the joint's space, then to the world. A placement entry
      // ignores any inverse bind matrix and takes its owner's world matrix alone.
      group.palette[e] = entry.joint ? entry.joint->WorldMatrix() * (entry.inverseBind ? *entry.inverseBind : kIdentity)
                                     : entry.owner->WorldMatrix();
    }
    // Each entry's bind-space box is moved by that entry's matrix and the results are united. This
    // follows the pose without visiting vertices; entries that no vertex leans on are skipped.
    group.bounds = {};
    const std::vector<Bounds>& entryBounds = group.batch->entryBounds;
    for (std::size_t e = 0; e < entryBounds.size() && e < group.palette.size(); ++e) {
      if (!entryBounds[e].IsEmpty()) group.bounds.Include(Transformed(entryBounds[e], group.palette[e]));
    }
  }
  return std::erase_if(batches_, [](const auto& entry) { return !entry.second.isUsed; }) > 0;
}

// Adds the renderer whole or not at all. The member lists are touched only once every joint has
// its entry, so undo needs to restore just the entries, the remaps and firstUse_.
bool SkinBatches::Join(int group, const SkinnedMeshRenderer& renderer, std::size_t jointCount) {
  Group& joined = groups_[static_cast<std::size_t>(group)];
  const std::size_t entriesBefore = joined.entries.size(), remapsBefore = joined.remaps.size();
  const Object* owner = &renderer.Owner();
  const auto undo = [&] {
    // This must run before the resize, as it reads the entries about to go. A record is erased
    // only if it names exactly this slot: if a joint sat at entry 3 and gained entry 9 under
    // another bind matrix, its record still says 3 and must stay.
    for (std::size_t e = entriesBefore; e < joined.entries.size(); ++e) {
      const auto found = firstUse_.find({joined.entries[e].joint, joined.layer});
      if (found != firstUse_.end() && found->second.group == group && found->second.entry == static_cast<int>(e))
        firstUse_.erase(found);
    }
    joined.entries.resize(entriesBefore);
    joined.remaps.resize(remapsBefore);
    return false;
  };

  for (std::size_t i = 0; i < jointCount; ++i) {
    const Object* joint = i < renderer.joints.size() ? renderer.joints[i].Get() : nullptr;
    const Mat4* bind = i < renderer.inverseBindMatrices.size() ? &renderer.inverseBindMatrices[i] : nullptr;
    const int entry = EntryFor(group, joint, joint ? nullptr : owner, bind);
    if (entry < 0) return undo();
    // Entry numbers are kept in a byte and must stay clear of kNoEntry, so kMaxJoints can be at
    // most 255.
    joined.remaps.push_back(static_cast<std::uint8_t>(entry));
  }
  Group::Member member{static_cast<std::uint32_t>(remapsBefore), static_cast<std::uint32_t>(jointCount)};
  // Vertices may name joints past both lists. With a jointCount of 20 and a largest joint of 22,
  // indices 20 to 22 all go to one placement entry.
  if (renderer.LargestJoint() >= static_cast<int>(jointCount)) {
    const int entry = EntryFor(group, nullptr, owner, nullptr);
    if (entry < 0) return undo();
    member.fallback = static_cast<std::uint8_t>(entry);
  }
  joined.members.push_back(&renderer);
  joined.memberRemaps.push_back(member);
  return true;
}

// Finds or adds an entry and returns its number, or -1 when the group is full. A placement matches
// by owner alone, so all the missing joints of one member share a single entry.
int SkinBatches::EntryFor(int group, const Object* joint, const Object* owner, const Mat4* inverseBind) {
  Group& in = groups_[static_cast<std::size_t>(group)];
  const auto matches = [&](const Group::Entry& entry) {
    return joint ? entry.joint == joint && SameBind(entry.inverseBind, inverseBind)
                 : !entry.joint && entry.owner == owner;
  };
  if (joint) {
    const auto found = firstUse_.find({joint, in.layer});
    if (found != firstUse_.end() && found->second.group == group &&
        matches(in.entries[static_cast<std::size_t>(found->second.entry)]))
      return found->second.entry;
  }
  // The same joint under another inverse bind matrix, or a placement.
  const auto found = std::ranges::find_if(in.entries, matches);
  if (found != in.entries.end()) return static_cast<int>(found - in.entries.begin());
  if (in.entries.size() >= static_cast<std::size_t>(SkinnedMeshRenderer::kMaxJoints)) return -1;
  const int entry = static_cast<int>(in.entries.size());
  in.entries.push_back({joint, owner, inverseBind});
  // An existing record is kept, so a joint that is also in a later group still points to its first
  // one; in the later group it is found by the linear search above.
  if (joint) firstUse_.try_emplace({joint, in.layer}, Slot{group, entry});
  return entry;
}

// What a merged mesh is made of, as bytes: equal bytes make equal meshes.
void SkinBatches::Sign(const Group& group) {
  signature_.clear();
  // Joint objects are left out of the signature, only their numbering counts. Two figures with
  // different skeletons but the same meshes, materials and numbering therefore share a batch, each
  // with its own palette.
  Append(signature_, group.entries.size());
  for (std::size_t m = 0; m < group.members.size(); ++m) {
    const SkinnedMeshRenderer& renderer = *group.members[m];
    const MeshData& mesh = *renderer.Mesh();
    // The mesh is signed by address, so a change to its contents in place doesn't lead to a new
    // batch.
    Append(signature_, &mesh);
    // Counts go ahead of the lists they measure, so that two different groups can't run together
    // into the same bytes.
    Append(signature_, mesh.parts.size());
    for (std::size_t p = 0; p < mesh.parts.size(); ++p) {
      const Material* material = renderer.Material(static_cast<int>(p)).get();
      Append(signature_, material);
      Append(signature_, static_cast<std::uint8_t>(material && material->IsTransparent()));
    }
    const Group::Member& remap = group.memberRemaps[m];
    Append(signature_, remap.remapCount);
    signature_.append(reinterpret_cast<const char*>(group.remaps.data() + remap.firstRemap), remap.remapCount);
    Append(signature_, remap.fallback);
  }
}

// Appends the members' vertices in order, collects indices per material, and only then lays the
// parts out. Whatever it reads that can differ between groups has to be in Sign, or a group could
// be given the wrong batch.
SkinBatches::Batch SkinBatches::Build(const Group& group) const {
  Batch batch;
  MeshData merged;
  batch.entryBounds.assign(group.entries.size(), Bounds{});
  struct Lone {
    int member;
    const Material* material;
    std::vector<std::uint32_t> indices;
  };
  // The opaque parts by material, in the order the materials first come; then the transparent ones.
  std::vector<std::pair<const Material*, std::vector<std::uint32_t>>> opaque;
  std::vector<Lone> transparent;

  for (std::size_t m = 0; m < group.members.size(); ++m) {
    const SkinnedMeshRenderer& renderer = *group.members[m];
    const MeshData& mesh = *renderer.Mesh();
    batch.sources.push_back(renderer.model);
    const Group::Member& member = group.memberRemaps[m];
    const std::uint8_t* remap = group.remaps.data() + member.firstRemap;
    const auto entryOf = [&](std::size_t joint) { return joint < member.remapCount ? remap[joint] : member.fallback; };
    // Indices are shifted by the vertices already merged: if the first member has 100, index 5 of
    // the second becomes 105.
    const auto base = static_cast<std::uint32_t>(merged.positions.size());
    for (std::size_t v = 0; v < mesh.positions.size(); ++v) {
      const Vec3 position = mesh.positions[v];
      merged.positions.push_back(position);
      // Attributes a mesh lacks are filled in, so all the merged arrays stay equally long. A
      // vertex without joints or weights follows joint 0 fully.
      merged.normals.push_back(v < mesh.normals.size() ? mesh.normals[v] : kUp);
      merged.uvs.push_back(v < mesh.uvs.size() ? mesh.uvs[v] : Vec2(0));
      merged.colors.push_back(v < mesh.colors.size() ? mesh.colors[v] : kWhite);
      const auto joints = v < mesh.joints.size() ? mesh.joints[v] : std::array<std::uint8_t, 2>{0, 0};
      const Vec2 weights = v < mesh.weights.size() ? mesh.weights[v] : Vec2(1, 0);
      // An influence of no weight takes the other's entry, which is sure to be in the palette.
      const std::uint8_t first = entryOf(joints[0]);
      const std::uint8_t second = weights.y > 0 ? entryOf(joints[1]) : first;
      merged.joints.push_back({first, second});
      merged.weights.push_back(weights);
      merged.bounds.Include(position);
      if (weights.x > 0 && first < batch.entryBounds.size()) batch.entryBounds[first].Include(position);
      if (weights.y > 0 && second < batch.entryBounds.size()) batch.entryBounds[second].Include(position);
    }
    for (std::size_t p = 0; p < mesh.parts.size(); ++p) {
      const MeshData::Part& part = mesh.parts[p];
      const Material* material = renderer.Material(static_cast<int>(p)).get();
      if (!material || part.indexCount == 0) continue;
      // Points into a vector that may reallocate when the next part is added, so it is good for
      // this part only.
      std::vector<std::uint32_t>* into = nullptr;
      if (material->IsTransparent()) {
        into = &transparent.emplace_back(Lone{static_cast<int>(m), material, {}}).indices;
      } else {
        auto found =
            std::ranges::find(opaque, material, &std::pair<const Material*, std::vector<std::uint32_t>>::first);
        into = found != opaque.end() ? &found->second
                                     : &opaque.emplace_back(material, std::vector<std::uint32_t>{}).second;
      }
      // A part that runs past the index list is cut short: first index 90 and count 30, with 100
      // indices, copies 90 to 99.
      const auto end = std::min<std::size_t>(part.firstIndex + part.indexCount, mesh.indices.size());
      for (std::size_t i = part.firstIndex; i < end; ++i) into->push_back(base + mesh.indices[i]);
    }
  }

  const auto addPart = [&](const Material* material, int owner, const std::vector<std::uint32_t>& indices) {
    // The part is recorded before its indices are appended, because it starts where the list ends
    // now: after parts of 300 and 60 indices, the third starts at 360.
    merged.parts.push_back(
        {static_cast<std::uint32_t>(merged.indices.size()), static_cast<std::uint32_t>(indices.size()), -1});
    merged.indices.insert(merged.indices.end(), indices.begin(), indices.end());
    Bounds& bounds = batch.partBounds.emplace_back();
    for (const std::uint32_t index : indices) bounds.Include(merged.positions[index]);
    batch.materials.push_back(material);
    batch.owners.push_back(owner);
  };
  for (const auto& [material, indices] : opaque) addPart(material, -1, indices);
  for (const Lone& lone : transparent) addPart(lone.material, lone.member, lone.indices);

  auto model = std::make_shared<ModelData>();
  model->meshes.push_back(std::move(merged));
  batch.model = std::move(model);
  return batch;
}

}  // namespace sashay
