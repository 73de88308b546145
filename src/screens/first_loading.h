#pragma once

// The boot scene's loading bar. It starts the eleven catalog loads, fills the bar in three timed steps (at least
// 3.1 s in all), waits until every catalog is present and then loads the game scene. A catalog that cannot be
// loaded puts a message and a retry button on the screen; the retry asks again for the failed ones.

#include "engine/anim/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace sashay {

class FirstLoading : public Component {
 public:
  Ref<UiImage> fillImg;
  // The line under the bar, which says what went wrong, and the button that tries again; hidden until then.
  Ref<Text> messageTxt;
  Ref<Button> retryBtn;

  static constexpr int kGameScene = 1;
  static constexpr const char* kLoadingText = "Loading...";
  static constexpr const char* kFailedText = "Some of the wardrobe could not be read.";

  void Start() override { OnOpen(); }
  void OnOpen();
  Tween SetPercent(float to, float time);
  // Hides the message and asks again for the catalogs that failed.
  void OnClickRetry();

 private:
  Routine ie_Boot();

  bool isRetryShown_ = false;  // A catalog has failed, and the boot waits for the retry button.
};

}  // namespace sashay
