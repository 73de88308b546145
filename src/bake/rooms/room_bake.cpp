#include "bake/rooms/room_bake.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <thread>

#include <fmt/core.h>

#include "bake/recipe.h"
#include "bake/rooms/room_registry.h"

namespace sashay::bake {

namespace {

namespace fs = std::filesystem;

fs::path Folder(const fs::path& content) { return content / "recipes" / "rooms"; }

std::string ReadText(const fs::path& path) {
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

using Manifest = std::map<std::string, std::string>;

Manifest ReadManifest(const fs::path& path) {
  Manifest manifest;
  std::ifstream file(path);
  if (!file) return manifest;
  try {
    Json saved = Json::parse(file);
    for (const auto& [address, hash] : saved.items()) manifest[address] = hash.get<std::string>();
  } catch (const std::exception&) {
    return {};  // A damaged manifest only means that every room is made again.
  }
  return manifest;
}

std::string Address(const fs::path& recipe) { return fmt::format("rooms/{}.glb", recipe.stem().string()); }

// The generator that the recipe names, which must be registered.
const RoomGenerator& GeneratorOf(const fs::path& path, const Json& settings) {
  auto name = settings.find("generator");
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
  std::sort(names.begin(), names.end());
  return names;
}

BakedModel BuildRoom(const fs::path& recipe) { return Build(recipe, Parse(recipe, ReadText(recipe))); }

Baked BakeRoom(const fs::path& recipe) { return {Address(recipe), WriteGlb(BuildRoom(recipe))}; }

RoomBakeReport BakeRooms(const fs::path& content, const fs::path& out, const RoomBakeOptions& options) {
  std::vector<std::string> names = RoomNames(content);
  for (const std::string& name : options.only)
    if (std::find(names.begin(), names.end(), name) == names.end())
      throw RecipeError(fmt::format("{}: no room \"{}\"", Folder(content).string(), name));

  // Every recipe is read and its generator found before anything is built.
  std::vector<Room> rooms;
  for (const std::string& name : names) {
    if (!options.only.empty() && std::find(options.only.begin(), options.only.end(), name) == options.only.end())
      continue;
    fs::path path = Folder(content) / (name + ".json");
    std::string text = ReadText(path);
    Room& room = rooms.emplace_back(Room{path, Parse(path, text), Address(path), Hash({options.toolStamp, text}), {}});
    GeneratorOf(path, room.settings);
  }

  fs::path manifestPath = out / "rooms-manifest.json";
  Manifest manifest = ReadManifest(manifestPath);
  RoomBakeReport report;
  std::vector<Room*> work;
  for (Room& room : rooms) {
    auto found = manifest.find(room.address);
    if (found != manifest.end() && found->second == room.hash && fs::exists(out / room.address))
      ++report.kept;
    else
      work.push_back(&room);
  }
  if (options.progress) options.progress(fmt::format("{} rooms to make, {} current", work.size(), report.kept));

  std::atomic<std::size_t> next = 0, built = 0;
  std::exception_ptr failure;
  std::mutex finishing;
  auto worker = [&] {
    for (std::size_t i; (i = next++) < work.size();) {
      try {
        work[i]->bytes = WriteGlb(Build(work[i]->path, work[i]->settings));
        std::lock_guard lock(finishing);
        if (options.progress) options.progress(fmt::format("[{}/{}] {}", ++built, work.size(), work[i]->address));
      } catch (...) {
        std::lock_guard lock(finishing);
        if (!failure) failure = std::current_exception();
        next = work.size();
      }
    }
  };
  {
    int threads = options.jobs > 0 ? options.jobs : int(std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::jthread> pool;
    for (int t = 0; t < std::min<int>(threads, int(work.size())); ++t) pool.emplace_back(worker);
  }
  if (failure) std::rethrow_exception(failure);

  // The manifest first forgets the rooms being written, so that a bake that stops halfway leaves nothing that
  // passes for current.
  auto writeManifest = [&] {
    Json saved = Json::object();
    for (const auto& [address, hash] : manifest) saved[address] = hash;
    WriteIfChanged(manifestPath, saved.dump(1) + "\n");
  };
  for (Room* room : work) manifest.erase(room->address);
  if (!work.empty()) writeManifest();
  for (Room* room : work) {
    WriteIfChanged(out / room->address, room->bytes);
    manifest[room->address] = room->hash;
    ++report.baked;
  }
  if (!work.empty()) writeManifest();
  for (const Room& room : rooms) report.written.push_back((out / room.address).string());
  return report;
}

}  // namespace sashay::bake
