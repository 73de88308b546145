#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>
#include <variant>

#include "engine/core/ref.h"

namespace sashay {

struct RoutinePromise;

// A function that runs over several frames, once Component::StartRoutine is given it:
//
//   Routine ie_Blink(int times) {
//     for (int i = 0; i < times; ++i) co_await Seconds{0.2f};
//     co_await ie_Rest();  // A nested routine runs to its end, as a part of this one.
//   }
//
// Write routines as functions that take their arguments by value: a lambda's captures, like the target of a
// reference, are gone by the second step.
class [[nodiscard]] Routine {
 public:
  using promise_type = RoutinePromise;

  explicit Routine(std::coroutine_handle<RoutinePromise> frame) : frame_(frame) {}
  Routine(Routine&& other) noexcept : frame_(std::exchange(other.frame_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    std::swap(frame_, other.frame_);
    return *this;
  }
  ~Routine() {
    if (frame_) frame_.destroy();
  }

 private:
  friend class RunningRoutine;
  std::coroutine_handle<RoutinePromise> frame_;
};

struct NextFrame {};
// After the frame is drawn.
struct EndOfFrame {};
// Scaled time; at least until the next frame.
struct Seconds {
  float length;
};
struct RealSeconds {
  float length;
};
// Tested at once, and then once a frame.
struct Until {
  std::function<bool()> condition;
};

using Wait = std::variant<NextFrame, EndOfFrame, Seconds, RealSeconds, Until, Routine>;

struct RoutinePromise {
  Wait wait;
  std::exception_ptr failure;

  Routine get_return_object() { return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception() { failure = std::current_exception(); }
  std::suspend_always await_transform(Wait next) {
    wait = std::move(next);
    return {};
  }
};

class RunningRoutine;
// Reads as absent from the end of the frame in which its routine ended.
using RoutineHandle = Ref<RunningRoutine>;

}  // namespace sashay
