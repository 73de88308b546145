/*
 * Turns the salon's button presses into changes on the player. A colour string is parsed, written
 * to the player's own hair material, and that material is set on the worn hair; closing stands the
 * player up before the HUD is brought back.
 */
#include "screens/canvas_hair_salon.h"

#include "engine/core/color.h"
#include "engine/core/log.h"
#include "level/player_controller.h"
#include "screens/level_links.h"
#include "screens/screen_helpers.h"
#include "services/ads/mirel_ad_controller.h"

namespace sashay {

void CanvasHairSalon::OnClickClose() {
  StandUp();
  MirelAdController::Instance().ShowBannerAd(true, false);
  BackToHud("click_close_hairsalon");
}

void CanvasHairSalon::OnClickHairColor(const std::string& colorStr) {
  links::Click();
  PlayerController* player = PlayerController::ins();
  // Without worn hair the press only makes its click.
  if (!player || !player->currentHair) return;
  Log::Info("hair change {}", colorStr);
  const std::optional<Color> color = ParseColor(colorStr);
  if (!color) {
    Log::Error("CanvasHairSalon: \"{}\" is no colour", colorStr);
    return;
  }
  if (!player->hairMaterial) {
    Log::Error("CanvasHairSalon: the player has no hair material to colour");
    return;
  }
  // The figure's own material, so that the catalog's hair keeps its colour.
  if (player->hairItem) player->hairMaterial->texture = player->hairItem->hairTex;
  // The optional is dereferenced here, so the test for an unreadable colour string has to stay
  // above.
  player->hairMaterial->color = *color;
  player->currentHair->SetMaterial(0, player->hairMaterial);
}

}  // namespace sashay
