#include "bake/sound/sound_bake.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <thread>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "bake/bake.h"
#include "bake/recipe.h"

namespace sashay::bake {

namespace {

struct Piece {
  Score score;
  std::string address, hash;
};

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw RecipeError(fmt::format("{}: cannot be read", path.string()));
  return {std::istreambuf_iterator<char>(file), {}};
}

std::string Hash(const std::vector<std::string>& parts) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const std::string& part : parts) {
    for (char c : part) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    hash = (hash ^ 0xFF) * 1099511628211ull;
  }
  return fmt::format("{:016x}", hash);
}

std::vector<std::filesystem::path> Scores(const std::filesystem::path& folder) {
  if (!std::filesystem::is_directory(folder)) throw RecipeError(fmt::format("{}: no such folder", folder.string()));
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().extension() == ".txt") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

// A dance song must keep its dance's beat, have its downbeat where the dance starts and outlast it.
void CheckDance(const Score& score, const Field& clips) {
  if (!clips.Has(score.dance)) throw RecipeError(fmt::format("{}: dance: no clip \"{}\"", score.file, score.dance));
  Field clip = clips[score.dance];
  float bpm = clip["bpm"].Number();
  double beats = 0;
  for (const Field& move : clip["moves"].Items()) beats += move.At(1).Number();
  if (std::abs(score.tempo - bpm) > 1e-3)
    throw RecipeError(
        fmt::format("{}: tempo: {:g} is not the {:g} of the dance {}", score.file, score.tempo, bpm, score.dance));
  if (std::abs(*score.downbeat - kDanceStartSeconds) > 1e-6)
    throw RecipeError(fmt::format("{}: downbeat: the dance starts at {:g} s", score.file, kDanceStartSeconds));
  double needed = kDanceStartSeconds + beats * 60 / bpm + 1;
  if (score.EndSeconds() < needed)
    throw RecipeError(fmt::format("{}: form: the song ends at {:.1f} s, before its dance does ({:.1f} s)", score.file,
                                  score.EndSeconds(), needed));
}

using Manifest = std::map<std::string, std::string>;

Manifest ReadManifest(const std::filesystem::path& path) {
  Manifest manifest;
  std::ifstream file(path);
  if (!file) return manifest;
  try {
    nlohmann::json saved = nlohmann::json::parse(file);
    for (const auto& [address, hash] : saved.items()) manifest[address] = hash.get<std::string>();
  } catch (const std::exception&) {
    return {};  // A damaged manifest only means that everything is made again.
  }
  return manifest;
}

}  // namespace

SoundBakeReport BakeSounds(const std::filesystem::path& content, const std::filesystem::path& out,
                           const SoundBakeOptions& options) {
  std::mutex telling;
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
      std::string text = ReadFile(path), name = path.stem().string();
      Piece piece{ParseScore(text, path.string()), fmt::format("{}/{}.ogg", kind, name), {}};
      Score& score = piece.score;
      if (std::string_view(kind) == "sounds") {
        if (!score.slot.empty() && score.slot != name)
          throw RecipeError(fmt::format("{}: slot: a sound's slot is its file name, \"{}\"", score.file, name));
        score.slot = name;
      }
      if (!score.slot.empty()) {
        if (std::find(kSoundSlots.begin(), kSoundSlots.end(), score.slot) == kSoundSlots.end())
          throw RecipeError(fmt::format("{}: slot: no sound slot \"{}\"", score.file, score.slot));
        if (auto [at, isNew] = slots.emplace(score.slot, score.file); !isNew)
          throw RecipeError(
              fmt::format("{}: slot: \"{}\" is filled by {} already", score.file, score.slot, at->second));
      }
      if (!score.dance.empty()) CheckDance(score, clips);
      piece.hash =
          Hash({options.toolStamp, options.soundFont.string(),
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

  std::filesystem::path manifestPath = out / "sound-manifest.json";
  Manifest manifest = ReadManifest(manifestPath);
  std::vector<Piece*> work;
  SoundBakeReport report;
  for (Piece& piece : pieces) {
    auto found = manifest.find(piece.address);
    if (found != manifest.end() && found->second == piece.hash && std::filesystem::exists(out / piece.address)) {
      ++report.kept;
    } else {
      work.push_back(&piece);
      manifest.erase(piece.address);
    }
  }
  // Until the bake ends, the manifest claims none of the files being made, so that a bake that stops halfway
  // leaves nothing that passes for current.
  auto writeManifest = [&] {
    nlohmann::json saved = nlohmann::json::object();
    for (const auto& [address, hash] : manifest) saved[address] = hash;
    WriteIfChanged(manifestPath, saved.dump(1) + "\n");
  };
  tell(fmt::format("{} sounds to make, {} current", work.size(), report.kept));
  if (!work.empty()) writeManifest();

  std::atomic<std::size_t> next = 0;
  std::exception_ptr failure;
  std::mutex finishing;
  auto worker = [&] {
    for (std::size_t i; (i = next++) < work.size();) {
      {
        std::lock_guard lock(finishing);
        if (failure) return;
      }
      try {
        std::string bytes = RenderScore(work[i]->score, options.soundFont);
        WriteIfChanged(out / work[i]->address, bytes);
        std::lock_guard lock(finishing);
        manifest[work[i]->address] = work[i]->hash;
        ++report.baked;
        tell(fmt::format("[{}/{}] {}", report.baked, work.size(), work[i]->address));
      } catch (...) {
        std::lock_guard lock(finishing);
        if (!failure) failure = std::current_exception();
      }
    }
  };
  {
    // Each synthesizer holds the samples it plays, some tens of megabytes: two at once keep the bake's memory
    // near what the item pictures need.
    int threads = std::min(2, options.jobs > 0 ? options.jobs : int(std::max(1u, std::thread::hardware_concurrency())));
    std::vector<std::jthread> pool;
    for (int t = 0; t < std::min<int>(threads, int(work.size())); ++t) pool.emplace_back(worker);
  }
  if (failure) {
    writeManifest();
    std::rethrow_exception(failure);
  }

  nlohmann::ordered_json keys = nlohmann::ordered_json::array(), values = nlohmann::ordered_json::array(),
                         rows = nlohmann::ordered_json::array();
  std::vector<const Piece*> songs;
  for (const Piece& piece : pieces)
    if (!piece.score.dance.empty()) songs.push_back(&piece);
  std::sort(songs.begin(), songs.end(), [](const Piece* a, const Piece* b) { return a->score.dance < b->score.dance; });
  for (const Piece* song : songs) {
    keys.push_back(song->score.dance);
    values.push_back(song->address);
    rows.push_back({{"id", song->score.dance},
                    {"timeBeat", std::round(song->score.SecondsPerBeat() * 1e6) / 1e6},
                    {"audioClip", song->address}});
  }
  nlohmann::ordered_json dancing{{"DancingSongs", {{"keys", keys}, {"values", values}}}, {"audioDatas", rows}};
  std::filesystem::path dancingPath = out / "catalogs" / "dancing.json";
  WriteIfChanged(dancingPath, dancing.dump(1) + "\n");

  std::string lines;
  for (std::string_view slot : kSoundSlots) {
    const Piece& piece =
        *std::find_if(pieces.begin(), pieces.end(), [&](const Piece& p) { return p.score.slot == slot; });
    lines +=
        nlohmann::ordered_json{{"slot", slot}, {"clip", piece.address}, {"volume", piece.score.volume}}.dump() + "\n";
  }
  std::filesystem::path soundsPath = out / "catalogs" / "sounds.json";
  WriteIfChanged(soundsPath, lines);
  writeManifest();
  report.catalogs = {dancingPath.string(), soundsPath.string()};
  return report;
}

}  // namespace sashay::bake
