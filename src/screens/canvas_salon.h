#pragma once

// What the hair salon and the skin salon share: the header of the shopping level or of the dance show, the hidden
// HUD's clock while the player sits, and the way out, back to the HUD.

#include "screens/hud_cover.h"

namespace sashay {

class CanvasSalon : public HudCover {
 public:
  // The shopping level's header.
  Ref<Text> titleTxt, timerText;
  Ref<UiImage> iconTheme;
  Ref<Object> header1;
  // The dance show's header.
  Ref<Text> themeText, timerText2;
  Ref<UiImage> iconTheme2;
  Ref<Object> header2;

  // Base open; the tutorial overlay closed when it is shown; the header; the banner hidden.
  void OnOpen() override;
  void Setup();

  void Update() override;

 protected:
  // The way out before the HUD opens: the click, the screen closed, the camera back and the player up.
  void StandUp();
  // The HUD opened again and the interstitial of `placement` asked for.
  static void BackToHud(const char* placement);
};

}  // namespace sashay
