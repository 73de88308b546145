#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/model_data.h"

namespace sashay {

// What an animator does, shared by every animator that plays it: named states, the parameters that steer them
// and the transitions between them. A body and its animated garments share one, so that they move alike.
// The clips are shared with the model that holds them (an aliasing shared_ptr keeps the whole model).
struct AnimatorController {
  static constexpr std::string_view kMove = "Move";
  static constexpr std::string_view kSpeed = "Speed";

  // One clip of a state; a state with several blends them by a float parameter, each peaking at its threshold.
  struct Motion {
    std::shared_ptr<const ClipData> clip;
    float threshold = 0;
  };

  struct State {
    std::string name;
    std::vector<Motion> motions;  // Thresholds rising.
    std::string parameter;        // Of the blend, when there are several motions.
    float speed = 1;
    bool isLooping = true;
    // Where a state that does not loop goes at its end, and in how many seconds; empty holds its last frame.
    std::string next{kMove};
    float exitFade = 0.25f;
  };

  enum class ParameterType { Float, Bool, Trigger };

  struct Parameter {
    std::string name;
    ParameterType type = ParameterType::Float;
    float value = 0;  // At the start; bools and triggers are 0 or 1.
  };

  // Taken when `parameter` is set (a trigger, which it then clears) or has `value` (a bool). From any state
  // when `from` is empty; never into the state that plays already, though a trigger is cleared all the same.
  struct Transition {
    std::string from, to;
    std::string parameter;
    bool value = true;
    float fade = 0.25f;  // Seconds of cross-fade.
  };

  std::vector<State> states;
  std::vector<Parameter> parameters;
  std::vector<Transition> transitions;
  // Entered on every reset, and thus each time an animator's object becomes active.
  std::string entry{kMove};

  State& AddState(std::string name, std::shared_ptr<const ClipData> clip, bool isLooping = true, float speed = 1);
  // The entry state `Move`: idle, walk and run blended by the float `Speed` at 0, `walkAt` and 1.
  State& AddMove(std::shared_ptr<const ClipData> idle, std::shared_ptr<const ClipData> walk,
                 std::shared_ptr<const ClipData> run, float walkAt = 0.5f);
  void AddParameter(std::string name, ParameterType type, float value = 0);
  void AddTransition(std::string from, std::string to, std::string parameter, bool value = true, float fade = 0.25f);

  // None when there is no such state or parameter.
  const State* FindState(std::string_view name) const;
  int StateIndex(std::string_view name) const;  // -1 if none
  int ParameterIndex(std::string_view name) const;
};

}  // namespace sashay
