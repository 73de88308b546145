#include "framework/timer.h"

#include "engine/scene/object.h"

namespace sashay {

void Timer::Schedule(Ref<Component> behaviour, float delay, Task task) {
  if (!behaviour || !behaviour->Owner().IsActiveSelf()) return;
  // An inactive parent makes the engine refuse the routine, with its own error.
  behaviour->StartRoutine(DoTask(std::move(task), delay));
}

Routine Timer::DoTask(Task task, float delay) {
  co_await Seconds{delay};
  task();
}

}  // namespace sashay
