// sashay-bake: turns the recipes in content/ into the models and pictures that the game reads.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <fmt/core.h>
#include <malloc.h>
#include <unistd.h>

#include "bake/bake.h"
#include "bake/items/item_bake.h"
#include "bake/items/registry.h"
#include "bake/packs.h"
#include "bake/rooms/room_bake.h"
#include "bake/sound/sound_bake.h"
#include "bake/ui/ui_bake.h"

namespace {

std::filesystem::path Self(const char* argument) {
  std::error_code error;
  auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) self = std::filesystem::absolute(argument);
  return self;
}

// Changes whenever the program does, so that a new bake of the same recipes makes every item again.
std::string Stamp(const std::filesystem::path& program) {
  std::ifstream file(program, std::ios::binary);
  std::uint64_t hash = 14695981039346656037ull;
  for (std::istreambuf_iterator<char> at(file), end; at != end; ++at)
    hash = (hash ^ static_cast<unsigned char>(*at)) * 1099511628211ull;
  return fmt::format("{:016x}", hash);
}

bool IsCategory(const std::string& name) {
  return std::any_of(sashay::bake::kItemCategories.begin(), sashay::bake::kItemCategories.end(),
                     [&](const auto& category) { return category.name == name; });
}

}  // namespace

int main(int argc, char** argv) {
  // Models and pictures pass through in buffers of a few hundred kilobytes, made and freed on many threads. Left to
  // itself the allocator raises its threshold for mapping such buffers after the first frees and then keeps their
  // memory in its heaps; mapped, each goes back to the system when it is freed.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  CLI::App app{"Bakes the recipes in content/ into the models, pictures and sounds that the game reads."};
  std::string content = SASHAY_SOURCE_DIR "/content";
  std::filesystem::path self = Self(argv[0]);
  std::string out = (self.parent_path() / ".." / "content").lexically_normal().string();
  std::vector<std::string> only;
  std::string sheets;
  int jobs = 0;
  app.add_option("--content", content, "the folder of recipes and other authored text")->capture_default_str();
  app.add_option("--out", out, "where the baked files go, as the game reads them")->capture_default_str();
  app.add_option("--only", only,
                 "bake only these recipes, item categories or rooms, or the packs, the rooms, the sounds or the "
                 "screens' pictures (such as \"figure\", \"glass\", \"boutique\", \"packs\", \"rooms\", \"sounds\" or "
                 "\"ui\")");
  app.add_option("--jobs,-j", jobs,
                 "threads for the items, the rooms, the sounds and the screens' pictures; 0 for one per core")
      ->capture_default_str();
  app.add_option("--sheets", sheets,
                 "also draw a contact sheet of each item category, and of the screens' pictures, into this folder");
  CLI11_PARSE(app, argc, argv);

  std::vector<std::string> recipes, categories, rooms;
  bool isPacks = only.empty(), isSounds = only.empty(), isRooms = only.empty(), isUi = only.empty();
  std::vector<std::string> roomNames = sashay::bake::RoomNames(content);
  for (const std::string& name : only) {
    if (name == "packs")
      isPacks = true;
    else if (name == "sounds")
      isSounds = true;
    else if (name == "ui")
      isUi = true;
    else if (name == "rooms")
      isRooms = true;
    else if (std::find(roomNames.begin(), roomNames.end(), name) != roomNames.end())
      rooms.push_back(name);
    else
      (IsCategory(name) ? categories : recipes).push_back(name);
  }
  bool isTerminal = isatty(STDERR_FILENO);
  // Steps of one file ("[3/40] ...") overwrite each other on a terminal, and are left out elsewhere.
  auto progress = [&](std::string_view step) {
    bool isFile = step.starts_with("[");
    if (isFile && !isTerminal) return;
    fmt::print(stderr, "{}sashay-bake: {}{}", isFile ? "\r\033[K" : "", step, isFile ? "" : "\n");
  };
  // A step's last progress line goes before the files it wrote are listed and its count is told.
  auto finish = [&](const auto& report, const std::vector<std::string>& written, std::string_view made) {
    if (isTerminal) fmt::print(stderr, "\r\033[K");
    for (const std::string& file : written) fmt::print("{}\n", file);
    fmt::print(stderr, "sashay-bake: {} {} made, {} current\n", report.baked, made, report.kept);
  };
  // Every step is told the program's stamp and where its progress goes.
  const std::string stamp = Stamp(self);
  auto told = [&](auto options) {
    options.toolStamp = stamp;
    options.progress = progress;
    return options;
  };
  try {
    if (only.empty() || !recipes.empty())
      for (const auto& written : sashay::bake::BakeAll(content, out, recipes)) fmt::print("{}\n", written);
    if (only.empty() || !categories.empty()) {
      auto report = sashay::bake::BakeItems(
          content, out, told(sashay::bake::ItemBakeOptions{.only = categories, .jobs = jobs, .sheets = sheets}));
      finish(report, report.catalogs, "items");
    }
    if (isPacks) {
      auto report = sashay::bake::BakePacks(content, out, told(sashay::bake::PackBakeOptions{.sheets = sheets}));
      finish(report, {report.list}, "pack files");
    }
    if (isRooms || !rooms.empty()) {
      auto report = sashay::bake::BakeRooms(
          content, out,
          told(sashay::bake::RoomBakeOptions{.only = isRooms ? std::vector<std::string>{} : rooms, .jobs = jobs}));
      finish(report, report.written, "rooms");
    }
    if (isUi) {
      auto report = sashay::bake::BakeUi(out, told(sashay::bake::UiBakeOptions{.jobs = jobs, .sheets = sheets}));
      finish(report, {report.list}, "screen pictures");
    }
    // What the pictures' steps freed goes back to the system before the synthesizers take theirs.
    malloc_trim(0);
    if (isSounds) {
      auto report = sashay::bake::BakeSounds(content, out, told(sashay::bake::SoundBakeOptions{.jobs = jobs}));
      finish(report, report.catalogs, "sounds");
    }
  } catch (const std::exception& failure) {
    fmt::print(stderr, "\nsashay-bake: {}\n", failure.what());
    return 1;
  }
  return 0;
}
