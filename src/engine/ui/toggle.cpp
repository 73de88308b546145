/*
 * Switches toggles on and off and keeps a group to at most one that is on. A tap goes through
 * SetIsOn; turning on calls the group's TurnedOn, which turns the others off with SetIsOn(false),
 * a path that does not enter the group again.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

namespace sashay {

void Toggle::SetIsOn(bool isOn, bool notify) {
  const bool changed = isOn != isOn_;
  isOn_ = isOn;
  ShowMarks();  // Also marks set after the toggle was made.
  if (!changed) return;
  if (isOn && group_) group_->TurnedOn(*this);
  if (notify) onValueChanged.Raise(isOn);
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (group_) std::erase(group_->toggles_, Ref<Toggle>(this));
  group_ = group;
  if (!group) return;
  group->toggles_.emplace_back(this);
  if (isOn_) group->TurnedOn(*this);
}

void Toggle::OnClick(const PointerEvent& /*event*/) {
  if (!IsInteractable()) return;
  if (isOn_ && group_ && !group_->allowSwitchOff) return;
  SetIsOn(!isOn_);
}

void Toggle::ShowMarks() const {
  if (onMark) onMark->SetActive(isOn_);
  if (offMark) offMark->SetActive(!isOn_);
}

Toggle* ToggleGroup::Active() const {
  for (const Ref<Toggle>& toggle : toggles_) {
    if (toggle && toggle->IsOn()) return toggle.Get();
  }
  return nullptr;
}

void ToggleGroup::TurnedOn(const Toggle& toggle) {
  // Walks a copy, because listeners told of each change may join or leave the group and so alter
  // toggles_.
  for (const Ref<Toggle>& other : std::vector(toggles_)) {
    if (other && other.Get() != &toggle) other->SetIsOn(false);
  }
}

}  // namespace sashay
