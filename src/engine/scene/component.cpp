/*
 * Drives a component through its steps. CatchUp derives from the enabled flag, the object's
 * activity and the shutdown flag whether it should be running, and SetRunning acts only on a
 * change. Routines and named calls are handed to the Scheduler.
 */
#include "engine/scene/component.h"

#include "engine/scene/scene.h"
#include "engine/scene/scheduler.h"

namespace sashay {

const std::string& Component::OwnerName() const { return owner_->name; }

void Component::SetEnabled(bool isEnabled) {
  isEnabled_ = isEnabled;
  CatchUp();
}

void Component::Destroy() { Scene::Get().doomedComponents_.emplace_back(this); }

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!owner_->IsActiveInHierarchy()) {
    Log::Error("{}: a routine cannot start on an inactive object", OwnerName());
    return nullptr;
  }
  return Scheduler::Get().Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
  if (handle && handle->IsHostedBy(*this)) handle->Stop();
}

void Component::CallAfter(std::string name, float delay, Action action) {
  Scheduler::Get().Schedule(*this, std::move(name), delay, std::nullopt, std::move(action));
}

void Component::CallRepeatedly(std::string name, float delay, float period, Action action) {
  Scheduler::Get().Schedule(*this, std::move(name), delay, period, std::move(action));
}

void Component::CancelCalls(std::string_view name) { Scheduler::Get().Cancel(*this, name); }

void Component::CatchUp() {
  if (!isCreated_) {
    if (isShutDown_ || !owner_->IsActiveInHierarchy() || Scene::Get().HoldsBack(*this)) return;
    // Set before the step, so that an OnCreate that calls SetEnabled does not run itself again.
    // The flags are read afresh below, since the step may have changed them.
    isCreated_ = true;
    Guard([&] { OnCreate(); });
  }
  SetRunning(isEnabled_ && !isShutDown_ && owner_->IsActiveInHierarchy());
}

void Component::SetRunning(bool isRunning) {
  if (isRunning == isRunning_) return;
  isRunning_ = isRunning;
  Scene::Get().UpdateRosters(*this);
  Guard([&] { isRunning ? OnEnable() : OnDisable(); });
}

// The flag goes up first: an OnDisable that enables the component again cannot restart it. A
// component that was never created gets neither OnDisable nor OnDestroy.
void Component::Shutdown() {
  if (std::exchange(isShutDown_, true)) return;
  SetRunning(false);
  if (isCreated_) Guard([&] { OnDestroy(); });
}

}  // namespace sashay
