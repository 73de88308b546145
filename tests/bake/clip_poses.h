// What the wearables' tests share: the shipped content, the figure posed at a moment of a clip, its nodes found by
// name, the distances and crossings that tell an item from the body, and a scratch folder to bake into.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/model_data.h"
#include "engine/core/math.h"

namespace sashay::bake {

// How much farther apart the clip tests look at poses: under the sanitizers, which run the same code several times
// slower to find other faults, three times as far; the optimised build looks as closely as each test asks.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
inline constexpr float kPoseStepScale = 3;
#else
inline constexpr float kPoseStepScale = 1;
#endif
#else
inline constexpr float kPoseStepScale = 1;
#endif

inline const std::filesystem::path kContent = std::filesystem::path(SASHAY_SOURCE_DIR) / "content";

// A file's whole contents; empty when it cannot be read.
std::string Read(const std::filesystem::path& path);

// The index of the first node named `name`, or with `name` as its `key` extra when a key is given; -1 if none.
int NodeNamed(const ModelData& model, std::string_view name, std::string_view key = "");

// Which of a clip's channels a pose takes; the others keep the rest pose.
enum class Keys { Rotations, RotationsAndPositions };

// Each node's transform in the model's space at a moment of a clip (the rest pose when there is no clip).
std::vector<Mat4> Posed(const ModelData& model, const ClipData* clip, float time, Keys keys = Keys::Rotations);

// How far a point lies from segment a-b.
float SegmentDistance(Vec3 point, Vec3 a, Vec3 b);

// Whether segment a-b crosses triangle p, q, r.
bool Crosses(Vec3 a, Vec3 b, Vec3 p, Vec3 q, Vec3 r);

// A folder of its own under the system's temporary one, named for the test and this process, emptied when made
// and removed with its contents when it goes.
class ScratchFolder {
 public:
  explicit ScratchFolder(std::string_view name);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace sashay::bake
