#pragma once

// The skin capsule's screen, opened when the player has stepped in: its buttons change the skin colour.

#include "screens/canvas_salon.h"

namespace sashay {

class CanvasSkinSalon : public CanvasSalon {
 public:
  void OnClickClose();
  // Bound to each colour button with an index into the game's skin and face materials.
  void OnClickSkinColor(int colorIndex);
};

}  // namespace sashay
