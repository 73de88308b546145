#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/wall_clock.h"
#include "engine/host/engine.h"
#include "engine/scene/object.h"
#include "script.h"

namespace sashay {
class GlContext;
}

namespace sashay::playtest {

struct Options {
  Path content, data, out, platform;
  std::uint32_t seed = 0;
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

 private:
  struct Failure {
    std::string what;
  };

  void Play(const Step& step);
  void Frame();
  void AdvanceWallClock(double seconds);
  // Frames for `seconds`, or until `done` holds; false if it never did.
  bool FramesUntil(double seconds, const std::function<bool()>& done);
  // The first shown object that the path names.
  Object& Shown(const std::string& path) const;
  // The middle of the first shown match, which must be the top-most thing there.
  Vec2 CenterOf(const std::string& path) const;
  // Presses at `point`, moves the finger by `way` over `seconds`, and lifts it.
  void Press(Vec2 point, Vec2 way, double seconds);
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
  std::unique_ptr<GlContext> context_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace sashay::playtest
