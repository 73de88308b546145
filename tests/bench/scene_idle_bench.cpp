// How long an idle frame takes over a scene of 10,000 objects whose components have no per-frame step: the
// scene's and the scheduler's parts of the frame, averaged. A measurement to run by hand, not a test.

#include <chrono>
#include <cstdio>

#include "engine/core/time.h"
#include "engine/scene/physics.h"
#include "engine/scene/scene.h"
#include "engine/scene/scheduler.h"

namespace {

using namespace sashay;

class Idle : public Component {
 public:
  int value = 0;
};

}  // namespace

int main() {
  Time time;
  Scheduler scheduler;
  Physics physics;
  Scene scene({});
  // A hundred rooms of a hundred things each, as a shop floor has shelves of items.
  for (int room = 0; room < 100; ++room) {
    Object& parent = Object::Create("room");
    parent.Add<Idle>();
    for (int thing = 0; thing < 99; ++thing) parent.AddChild("thing").Add<Idle>();
  }

  const auto frame = [&] {
    scene.Update();
    scheduler.RunCallsAndRoutines();
    scene.LateUpdate();
    scheduler.RunEndOfFrameRoutines();
    scene.DestroyDoomed();
  };
  constexpr int kWarmUp = 100, kFrames = 20000;
  for (int i = 0; i < kWarmUp; ++i) {
    time.BeginFrame(1.0 / 60);
    frame();
  }
  std::chrono::steady_clock::duration spent{};
  for (int i = 0; i < kFrames; ++i) {
    time.BeginFrame(1.0 / 60);
    const auto start = std::chrono::steady_clock::now();
    frame();
    spent += std::chrono::steady_clock::now() - start;
  }
  std::printf("idle frame over 10,000 objects: %.3f microseconds on average over %d frames\n",
              std::chrono::duration<double, std::micro>(spent).count() / kFrames, kFrames);
}
