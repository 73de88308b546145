#pragma once

// What the bake does with a content folder: each recipe in content/recipes/ names its kind and the file it
// becomes, relative to the output folder.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace sashay::bake {

// The bytes a recipe file bakes into, and where they go below the output folder. Throws RecipeError.
struct Baked {
  std::string address;
  std::string bytes;
};
Baked BakeRecipe(const std::filesystem::path& recipe);

// Writes the file whole through a temporary one beside it, creating its folder, and leaves it untouched when
// it holds these bytes already. Throws std::runtime_error when it cannot be written.
void WriteIfChanged(const std::filesystem::path& target, const std::string& bytes);

// The file's bytes. Throws RecipeError naming it when it cannot be read.
std::string ReadBytes(const std::filesystem::path& path);

// The threads that a step's `jobs` option asks for: that many, or one per core for 0.
int BakeThreads(int jobs);

// Runs job(0) to job(count - 1) on at most `threads` threads, in no set order. Once a job throws, no other starts;
// the call returns when the running ones have finished, and then rethrows the first failure.
void RunJobs(std::size_t count, int threads, const std::function<void(std::size_t)>& job);

// Bakes every recipe (or those named in `only`, by file name without ".json"), writing each file whole
// through a temporary one, and leaving a file untouched when its bytes are already right. Returns what it
// wrote or found current. The items have a bake of their own (items/item_bake.h).
std::vector<std::string> BakeAll(const std::filesystem::path& content, const std::filesystem::path& out,
                                 const std::vector<std::string>& only = {});

}  // namespace sashay::bake
