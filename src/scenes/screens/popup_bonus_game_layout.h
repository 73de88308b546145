#pragma once

#include "engine/scene/object.h"
#include "screens/canvas_popup_bonus_game.h"

namespace sashay {

// The bonus show's popup, right of the MREC: the disco ball (glowing when the show is free), the progress to a free
// show and its percentage, and the buttons to start now (with the ad mark while the show is not free) or to go home.
CanvasPopupBonusGame& BuildCanvasPopupBonusGame(Object& parent);

}  // namespace sashay
