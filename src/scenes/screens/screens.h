#pragma once

// Every screen of the game scene, with the sticks, the toast, the fade and the layer of reward effects, registered
// with the screen registry.

#include "level/feeling_manager.h"
#include "level/floating_move_joy.h"
#include "screens/ui_manager.h"

namespace sashay {

struct ScreenSet {
  FloatingMoveJoy* moveStick = nullptr;
  Joystick* rotStick = nullptr;
};

// `podium` is the ceremony's room, whose stands and curtains the podium screen moves.
ScreenSet BuildScreens(UIManager& ui, FeelingManager& feeling, Object& podium);

}  // namespace sashay
