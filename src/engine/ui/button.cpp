/*
 * Turns presses into a dip between 0 and 1 that Update moves and shows, and clicks into onClick.
 */
#include "engine/ui/button.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/ui/alpha_group.h"

namespace sashay {

bool Selectable::IsInteractable() const { return interactable && IsRunning() && GroupsAbove(Owner()).interactable; }

Graphic* Selectable::Target() const { return targetGraphic ? targetGraphic.Get() : Owner().Get<Graphic>(); }

void Selectable::OnPress(const PointerEvent& /*event*/) { held_ = IsInteractable(); }

void Selectable::OnRelease(const PointerEvent& /*event*/) { held_ = false; }

void Selectable::OnDisable() {
  held_ = false;
  dip_ = 0;
  // Update no longer runs once disabled, so scale and tint are put back here at once.
  ShowDip(0);
  if (Graphic* target = Target()) target->stateTint = kWhite;
  Component::OnDisable();
}

void Selectable::Update() {
  const float delta = Time::Find() ? Time::UnscaledDelta() : 1.f / 60;
  const float before = dip_;
  // At 60 frames a second each step is 1/6, so a full dip takes six frames.
  dip_ = std::clamp(dip_ + (held_ ? delta : -delta) * 10, 0.f, 1.f);
  if (dip_ != before) ShowDip(dip_);
  if (Graphic* target = Target()) {
    const Color shade = IsInteractable() ? glm::mix(kWhite, pressedTint, dip_) : disabledTint;
    target->stateTint = shade;
  }
}

void Button::OnClick(const PointerEvent& /*event*/) {
  if (IsInteractable()) onClick.Raise();
}

void Button::Press() {
  if (IsInteractable()) onClick.Raise();
}

void Button::ShowDip(float dip) {
  const float scale = glm::mix(1.f, kPressedScale, dip);
  // Takes out the previous dip's share first, so a scale set elsewhere survives: 1.9 / 0.95 * 1
  // returns to 2.
  Owner().SetLocalScale(Owner().LocalScale() / shownScale_ * scale);
  shownScale_ = scale;
}

}  // namespace sashay
