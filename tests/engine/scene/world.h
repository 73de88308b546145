#pragma once

// The systems that a scene runs on, and the steps of a frame that concern them, in the host's order.

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/physics.h"
#include "engine/scene/scene.h"
#include "engine/scene/scheduler.h"

namespace sashay::testing {

struct World {
  explicit World(std::vector<Action> scenes = {}) : scene(std::move(scenes)) {}

  void Frame(double seconds = 1.0 / 60) {
    scene.FinishLoad();
    time.BeginFrame(seconds);
    while (time.NextFixedStep()) physics.FixedStep();
    scene.Update();
    scheduler.RunCallsAndRoutines();
    scene.LateUpdate();
    scheduler.RunEndOfFrameRoutines();
    scene.DestroyDoomed();
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }

  Time time;
  Scheduler scheduler;
  Physics physics;
  Scene scene;
};

// The errors logged while it lives.
struct ErrorLog {
  std::vector<std::string> lines;
  Log::Listener listener{[this](Log::Level level, const std::string& line) {
    if (level == Log::Level::Error) lines.push_back(line);
  }};
};

}  // namespace sashay::testing
