#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/roster.h"
#include "engine/scene/routine.h"

namespace sashay {

class Collider;
class Object;

// A piece of behaviour on an Object, which owns it. Its fields and methods work while the object is inactive;
// only the steps below wait. An exception that leaves a step is logged, and the frame goes on.
class Component : public Referable {
 public:
  virtual ~Component() = default;

  // Not yet known in the constructor.
  Object& Owner() const { return *owner_; }

  bool IsEnabled() const { return isEnabled_; }
  void SetEnabled(bool isEnabled);
  // Between OnEnable and OnDisable: enabled, on an active object.
  bool IsRunning() const { return isRunning_; }
  // Removes this component, and leaves its object, at the end of the frame.
  void Destroy();

  // Runs the first step at once. Deactivating or destroying the object ends the routine; an inactive object
  // refuses it with an error.
  RoutineHandle StartRoutine(Routine routine);
  // Ignores a handle that is empty, finished or another component's.
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines() { ++routineEpoch_; }

  // Named calls wait in scaled time. They survive deactivation, and end with the component.
  void CallAfter(std::string name, float delay, Action action);
  void CallRepeatedly(std::string name, float delay, float period, Action action);
  void CancelCalls(std::string_view name);

  // Runs `action`, and logs an exception from it under the object's name. False if there was one.
  template <class Callable>
  bool Guard(Callable&& action) const {
    return Log::Failures(OwnerName(), action);
  }

  // When it is added, and when its object gets another parent; active or not.
  virtual void OnPlaced() {}
  // The creation step: once, when the object is first active.
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  // Once, before the first Update.
  virtual void Start() {}
  // Only components that override these two are visited each frame.
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  // Only if OnCreate has run.
  virtual void OnDestroy() {}
  virtual void OnPause(bool /*isPaused*/) {}
  virtual void OnQuit() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  // In every fixed step after the one that entered.
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}

 private:
  friend class Object;
  friend class RunningRoutine;
  friend class Scene;

  const std::string& OwnerName() const;
  // Runs the steps that the state of this component and its object calls for. Harmless to repeat.
  void CatchUp();
  void SetRunning(bool isRunning);
  void Shutdown();

  Object* owner_ = nullptr;
  std::uint32_t routineEpoch_ = 0;  // Routines that were started under another value have ended.
  bool hasUpdate_ = false, hasLateUpdate_ = false;
  bool isEnabled_ = true, isCreated_ = false, isRunning_ = false, isStarted_ = false, isShutDown_ = false;
};

// A component that its system can list while it runs. Overrides of the two steps call these.
template <class T, class Base = Component>
class Listed : public Base {
 public:
  template <class Visitor>
  static void ForEachRunning(Visitor&& visit) {
    running_.ForEach(visit);
  }

  void OnEnable() override {
    running_.Add(static_cast<T&>(*this));
    Base::OnEnable();
  }
  void OnDisable() override {
    running_.Remove(static_cast<T&>(*this));
    Base::OnDisable();
  }

 private:
  static inline Roster<T> running_;
};

}  // namespace sashay
