#pragma once

// The coin offer, opened when the player steps on a shelf that costs more than the balance. It pauses the level
// while it is open; a rewarded ad gives `offer_gold_reward` coins, which fly to the HUD's coin label and count up
// there.

#include "engine/ui/text.h"
#include "screens/ui_canvas.h"

namespace sashay {

class CanvasOfferGold : public UICanvas {
 public:
  Ref<Text> goldTxt;  // "+100"

  void OnOpen() override;
  void OnClose() override;
  void OnClickClose();
  void OnClickReward();
  // The reward of the ad: the coins credited at once, their flight to the HUD and the count-up there.
  void OnRewarded();
};

}  // namespace sashay
