/*
 * Drives the engine frame by frame on a virtual clock and carries out a script's steps on it. Run
 * launches the game, hands each step to Play and calls CheckErrors after it, so that an error is
 * blamed on the step during which it was logged. Play turns a step into touches, keys, frames or a
 * comparison, and a step that goes wrong throws Failure, which Run catches and reports. Frames go
 * through Frame, which keeps the wall clock and the frame count in step with the engine.
 */
#include "playtest.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include <GLES3/gl3.h>

#include "engine/assets/assets.h"
#include "engine/assets/image.h"
#include "engine/core/input.h"
#include "engine/core/random.h"
#include "engine/render/gl_context.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_events.h"
#include "screen_tree.h"
#include "support/driver_leaks.h"

namespace sashay::playtest {
Playtest::Playtest(Options options, std::vector<Action> scenes, std::vector<Step> steps)
    : options_(std::move(options)),
      steps_(std::move(steps)),
      listener_([this](Log::Level level, const std::string& line) {
        // Errors are only collected here, on whatever thread logged them; CheckErrors raises them
        // later on the thread that plays the script.
        if (level != Log::Level::Error) return;
        const std::scoped_lock lock(mutex_);
        errors_.push_back(line);
      }),
      // The clock on the wall starts at the real moment, in whole seconds, and then follows the virtual one.
      wallStart_(std::chrono::floor<std::chrono::seconds>(WallClock::Now())),
      platform_({.content = options_.content, .data = options_.data, .platformFile = options_.platform}) {
  // The seed and the clock are set before the engine exists, so that whatever the launch draws or
  // reads already follows them.
  Random::Seed(options_.seed);
  WallClock::Set(wallStart_);
  context_ = std::make_unique<GlContext>(GlContext::Options{.title = "Sashay playtest"});
  test::KeepDriverLoaded();
  engine_ = std::make_unique<Engine>(EngineSetup{.version = "playtest",
                                                 .contentDirectory = options_.content,
                                                 .dataDirectory = options_.data,
                                                 .platformFile = options_.platform,
                                                 .scenes = std::move(scenes),
                                                 .context = context_.get(),
                                                 .isSilent = true});
  // Loads finish on worker threads at their own pace; in step with the frames, equal seeds give equal runs.
  Assets::Get().SetLockstep(true);
}

Playtest::~Playtest() {
  // The engine was given a bare pointer to the context, so it goes first. The wall clock is handed
  // back last, after the engine that ran on the virtual one.
  engine_.reset();
  context_.reset();
  WallClock::Set(std::nullopt);
}

bool Playtest::Run() {
  const Step* current = nullptr;
  bool hasLaunched = false;
  try {
    Frame();
    CheckErrors();
    hasLaunched = true;
    for (const Step& step : steps_) {
      current = &step;
      Play(step);
      CheckErrors();
    }
    current = nullptr;
    // Errors logged while quitting are still checked, and may still answer an expect_error. Only
    // then is an announcement that is left over a failure.
    engine_->Quit();
    CheckErrors();
    for (const std::string& text : announced_) throw Failure{fmt::format("the error \"{}\" never came", text)};
    return true;
  } catch (const Failure& failure) {
    // `current` is null both before the first step and after the last; hasLaunched tells the two
    // apart.
    const std::string where = current       ? fmt::format("line {}: {}", current->line, current->source)
                              : hasLaunched ? "the end of the script"
                                            : "the launch";
    std::fprintf(stderr, "FAILED at %s\n  %s\nOn screen:\n%s", where.c_str(), failure.what.c_str(),
                 ShownTree().c_str());
    return false;
  }
}

void Playtest::AdvanceWallClock(double seconds) {
  // The sum is kept in seconds and rounded afresh from the start, so rounding does not pile up:
  // three frames come to 17, 33 and 50 ms, where adding a rounded 17 each time would give 51.
  wallSeconds_ += seconds;
  WallClock::Set(wallStart_ + std::chrono::milliseconds(std::llround(wallSeconds_ * 1000)));
}

void Playtest::Frame() {
  // The clock moves first, so the frame already sees the moment at which it ends.
  AdvanceWallClock(kStep);
  engine_->RunFrame(kStep, false);
  ++frames_;
}

// Measures with the real steady clock, since the virtual one moves by the same step however long
// the work takes. frameMs counts from the same start as updateMs and so includes it.
FrameTimes Playtest::MeasuredFrame() {
  using Clock = std::chrono::steady_clock;
  const auto milliseconds = [](Clock::duration span) {
    return std::chrono::duration<double, std::milli>(span).count();
  };
  const Clock::time_point start = Clock::now();
  Frame();
  const Clock::time_point updated = Clock::now();
  Renderer::Get().Draw();
  // The driver queues the work; only its end shows what the frame cost.
  glFinish();
  return {.updateMs = milliseconds(updated - start), .frameMs = milliseconds(Clock::now() - start)};
}

bool Playtest::FramesUntil(double seconds, const std::function<bool()>& done) {
  // `done` is asked before the first frame and again after the last: 0.1 s is 6 steps, so up to 6
  // frames and 7 questions. A `done` that is always false simply runs the whole time.
  for (int step = 0, steps = StepsIn(seconds); !done(); ++step) {
    if (step == steps) return false;
    Frame();
  }
  return true;
}

void Playtest::CheckErrors() {
  const std::scoped_lock lock(mutex_);
  // The list is emptied as it is taken, so no error is judged twice.
  for (const std::string& error : std::exchange(errors_, {})) {
    const auto announced =
        std::ranges::find_if(announced_, [&](const auto& text) { return error.find(text) != error.npos; });
    if (announced == announced_.end()) throw Failure{"the game logged an error: " + error};
    // One announcement excuses one error; a second error with the same text needs an expect_error
    // of its own. The text may be any part of the logged line.
    announced_.erase(announced);
  }
}

Object& Playtest::Shown(const std::string& path) const {
  Object* found = FindShown(path);
  if (!found) throw Failure{fmt::format("nothing called {} is on screen", path)};
  return *found;
}

Vec2 Playtest::CenterOf(const std::string& path) const {
  Object& target = Shown(path);
  // What shows on screen is laid out when the frame is drawn; without drawing, the last layout may be older.
  UiEvents::RefreshCanvases();
  const std::optional<Vec2> center = UiEvents::CanvasPointOf(target);
  if (!center) throw Failure{fmt::format("{} has no place on screen", FullPath(target))};
  Object* top = UiEvents::HitTest(*center);
  // The hit may land on a child, such as a button's label, and still counts as the target.
  if (!top || !(top == &target || top->IsWithin(target))) {
    throw Failure{top ? fmt::format("{} is covered by {}", FullPath(target), FullPath(*top))
                      : fmt::format("{} takes no touch", FullPath(target))};
  }
  return *center;
}

// The same test as CenterOf, but an object that cannot be touched gives nullopt instead of a
// failure, so that the callers in monkey can pass over it.
std::optional<Vec2> Playtest::TouchPoint(const Object& target) {
  const std::optional<Vec2> center = UiEvents::CanvasPointOf(target);
  if (!center) return std::nullopt;
  const Object* top = UiEvents::HitTest(*center);
  if (!top || !(top == &target || top->IsWithin(target))) return std::nullopt;
  return center;
}

void Playtest::Finger(Touch::Phase phase, Vec2 point) { Input::Get().ReportTouch({.phase = phase, .position = point}); }

// Down, moves and up each get a frame of their own, so the game sees them one at a time. A tap
// takes 2 frames; a drag over 0.5 s takes 32, of which 30 move.
void Playtest::Press(Vec2 point, Vec2 way, double seconds) {
  if (engine_->IsPaused()) throw Failure{"the game is paused: resume it first"};
  Finger(Touch::Phase::Down, point);
  Frame();
  // A drag over no time still gets one move, or the finger would be lifted far from where it was
  // last seen. Without a way to go, `seconds` is not used.
  const int moves = way == Vec2(0) ? 0 : std::max(1, StepsIn(seconds));
  for (int move = 1; move <= moves; ++move) {
    // Each point is reckoned from the start, so the last one is exactly `point + way`.
    Finger(Touch::Phase::Move, point + way * (static_cast<float>(move) / moves));
    Frame();
  }
  Finger(Touch::Phase::Up, point + way);
  Frame();
}

void Playtest::Away(bool isAway) {
  if (isAway) {
    // Touches and keys are let go before the pause, so that none is still held when the game comes
    // back.
    Input::Get().ReleaseAll();
    engine_->Pause(true);
  } else {
    engine_->Pause(false);
    Frame();
  }
}

void Playtest::Shoot(const std::string& file) const {
  Renderer& renderer = Renderer::Get();
  renderer.Draw();
  const Path shot = options_.out / file;
  ReplaceFile(shot, EncodePng(renderer.Shot()));
  std::printf("shot %s\n", shot.c_str());
}

void Playtest::Play(const Step& step) {
  using Verb = Step::Verb;
  switch (step.verb) {
    case Verb::Wait:
      if (engine_->IsPaused()) {
        // Away, the game runs no frames; only the world's time goes by.
        AdvanceWallClock(step.seconds);
      } else {
        FramesUntil(step.seconds, [] { return false; });
      }
      break;
    case Verb::Until:
    case Verb::UntilNot: {
      const bool wanted = step.verb == Verb::Until;
      // Both verbs share this wait: `until` wants the object shown, `until_not` wants it gone. If
      // that holds already, no frame runs.
      if (!FramesUntil(step.seconds, [&] { return (FindShown(step.path) != nullptr) == wanted; })) {
        throw Failure{fmt::format("{} was {} on screen after {} s", step.path, wanted ? "not" : "still", step.seconds)};
      }
      break;
    }
    case Verb::Tap: Press(CenterOf(step.path), Vec2(0), 0); break;
    case Verb::Drag: Press(CenterOf(step.path), {step.dx, step.dy}, step.seconds); break;
    case Verb::WalkTo: WalkTo(step); break;
    case Verb::Key:
      if (engine_->IsPaused()) throw Failure{"the game is paused: resume it first"};
      // The key is down for one frame and up for the next, so the game sees both the press and the
      // release.
      Input::Get().ReportKey(step.key[0], true);
      Frame();
      Input::Get().ReportKey(step.key[0], false);
      Frame();
      break;
    case Verb::Pause: Away(true); break;
    case Verb::Resume: Away(false); break;
    case Verb::Offline: platform_.reachability.Force(false); break;
    case Verb::Online: platform_.reachability.Force(true); break;
    case Verb::Clock: AdvanceWallClock(step.seconds); break;
    case Verb::ExpectText: {
      const std::string found = TextOf(Shown(step.path));
      if (found != step.text) throw Failure{fmt::format("{} reads \"{}\", not \"{}\"", step.path, found, step.text)};
      break;
    }
    case Verb::ExpectSave: ExpectSave(step); break;
    case Verb::ExpectEvent: ExpectEvent(step.path, step.number); break;
    // Comes before the step that causes the error, because CheckErrors runs right after each step.
    case Verb::ExpectError: announced_.push_back(step.text); break;
    case Verb::Shot: Shoot(step.path); break;
    case Verb::Tree: std::printf("%s", ShownTree().c_str()); break;
    case Verb::Monkey:
      Monkey(step.seconds);
      TapBackHome();
      break;
    // A missing file or a taken port becomes a Failure, so that the report names this line. The
    // server then runs until the Playtest goes.
    case Verb::Serve: try { servers_.push_back(std::make_unique<LocalServer>(step.number, ReadFile(step.file)));
      } catch (const std::exception& error) {
        throw Failure{error.what()};
      }
      break;
    case Verb::ExpectServed: {
      int served = 0;
      // Adds up all servers since they started; unlike expect_event, an earlier expect_served
      // takes nothing off.
      for (const auto& server : servers_) served += server->Served();
      if (served != step.number)
        throw Failure{fmt::format("the servers answered {} requests, not {}", served, step.number)};
      break;
    }
    case Verb::Mark:
      // Without a listener a mark does nothing, so a script written for measuring also plays as a
      // plain test.
      if (!options_.onMark) break;
      try {
        options_.onMark(step.path, *this);
      } catch (const std::exception& error) {
        throw Failure{error.what()};
      }
      break;
  }
}

}  // namespace sashay::playtest
