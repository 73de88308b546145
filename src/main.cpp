// The game: finds its content beside itself, opens its window and plays until the player leaves.

#include <cstdio>
#include <filesystem>
#include <memory>

#include <CLI/CLI.hpp>
#include <SDL.h>

#include "engine/host/game_window.h"
#include "platform/desktop/desktop_platform.h"
#include "scenes/scene_list.h"

namespace {

using sashay::Path;

// SDL allocates the path, so the unique_ptr gives it back through SDL_free once the return has
// copied it into a Path. A null result throws, which main reports before exiting with 1.
Path DefaultDataDirectory() {
  const std::unique_ptr<char, decltype(&SDL_free)> path(SDL_GetPrefPath("", "sashay"), SDL_free);
  if (!path) throw std::runtime_error(std::string("there is no place for the save: ") + SDL_GetError());
  return path.get();
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app("Sashay: dress up, walk the catwalk, win the show.", "sashay");
  app.set_version_flag("--version", SASHAY_VERSION);
  std::string data, platform;
  app.add_option("--data", data, "Where the save and the game's other files live (default: the user's data folder)");
  app.add_option("--platform", platform, "A JSON file that overlays the phone services' configuration")
      ->check(CLI::ExistingFile);
  // Returns from main by itself on a bad argument, and also after --help or --version, so nothing
  // below runs then.
  CLI11_PARSE(app, argc, argv);

  try {
    const Path content = sashay::ContentBesideProgram();
    // Checked before the platform services and the window exist, so a missing folder ends in a
    // plain message.
    if (!std::filesystem::is_directory(content)) {
      std::fprintf(stderr, "sashay: the game's content is missing: there is no folder %s\n", content.c_str());
      return 1;
    }
    // An empty --data counts as not given.
    const Path dataDirectory = data.empty() ? DefaultDataDirectory() : Path(data);
    // The phone's services, before the first scene asks for them.
    sashay::DesktopPlatform platformServices({.content = content, .data = dataDirectory, .platformFile = platform});
    // Blocks until play ends. The platform services are a local of this try block, so they outlive
    // the window's run and are gone before SDL_Quit.
    sashay::PlayInWindow({.version = SASHAY_VERSION,
                          .contentDirectory = content,
                          .dataDirectory = dataDirectory,
                          .platformFile = platform,
                          .scenes = sashay::GameScenes()});
  } catch (const sashay::NoDisplay& error) {
    // This handler stands before the general one because the first match wins.
    std::fprintf(stderr, "sashay: there is no display to open the game's window on (%s)\n", error.what());
    return 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "sashay: %s\n", error.what());
    return 1;
  }
  SDL_Quit();
  return 0;
}
