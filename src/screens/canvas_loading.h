#pragma once

// The game scene's loading screen: it finishes the boot's bar from 70 % to 100 %, restarts the online reward's
// timer where it is due, and hands over to the home screen. On the very first play it also opens the tutorial and
// writes the first save. Opened once per run, by the first level load; it closes itself.

#include "engine/anim/tween.h"
#include "engine/ui/ui_image.h"
#include "screens/ui_canvas.h"

namespace sashay {

class CanvasLoading : public UICanvas {
 public:
  bool finishLoading = false;
  Ref<UiImage> fillImg;

  static constexpr float kStartFill = 0.7f;
  static constexpr float kHold = 0.1f, kFillTime = 0.5f;
  static constexpr int kOnlineWait = 120;

  void OnOpen() override;
  // Tweens the bar's fill to `to` over `time` seconds, linearly.
  Tween SetPercent(float to, float time);

 private:
  Routine ie_Loading();
  void Finish();
};

}  // namespace sashay
