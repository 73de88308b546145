#include "level/floating_move_joy.h"

#include <cmath>

namespace sashay {

void FloatingMoveJoy::OnCreate() {
  Joystick::OnCreate();
  // The background never follows the finger, so that the stick stays where the layout put it.
  floating = false;
  handleRange = std::abs(handleRange);
  deadZone = std::abs(deadZone);
  if (handle) {
    // The handle's anchored position is measured from the background's centre.
    handle->SetAnchors(Vec2(0.5f));
    handle->SetPivot(Vec2(0.5f));
    handle->SetAnchoredPosition(Vec2(0));
  }
  if (UiRect* base = background ? background.Get() : Owner().Get<UiRect>()) base->Owner().SetActive(true);
}

void FloatingMoveJoy::OnPress(const PointerEvent& event) {
  // Another finger that still holds the stick keeps it.
  if (IsHeld() && event.finger != finger_ && UiEvents::Find() && UiEvents::Find()->IsPressing(finger_)) return;
  finger_ = event.finger;
  FollowFinger(event.position);
}

void FloatingMoveJoy::OnDrag(const PointerEvent& event) {
  if (event.finger == finger_) FollowFinger(event.position);
}

void FloatingMoveJoy::OnRelease(const PointerEvent& event) {
  if (event.finger == finger_) Release();
}

void FloatingMoveJoy::HandlleExit(const PointerEvent& /*event*/) {
  Background().SetAnchoredPosition(kParkedPosition);
  Release();
}

}  // namespace sashay
