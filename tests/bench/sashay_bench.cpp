// sashay-bench: how fast the real game plays, at 1280 x 720 on the hidden GL context. It plays a short script with
// the playtest driver, and at each mark measures what the mark names; then it prints one JSON object:
//
//   {"home": SECTION, "shop": SECTION, "catwalk": SECTION, "dance": SECTION, "fill_s": S, "peak_rss_mb": MB,
//    "run_s": S}
//   SECTION = {"update_ms", "frame_ms", "frame_p99_ms", "triangles", "draws"}
//
// A section is kMeasuredFrames drawn frames: the medians of the frame's steps alone (update_ms) and of the whole
// frame with the draw and glFinish (frame_ms), the 99th percentile of the whole frame, and the median triangles and
// draw calls. fill_s is wall-clock seconds from the start tap to the frame that stocked the last shelf. A measurement
// to run by hand, not a test: it exits non-zero, naming the line, when the game does not get where the script goes.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <stdexcept>

#include <CLI/CLI.hpp>
#include <SDL.h>
#include <fmt/core.h>
#include <nlohmann/json.hpp>
#include <sys/resource.h>

#include "driver/playtest.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "level/shelf.h"
#include "scenes/scene_list.h"

namespace {

using namespace sashay;
using playtest::FrameTimes;
using playtest::Playtest;

// From the boot through the first level and into the first dance show, which a new save has free. Marks measure:
// home, shop, catwalk and dance draw and time their frames, fill waits until every shelf is stocked.
constexpr const char* kScript = R"(
until CanvasStart 30             # the boot and the loading screen end on the home screen
wait 0.5
mark home
tap CanvasStart/startBtn
mark fill
until CanvasGameplay 10          # after the countdown
wait 1
walk_to benchAisle 20            # down the busiest aisle, between the gondolas
mark shop
key A                            # the shopping time ends two seconds later
until CanvasRatePerformance 20
wait 6                           # the camera on the stage, the first opponent walking
mark catwalk
until CanvasEnd/noTksBtn 120     # the rest of the catwalks, the podium
tap CanvasEnd/noTksBtn
until CanvasLoadProcess 5        # the gift box, 1/3
tap CanvasLoadProcess/bgBtn
until CanvasPopupBounsGame/btnStartNow 5
tap CanvasPopupBounsGame/btnStartNow
until CanvasNewConcept 20        # the song roulette, then the dance HUD
key A                            # the dressing time ends two seconds later
until_not CanvasNewConcept 5
wait 24                          # the club: 1 s, the walk 2 s, the intro 12 s, then 9 s into the dance
mark dance
)";

constexpr int kMeasuredFrames = 120;
// The fill is done once no shelf has changed for this long.
constexpr double kFillSettled = 2;
constexpr double kFillLimit = 30;

double Percentile(std::vector<double> values, double share) {
  std::ranges::sort(values);
  return values[std::min(values.size() - 1, static_cast<std::size_t>(share * static_cast<double>(values.size())))];
}

nlohmann::json MeasureFrames(Playtest& run) {
  std::vector<double> update, frame, triangles, draws;
  for (int i = 0; i < kMeasuredFrames; ++i) {
    const FrameTimes times = run.MeasuredFrame();
    update.push_back(times.updateMs);
    frame.push_back(times.frameMs);
    triangles.push_back(Renderer::Get().LastFrame().triangles);
    draws.push_back(Renderer::Get().LastFrame().drawCalls);
  }
  const auto rounded = [](double value) { return std::round(value * 100) / 100; };
  return {{"update_ms", rounded(Percentile(update, 0.5))},
          {"frame_ms", rounded(Percentile(frame, 0.5))},
          {"frame_p99_ms", rounded(Percentile(frame, 0.99))},
          {"triangles", static_cast<int>(Percentile(triangles, 0.5))},
          {"draws", static_cast<int>(Percentile(draws, 0.5))}};
}

// Stocked shelves, by what each holds.
std::map<const Shelf*, const Item*> Stock() {
  std::map<const Shelf*, const Item*> stock;
  for (const Shelf* shelf : Scene::FindAll<Shelf>()) stock[shelf] = shelf->itemTemplate.Get();
  return stock;
}

// The wall-clock seconds until the last shelf was stocked: the time of the last change before the shelves held
// still, with at least one stocked.
double MeasureFill(Playtest& run, std::chrono::steady_clock::time_point tapped) {
  using Clock = std::chrono::steady_clock;
  auto stock = Stock();
  Clock::time_point lastChange = tapped;
  int stillFrames = 0;
  const bool settled = run.FramesUntil(kFillLimit, [&] {
    const auto now = Stock();
    const bool hasAny = std::ranges::any_of(now, [](const auto& entry) { return entry.second != nullptr; });
    if (now != stock) {
      stock = now;
      lastChange = Clock::now();
      stillFrames = 0;
    } else {
      ++stillFrames;
    }
    return hasAny && stillFrames >= playtest::StepsIn(kFillSettled);
  });
  if (!settled) {
    throw std::runtime_error(fmt::format("the shelves were not all stocked {} s after the start tap", kFillLimit));
  }
  return std::chrono::duration<double>(lastChange - tapped).count();
}

double PeakRssMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024;  // Kilobytes on Linux.
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app(
      "Plays the real game at 1280 x 720 without a window and prints, as one JSON object, the frame times, "
      "triangles and draw calls of the home screen, the shop, the catwalk and the dance show, the time to stock "
      "the shelves and the peak memory.",
      "sashay-bench");
  app.footer(std::string("The script it plays (driver verbs, and marks where it measures):\n") + kScript);
  std::uint32_t seed = 1;
  app.add_option("--seed", seed, "Seeds every random generator")->capture_default_str();
  CLI11_PARSE(app, argc, argv);

  const auto started = std::chrono::steady_clock::now();
  try {
    playtest::Options options;
    options.content = ContentBesideProgram();
    if (!std::filesystem::is_directory(options.content)) {
      std::fprintf(stderr, "sashay-bench: the game's content is missing: there is no folder %s\n",
                   options.content.c_str());
      return 1;
    }
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / fmt::format("sashay-bench-{}", getpid());
    std::filesystem::remove_all(data);
    options.data = data;
    options.seed = seed;

    nlohmann::json result;
    // The fill counts from the end of the mark before it, which the start tap follows at once.
    std::chrono::steady_clock::time_point lastMark;
    options.onMark = [&](const std::string& name, Playtest& run) {
      if (name == "fill") {
        result["fill_s"] = std::round(MeasureFill(run, lastMark) * 100) / 100;
      } else {
        result[name] = MeasureFrames(run);
      }
      lastMark = std::chrono::steady_clock::now();
    };
    bool passed = false;
    {
      Playtest run(options, GameScenes(), playtest::ParseScript(kScript));
      passed = run.Run();
    }
    SDL_Quit();
    std::filesystem::remove_all(data);
    if (!passed) {
      std::fprintf(stderr, "sashay-bench: the game did not get where the script goes; no figures\n");
      return 1;
    }
    result["peak_rss_mb"] = std::round(PeakRssMb());
    result["run_s"] = std::round(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    std::printf("%s\n", result.dump().c_str());
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "sashay-bench: %s\n", error.what());
    return 1;
  }
}
