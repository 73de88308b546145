#pragma once

#include <deque>
#include <future>
#include <mutex>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace sashay::Orvik::Utilities {

// Runs work from any thread on the main thread: each frame's update drains a queue, oldest first, whatever
// thread queued it. The dispatcher's object survives scene loads, and so do the routines it runs.
class MainThreadDispatcher : public Component {
 public:
  // Created on first use, which must come from the main thread; other threads then only read it.
  static MainThreadDispatcher& Instance();

  // Any thread. Queues the start of a routine: its first step runs inside the drain that takes it out.
  void RunOnMainThread(Routine routine);
  // Any thread. The action runs inside the drain that takes it out, even when it was queued during that drain.
  void RunOnMainThread(Action action);
  // Any thread. The future is true once the action has run, or holds the exception that it threw.
  std::future<bool> RunOnMainThreadAsync(Action action);

  void OnCreate() override;
  void Update() override;

 protected:
  void OnDestroy() override;

 private:
  static Routine ActionWrapper(Action action);

  static inline Ref<MainThreadDispatcher> instance_;
  // Re-entrant, since the drain holds it while entries queue more. A worker that posts meanwhile waits.
  static inline std::recursive_mutex lock_;
  static inline std::deque<Routine> executionQueue_;
};

}  // namespace sashay::Orvik::Utilities
