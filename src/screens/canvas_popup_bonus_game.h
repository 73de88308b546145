#pragma once

// The bonus show's popup after a shopping level: how far the player is from a free dance show, a step nearer after
// every level, and the choice to start the show now (free once ready, else for a rewarded ad on the home screen)
// or to go home. The gift box opens it directly and then raises OnUpdateProcess with the step.
//
// `currentProcess` is the points still to earn, a copy of the save's taken when the popup is enabled; the save
// changes only through DataManager::ChangeCurrentProcess. The delayed steps run on the popup: hiding it drops them.

#include <string>

#include "engine/core/event.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "screens/ui_canvas.h"

namespace sashay {

class CanvasPopupBonusGame : public UICanvas {
 public:
  Ref<Button> btnStartNow, btnNoThank;
  Ref<UiImage> fillImage;
  Ref<UiImage> bgImage;  // The art of a show that is free.
  Ref<UiImage> imgAds;   // The ad mark on the start button.
  // The progress change; a popup acts on it while it is enabled.
  static inline Event<float> OnUpdateProcess;
  float currentProcess = 100;
  Ref<Text> textProcess;
  std::string str = "Dance battle";

  // A show is free at this many points left, or fewer.
  static constexpr float kReady = 1;
  static constexpr float kTweenTime = 2, kNoThanksDelay = 2, kFadeDelay = 0.1f;
  // The home screen starts the show this long after the reload.
  static constexpr float kBonusDelay = 2;

  void OnOpen() override;
  void OnClose() override;
  void Setup();
  void OnProcessChangedNewConcept(float change);
  void OnClickStartNow();
  void OnClickNoThanks();

  // Listens to OnUpdateProcess, once; the listener acts while the popup is enabled.
  void OnCreate() override;
  void OnEnable() override;
  // Binds the two buttons.
  void Start() override;

 private:
  // `btnNoThank` shown kNoThanksDelay from now, once a show has been played.
  void OfferNoThanks(bool onlyAfterAShow);
};

}  // namespace sashay
