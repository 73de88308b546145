#pragma once

#include "engine/scene/component.h"
#include "engine/ui/ui_events.h"
#include "engine/ui/ui_rect.h"

namespace sashay {

// An on-screen movement stick. The finger that presses its object's raycast target holds it until it lifts; the
// handle follows the finger within the background's radius, and the input is the handle's offset as a fraction
// of that radius (x right, y up, each -1 to 1). A floating stick moves its background to where the press lands
// and back when released. Hiding the object leaves the input as it is; Release() clears it.
//
// The scene makes one stick object for each role, and everything that reads that role shares it. A game stick
// with its own rules derives from this and replaces the handlers, keeping the steps below.
class Joystick : public Component, public PressHandler, public DragHandler {
 public:
  enum class Axes { Both, Horizontal, Vertical };

  Ref<UiRect> background;  // None: this object's own rectangle.
  Ref<UiRect> handle;
  float handleRange = 1;  // How far the handle goes, as a share of the radius.
  float deadZone = 0;     // Input lengths up to this count as none.
  Axes axes = Axes::Both;
  bool snapX = false, snapY = false;  // Direction() gives -1, 0 or 1 on that axis.
  bool floating = false;

  Vec2 Input() const { return input_; }
  // The input, with snapping.
  Vec2 Direction() const;
  float Horizontal() const { return Direction().x; }
  float Vertical() const { return Direction().y; }
  bool IsHeld() const { return finger_ >= 0; }

  // Lets go: no input, the handle in the middle, a floating background back where it rests.
  void Release();

  void OnPress(const PointerEvent& event) override;
  void OnRelease(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  bool DragsAtOnce() const override { return true; }
  void OnCreate() override;

 protected:
  UiRect& Background() const;
  // Takes a finger's position to the input and moves the handle: per axis, the offset from the background's
  // centre over its radius; dropped within the dead zone, shortened to length 1 beyond it.
  void FollowFinger(Vec2 canvasPoint);
  void SetInput(Vec2 input);

  int finger_ = -1;

 private:
  Vec2 input_{0};
  Vec2 restPosition_{0};
};

}  // namespace sashay
