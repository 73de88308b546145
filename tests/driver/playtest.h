#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/wall_clock.h"
#include "engine/host/engine.h"
#include "engine/scene/object.h"
#include "local_server.h"
#include "platform/desktop/desktop_platform.h"
#include "script.h"

namespace sashay {
class GlContext;
}

namespace sashay::playtest {

class Playtest;

struct Options {
  Path content, data, out, platform;
  std::uint32_t seed = 0;
  // Hears each `mark NAME` line, and may run frames of its own there (MeasuredFrame); an exception fails the line.
  std::function<void(const std::string& name, Playtest& run)> onMark;
};

// What a drawn frame took, in milliseconds: the frame's steps alone, and with the draw and glFinish.
struct FrameTimes {
  double updateMs = 0, frameMs = 0;
};

// Plays a script against the real scenes: one launch, ended with a quit. The game runs at 60 steps a second of a
// virtual clock, as fast as it can, and is drawn only for shots. It is reached only through touches and keys.
class Playtest {
 public:
  static constexpr double kStep = 1.0 / 60;

  // `scenes` are the game's, or a test's.
  Playtest(Options options, std::vector<Action> scenes, std::vector<Step> steps);
  ~Playtest();

  // Reports a failure on standard error, naming the line and listing what was on screen; true when all went well.
  // Once only.
  bool Run();

  // For a mark: one frame of the game, drawn and finished.
  FrameTimes MeasuredFrame();
  // For a mark: frames for `seconds`, or until `done` holds; false if it never did.
  bool FramesUntil(double seconds, const std::function<bool()>& done);

 private:
  struct Failure {
    std::string what;
  };
  // Where expect_event has read analytics.jsonl to: which file, and how far.
  struct EventMark {
    std::uintmax_t file = 0, offset = 0;
  };

  void Play(const Step& step);
  void Frame();
  void AdvanceWallClock(double seconds);
  // The first shown object that the path names.
  Object& Shown(const std::string& path) const;
  // The middle of the first shown match, which must be the top-most thing there.
  Vec2 CenterOf(const std::string& path) const;
  // Presses at `point`, moves the finger by `way` over `seconds`, and lifts it.
  void Press(Vec2 point, Vec2 way, double seconds);
  // Where a finger would touch the object: the middle of it, if that is on screen and nothing covers it.
  static std::optional<Vec2> TouchPoint(const Object& target);
  // One finger's touch, seen by the next frame.
  static void Finger(Touch::Phase phase, Vec2 point);
  void Away(bool isAway);
  void WalkTo(const Step& step);
  void ExpectSave(const Step& step) const;
  // At least one event `name`, or exactly `count` of them when it is not negative.
  void ExpectEvent(const std::string& name, int count);
  void Monkey(double seconds);
  // Taps on the first button shown, again and again, until CanvasStart is on screen.
  void TapBackHome();
  void Shoot(const std::string& file) const;
  // Fails for the errors that the game logged and the script did not announce.
  void CheckErrors();

  Options options_;
  std::vector<Step> steps_;
  std::vector<std::string> announced_;
  std::mutex mutex_;  // Guards the errors, which any thread may log.
  std::vector<std::string> errors_;
  Log::Listener listener_;
  WallClock::Moment wallStart_;
  double wallSeconds_ = 0;
  std::int64_t frames_ = 0;  // Run so far: the game's seconds are these over 60.
  EventMark eventMark_;
  // Servers that the script started; they outlive the services that may still be asking them.
  std::vector<std::unique_ptr<LocalServer>> servers_;
  // The game's services: they come before the scenes that use them, and go after.
  DesktopPlatform platform_;
  std::unique_ptr<GlContext> context_;
  std::unique_ptr<Engine> engine_;
};

// Whole steps of the virtual clock in that many seconds.
inline int StepsIn(double seconds) { return static_cast<int>(std::llround(seconds / Playtest::kStep)); }

}  // namespace sashay::playtest
