#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/assets/model_data.h"
#include "engine/core/ref.h"

namespace sashay {

class Object;

// A channel's value at `time`: xyz for a position or scale, a unit rotation as xyzw. Before the first key it
// holds the first value, after the last the last.
Vec4 Sample(const ClipData::Channel& channel, float time);

// The objects that clips move, found by name below a root, and the pose that blended clips build for them.
// It remembers, for each clip it has seen, which object each channel moves; a clip must outlive the binding.
class Skeleton {
 public:
  // The root and everything below it, by name; the first of a name in depth-first order wins. Subtrees that
  // carry an animator of their own (a worn garment) are left to it. The rest pose of each object is its pose
  // when it was first bound.
  void Bind(Object& root);
  // Binds again at the next use, keeping the rest poses of the objects that it knew.
  void Unbind() { isBound_ = false; }
  bool IsBound() const { return isBound_; }

  // Adds `weight` of the clip at `time` seconds to the pose being built. Channels that name no bound object
  // are ignored.
  void Accumulate(const ClipData& clip, float time, float weight);
  // Sets on each object the weighted mean of what the clips gave it, and starts a new pose. An object that
  // clips have moved takes its rest pose for what they leave out; one they never moved stays as it is, so
  // that two skeletons that play the same clips from a reset end up alike.
  void Apply();

 private:
  struct Joint {
    Ref<Object> object;
    Pose rest;
    Vec3 position{0}, scale{0};
    Vec4 rotation{0};
    float positionWeight = 0, rotationWeight = 0, scaleWeight = 0;
    bool isAnimated = false;
  };

  const std::vector<int>& JointsOf(const ClipData& clip);
  void Collect(Object& object, bool isRoot);

  std::vector<Joint> joints_;
  std::unordered_map<std::string, int> byName_;
  // -1 where none is bound. A figure plays a handful of clips, so a list is quicker to search than a map.
  std::vector<std::pair<const ClipData*, std::vector<int>>> channelJoints_;
  bool isBound_ = false;
};

}  // namespace sashay
