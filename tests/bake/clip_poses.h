// What the wearables' tests share: the shipped content, the figure posed at a moment of a clip, its nodes found by
// name, the distances and crossings that tell an item from the body, a scratch folder to bake into, and what a
// category's catalog gives the shelves of a theme.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/item_record.h"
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

// Writes a file whole, making its folder first.
void Write(const std::filesystem::path& path, const std::string& text);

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

// What a catalog gives the shelves of one theme: the records that the test counts and that score there at all, and
// how many of them are free, good (scoring `good` or more) and poor (`poor` or less).
struct ShelfCounts {
  int eligible = 0, free = 0, good = 0, poor = 0;
};

template <class E>
ShelfCounts CountShelves(const ItemCatalog<E>& catalog, ThemePool theme,
                         const std::function<bool(const ItemRecord<E>&)>& counts, int good = 4, int poor = 2) {
  ShelfCounts shelves;
  for (const ItemRecord<E>& record : catalog.list) {
    int score = record.Score(theme);
    if (!counts(record) || score == 0) continue;
    ++shelves.eligible;
    shelves.free += record.currency == Currency::FREE;
    shelves.good += score >= good;
    shelves.poor += score <= poor;
  }
  return shelves;
}

// That the shelves get more than `more` records, `leastFree` of them free at least, and good and poor choices.
void ExpectFilled(const ShelfCounts& shelves, int more, int leastFree);

}  // namespace sashay::bake
