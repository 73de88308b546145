#pragma once

// The room bake: each recipe content/recipes/rooms/<room>.json names its generator (room_registry.h), which
// builds the model that becomes rooms/<room>.glb, marked for the game as the rooms' notes describe.
//
// Rooms are built on a pool of threads, and the files are the same whatever their number. The output folder
// keeps a manifest of what each room was made from (rooms-manifest.json); a room whose recipe and program are
// unchanged is left alone. Every recipe is read and every model built before the first file is written, so a bad
// recipe leaves the output folder as it was.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "bake/bake.h"
#include "bake/glb_writer.h"

namespace sashay::bake {

struct RoomBakeOptions {
  std::vector<std::string> only;  // Rooms by name; every recipe when empty.
  int jobs = 0;                   // Threads; 0 for one per core.
  std::string toolStamp;          // Whatever changes with the bake's own code; a change redoes every room.
  std::function<void(std::string_view)> progress;  // Told of each step; may be empty.
};

struct RoomBakeReport {
  int baked = 0, kept = 0;           // Rooms made anew, and rooms found current.
  std::vector<std::string> written;  // Every room's file, made or current.
};

// The rooms that have a recipe, by name, sorted; none when the folder is missing.
std::vector<std::string> RoomNames(const std::filesystem::path& content);

// One recipe's model, built by its generator. Throws RecipeError naming the file and what is wrong with it.
BakedModel BuildRoom(const std::filesystem::path& recipe);
// The same, as the file it becomes: "rooms/<room>.glb".
Baked BakeRoom(const std::filesystem::path& recipe);

// Throws RecipeError for a bad recipe or a room that has none, and std::runtime_error when a file cannot be
// written.
RoomBakeReport BakeRooms(const std::filesystem::path& content, const std::filesystem::path& out,
                         const RoomBakeOptions& options = {});

}  // namespace sashay::bake
