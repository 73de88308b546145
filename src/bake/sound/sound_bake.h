#pragma once

// The sound bake: the scores in content/music/<name>.txt and content/sounds/<slot>.txt (score.h) become
//   music/<name>.ogg            songs and loops
//   sounds/<slot>.ogg           the short sounds, one for each slot that is not music
//   catalogs/dancing.json       the dance-song table (catalog/dancing_songs.h): each song that names its dance, with
//                               its seconds per beat
//   catalogs/sounds.json        a line per sound slot, in the sound manager's order:
//                               {"slot": "clickSound", "clip": "sounds/clickSound.ogg", "volume": 0.8}
// Every slot must have its clip and every dance its song, at its clip's tempo (content/recipes/figure.json), with
// its downbeat where the dance starts and lasting past the dance.
//
// Scores are rendered on a pool of threads, and the files are the same whatever their number. The output folder
// keeps a manifest of what each file was made from (sound-manifest.json); a file whose score, sound font and
// program are unchanged is left alone. Every score is read and checked before the first file is written.

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "bake/sound/render.h"

namespace sashay::bake {

// The sound manager's slots, in its order.
inline constexpr std::array<std::string_view, 19> kSoundSlots{
    "clickSound",       "bgSound",   "bgMusicDance", "circleSound",    "timeUpSound",  "photoSound",    "audienceSound",
    "clapSoundPerform", "voteSound", "drumSound",    "clapSoundWin",   "addGoldSound", "wearFailSound", "votay",
    "votay_votay_haha", "intro1",    "intro2",       "changedProcess", "maxProcess"};

// When the dance starts, in seconds after its song: the walk to the spots and the intro of camera shots.
inline constexpr double kDanceStartSeconds = 14;

struct SoundBakeOptions {
  int jobs = 0;           // Threads, two at most; 0 for one per core.
  std::string toolStamp;  // Whatever changes with the bake's own code; a change redoes all.
  std::filesystem::path soundFont = kSoundFont;
  std::function<void(std::string_view)> progress;  // Told of each step; may be empty.
};

struct SoundBakeReport {
  int baked = 0, kept = 0;            // Files made anew, and files found current.
  std::vector<std::string> catalogs;  // The two catalogs' paths.
};

// Throws RecipeError naming the file, the line and the field of a bad score, or what is missing, and
// std::runtime_error when a file cannot be written or the sound font read.
SoundBakeReport BakeSounds(const std::filesystem::path& content, const std::filesystem::path& out,
                           const SoundBakeOptions& options = {});

}  // namespace sashay::bake
