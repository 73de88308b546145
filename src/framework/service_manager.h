#pragma once

// The life cycle of the service kit's services: a service starts when its component starts, reports success or
// failure once its client library has answered, and is finished either way. Main thread only: a service whose
// library answers on another thread hands the answer over first (MainThreadDispatcher).

#include <cstdint>
#include <stdexcept>

#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/scene/routine.h"
#include "framework/singletons.h"

namespace sashay::Orvik::Utilities {

// Finished follows success and failure alike; only IsInitialized tells them apart.
enum class ManagerStatus : std::int32_t { Idle = 0, Starting = 1, Finished = 2 };

// The state and handlers that the three service bases share. `Base` is the component base; the error text is
// that of a second start after success.
template <class Base, const char* kRestartError>
class ServiceLifeCycle : public Base {
 public:
  bool IsInitialized() const { return isInitialized; }
  ManagerStatus GetManagerStatus() const { return status; }

  void AddOnInitSucceedListener(Action listener) { onInitSucceed.AddListener(std::move(listener)); }
  void AddOnInitFailedListener(Action listener) { onInitFailed.AddListener(std::move(listener)); }
  void AddOnInitFinishedListener(Action listener) { onInitFinished.AddListener(std::move(listener)); }

  // The scene wires its listeners through these.
  Event<>& OnInitSucceedEvent() { return onInitSucceed; }
  Event<>& OnInitFailedEvent() { return onInitFailed; }
  Event<>& OnInitFinishedEvent() { return onInitFinished; }

  void Start() override { this->StartRoutine(StartService()); }

 protected:
  // The start routine. An override first awaits this one, and then starts its own library in its next step;
  // a refused start throws out of it, which ends the override too.
  virtual Routine StartService() {
    BeginStart();
    co_return;
  }

  // The subclass reports its library's answer through these; they do not test the state, so a second report
  // runs them again. Overrides call them.
  virtual void OnInitFailedHandler() {
    Log::Info("{} init failed", this->Owner().name);
    onInitFailed.Raise();
    OnInitFinishedHandler();
  }
  virtual void OnInitSucceedHandler() {
    Log::Info("{} init succeed", this->Owner().name);
    isInitialized = true;
    onInitSucceed.Raise();
    OnInitFinishedHandler();
  }

  // Steps 1 to 3 of every start: the log line, the refusal after success, and Starting.
  void BeginStart() {
    Log::Info("{} is starting...", this->Owner().name);
    if (isInitialized) throw std::logic_error(kRestartError);
    status = ManagerStatus::Starting;
    isInitialized = false;
  }

  ManagerStatus status = ManagerStatus::Idle;
  bool isInitialized = false;
  Event<> onInitSucceed;
  Event<> onInitFailed;
  Event<> onInitFinished;

 private:
  void OnInitFinishedHandler() {
    Log::Info("{} was finished", this->Owner().name);
    status = ManagerStatus::Finished;
    onInitFinished.Raise();
  }
};

inline constexpr char kCantStartTwice[] = "Cant start manager multiple times";
inline constexpr char kCantStartTwiceSentence[] = "Cant start manager multiple times.";

// A service of which several may exist, such as an ad network's adapter.
class ServiceManager : public ServiceLifeCycle<Component, kCantStartTwice> {};

// A single service, with an event of its own when it starts.
template <class T>
class SingletonServiceManager : public ServiceLifeCycle<SingletonComponent<T>, kCantStartTwice> {
 public:
  void AddOnInitStartListener(Action listener) { onInitStart.AddListener(std::move(listener)); }
  Event<>& OnInitStartEvent() { return onInitStart; }

 protected:
  Routine StartService() override {
    OnInitStartHandler();
    co_return;
  }
  virtual void OnInitStartHandler() {
    this->BeginStart();
    onInitStart.Raise();
  }

  Event<> onInitStart;
};

// A single service without the start event.
template <class T>
class SingletonManager : public ServiceLifeCycle<SingletonComponent<T>, kCantStartTwiceSentence> {};

}  // namespace sashay::Orvik::Utilities
