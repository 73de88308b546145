#include "engine/host/game_window.h"

#include <chrono>
#include <string_view>
#include <thread>

#include <SDL.h>
#include <fmt/core.h>

#include "engine/core/application.h"
#include "engine/host/window_events.h"
#include "engine/render/gl_context.h"

namespace sashay {
namespace {

using Clock = std::chrono::steady_clock;

// Keeps the video system up while the window lives, and refuses the drivers that show nothing.
class Video {
 public:
  Video() {
#if defined(__linux__) && !defined(__ANDROID__)
    // Asked to find a display on its own, SDL probes each kind, and some of them complain on the way.
    if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("SDL_VIDEODRIVER")) {
      throw NoDisplay("neither DISPLAY nor WAYLAND_DISPLAY is set");
    }
    if (!SDL_getenv("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw NoDisplay(SDL_GetError());
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if (driver == "offscreen" || driver == "dummy" || driver == "evdev") {
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      throw NoDisplay(fmt::format("SDL found only its {} video driver", driver));
    }
  }
  Video(const Video&) = delete;
  Video& operator=(const Video&) = delete;
  ~Video() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

GlContext OpenWindow() {
  try {
    return GlContext({.title = "Sashay", .size = {1280, 720}, .isVisible = true, .wantsMsaa = true});
  } catch (const std::runtime_error& error) {
    throw NoDisplay(error.what());
  }
}

}  // namespace

void PlayInWindow(EngineSetup setup) {
  const Video video;
  GlContext context = OpenWindow();
  context.SetVsync(true);
  setup.context = &context;
  Engine engine(std::move(setup));
  WindowEvents events(context.Window());
  events.MeasureSurface();

  Clock::time_point last = Clock::now();
  for (;;) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) events.Handle(event);
    if (events.HasQuit()) break;
    engine.Pause(events.IsAway());
    if (engine.IsPaused()) {
      // Nothing runs while the player is away; the time away is not played through on return.
      if (SDL_WaitEventTimeout(&event, 250)) events.Handle(event);
      last = Clock::now();
      continue;
    }

    const Clock::time_point start = Clock::now();
    engine.RunFrame(std::chrono::duration<double>(start - last).count());
    context.SwapBuffers();
    last = start;

    const int rate = Application::Get().targetFrameRate;
    if (rate > 0) std::this_thread::sleep_until(start + std::chrono::duration<double>(1.0 / rate));
  }
  engine.Quit();
}

}  // namespace sashay
