#pragma once

#include "engine/ui/joystick.h"

namespace sashay {

// The movement stick: its background always shows, a press counts as a drag at the press position (the
// background stays where it is), and a release centres it. The input is the offset from the background's centre
// over its half size, per axis, dropped within the dead zone and shortened to length 1 beyond it.
class FloatingMoveJoy : public Joystick {
 public:
  bool isExit = false;  // Read by nothing.

  void OnCreate() override;
  void OnPress(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnRelease(const PointerEvent& event) override;

  // Parks the stick at (300, 200) and lets it go. Bound by the scene.
  void HandlleExit(const PointerEvent& event);

  static constexpr Vec2 kParkedPosition{300, 200};
};

}  // namespace sashay
