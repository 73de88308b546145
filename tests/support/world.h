#pragma once

// The systems that every scene runs on, and the steps of a frame over them in the host's order.

#include <chrono>
#include <thread>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/time.h"
#include "engine/scene/physics.h"
#include "engine/scene/scene.h"
#include "engine/scene/scheduler.h"

namespace sashay::test {

// A test that keeps more systems derives, holds them as its own members (so that they go before the scene does),
// and runs their steps in the two places where the host runs them.
class World {
 public:
  explicit World(std::vector<Action> scenes = {}) : scene(std::move(scenes)) {}
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  virtual ~World() = default;

  void Frame(double seconds = 1.0 / 60) {
    scene.FinishLoad();
    time.BeginFrame(seconds);
    BeforeFixedSteps();
    while (time.NextFixedStep()) physics.FixedStep();
    scene.Update();
    scheduler.RunCallsAndRoutines();
    AfterRoutines();
    scene.LateUpdate();
    scheduler.RunEndOfFrameRoutines();
    scene.DestroyDoomed();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  // Frames until `done`, sleeping a millisecond after each so that a loader's worker gets real time; at most about
  // five seconds of them. Returns whether it is done.
  template <class Done>
  bool FramesUntil(Done&& done) {
    for (int i = 0; i < 5000 && !done(); ++i) {
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  // Frames of a sixtieth of a second until `seconds` have passed.
  void Seconds(double seconds) {
    for (double run = 0; run < seconds - 1e-9; run += 1.0 / 60) Frame();
  }

  Time time;
  Scheduler scheduler;
  Physics physics;
  Scene scene;

 protected:
  // Input, touches and finished loads.
  virtual void BeforeFixedSteps() {}
  // Tweens, navigation, animators and sound.
  virtual void AfterRoutines() {}
};

}  // namespace sashay::test
