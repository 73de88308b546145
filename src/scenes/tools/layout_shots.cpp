// sashay-layout-shots: builds one screen layout from the gallery in an empty scene, lets it run for a moment, and
// draws it into a PNG picture at the size asked for, so that a layout can be judged at 16:9, 4:3 or 21:9.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <fmt/core.h>
#include <fmt/ranges.h>

#include "engine/core/log.h"
#include "engine/host/engine.h"
#include "engine/render/camera.h"
#include "engine/render/gl_context.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "scenes/gallery.h"

namespace {

// A data folder of its own for the run, so that nothing the layout saves lands in a player's.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "sashay-layout-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch data folder");
    path_ = pattern;
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace

int main(int argc, char** argv) {
  using namespace sashay;
  CLI::App app{"Builds a screen layout from the gallery alone and draws it to a PNG picture."};
  std::string name, outPath, content = ContentBesideProgram().string();
  int width = 1920, height = 1080;
  double seconds = 1;
  bool list = false;
  app.add_option("layout", name, "the layout's name in the gallery");
  app.add_option("--out,-o", outPath, "the PNG picture to write; <layout>.png when not given");
  app.add_option("--width", width, "pixels across")->capture_default_str()->check(CLI::Range(64, 7680));
  app.add_option("--height", height, "pixels down")->capture_default_str()->check(CLI::Range(64, 4320));
  app.add_option("--seconds", seconds,
                 "how long the layout runs before it is drawn, for screens that open with a "
                 "little animation")
      ->capture_default_str()
      ->check(CLI::Range(0.0, 60.0));
  app.add_option("--content", content, "the baked content folder")->capture_default_str();
  app.add_flag("--list", list, "list the layouts in the gallery and stop");
  CLI11_PARSE(app, argc, argv);

  if (const auto clashes = Gallery::Clashes(); !clashes.empty()) {
    fmt::print(stderr, "sashay-layout-shots: more than one layout is named {}\n", fmt::join(clashes, ", "));
    return 1;
  }
  if (list) {
    for (const std::string& known : Gallery::Names()) fmt::print("{}\n", known);
    return 0;
  }
  const std::vector<std::string> names = Gallery::Names();
  if (std::find(names.begin(), names.end(), name) == names.end()) {
    fmt::print(stderr, "sashay-layout-shots: no layout \"{}\" in the gallery; known: {}\n", name,
               fmt::join(names, ", "));
    return 1;
  }
  if (outPath.empty()) outPath = name + ".png";

  // A layout that logs an error is a layout with a fault: say so in the exit status, after drawing it anyway.
  int errors = 0;
  Log::Listener listener([&](Log::Level level, const std::string&) { errors += level == Log::Level::Error; });
  try {
    ScratchFolder data;
    GlContext context({.title = "sashay-layout-shots", .size = {width, height}});
    Engine engine({.version = "layout-shots",
                   .contentDirectory = content,
                   .dataDirectory = data.Path(),
                   .scenes = {[&] {
                     // A neutral backdrop for layouts that leave the 3D view showing; a layout's own cameras draw
                     // after it.
                     Camera& backdrop = Object::Create("GalleryBackdrop").Add<Camera>();
                     backdrop.depth = -1000;
                     backdrop.clearColor = Rgb(0x9C93AE);
                     Gallery::Build(name);
                   }},
                   .context = &context,
                   .isSilent = true});
    constexpr double kStep = 1.0 / 60;
    for (double run = 0; run < seconds; run += kStep) engine.RunFrame(kStep, false);
    engine.RunFrame(kStep, true);
    const Image shot = Renderer::Get().Shot();
    std::ofstream out(outPath, std::ios::binary);
    out << EncodePng(shot);
    if (!out) throw std::runtime_error(fmt::format("{}: could not be written", outPath));
    fmt::print("{}: {} at {}x{}, {} draws\n", outPath, name, shot.size.x, shot.size.y,
               Renderer::Get().LastFrame().drawCalls);
  } catch (const std::exception& failure) {
    fmt::print(stderr, "sashay-layout-shots: {}\n", failure.what());
    return 1;
  }
  if (errors > 0) {
    fmt::print(stderr, "sashay-layout-shots: the layout logged {} error{}\n", errors, errors == 1 ? "" : "s");
    return 1;
  }
  return 0;
}
