#pragma once

// The item bake: content/recipes/items/<category>.json, one item a line, becomes for each item
//   models/items/<category>/<Type>.glb   the wearable, whose top node carries the game's "item" extras
//   models/shelf/<category>/<Type>.glb   the item on a small stand, for the shelves (under 600 triangles)
//   icons/<category>/<Type>.png          the wearable drawn by the game's renderer
// and for each category the catalog catalogs/<category>.json and its icon table catalogs/<category>_icons.json,
// which the game reads. Scores come from the lines' style names through content/recipes/items/styles.json.
//
// Items are baked on a pool of threads and the files are the same whatever their number. The output folder
// keeps a manifest of what each item's files were made from (bake-manifest.json), and an item whose inputs
// are unchanged is left alone. The pictures need an OpenGL ES context, which needs no display.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sashay::bake {

struct ItemBakeOptions {
  std::vector<std::string> only;  // Categories by name; all that have a recipe when empty.
  int jobs = 0;                   // Threads; 0 for one per core.
  std::filesystem::path sheets;   // When set, a contact sheet per category goes here: <category>.png.
  std::string toolStamp;          // Whatever changes with the bake's own code; a change redoes every item.
  std::function<void(std::string_view)> progress;  // Told of each step; may be empty.
};

struct ItemBakeReport {
  int baked = 0, kept = 0;            // Items made anew, and items whose files were current.
  std::vector<std::string> catalogs;  // The catalog files, written or found current.
};

// Throws RecipeError naming the file, the line, the item and the field of a bad line, and std::runtime_error
// when a file cannot be written or no picture can be drawn. Every recipe is read and every model made before
// the first file is written, so a bad line leaves the output folder as it was.
ItemBakeReport BakeItems(const std::filesystem::path& content, const std::filesystem::path& out,
                         const ItemBakeOptions& options = {});

}  // namespace sashay::bake
