/*
 * Fills the lists of an animator's description and finds their entries by name. The adders append
 * and check nothing, and a lookup returns the first entry of that name, so a later duplicate is
 * not found. AddMove builds on AddState and ParameterIndex.
 */
#include "engine/anim/animator_controller.h"

#include <algorithm>

namespace sashay {

AnimatorController::State& AnimatorController::AddState(std::string name, std::shared_ptr<const ClipData> clip,
                                                        bool isLooping, float speed) {
  // The reference points into `states`, so the next AddState may leave it dangling: finish with
  // one state before adding another.
  State& state = states.emplace_back();
  state.name = std::move(name);
  state.motions.push_back({std::move(clip), 0});
  state.isLooping = isLooping;
  state.speed = speed;
  return state;
}

AnimatorController::State& AnimatorController::AddMove(std::shared_ptr<const ClipData> idle,
                                                       std::shared_ptr<const ClipData> walk,
                                                       std::shared_ptr<const ClipData> run, float walkAt) {
  // Added only when absent, so a second call, or a `Speed` declared beforehand with its own start
  // value, leaves one parameter.
  if (ParameterIndex(kSpeed) < 0) AddParameter(std::string(kSpeed), ParameterType::Float);
  State& move = AddState(std::string(kMove), std::move(idle));
  // Idle already stands at 0 and run comes at 1, so `walkAt` has to lie between them for the
  // thresholds to rise.
  move.motions.push_back({std::move(walk), walkAt});
  move.motions.push_back({std::move(run), 1});
  move.parameter = kSpeed;
  return move;
}

void AnimatorController::AddParameter(std::string name, ParameterType type, float value) {
  parameters.push_back({std::move(name), type, value});
}

void AnimatorController::AddTransition(std::string from, std::string to, std::string parameter, bool value,
                                       float fade) {
  transitions.push_back({std::move(from), std::move(to), std::move(parameter), value, fade});
}

const AnimatorController::State* AnimatorController::FindState(std::string_view name) const {
  const int index = StateIndex(name);
  return index < 0 ? nullptr : &states[static_cast<std::size_t>(index)];
}

int AnimatorController::StateIndex(std::string_view name) const {
  const auto found = std::ranges::find(states, name, &State::name);
  return found == states.end() ? -1 : static_cast<int>(found - states.begin());
}

int AnimatorController::ParameterIndex(std::string_view name) const {
  const auto found = std::ranges::find(parameters, name, &Parameter::name);
  return found == parameters.end() ? -1 : static_cast<int>(found - parameters.begin());
}

}  // namespace sashay
