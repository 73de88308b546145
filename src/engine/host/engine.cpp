/*
 * Starts the engine's systems in order of dependence, drives them through each frame and shuts
 * them down. Systems owns them, while most calls reach them through their classes. RunFrame sets
 * the clock first, then takes in loads and input, runs game code and the systems that follow it,
 * draws, and finally destroys and saves. Pause and Quit notify the scene before saving.
 */
#include "engine/host/engine.h"

#include <filesystem>
#include <memory>
#include <optional>

#include <SDL.h>

#include "engine/anim/animator.h"
#include "engine/anim/tween.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio.h"
#include "engine/core/application.h"
#include "engine/core/input.h"
#include "engine/core/preferences.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/nav/navigation.h"
#include "engine/render/gl_context.h"
#include "engine/render/renderer.h"
#include "engine/scene/physics.h"
#include "engine/scene/scene.h"
#include "engine/scene/scheduler.h"
#include "engine/ui/font.h"
#include "engine/ui/ui_events.h"

namespace sashay {
namespace {

// Decoding is the slow part of a load; a few threads keep it off the frame without crowding the machine.
constexpr int kLoadWorkers = 2;

}  // namespace

Path ContentBesideProgram() {
  // SDL allocates this string, and SDL_free must release it.
  const std::unique_ptr<char, decltype(&SDL_free)> base(SDL_GetBasePath(), SDL_free);
  // Without a base path from SDL, the link to the running executable gives the directory.
  const Path program = base ? Path(base.get()) : std::filesystem::read_symlink("/proc/self/exe").parent_path();
  // A program in /opt/game/bin yields /opt/game/content. This works on the text alone and does not
  // check that the directory exists.
  return (program / ".." / "content").lexically_normal();
}

// In the order of their construction: each may use those above it.
struct Engine::Systems {
  // The scene goes first, also when a later system failed to start.
  ~Systems() { scene.reset(); }

  // Optionals let the constructor start the systems one at a time. Members are destroyed in
  // reverse order, so a new system belongs below those it uses, here and in the constructor.
  std::optional<Time> time;
  std::optional<Input> input;
  std::optional<Screen> screen;
  std::optional<Application> application;
  std::optional<Preferences> preferences;
  std::optional<Scene> scene;
  std::optional<Scheduler> scheduler;
  std::optional<Physics> physics;
  std::optional<Assets> assets;
  std::optional<Tweens> tweens;
  std::optional<Navigation> navigation;
  std::optional<Animation> animation;
  std::optional<Audio> audio;
  std::optional<Renderer> renderer;
  std::optional<Fonts> fonts;
  // Needs no GL: touches reach the widgets in a simulation without drawing too.
  std::optional<UiEvents> uiEvents;
};

// If a start throws, ~Engine does not run, but systems_ is already complete as a member and takes
// down whatever had started.
Engine::Engine(EngineSetup setup) : setup_(std::move(setup)), systems_(std::make_unique<Systems>()) {
  Systems& s = *systems_;
  s.time.emplace();
  s.input.emplace();
  s.screen.emplace();
  s.application.emplace(setup_.version, setup_.contentDirectory, setup_.dataDirectory);
  s.application->platformFile = setup_.platformFile;
  s.preferences.emplace(setup_.dataDirectory / kPreferencesFile);
  // Which version wrote the save last, for the day its form changes.
  Preferences::SetString(kVersionKey, setup_.version);
  s.scene.emplace(setup_.scenes);
  s.scheduler.emplace();
  s.physics.emplace();
  s.assets.emplace(setup_.contentDirectory, kLoadWorkers);
  s.tweens.emplace();
  s.navigation.emplace();
  s.animation.emplace();
  s.audio.emplace(setup_.isSilent ? Audio::Output::Silent : Audio::Output::Device);
  if (setup_.context) {
    // Gives Screen the real size before the renderer is constructed.
    Screen::Resize(setup_.context->DrawableSize());
    s.renderer.emplace(*setup_.context);
  }
  if (!setup_.contentDirectory.empty()) s.fonts.emplace(setup_.contentDirectory);
  s.uiEvents.emplace();
  // Comes last, when every system that this setup asks for is running.
  if (!setup_.scenes.empty()) Scene::Load(0);
}

// Quit runs before the members are destroyed, so the scene and the preferences still exist for it.
Engine::~Engine() { Quit(); }

void Engine::RunFrame(double seconds, bool draw) {
  Scene& scene = Scene::Get();
  Time& time = Time::Get();
  // Must precede the rest, which would otherwise see the last frame's times.
  time.BeginFrame(seconds);

  scene.FinishLoad();
  Input::Get().BeginFrame();
  UiEvents::Get().Dispatch();
  Assets::Get().FinishLoads();
  while (time.NextFixedStep()) Physics::Get().FixedStep();
  scene.Update();
  Scheduler::Get().RunCallsAndRoutines();
  Tweens::Get().Step();
  Navigation::Get().Step();
  Animation::Get().Step();
  Audio::Get().Step();
  scene.LateUpdate();
  // Find gives null where Get would throw: an engine without a context has no renderer.
  if (Renderer* renderer = Renderer::Find(); renderer && draw) renderer->Draw();
  Scheduler::Get().RunEndOfFrameRoutines();
  // Follows drawing and the end-of-frame routines, so doomed objects keep their memory until those
  // are done.
  scene.DestroyDoomed();
  // Last, so that one write covers the changes of the whole frame.
  Preferences::SaveChanges();
}

void Engine::Pause(bool isPaused) {
  // A repeated report of the same state notifies nobody.
  if (isPaused == isPaused_) return;
  isPaused_ = isPaused;
  Audio::Get().SetPaused(isPaused);
  Scene::Get().NotifyPause(isPaused);
  // Follows the notification, so that what the scene stores on pausing is saved too. Unlike
  // SaveChanges, it also retries after a failed write.
  Preferences::Save();
}

void Engine::Quit() {
  // The flag is set before the scene hears of it, so a Quit called from there returns at once, as
  // does the destructor's after an explicit one.
  if (std::exchange(hasQuit_, true)) return;
  Scene::Get().NotifyQuit();
  Preferences::Save();
}

}  // namespace sashay
