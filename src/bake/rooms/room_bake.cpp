/*
 * Turns room recipes into .glb files, redoing just those whose inputs changed. BakeRooms goes in
 * strict phases: pick and parse the recipes, ask the manifest which are current, build the rest in
 * parallel into memory, then write files one after another. BuildRoom and BakeRoom take a single
 * recipe through the same Parse and Build, without the manifest. The Room records carry the state
 * from phase to phase.
 */
#include "bake/rooms/room_bake.h"

#include <algorithm>
#include <mutex>

#include <fmt/core.h>

#include "bake/bake.h"
#include "bake/manifest.h"
#include "bake/recipe.h"
#include "bake/rooms/room_registry.h"

namespace sashay::bake {

namespace {

namespace fs = std::filesystem;

fs::path Folder(const fs::path& content) { return content / "recipes" / "rooms"; }

std::string Address(const fs::path& recipe) { return fmt::format("rooms/{}.glb", recipe.stem().string()); }

// The generator that the recipe names, which must be registered.
const RoomGenerator& GeneratorOf(const fs::path& path, const Json& settings) {
  auto name = settings.find("generator");
  // On JSON that is no object, find gives end(); name is dereferenced only once the key is known
  // to exist.
  if (!settings.is_object() || name == settings.end() || !name->is_string())
    throw RecipeError(fmt::format("{}: generator: expected the name of a room generator", path.string()));
  const RoomGenerator* generator = FindRoomGenerator(name->get<std::string>());
  if (!generator)
    throw RecipeError(fmt::format("{}: generator: no room generator \"{}\"", path.string(), name->get<std::string>()));
  return *generator;
}

Json Parse(const fs::path& path, const std::string& text) {
  try {
    return Json::parse(text);
  } catch (const Json::exception& failure) {
    throw RecipeError(fmt::format("{}: not JSON: {}", path.string(), failure.what()));
  }
}

BakedModel Build(const fs::path& path, const Json& settings) {
  const RoomGenerator& generator = GeneratorOf(path, settings);
  try {
    return generator(RoomRecipe{path.stem().string(), settings});
  } catch (const RecipeError&) {
    // Passed on as it is; other std::invalid_argument failures gain the recipe's path below.
    throw;
  } catch (const std::invalid_argument& failure) {
    throw RecipeError(fmt::format("{}: {}", path.string(), failure.what()));
  }
}

struct Room {
  fs::path path;
  Json settings;
  std::string address, hash, bytes;
};

}  // namespace

std::vector<std::string> RoomNames(const fs::path& content) {
  std::vector<std::string> names;
  if (!fs::is_directory(Folder(content))) return names;
  for (const auto& entry : fs::directory_iterator(Folder(content)))
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  // Directory order is unspecified, so sorting keeps the order of work and of the report steady.
  std::sort(names.begin(), names.end());
  return names;
}

BakedModel BuildRoom(const fs::path& recipe) { return Build(recipe, Parse(recipe, ReadBytes(recipe))); }

Baked BakeRoom(const fs::path& recipe) { return {Address(recipe), WriteGlb(BuildRoom(recipe))}; }

RoomBakeReport BakeRooms(const fs::path& content, const fs::path& out, const RoomBakeOptions& options) {
  std::vector<std::string> names = RoomNames(content);
  for (const std::string& name : options.only)
    if (std::find(names.begin(), names.end(), name) == names.end())
      throw RecipeError(fmt::format("{}: no room \"{}\"", Folder(content).string(), name));

  // Every recipe is read and its generator found before anything is built.
  std::vector<Room> rooms;
  // Walking names, not options.only, keeps sorted order and takes a room asked for twice only
  // once.
  for (const std::string& name : names) {
    if (!options.only.empty() && std::find(options.only.begin(), options.only.end(), name) == options.only.end())
      continue;
    fs::path path = Folder(content) / (name + ".json");
    std::string text = ReadBytes(path);
    // The hash covers the recipe's raw text, so even a change of spacing makes the room anew.
    Room& room =
        rooms.emplace_back(Room{path, Parse(path, text), Address(path), HashOf({options.toolStamp, text}), {}});
    // Called only for its throw; Build looks the generator up again.
    GeneratorOf(path, room.settings);
  }

  Manifest manifest(out / "rooms-manifest.json");
  RoomBakeReport report;
  // These pointers into rooms hold because rooms no longer grows.
  std::vector<Room*> work;
  for (Room& room : rooms) {
    if (manifest.IsCurrent(room.address, room.hash, out / room.address))
      ++report.kept;
    else
      work.push_back(&room);
  }
  if (options.progress) options.progress(fmt::format("{} rooms to make, {} current", work.size(), report.kept));

  std::size_t built = 0;
  std::mutex finishing;
  // Each job fills only its own room's bytes, so building needs no lock.
  RunJobs(work.size(), BakeThreads(options.jobs), [&](std::size_t i) {
    work[i]->bytes = WriteGlb(Build(work[i]->path, work[i]->settings));
    // Guards the count and keeps progress calls from overlapping; the number shown is the order of
    // finishing, not i.
    std::lock_guard lock(finishing);
    if (options.progress) options.progress(fmt::format("[{}/{}] {}", ++built, work.size(), work[i]->address));
  });

  // The old entries leave the manifest on disk before any file changes. If a write below throws,
  // none of these rooms is still listed under its old hash.
  for (Room* room : work) manifest.Forget(room->address);
  if (!work.empty()) manifest.Write();
  for (Room* room : work) {
    WriteIfChanged(out / room->address, room->bytes);
    manifest.Record(room->address, room->hash);
    ++report.baked;
  }
  if (!work.empty()) manifest.Write();
  // Lists kept rooms too, but not those that options.only left out.
  for (const Room& room : rooms) report.written.push_back((out / room.address).string());
  return report;
}

}  // namespace sashay::bake
