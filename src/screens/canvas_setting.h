#pragma once

// The settings popup: four switches (haptics, music, sound, light) that live in memory only and start from the
// scene's values at each launch, and the privacy options, offered only where the consent client requires them.
// While it is up the MREC shows and the movement stick is away; over the catwalk's rating screen both stay as
// that screen has them.

#include "engine/ui/button.h"
#include "engine/ui/ui_rect.h"
#include "screens/popup_stick.h"
#include "screens/ui_canvas.h"

namespace sashay {

class CanvasSetting : public UICanvas {
 public:
  // The switches' off backgrounds, shown while off.
  Ref<Object> hapticOffBg, musicOffBg, soundOffBg, lightOffBg;
  bool isHaptic = true, isMusic = true, isSound = true, isLight = true;
  Ref<UiRect> hapticCircle, musicCircle, soundCircle, lightCircle;
  Ref<Button> _privacyButton;
  // The knob stands this far right of the middle when on, left when off.
  float cỉrclePos = 45;

  void OnCreate() override;
  void OnOpen() override;
  void OnClose() override;
  void OnClickClose();
  void OnClickHaptic();
  void OnClickMusic();
  void OnClickSound();
  void OnClickFlashLigh();
  void ShowPrivacyOptionsForm();

  // Puts each switch's background and knob where its flag says, as the scene sets the flags.
  void ShowSwitches();

 private:
  void Toggle(bool& flag, const Ref<Object>& offBg, const Ref<UiRect>& circle);
  void Place(bool flag, const Ref<Object>& offBg, const Ref<UiRect>& circle) const;

  PopupStick stick_;
};

}  // namespace sashay
