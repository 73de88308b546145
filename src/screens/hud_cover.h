#pragma once

// A screen that covers the hidden HUD of the dressing phase: the fitting room and the salons. While one is shown the
// HUD is hidden with its clock kept, so the covering screen runs that clock each frame through the HUD's own step;
// the HUD alone ends the phase when the time is up.

#include <string>

#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "screens/ui_canvas.h"

namespace sashay {

class HudCover : public UICanvas {
 protected:
  // One frame of the clock of the dance show's HUD (`isDance`) or the shopping level's, its seconds in `label`.
  void RunHudClock(bool isDance, Text* label);
  // The dance show's song, as the dance HUD shows it: its name into `label`, its picture into `icon`. Before a song
  // is chosen the name is empty and the picture stays.
  static void ShowSong(Text* label, UiImage* icon);
  // The HUD to go back to: the dance show's or the shopping level's.
  static void OpenHud(bool isDance);
};

}  // namespace sashay
