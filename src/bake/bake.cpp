/*
 * Turns the recipes of a content folder into files below an output folder. BakeAll lists and sorts
 * the recipe files, checks the requested names, and then takes the chosen recipes one at a time:
 * BakeRecipe gives an address and bytes, and WriteIfChanged puts them in place. A recipe that
 * throws ends the run, with the files of those before it already written. RunJobs and BakeThreads
 * are a small thread pool for other steps; BakeAll does not use it.
 */
#include "bake/bake.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>

#include <fmt/core.h>

#include "bake/figure.h"
#include "bake/recipe.h"

namespace sashay::bake {

Baked BakeRecipe(const std::filesystem::path& recipe) {
  RecipeJson json = ReadRecipe(recipe.string());
  Field root(recipe.string(), json);
  std::string kind = root["kind"].String();
  std::string address = root["output"].String();
  // The empty test comes first because front() needs a character. The search refuses ".."
  // anywhere, so a plain name such as "a..b.glb" is refused too.
  if (address.empty() || address.front() == '/' || address.find("..") != std::string::npos)
    root["output"].Fail("must be a path inside the output folder");
  if (kind == "figure") return {address, WriteGlb(BakeFigure(root))};
  root["kind"].Fail(fmt::format("no kind of recipe \"{}\"; known: figure", kind));
}

void WriteIfChanged(const std::filesystem::path& target, const std::string& bytes) {
  std::ifstream existing(target, std::ios::binary);
  // These iterators read the buffer directly and set no flag at its end, so `existing` is false
  // just when the file did not open. That tells a missing file from an empty one.
  std::string old{std::istreambuf_iterator<char>(existing), {}};
  if (existing && old == bytes) return;
  existing.close();
  std::filesystem::create_directories(target.parent_path());
  // Appending keeps the folder: "a/b.glb" becomes "a/b.glb.part", so the rename stays within one
  // file system.
  std::filesystem::path temporary = target;
  temporary += ".part";
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), std::streamsize(bytes.size()));
    // Closing flushes, so a disk that fills up late still shows in the test below, before the old
    // file is replaced.
    file.close();
    if (!file) throw std::runtime_error(fmt::format("{}: could not be written", temporary.string()));
  }
  std::filesystem::rename(temporary, target);
}

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw RecipeError(fmt::format("{}: cannot be read", path.string()));
  return {std::istreambuf_iterator<char>(file), {}};
}

// hardware_concurrency may answer 0 when it does not know, which would mean no threads.
int BakeThreads(int jobs) { return jobs > 0 ? jobs : int(std::max(1u, std::thread::hardware_concurrency())); }

void RunJobs(std::size_t count, int threads, const std::function<void(std::size_t)>& job) {
  std::atomic<std::size_t> next = 0;
  std::exception_ptr failure;
  std::mutex failing;
  auto worker = [&] {
    for (std::size_t i; (i = next++) < count;) {
      try {
        job(i);
      } catch (...) {
        std::lock_guard lock(failing);
        if (!failure) failure = std::current_exception();
        // A worker that asks from now on gets an index of at least `count` and leaves its loop.
        next = count;
      }
    }
  };
  {
    // jthread joins as it is destroyed, so the end of this block waits for the workers; after it
    // `failure` can be read without the lock.
    std::vector<std::jthread> pool;
    for (int t = 0; t < std::min<int>(threads, int(count)); ++t) pool.emplace_back(worker);
  }
  if (failure) std::rethrow_exception(failure);
}

std::vector<std::string> BakeAll(const std::filesystem::path& content, const std::filesystem::path& out,
                                 const std::vector<std::string>& only) {
  std::filesystem::path folder = content / "recipes";
  if (!std::filesystem::is_directory(folder)) throw RecipeError(fmt::format("{}: no such folder", folder.string()));
  std::vector<std::filesystem::path> recipes;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().extension() == ".json") recipes.push_back(entry.path());
  // A directory is listed in no set order; sorting makes runs repeatable.
  std::sort(recipes.begin(), recipes.end());
  // Checked before the first bake, so that a mistyped name writes nothing.
  for (const std::string& name : only)
    if (std::none_of(recipes.begin(), recipes.end(), [&](const auto& path) { return path.stem() == name; }))
      throw RecipeError(fmt::format("{}: no recipe \"{}\"", folder.string(), name));

  std::vector<std::string> written;
  for (const auto& recipe : recipes) {
    if (!only.empty() && std::find(only.begin(), only.end(), recipe.stem().string()) == only.end()) continue;
    Baked baked = BakeRecipe(recipe);
    std::filesystem::path target = out / baked.address;
    WriteIfChanged(target, baked.bytes);
    written.push_back(target.string());
  }
  return written;
}

}  // namespace sashay::bake
