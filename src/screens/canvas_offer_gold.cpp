/*
 * Stops game time while the offer is open and turns a watched ad into coins. OnClickReward asks
 * for the ad and passes OnRewarded as its callback. The close button and the reward both end in
 * OnClose, which sets the time scale back to 1; a way out that skipped it would leave the game
 * frozen.
 */
#include "screens/canvas_offer_gold.h"

#include <string>

#include "engine/core/time.h"
#include "screens/canvas_gameplay.h"
#include "screens/gold_count.h"
#include "screens/level_links.h"
#include "screens/ui_manager.h"
#include "services/ads/mirel_ad_controller.h"
#include "services/analytics/ga_manager.h"

namespace sashay {

using Orvik::Firebase::Analytics::GAManager;

void CanvasOfferGold::OnOpen() {
  UICanvas::OnOpen();
  Time::SetScale(0);
  if (goldTxt) goldTxt->text = "+" + std::to_string(links::Settings().offer_gold_reward);
  GAManager::LogEvent("offer_gold_rw");
}

void CanvasOfferGold::OnClose() {
  UICanvas::OnClose();
  Time::SetScale(1);
}

void CanvasOfferGold::OnClickClose() {
  links::Play(&FeelingManager::clickSound);
  OnClose();
}

void CanvasOfferGold::OnClickReward() {
  links::Play(&FeelingManager::clickSound);
  MirelAdController::Instance().ShowRewardedAd("offer_gold_rw_click", WhileAlive(*this, [this] { OnRewarded(); }));
}

void CanvasOfferGold::OnRewarded() {
  GAManager::LogEvent("offer_gold_rw_click");
  const int value = links::Settings().offer_gold_reward;
  UIManager* registry = UIManager::ins.Get();
  const LevelHud* shop = registry ? registry->Hud(false) : nullptr;
  FeelingManager* feeling = FeelingManager::ins.Get();
  // If one of these is absent, only the flight is left out; the credit below does not depend on
  // it.
  if (feeling && goldTxt && shop && shop->goldTxt)
    feeling->GetGoldFx(goldTxt->Owner().Position(), shop->goldTxt->Owner().Position());

  // Credited at once; the count-up runs on the registry, which outlives this popup.
  const int before = screens::CreditGold(value);
  if (registry) {
    std::vector<Ref<Text>> labels;
    // Both HUDs' labels are collected, so the count-up does not need to know which kind of level
    // is running; a HUD that is absent is skipped.
    for (const bool isDance : {false, true}) {
      if (const LevelHud* hud = registry->Hud(isDance)) labels.push_back(hud->goldTxt);
    }
    registry->StartRoutine(screens::ie_CountUpGold(before, value, std::move(labels)));
  }
  OnClose();
}

}  // namespace sashay
