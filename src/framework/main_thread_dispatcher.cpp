/*
 * Queues work under lock_ and starts it as routines in Update, in the order it was queued. Plain
 * actions are wrapped as routines first, so one queue serves every overload. A single component,
 * held in instance_, does this across scenes.
 */
#include "framework/main_thread_dispatcher.h"

#include <memory>

#include "engine/scene/object.h"

namespace sashay::Orvik::Utilities {

MainThreadDispatcher& MainThreadDispatcher::Instance() {
  if (!instance_) instance_ = &Object::Create("Main Thread Dispatcher").Add<MainThreadDispatcher>();
  return *instance_;
}

void MainThreadDispatcher::OnCreate() {
  // A second dispatcher removes itself, and the first keeps its queue.
  if (instance_ && instance_.Get() != this) {
    Destroy();
    return;
  }
  instance_ = this;
  Owner().KeepAcrossScenes();
}

void MainThreadDispatcher::OnDestroy() {
  // A duplicate being destroyed must not clear the pointer to the live dispatcher.
  if (instance_.Get() == this) instance_ = nullptr;
}

void MainThreadDispatcher::Update() {
  const std::lock_guard hold(lock_);
  while (!executionQueue_.empty()) {
    Routine entry = std::move(executionQueue_.front());
    executionQueue_.pop_front();
    // The routine runner logs a failure and ends that routine; the drain goes on.
    StartRoutine(std::move(entry));
  }
}

void MainThreadDispatcher::RunOnMainThread(Routine routine) {
  const std::lock_guard hold(lock_);
  executionQueue_.push_back(std::move(routine));
}

void MainThreadDispatcher::RunOnMainThread(Action action) { RunOnMainThread(ActionWrapper(std::move(action))); }

std::future<bool> MainThreadDispatcher::RunOnMainThreadAsync(Action action) {
  // Shared, because this function still needs the promise for get_future after the lambda has been
  // queued.
  auto completion = std::make_shared<std::promise<bool>>();
  RunOnMainThread([completion, action = std::move(action)] {
    try {
      action();
      completion->set_value(true);
    } catch (...) {
      // Whoever calls get() on the future receives the action's exception; the routine itself ends
      // normally.
      completion->set_exception(std::current_exception());
    }
  });
  return completion->get_future();
}

// Taken by value so that the action lives in the coroutine's own frame, beyond the caller's
// return.
Routine MainThreadDispatcher::ActionWrapper(Action action) {
  action();
  co_await NextFrame{};
}

}  // namespace sashay::Orvik::Utilities
