/*
 * Plays a controller's states over time and poses a skeleton from their clips. Advance takes a
 * step in a fixed order: transitions, time, fade, pose, clip events, then the exit of a finished
 * state. Up to two states play at once, current_ and the previous_ that fades out; an index of -1
 * means none. Parameter values lie in values_ in the order of the controller's parameters, and
 * decide both transitions and blend weights.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/object.h"

namespace sashay {
namespace {

using ParameterType = AnimatorController::ParameterType;

// A clip of no length still needs a length to count loops by.
constexpr float kShortestClip = 1.f / 60;

// A motion without a clip counts as the shortest length, so that divisions by the result stay
// finite.
float ClipLength(const AnimatorController::Motion& motion) {
  return std::max(kShortestClip, motion.clip ? motion.clip->length : 0);
}

}  // namespace

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  // The next Advance binds the skeleton again, for the new controller.
  skeleton_.Unbind();
  Reset();
}

// Parameters set while the object was inactive are lost here, since Reset restores their start
// values.
void Animator::OnEnable() {
  Reset();
  Listed::OnEnable();
}

void Animator::Reset() {
  previous_ = {};
  fade_ = fadeLength_ = 0;
  values_.clear();
  velocities_.clear();
  current_ = {};
  if (!controller_) return;
  for (const AnimatorController::Parameter& parameter : controller_->parameters) values_.push_back(parameter.value);
  velocities_.assign(values_.size(), 0);
  const int entry = controller_->StateIndex(controller_->entry);
  // An entry name that fits no state falls back to state 0; with no states the index stays -1 and
  // nothing plays.
  Enter(entry >= 0 || controller_->states.empty() ? entry : 0, 0);
}

const AnimatorController::State* Animator::StateOf(const Playing& playing) const {
  if (!controller_ || playing.state < 0) return nullptr;
  return &controller_->states[static_cast<std::size_t>(playing.state)];
}

const std::string& Animator::CurrentState() const {
  static const std::string none;
  const AnimatorController::State* state = StateOf(current_);
  return state ? state->name : none;
}

void Animator::Enter(int state, float normalizedTime) {
  current_ = {state, normalizedTime};
  isFresh_ = true;
}

void Animator::Play(std::string_view state, float normalizedTime) {
  const int index = controller_ ? controller_->StateIndex(state) : -1;
  if (index < 0) return Log::Error("{}: the animator has no state \"{}\"", Owner().name, state);
  previous_ = {};
  Enter(index, normalizedTime);
}

void Animator::CrossFade(std::string_view state, float seconds) {
  const int index = controller_ ? controller_->StateIndex(state) : -1;
  if (index < 0) return Log::Error("{}: the animator has no state \"{}\"", Owner().name, state);
  if (seconds <= 0) return Play(state);
  // During a fade, the state that was fading in becomes the outgoing one, and the older one drops
  // out at once.
  previous_ = current_;
  fade_ = 0;
  fadeLength_ = seconds;
  Enter(index, 0);
}

int Animator::FindParameter(std::string_view name) const {
  const int index = controller_ ? controller_->ParameterIndex(name) : -1;
  if (index < 0) Log::Error("{}: the animator has no parameter \"{}\"", Owner().name, name);
  return index;
}

void Animator::SetTrigger(std::string_view name) {
  if (const int i = FindParameter(name); i >= 0) values_[static_cast<std::size_t>(i)] = 1;
}

void Animator::ResetTrigger(std::string_view name) {
  if (const int i = FindParameter(name); i >= 0) values_[static_cast<std::size_t>(i)] = 0;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (const int i = FindParameter(name); i >= 0) values_[static_cast<std::size_t>(i)] = value ? 1 : 0;
}

bool Animator::GetBool(std::string_view name) const {
  const int i = FindParameter(name);
  return i >= 0 && values_[static_cast<std::size_t>(i)] != 0;
}

void Animator::SetFloat(std::string_view name, float value) {
  if (const int i = FindParameter(name); i >= 0) {
    values_[static_cast<std::size_t>(i)] = value;
    // A later damped change then starts from rest, not with the speed of an earlier one.
    velocities_[static_cast<std::size_t>(i)] = 0;
  }
}

void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
  const int i = FindParameter(name);
  if (i < 0) return;
  if (dampTime <= 0) return SetFloat(name, value);
  const auto at = static_cast<std::size_t>(i);
  values_[at] = SmoothDamp(values_[at], value, velocities_[at], dampTime, std::max(0.f, deltaTime));
}

float Animator::GetFloat(std::string_view name) const {
  const int i = FindParameter(name);
  return i >= 0 ? values_[static_cast<std::size_t>(i)] : 0;
}

std::vector<float> Animator::Weights(const AnimatorController::State& state) const {
  const auto& motions = state.motions;
  std::vector<float> weights(motions.size(), 0);
  if (motions.size() <= 1) {
    weights.assign(motions.size(), 1);
    return weights;
  }
  const int i = controller_->ParameterIndex(state.parameter);
  const float value = i >= 0 ? values_[static_cast<std::size_t>(i)] : 0;
  if (value <= motions.front().threshold) {
    weights.front() = 1;
  } else if (value >= motions.back().threshold) {
    weights.back() = 1;
  } else {
    std::size_t upper = 1;
    while (motions[upper].threshold < value) ++upper;
    const float low = motions[upper - 1].threshold, high = motions[upper].threshold;
    const float share = high > low ? (value - low) / (high - low) : 1;
    weights[upper - 1] = 1 - share;
    weights[upper] = share;
  }
  return weights;
}

// Clips of 1 and 3 seconds at weight 0.5 each make a loop of 2 seconds. The result follows the
// blend parameter, so it can change while the state plays.
float Animator::Length(const AnimatorController::State& state) const {
  const std::vector<float> weights = Weights(state);
  float length = 0;
  for (std::size_t i = 0; i < weights.size(); ++i) length += weights[i] * ClipLength(state.motions[i]);
  return std::max(kShortestClip, length);
}

float Animator::StateLength(std::string_view name) const {
  const AnimatorController::State* state = controller_ ? controller_->FindState(name) : nullptr;
  return state ? Length(*state) : 0;
}

float Animator::CurrentStateLength() const {
  const AnimatorController::State* state = StateOf(current_);
  return state ? Length(*state) : 0;
}

// The controller's order is the priority: the first open transition to another state ends the
// search. An empty `from` fits every state. A trigger that no transition takes stays set for later
// steps.
void Animator::TakeTransitions() {
  for (const AnimatorController::Transition& transition : controller_->transitions) {
    if (!transition.from.empty() && transition.from != CurrentState()) continue;
    const int i = controller_->ParameterIndex(transition.parameter);
    if (i < 0) continue;
    float& value = values_[static_cast<std::size_t>(i)];
    const bool isTrigger = controller_->parameters[static_cast<std::size_t>(i)].type == ParameterType::Trigger;
    if ((value != 0) != (isTrigger || transition.value)) continue;
    // The trigger is used up even when its target is already playing.
    if (isTrigger) value = 0;
    // Without this, a bool that stays set could restart its target at every step.
    if (transition.to == CurrentState()) continue;
    return CrossFade(transition.to, transition.fade);
  }
}

void Animator::Move(Playing& playing, float seconds) {
  const AnimatorController::State* state = StateOf(playing);
  if (!state) return;
  // Half a second at speed 1 in a state 2 seconds long adds 0.25.
  playing.time += static_cast<double>(seconds * state->speed / Length(*state));
  if (!state->isLooping) playing.time = std::clamp(playing.time, 0.0, 1.0);
}

// A state that does not loop keeps its time of 1 and so holds its last frame; the fractional part
// would be 0, the first frame.
void Animator::Pose(const Playing& playing, float weight) {
  const AnimatorController::State* state = StateOf(playing);
  if (!state || weight <= 0) return;
  const std::vector<float> weights = Weights(*state);
  // Every motion at the same fraction of its own loop, so that feet land together in a blend.
  const double fraction = state->isLooping ? playing.time - std::floor(playing.time) : playing.time;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    const AnimatorController::Motion& motion = state->motions[i];
    if (!motion.clip) continue;
    skeleton_.Accumulate(*motion.clip, static_cast<float>(fraction) * ClipLength(motion), weight * weights[i]);
  }
}

void Animator::RaiseEvents(double from, double to) {
  const AnimatorController::State* state = StateOf(current_);
  if (!state || state->motions.empty() || to <= from) return;
  const std::vector<float> weights = Weights(*state);
  const auto heaviest = static_cast<std::size_t>(std::ranges::max_element(weights) - weights.begin());
  const AnimatorController::Motion& motion = state->motions[heaviest];
  if (!motion.clip || motion.clip->events.empty()) return;
  const double length = ClipLength(motion);
  std::vector<std::string> passed;
  // Moments in every loop that the step crossed, in order.
  for (auto loop = static_cast<long>(std::floor(from)); loop <= static_cast<long>(std::floor(to)); ++loop) {
    for (const auto& [moment, name] : motion.clip->events) {
      const double at = static_cast<double>(loop) + moment / length;
      if (at > from && at <= to) passed.push_back(name);
    }
  }
  // Handlers may change the state or the controller, so they run on copied names after the clip
  // has been read.
  for (const std::string& name : passed) onClipEvent.Raise(name);
}

void Animator::Advance(float seconds) {
  if (!controller_ || current_.state < 0) return;
  if (!skeleton_.IsBound()) skeleton_.Bind(Owner());
  TakeTransitions();

  const float step = std::max(0.f, seconds * speed);
  // Starts just below 0 for a newly entered state, because RaiseEvents leaves out `from` itself
  // and would miss a moment at 0.
  const double before = std::exchange(isFresh_, false) ? -1e-9 : current_.time;
  Move(current_, step);
  const double after = current_.time;
  if (previous_.state >= 0) {
    Move(previous_, step);
    fade_ += step;
    if (fade_ >= fadeLength_) previous_ = {};
  }

  // CrossFade sends lengths of 0 or less to Play, so the divisor is positive. In a fade of 0.2
  // seconds, 0.05 seconds in, the new state weighs 0.25 and the old one 0.75.
  const float share = previous_.state >= 0 ? fade_ / fadeLength_ : 1;
  Pose(current_, share);
  Pose(previous_, 1 - share);
  skeleton_.Apply();

  const Playing played = current_;
  RaiseEvents(before, after);
  // A state that does not loop leaves when it has played, unless an event has moved it on already.
  const AnimatorController::State* state = StateOf(played);
  // isFresh_ was cleared above, so if it is set again a handler has re-entered a state, perhaps
  // this same one, which comparing indices would not show.
  if (current_.state == played.state && !state->isLooping && after >= 1 && !state->next.empty() && !isFresh_) {
    CrossFade(state->next, state->exitFade);
  }
}

void Animation::Step() {
  Animator::ForEachRunning([](Animator& animator) {
    // Advance applies the animator's own speed, so only the clock is chosen here.
    const float seconds = animator.isUnscaled ? Time::UnscaledDelta() : Time::Delta();
    animator.Guard([&] { animator.Advance(seconds); });
  });
}

}  // namespace sashay
