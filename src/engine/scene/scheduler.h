#pragma once

#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/sole.h"
#include "engine/scene/component.h"

namespace sashay {

// A started routine, with the routines nested in it.
class RunningRoutine : public Referable {
 public:
  RunningRoutine(Component& host, Routine routine);
  ~RunningRoutine();

  bool IsRunning() const;
  bool IsHostedBy(const Component& component) const { return host_.Get() == &component; }
  bool WaitsForEndOfFrame() const { return std::holds_alternative<EndOfFrame>(wait_); }
  // Safe from inside the routine, which then runs up to its next wait.
  void Stop() { isStopped_ = true; }
  void Resume();
  void ResumeIfDue();

 private:
  bool IsDue() const;
  // Runs the innermost routine up to its next wait, and tells whether to go on at once.
  bool Step();

  Ref<Component> host_;
  std::uint32_t hostEpoch_;
  std::vector<Routine> stack_;
  Wait wait_;
  std::int64_t waitFrame_ = 0;
  double waitStart_ = 0, unscaledWaitStart_ = 0;
  bool isStopped_ = false;
};

// Keeps the routines and the named delayed calls of all components. Game code goes through Component.
class Scheduler : public Sole<Scheduler> {
 public:
  RoutineHandle Start(Component& host, Routine routine);
  void Schedule(Component& host, std::string name, float delay, std::optional<float> period, Action action);
  void Cancel(const Component& host, std::string_view name);

  void RunCallsAndRoutines();
  void RunEndOfFrameRoutines();
  // Frees what has ended. Must not run while a routine or a call does.
  void Sweep();

  std::size_t RoutineCount() const { return routines_.size(); }

 private:
  struct DelayedCall {
    Ref<Component> host;  // Absent once the call is done or cancelled.
    std::string name;
    double due;
    std::optional<float> period;
    Action action;
  };

  void ResumeRoutines(bool isEndOfFrame);

  // Lists, because both grow while one of their elements runs.
  std::list<RunningRoutine> routines_;
  std::list<DelayedCall> calls_;
};

}  // namespace sashay
