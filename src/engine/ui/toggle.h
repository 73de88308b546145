#pragma once

#include <vector>

#include "engine/ui/button.h"

namespace sashay {

class ToggleGroup;

// An on or off switch that a tap flips. `onMark` is shown while on and `offMark` while off. In a group, turning
// one on turns the others off.
class Toggle : public Selectable, public ClickHandler {
 public:
  Event<bool> onValueChanged;
  Ref<Object> onMark, offMark;

  bool IsOn() const { return isOn_; }
  // Raises onValueChanged when the value changes and `notify` is set.
  void SetIsOn(bool isOn, bool notify = true);
  void SetGroup(ToggleGroup* group);
  ToggleGroup* Group() const { return group_.Get(); }

  void OnClick(const PointerEvent& event) override;
  void OnCreate() override { ShowMarks(); }
  void OnDestroy() override { SetGroup(nullptr); }

 private:
  void ShowMarks() const;

  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

// Keeps at most one of its toggles on; with allowSwitchOff false, a tap cannot turn off the one that is on.
class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  // The toggle that is on, if any.
  Toggle* Active() const;
  const std::vector<Ref<Toggle>>& Toggles() const { return toggles_; }

 private:
  friend class Toggle;
  void TurnedOn(const Toggle& toggle);

  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace sashay
