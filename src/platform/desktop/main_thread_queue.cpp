/*
 * Post appends under the lock from any thread; Drain swaps the whole batch out and runs it
 * unlocked, so a running call may itself Post without deadlocking.
 */
#include "platform/desktop/main_thread_queue.h"

#include "engine/core/log.h"

namespace sashay {

void MainThreadQueue::Post(std::function<void()> call) {
  const std::scoped_lock lock(mutex_);
  calls_.push_back(std::move(call));
}

void MainThreadQueue::Drain() {
  std::vector<std::function<void()>> due;
  {
    const std::scoped_lock lock(mutex_);
    due.swap(calls_);
  }
  for (const auto& call : due) {
    try {
      call();
    } catch (const std::exception& failure) {
      Log::Error("platform: a main-thread call failed: {}", failure.what());
    }
  }
}

}  // namespace sashay
