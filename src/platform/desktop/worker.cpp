/*
 * Runs delayed calls on one thread from a heap guarded by mutex_. Post, the destructor and each
 * finished call signal changed_, on which both Run and Drain wait and then look at the state
 * afresh. Calls run unlocked, so they may Post.
 */
#include "platform/desktop/worker.h"

#include <algorithm>

#include "engine/core/log.h"

namespace sashay {
namespace {

// Reversed on purpose: the heap algorithms put the greatest in front, which here is the soonest.
bool Later(const auto& a, const auto& b) { return a.due != b.due ? a.due > b.due : a.order > b.order; }

}  // namespace

// thread_ is declared last, so everything Run touches is constructed before it starts.
Worker::Worker(std::string name) : name_(std::move(name)), thread_([this] { Run(); }) {}

Worker::~Worker() {
  {
    const std::scoped_lock lock(mutex_);
    isStopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void Worker::Post(std::function<void()> call, Clock::duration delay) {
  {
    const std::scoped_lock lock(mutex_);
    if (isStopping_) return;
    calls_.push_back({Clock::now() + delay, posted_++, std::move(call)});
    std::ranges::push_heap(calls_, [](const Call& a, const Call& b) { return Later(a, b); });
  }
  changed_.notify_all();
}

// Not for use inside a posted call, which would wait for itself.
void Worker::Drain() {
  std::unique_lock lock(mutex_);
  const Clock::time_point now = Clock::now();
  changed_.wait(lock, [&] {
    return isStopping_ || std::ranges::none_of(calls_, [&](const Call& call) { return call.due <= now; });
  });
  // The last one taken may still run.
  const std::uint64_t taken = posted_ - calls_.size();
  // With 5 posted and 2 still queued, 3 were taken, so finished_ must reach 3.
  changed_.wait(lock, [&] { return isStopping_ || finished_ >= taken; });
}

void Worker::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    if (isStopping_) return;
    if (calls_.empty()) {
      changed_.wait(lock);
      continue;
    }
    if (calls_.front().due > Clock::now()) {
      changed_.wait_until(lock, calls_.front().due);
      continue;
    }
    std::ranges::pop_heap(calls_, [](const Call& a, const Call& b) { return Later(a, b); });
    std::function<void()> call = std::move(calls_.back().call);
    calls_.pop_back();
    lock.unlock();
    try {
      call();
    } catch (const std::exception& failure) {
      Log::Error("{}: a call failed: {}", name_, failure.what());
    }
    // Destroys the captures while unlocked, and before the call counts as finished.
    call = nullptr;
    lock.lock();
    ++finished_;
    changed_.notify_all();
  }
}

}  // namespace sashay
