#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/anim/skeleton.h"
#include "engine/core/event.h"
#include "engine/core/sole.h"
#include "engine/scene/component.h"

namespace sashay {

// Plays a controller on the objects below its own, which it finds by the names that the clips use: once, at its
// first step, and again after Rebind. Each time its object becomes active it starts over at the first frame of
// the entry state (`Move`), with every parameter at its start value, so that animators that are reset together
// and share a controller stay in step frame for frame. Its fields and methods work while it does not run.
class Animator final : public Listed<Animator> {
 public:
  float speed = 1;
  bool isUnscaled = false;
  // The named moments of the clip that weighs most in the current state, as the state passes them.
  Event<const std::string&> onClipEvent;

  void SetController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& Controller() const { return controller_; }

  // At once, from `normalizedTime` (0 the start, 1 the end of a loop).
  void Play(std::string_view state, float normalizedTime = 0);
  // Blends from what plays now into `state`, from its start, over `seconds`.
  void CrossFade(std::string_view state, float seconds);
  // Parameters; an unknown name is logged and changes nothing.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  // Moves the value towards `value` as a critically damped spring that takes about `dampTime` seconds.
  void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
  float GetFloat(std::string_view name) const;

  // Empty without a controller. While a cross-fade runs, the state that is fading in.
  const std::string& CurrentState() const;
  bool IsInState(std::string_view name) const { return CurrentState() == name; }
  // Counts loops: 2.5 is half way through the third.
  float NormalizedTime() const { return static_cast<float>(current_.time); }
  bool IsInTransition() const { return previous_.state >= 0; }
  // Seconds of one loop at speed 1, blends weighted as they stand now; 0 for no such state.
  float StateLength(std::string_view name) const;
  float CurrentStateLength() const;

  // To the first frame of the entry state, with the parameters at their start values.
  void Reset();
  void Rebind() { skeleton_.Unbind(); }
  // Moves on by `seconds` of the clock (its speed and the state's apply on top), and poses the skeleton.
  void Advance(float seconds);

  void OnEnable() override;

 private:
  struct Playing {
    int state = -1;
    double time = 0;  // Normalised.
  };

  const AnimatorController::State* StateOf(const Playing& playing) const;
  int FindParameter(std::string_view name) const;
  void Enter(int state, float normalizedTime);
  void TakeTransitions();
  void Move(Playing& playing, float seconds);
  void Pose(const Playing& playing, float weight);
  void RaiseEvents(double from, double to);
  // The weight of each motion of a state, by its blend parameter.
  std::vector<float> Weights(const AnimatorController::State& state) const;
  float Length(const AnimatorController::State& state) const;

  std::shared_ptr<const AnimatorController> controller_;
  Skeleton skeleton_;
  Playing current_, previous_;
  float fade_ = 0, fadeLength_ = 0;
  bool isFresh_ = true;  // Moments at the very start of the state are still to come.
  std::vector<float> values_, velocities_;
};

// Moves every running animator once a frame, after agents and before the late update.
class Animation : public Sole<Animation> {
 public:
  void Step();
};

}  // namespace sashay
