// sashay-playtest: plays a script against the real game scenes, without a window, and says where it failed.

#include <cstdio>
#include <filesystem>
#include <memory>

#include <CLI/CLI.hpp>
#include <SDL.h>

#include "playtest.h"
#include "scenes/scene_list.h"

namespace {

using sashay::Path;

// A data directory of its own for a run that names none, gone when the run ends.
class FreshDirectory {
 public:
  FreshDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "sashay-playtest-XXXXXX").string();
    // mkdtemp writes the name it chose over the X's in place, so afterwards `pattern` is the path
    // of the new directory.
    if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), "cannot make " + pattern);
    path_ = pattern;
  }
  // With a copy, the first of the two to go would remove the directory under the other.
  FreshDirectory(const FreshDirectory&) = delete;
  FreshDirectory& operator=(const FreshDirectory&) = delete;
  ~FreshDirectory() {
    // A destructor must not throw, so the error goes to a code that nobody reads: a directory that
    // stays behind does not change the run's result.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const Path& path() const { return path_; }

 private:
  Path path_;
};

}  // namespace

int main(int argc, char** argv) {
  CLI::App app(
      "Plays a script against the real game scenes, at 60 steps a second of a virtual clock and without a window. "
      "Exits non-zero naming the line that failed and what was on screen.",
      "sashay-playtest");
  app.footer("A script has one step a line, and # starts a comment. The steps:\n" + sashay::playtest::Usage() +
             "A PATH such as CanvasStart/startBtn names objects from the top down and may skip levels; a number names "
             "a child by its place.");
  sashay::playtest::Options options;
  std::string script, data, out = ".", platform;
  app.add_option("script", script, "The script to play: one step a line")->required()->check(CLI::ExistingFile);
  app.add_option("--data", data, "Where the save lives; a second run on it is a restart (default: a fresh folder)");
  app.add_option("--seed", options.seed, "Seeds every random generator: equal seeds give equal runs")
      ->capture_default_str();
  app.add_option("--platform", platform, "A JSON file that overlays the phone services' configuration")
      ->check(CLI::ExistingFile);
  app.add_option("--out", out, "Where shots are written")->capture_default_str();
  // Returns from main on a bad command line and after --help, before the script is read or a
  // directory is made.
  CLI11_PARSE(app, argc, argv);

  try {
    const auto steps = sashay::playtest::ReadScript(script);
    options.content = sashay::ContentBesideProgram();
    if (!std::filesystem::is_directory(options.content)) {
      std::fprintf(stderr, "sashay-playtest: the game's content is missing: there is no folder %s\n",
                   options.content.c_str());
      return 1;
    }
    // Declared ahead of the Playtest so that the folder outlasts the engine that keeps its save
    // there. It stays null with --data, and that folder is left in place for a later run to
    // restart from.
    std::unique_ptr<FreshDirectory> fresh;
    if (data.empty()) fresh = std::make_unique<FreshDirectory>();
    options.data = fresh ? fresh->path() : Path(data);
    options.out = out;
    options.platform = platform;
    // The Playtest is a temporary, so its engine and GL context are gone by the end of this
    // statement, before SDL_Quit.
    const bool passed = sashay::playtest::Playtest(options, sashay::GameScenes(), steps).Run();
    SDL_Quit();
    if (passed) std::printf("%s: all %zu steps passed\n", script.c_str(), steps.size());
    return passed ? 0 : 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "sashay-playtest: %s\n", error.what());
    return 1;
  }
}
