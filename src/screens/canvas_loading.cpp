/*
 * Runs the loading screen as one routine started by OnOpen: a short hold, the fill of the bar,
 * then Finish, which opens the next screens and does the work of the first play.
 */
#include "screens/canvas_loading.h"

#include "framework/game_helper.h"
#include "platform/permissions.h"
#include "screens/level_links.h"
#include "screens/screen_helpers.h"
#include "services/ads/mirel_ad_controller.h"
#include "services/analytics/ga_manager.h"

namespace sashay {

using Orvik::Firebase::Analytics::GAManager;

void CanvasLoading::OnOpen() {
  UICanvas::OnOpen();
  StartRoutine(ie_Loading());
}

Tween CanvasLoading::SetPercent(float to, float time) { return screens::FillTo(fillImg, to, time); }

Routine CanvasLoading::ie_Loading() {
  finishLoading = false;
  if (fillImg) fillImg->fillAmount = kStartFill;
  // The online reward's wait starts again unless the game was last left after it had run its course.
  PlayerData& save = links::Save();
  // With a wait of 120 s, a timer begun at 1000 starts again if the last quit was at 1100, and is
  // left alone if it was at 1120 or later.
  if (save.onlineQuitTrack < save.onlineRwTrack + kOnlineWait) save.onlineRwTrack = GameHelper::CurrentTimeInSecond();
  co_await Seconds{kHold};
  if (!fillImg) {
    Finish();
    co_return;
  }
  SetPercent(1, kFillTime).OnComplete(WhileAlive(*this, [this] { Finish(); }));
}

void CanvasLoading::Finish() {
  OnClose();
  finishLoading = true;
  links::Open(CanvasID::CanvasStart);
  PlayerData& save = links::Save();
  if (save.playTime == 0) GAManager::Checkpoint(1, 1);
  if (!save.isFirstPlay) return;
  MirelAdController::Instance().SkipNextAOA();
  if (Permissions* permissions = Permissions::Find();
      permissions && !permissions->IsGranted(Permissions::kPostNotifications))
    permissions->Request(Permissions::kPostNotifications, [](bool) {});
  links::Open(CanvasID::CanvasTutorial);
  save.firstTimeLogin = GameHelper::CurrentTimeInSecond();
  save.isFirstPlay = false;
  // `isFirstPlay` is cleared before this write, so the next run returns early above.
  links::WriteSave();
}

}  // namespace sashay
