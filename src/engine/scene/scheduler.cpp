/*
 * Runs coroutines over several frames, and named calls after a delay. A RunningRoutine keeps its
 * nested routines on a stack and resumes the innermost, while the Scheduler decides in which pass
 * of the frame each one gets its turn. Whatever ends is merely marked, by a stop, a changed epoch
 * or an absent host. Sweep later erases it, which keeps list elements in place while the passes
 * visit them.
 */
#include "engine/scene/scheduler.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/object.h"

namespace sashay {
namespace {

// Visits the elements that are there now, and not those that the visits append.
template <class T, class Visitor>
void ForEachPresent(std::list<T>& list, Visitor visit) {
  // Appending leaves list iterators valid, but a visit must not erase elements.
  auto element = list.begin();
  for (std::size_t left = list.size(); left > 0; --left, ++element) visit(*element);
}

}  // namespace

RunningRoutine::RunningRoutine(Component& host, Routine routine) : host_(host), hostEpoch_(host.routineEpoch_) {
  stack_.push_back(std::move(routine));
}

RunningRoutine::~RunningRoutine() {
  // Innermost first: it may refer to the locals of the routine that waits on it.
  while (!stack_.empty()) stack_.pop_back();
}

// Changing the host's epoch ends all routines started under the old one, without looking for them.
bool RunningRoutine::IsRunning() const { return !isStopped_ && host_ && host_->routineEpoch_ == hostEpoch_; }

bool RunningRoutine::IsDue() const {
  if (WaitsForEndOfFrame()) return true;
  // Even Seconds{0} therefore lasts until the next frame.
  if (Time::Frame() == waitFrame_) return false;
  if (const auto* seconds = std::get_if<Seconds>(&wait_)) return Time::HasReached(waitStart_ + seconds->length);
  if (const auto* real = std::get_if<RealSeconds>(&wait_)) {
    return Time::UnscaledNow() >= unscaledWaitStart_ + real->length - Time::kSlack;
  }
  const auto* until = std::get_if<Until>(&wait_);
  return !until || until->condition();
}

bool RunningRoutine::Step() {
  const auto frame = stack_.back().frame_;
  frame.resume();
  if (frame.done()) {
    // A nested failure is not thrown into the routine that waits on it. It leaves through the
    // Guard in Resume, and the whole stack ends.
    if (frame.promise().failure) std::rethrow_exception(frame.promise().failure);
    stack_.pop_back();
    if (stack_.empty()) Stop();
    // The routine that waited on this one goes on in the same frame.
    return true;
  }

  wait_ = std::move(frame.promise().wait);
  waitFrame_ = Time::Frame();
  waitStart_ = Time::Now();
  unscaledWaitStart_ = Time::UnscaledNow();
  if (auto* nested = std::get_if<Routine>(&wait_)) {
    // It has not begun yet, since routines start suspended; the next Step runs its first part.
    stack_.push_back(std::move(*nested));
    return true;
  }
  const auto* until = std::get_if<Until>(&wait_);
  // The routine may have stopped itself or lost its host just now, and its condition must then not
  // be called.
  return until && IsRunning() && until->condition();
}

void RunningRoutine::Resume() {
  const auto run = [&] {
    while (IsRunning() && Step()) {
    }
  };
  if (IsRunning() && !host_->Guard(run)) Stop();
}

void RunningRoutine::ResumeIfDue() {
  // The check is guarded too, because an Until condition is game code and may throw.
  const auto resume = [&] {
    if (IsDue()) Resume();
  };
  if (IsRunning() && !host_->Guard(resume)) Stop();
}

RoutineHandle Scheduler::Start(Component& host, Routine routine) {
  RunningRoutine& started = routines_.emplace_back(host, std::move(routine));
  // The first part runs before the caller has the handle, so the routine may already be over on
  // return.
  started.Resume();
  return started;
}

void Scheduler::Schedule(Component& host, std::string name, float delay, std::optional<float> period, Action action) {
  calls_.push_back({host, std::move(name), Time::Now() + delay, period, std::move(action)});
}

void Scheduler::Cancel(const Component& host, std::string_view name) {
  for (DelayedCall& call : calls_) {
    // Only marks the call, since this may be called from an action while calls_ is being visited.
    if (call.host.Get() == &host && call.name == name) call.host = nullptr;
  }
}

void Scheduler::RunCallsAndRoutines() {
  ResumeRoutines(false);
  ForEachPresent(calls_, [](DelayedCall& call) {
    Component* host = call.host.Get();
    if (!host || !Time::HasReached(call.due)) return;
    if (call.period) {
      // After a stall it goes on from now, instead of catching up.
      call.due = std::max(call.due + *call.period, Time::Now());
    } else {
      // Marked as done before it runs, so a failing action is not repeated; the host was read out
      // above for this reason.
      call.host = nullptr;
    }
    host->Guard(call.action);
  });
}

void Scheduler::RunEndOfFrameRoutines() { ResumeRoutines(true); }

void Scheduler::ResumeRoutines(bool isEndOfFrame) {
  ForEachPresent(routines_, [&](RunningRoutine& routine) {
    if (routine.WaitsForEndOfFrame() == isEndOfFrame) routine.ResumeIfDue();
  });
}

void Scheduler::Sweep() {
  routines_.remove_if([](const RunningRoutine& routine) { return !routine.IsRunning(); });
  calls_.remove_if([](const DelayedCall& call) { return !call.host; });
}

}  // namespace sashay
