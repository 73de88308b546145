/*
 * Turns the score texts into .ogg files and the two catalogs that list them. All scores are first
 * parsed, hashed and checked against the sound slots and the dance clips, so a bad one stops the
 * bake before any output is touched. The manifest then separates current pieces from those to
 * render, and a small pool of threads renders the latter, sharing the manifest and the report
 * under a lock. The catalogs come last and cover all pieces, rendered or kept; they rely on the
 * earlier checks having found a piece for every slot and dance.
 */
#include "bake/sound/sound_bake.h"

#include <algorithm>
#include <map>
#include <mutex>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "bake/bake.h"
#include "bake/manifest.h"
#include "bake/recipe.h"

namespace sashay::bake {

namespace {

// The address is relative to the output folder, such as "music/<name>.ogg", and is at once the
// manifest's key and the clip name in the catalogs.
struct Piece {
  Score score;
  std::string address, hash;
};

std::vector<std::filesystem::path> Scores(const std::filesystem::path& folder) {
  if (!std::filesystem::is_directory(folder)) throw RecipeError(fmt::format("{}: no such folder", folder.string()));
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().extension() == ".txt") files.push_back(entry.path());
  // Directory iteration has no fixed order; sorting makes the order of work and the first error
  // reported repeatable.
  std::sort(files.begin(), files.end());
  return files;
}

// A dance song must keep its dance's beat, have its downbeat where the dance starts and outlast it.
void CheckDance(const Score& score, const Field& clips) {
  if (!clips.Has(score.dance)) throw RecipeError(fmt::format("{}: dance: no clip \"{}\"", score.file, score.dance));
  Field clip = clips[score.dance];
  float bpm = clip["bpm"].Number();
  double beats = 0;
  // The second element of each move is its length in beats.
  for (const Field& move : clip["moves"].Items()) beats += move.At(1).Number();
  // The clip's tempo is read as a float, so a tempo such as 116.1 would not equal the score's
  // double exactly.
  if (std::abs(score.tempo - bpm) > 1e-3)
    throw RecipeError(
        fmt::format("{}: tempo: {:g} is not the {:g} of the dance {}", score.file, score.tempo, bpm, score.dance));
  if (std::abs(*score.downbeat - kDanceStartSeconds) > 1e-6)
    throw RecipeError(fmt::format("{}: downbeat: the dance starts at {:g} s", score.file, kDanceStartSeconds));
  // The song must ring for one second past the last move: 64 beats at 120 bpm need 14 + 32 + 1 =
  // 47 s.
  double needed = kDanceStartSeconds + beats * 60 / bpm + 1;
  if (score.EndSeconds() < needed)
    throw RecipeError(fmt::format("{}: form: the song ends at {:.1f} s, before its dance does ({:.1f} s)", score.file,
                                  score.EndSeconds(), needed));
}

}  // namespace

SoundBakeReport BakeSounds(const std::filesystem::path& content, const std::filesystem::path& out,
                           const SoundBakeOptions& options) {
  std::mutex telling;
  // Worker threads call this too, so the lock keeps the caller's progress function from being
  // entered twice at once.
  auto tell = [&](std::string_view what) {
    std::lock_guard lock(telling);
    if (options.progress) options.progress(what);
  };

  // Every score is read and checked before anything is made.
  std::vector<Piece> pieces;
  std::map<std::string, std::string> slots;  // Slot to the file that fills it.
  std::filesystem::path figurePath = content / "recipes" / "figure.json";
  RecipeJson figure = ReadRecipe(figurePath.string());
  Field clips = Field(figurePath.string(), figure)["clips"];
  for (const char* kind : {"music", "sounds"})
    for (const auto& path : Scores(content / kind)) {
      std::string text = ReadBytes(path), name = path.stem().string();
      Piece piece{ParseScore(text, path.string()), fmt::format("{}/{}.ogg", kind, name), {}};
      Score& score = piece.score;
      if (std::string_view(kind) == "sounds") {
        if (!score.slot.empty() && score.slot != name)
          throw RecipeError(fmt::format("{}: slot: a sound's slot is its file name, \"{}\"", score.file, name));
        // From here on a sound is treated like a piece of music that names its slot; music without
        // a slot is allowed.
        score.slot = name;
      }
      if (!score.slot.empty()) {
        if (std::find(kSoundSlots.begin(), kSoundSlots.end(), score.slot) == kSoundSlots.end())
          throw RecipeError(fmt::format("{}: slot: no sound slot \"{}\"", score.file, score.slot));
        // A failed emplace leaves the first entry in place, so "at" still names the file that took
        // the slot before.
        if (auto [at, isNew] = slots.emplace(score.slot, score.file); !isNew)
          throw RecipeError(
              fmt::format("{}: slot: \"{}\" is filled by {} already", score.file, score.slot, at->second));
      }
      if (!score.dance.empty()) CheckDance(score, clips);
      // A change in any of these makes the piece stale. The font counts by its path and size, with
      // 0 for an absent file, because file_size would throw.
      piece.hash =
          HashOf({options.toolStamp, options.soundFont.string(),
                  std::to_string(
                      std::filesystem::exists(options.soundFont) ? std::filesystem::file_size(options.soundFont) : 0),
                  text});
      pieces.push_back(std::move(piece));
    }
  for (std::string_view slot : kSoundSlots)
    if (!slots.contains(std::string(slot)))
      throw RecipeError(fmt::format("{}: no score fills the sound slot \"{}\"", (content / "sounds").string(), slot));
  std::vector<std::string> dances;
  for (const std::string& key : clips.Keys())
    if (key.starts_with("Dance_")) dances.push_back(key);
  for (const std::string& dance : dances)
    if (std::none_of(pieces.begin(), pieces.end(), [&](const Piece& piece) { return piece.score.dance == dance; }))
      throw RecipeError(fmt::format("{}: no song is for the dance \"{}\"", (content / "music").string(), dance));

  Manifest manifest(out / "sound-manifest.json");
  // These point into pieces, which must not grow or be reordered from here on.
  std::vector<Piece*> work;
  SoundBakeReport report;
  for (Piece& piece : pieces) {
    if (manifest.IsCurrent(piece.address, piece.hash, out / piece.address)) {
      ++report.kept;
    } else {
      work.push_back(&piece);
      manifest.Forget(piece.address);
    }
  }
  tell(fmt::format("{} sounds to make, {} current", work.size(), report.kept));
  // The stale entries leave the manifest on disk before rendering starts, so that a bake cut short
  // does not leave them listed as current.
  if (!work.empty()) manifest.Write();

  std::mutex finishing;
  try {
    // Each synthesizer holds the samples it plays, some tens of megabytes: two at once keep the bake's memory
    // near what the item pictures need.
    RunJobs(work.size(), std::min(2, BakeThreads(options.jobs)), [&](std::size_t i) {
      std::string bytes = RenderScore(work[i]->score, options.soundFont);
      WriteIfChanged(out / work[i]->address, bytes);
      // Rendering and writing run in parallel; only the bookkeeping is serialized. Telling inside
      // the lock keeps the [n/total] counts in rising order.
      std::lock_guard lock(finishing);
      manifest.Record(work[i]->address, work[i]->hash);
      ++report.baked;
      tell(fmt::format("[{}/{}] {}", report.baked, work.size(), work[i]->address));
    });
  } catch (...) {
    // Pieces finished before the failure stay recorded, so the next bake need not render them
    // again.
    manifest.Write();
    throw;
  }

  nlohmann::ordered_json keys = nlohmann::ordered_json::array(), values = nlohmann::ordered_json::array(),
                         rows = nlohmann::ordered_json::array();
  std::vector<const Piece*> songs;
  for (const Piece& piece : pieces)
    if (!piece.score.dance.empty()) songs.push_back(&piece);
  // Ordered by dance name as text, not by file name, so "Dance_10" comes before "Dance_2".
  std::sort(songs.begin(), songs.end(), [](const Piece* a, const Piece* b) { return a->score.dance < b->score.dance; });
  for (const Piece* song : songs) {
    keys.push_back(song->score.dance);
    values.push_back(song->address);
    // Seconds per beat are rounded to six decimals: 116 bpm gives 0.517241.
    rows.push_back({{"id", song->score.dance},
                    {"timeBeat", std::round(song->score.SecondsPerBeat() * 1e6) / 1e6},
                    {"audioClip", song->address}});
  }
  nlohmann::ordered_json dancing{{"DancingSongs", {{"keys", keys}, {"values", values}}}, {"audioDatas", rows}};
  std::filesystem::path dancingPath = out / "catalogs" / "dancing.json";
  WriteIfChanged(dancingPath, dancing.dump(1) + "\n");

  std::string lines;
  for (std::string_view slot : kSoundSlots) {
    // The search cannot come up empty, since an unfilled slot has already thrown above.
    const Piece& piece =
        *std::find_if(pieces.begin(), pieces.end(), [&](const Piece& p) { return p.score.slot == slot; });
    lines +=
        nlohmann::ordered_json{{"slot", slot}, {"clip", piece.address}, {"volume", piece.score.volume}}.dump() + "\n";
  }
  std::filesystem::path soundsPath = out / "catalogs" / "sounds.json";
  WriteIfChanged(soundsPath, lines);
  manifest.Write();
  report.catalogs = {dancingPath.string(), soundsPath.string()};
  return report;
}

}  // namespace sashay::bake
