/*
 * Builds the pose of a tree of named objects from weighted clips. Bind lists the objects once,
 * Accumulate adds each clip's samples to running sums per joint, and Apply divides the sums by
 * their weights, writes the poses and clears the sums. Joints are referred to by their index in
 * `joints_`, so the name map and the lists per clip hold only until the next Bind.
 */
#include "engine/anim/skeleton.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/scene/object.h"

namespace sashay {
namespace {

Quat ToQuat(Vec4 xyzw) { return {xyzw.w, xyzw.x, xyzw.y, xyzw.z}; }
Vec4 ToXyzw(Quat rotation) { return {rotation.x, rotation.y, rotation.z, rotation.w}; }

}  // namespace

Vec4 Sample(const ClipData::Channel& channel, float time) {
  const auto& times = channel.times;
  const auto& values = channel.values;
  if (values.empty()) return Vec4(0);
  // Finds the first key later than `time`, so a time exactly on a key belongs to the span that the
  // key opens. With keys at 0, 1 and 3, time 1.5 gives `next` 2 and `key` 1, and a fraction of 0.5
  // / 2 = 0.25.
  const auto after = std::ranges::upper_bound(times, time);
  if (after == times.begin()) return values.front();
  if (after == times.end()) return values.back();
  const auto next = static_cast<std::size_t>(after - times.begin());
  const std::size_t key = next - 1;
  if (channel.isStep) return values[key];
  const float span = times[next] - times[key];
  const float fraction = span > 0 ? (time - times[key]) / span : 1;
  if (channel.path != ClipData::Path::Rotation) return glm::mix(values[key], values[next], fraction);
  return ToXyzw(glm::normalize(glm::slerp(ToQuat(values[key]), ToQuat(values[next]), fraction)));
}

void Skeleton::Bind(Object& root) {
  std::unordered_map<const Object*, Pose> rests;
  // Saved before the lists are cleared, since Collect would take an animated object's present pose
  // for its rest. Sums and `isAnimated` are not carried over.
  for (const Joint& joint : joints_) {
    if (const Object* object = joint.object.Get()) rests.emplace(object, joint.rest);
  }
  joints_.clear();
  byName_.clear();
  channelJoints_.clear();
  Collect(root, true);
  for (Joint& joint : joints_) {
    if (const auto found = rests.find(joint.object.Get()); found != rests.end()) joint.rest = found->second;
  }
  isBound_ = true;
}

void Skeleton::Collect(Object& object, bool isRoot) {
  if (!isRoot && object.Get<Animator>()) return;
  // The index is the place that the push below fills. An object whose name is taken gets no joint,
  // but its children are still visited.
  if (byName_.emplace(object.name, static_cast<int>(joints_.size())).second) {
    joints_.push_back({.object = object, .rest = object.LocalPose()});
  }
  for (Object& child : object.Children()) Collect(child, false);
}

const std::vector<int>& Skeleton::JointsOf(const ClipData& clip) {
  // Clips are told apart by address, not by content. The reference returned holds until a new clip
  // is added to the list.
  for (const auto& [known, joints] : channelJoints_) {
    if (known == &clip) return joints;
  }
  std::vector<int>& joints = channelJoints_.emplace_back(&clip, std::vector<int>()).second;
  for (const ClipData::Channel& channel : clip.channels) {
    const auto found = byName_.find(channel.node);
    joints.push_back(found == byName_.end() ? -1 : found->second);
  }
  return joints;
}

void Skeleton::Accumulate(const ClipData& clip, float time, float weight) {
  // A clip without weight must not mark its joints as animated, or Apply would start to write
  // them.
  if (weight <= 0) return;
  const std::vector<int>& joints = JointsOf(clip);
  for (std::size_t i = 0; i < clip.channels.size(); ++i) {
    if (joints[i] < 0) continue;
    const ClipData::Channel& channel = clip.channels[i];
    Joint& joint = joints_[static_cast<std::size_t>(joints[i])];
    joint.isAnimated = true;
    const Vec4 value = Sample(channel, time);
    switch (channel.path) {
      case ClipData::Path::Position:
        joint.position += Vec3(value) * weight;
        joint.positionWeight += weight;
        break;
      case ClipData::Path::Scale:
        joint.scale += Vec3(value) * weight;
        joint.scaleWeight += weight;
        break;
      case ClipData::Path::Rotation:
        // q and -q are one rotation: add each on the side of what is there already.
        joint.rotation += glm::dot(joint.rotation, value) < 0 ? -value * weight : value * weight;
        joint.rotationWeight += weight;
        break;
    }
  }
}

void Skeleton::Apply() {
  for (Joint& joint : joints_) {
    if (!joint.isAnimated) continue;
    if (Object* object = joint.object.Get()) {
      Pose pose = joint.rest;
      // Dividing by the sum lets weights add up to something other than 1: 2 at weight 0.3 and 6
      // at 0.1 give 1.2 / 0.4 = 3.
      if (joint.positionWeight > 0) pose.position = joint.position / joint.positionWeight;
      if (joint.scaleWeight > 0) pose.scale = joint.scale / joint.scaleWeight;
      // Normalizing stands in for the division. Rotations that cancel out have no direction to
      // normalize, so the rest rotation stays.
      if (joint.rotationWeight > 0 && glm::length(joint.rotation) > 0) {
        pose.rotation = glm::normalize(ToQuat(joint.rotation));
      }
      object->SetLocalPose(pose);
    }
    // Clears the sums but keeps `isAnimated`, so that a joint no clip moves next time goes back to
    // its rest pose.
    joint = {.object = joint.object, .rest = joint.rest, .isAnimated = true};
  }
}

}  // namespace sashay
