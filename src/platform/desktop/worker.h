#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sashay {

// A thread of its own that runs posted calls one at a time, each once its delay has passed, in order of due time
// (equal times in order of posting): the thread on which a desktop service delivers what a phone's client library
// would deliver on a worker thread. Destroying it drops the calls that are not yet due and waits for the running one.
// An exception from a call is logged and the worker goes on.
class Worker {
 public:
  using Clock = std::chrono::steady_clock;

  explicit Worker(std::string name);
  ~Worker();
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  void Post(std::function<void()> call, Clock::duration delay = {});
  // Whether the caller runs on this worker's thread.
  bool IsCurrent() const { return std::this_thread::get_id() == thread_.get_id(); }
  // Waits until every call due by now has run; for tests.
  void Drain();

 private:
  struct Call {
    Clock::time_point due;
    std::uint64_t order;
    std::function<void()> call;
  };

  void Run();

  const std::string name_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Call> calls_;  // A heap, soonest first.
  std::uint64_t posted_ = 0, finished_ = 0;
  bool isStopping_ = false;
  std::thread thread_;
};

}  // namespace sashay
