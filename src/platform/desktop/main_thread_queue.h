#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace sashay {

// Calls that any thread hands to the main thread; the frame runs them (AdOverlay's update drains the queue), in
// the order they came. What the desktop delivers "on the main thread" goes through here.
class MainThreadQueue {
 public:
  static void Post(std::function<void()> call);
  // Runs what is queued now; calls queued meanwhile wait for the next drain. Main thread.
  static void Drain();

 private:
  static inline std::mutex mutex_;
  static inline std::vector<std::function<void()>> calls_;
};

}  // namespace sashay
