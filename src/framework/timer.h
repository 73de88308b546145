#pragma once

#include <functional>

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace sashay {

// Short delays bound to the life of a host component. Main thread only.
class Timer {
 public:
  using Task = std::function<void()>;

  // Runs `task` after `delay` seconds of scaled time, as a routine of `behaviour`: deactivating or destroying the
  // host's object drops it, and a time scale of 0 holds it. An absent host, or one whose own object is inactive,
  // drops it at once without a word.
  static void Schedule(Ref<Component> behaviour, float delay, Task task);

 private:
  static Routine DoTask(Task task, float delay);
};

}  // namespace sashay
