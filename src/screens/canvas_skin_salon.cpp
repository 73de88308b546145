/*
 * Recolours the player from the skin salon's buttons and leaves the salon on close. A colour is
 * applied at once and the screen stays open for another try.
 */
#include "screens/canvas_skin_salon.h"

#include "engine/core/log.h"
#include "level/map_manager.h"
#include "level/player_controller.h"
#include "screens/level_links.h"
#include "screens/screen_helpers.h"
#include "services/ads/mirel_ad_controller.h"

namespace sashay {

void CanvasSkinSalon::OnClickClose() {
  StandUp();
  if (MapManager* map = MapManager::ins.Get()) {
    // Every capsule on the map gets the call, since the screen doesn't know which one the player
    // used.
    for (const Ref<SkinSalon>& capsule : map->skinSsalonList) {
      if (capsule) capsule->RotateDoor(false);
    }
  }
  BackToHud("click_close_skinsalon");
  MirelAdController::Instance().ShowBannerAd(true, false);
}

void CanvasSkinSalon::OnClickSkinColor(int colorIndex) {
  links::Click();
  PlayerController* player = PlayerController::ins();
  if (!player || !player->config) return;
  const GameConfig& config = *player->config;
  const auto i = static_cast<std::size_t>(colorIndex);
  // Skin and face change as a pair, so the index must fit both lists: with 8 skins and 7 faces,
  // index 7 is refused and the player keeps the old colour.
  if (colorIndex < 0 || i >= config.listSkinMat.size() || i >= config.listFaceMat.size()) {
    Log::Error("CanvasSkinSalon: no skin colour {}", colorIndex);
    return;
  }
  player->ChangePlayerColor(config.listSkinMat[i], config.listFaceMat[i]);
}

}  // namespace sashay
