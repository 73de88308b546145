#pragma once

// The pack bake: outfit packs, titles and effects, after the items (it reads their catalogs and wearables).
//
//   content/packs/packs.json       one pack a line, under the game's own field names (catalog/style_data.h)
//                                  with enumerations by member name; an Effect names its effect by "effect"
//   content/packs/effects.json     one effect a line: its sprite, whether it is worn on top, and its emitters
//
// become
//
//   catalogs/packs.json            the game's pack list, with `icon` and `effectPrefab` addresses filled in
//   icons/packs/<styleId>.png      an outfit as the figure wearing it, a title as a badge, an effect as its sprites
//   models/effects/<name>.glb      the effect: its top node carries {"effect": {"isTop": ...}}, a child node per
//                                  emitter carries {"particles": {...}} (engine/render/particle_system.h)
//
// An effect line:
//   {"name": "hearts", "isTop": false, "sprite": "heart",
//    "emitters": [{"at": [0, 0.2, 0], "particles": {"rate": 6, "startColor": "#FF6FA8", ...}}]}
// The sprite is painted into a material of the model that every emitter's particles show.
//
// Every line is read and checked, and every effect built through the game's own loader, before the first file
// is written, so a bad line leaves the output folder as it was. Pictures are made again only when what they are
// made from changed (the output folder keeps packs-manifest.json); the list is always written.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace sashay::bake {

struct PackBakeOptions {
  std::string toolStamp;         // Whatever changes with the bake's own code; a change redoes every picture.
  std::filesystem::path sheets;  // When set, effects.png goes here: every effect worn by the figure.
  std::function<void(std::string_view)> progress;  // Told of each step; may be empty.
};

struct PackBakeReport {
  int baked = 0, kept = 0;  // Files made anew, and files found current.
  std::string list;         // The pack list's path.
};

// Throws RecipeError naming the file, the line and the field of a bad line (a type that no catalog holds is
// one), and std::runtime_error when a file cannot be written or no picture can be drawn.
PackBakeReport BakePacks(const std::filesystem::path& content, const std::filesystem::path& out,
                         const PackBakeOptions& options = {});

}  // namespace sashay::bake
