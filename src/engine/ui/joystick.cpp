/*
 * Turns the touches of one finger into a stick input. A press claims the finger, FollowFinger
 * turns its position into an input, and SetInput stores that and moves the handle; other fingers'
 * drags and releases are ignored.
 */
#include "engine/ui/joystick.h"

#include <cmath>

namespace sashay {

UiRect& Joystick::Background() const { return background ? *background : *Owner().Get<UiRect>(); }

Vec2 Joystick::Direction() const {
  // Keeps only the sign, so even 0.2 becomes 1.
  const auto snap = [](float value) { return value > 0 ? 1.f : value < 0 ? -1.f : 0.f; };
  return {snapX ? snap(input_.x) : input_.x, snapY ? snap(input_.y) : input_.y};
}

void Joystick::OnCreate() {
  if (handle) handle->SetAnchoredPosition(Vec2(0));
}

void Joystick::OnPress(const PointerEvent& event) {
  // Another finger that still holds the stick keeps it; one that lifted while the stick was hidden does not.
  if (finger_ >= 0 && finger_ != event.finger && UiEvents::Find() && UiEvents::Find()->IsPressing(finger_)) return;
  finger_ = event.finger;
  if (floating && background) {
    // The background's new centre under the finger, in its parent's terms.
    UiRect& base = Background();
    // Saved before the move, since Release puts the background back here.
    restPosition_ = base.AnchoredPosition();
    base.SetAnchoredPosition(base.AnchoredPosition() + event.position - base.WorldCenter());
  }
  FollowFinger(event.position);
}

void Joystick::OnDrag(const PointerEvent& event) {
  if (event.finger == finger_) FollowFinger(event.position);
}

void Joystick::OnRelease(const PointerEvent& event) {
  if (event.finger == finger_) Release();
}

void Joystick::Release() {
  finger_ = -1;
  SetInput(Vec2(0));
  if (floating && background) Background().SetAnchoredPosition(restPosition_);
}

void Joystick::FollowFinger(Vec2 canvasPoint) {
  const Area base = Background().WorldRect();
  const Vec2 radius = base.Size() / 2.f;
  Vec2 input = (canvasPoint - base.Center()) / glm::max(radius, Vec2(1e-5f));
  // The unused axis is dropped before the length is taken, so it counts neither towards the dead
  // zone nor the limit. With a radius of 50, an offset of (60, 80) gives (1.2, 1.6), of length 2,
  // which is shortened to (0.6, 0.8).
  if (axes == Axes::Horizontal) input.y = 0;
  if (axes == Axes::Vertical) input.x = 0;
  const float length = glm::length(input);
  if (length <= deadZone) {
    input = Vec2(0);
  } else if (length > 1) {
    input /= length;
  }
  SetInput(input);
}

void Joystick::SetInput(Vec2 input) {
  input_ = input;
  if (!handle) return;
  const Vec2 radius = Background().Size() / 2.f;
  handle->SetAnchoredPosition(radius * input * handleRange);
}

}  // namespace sashay
