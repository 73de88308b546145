/*
 * Gives both salons their header, clock and way out, choosing between the shopping level and the
 * dance show by GameManager's isPlayDancing. A salon's close button calls StandUp first and
 * BackToHud last, with its own clean-up between them.
 */
#include "screens/canvas_salon.h"

#include "level/camera_controller.h"
#include "level/game_manager.h"
#include "level/player_controller.h"
#include "screens/level_links.h"
#include "screens/screen_helpers.h"
#include "services/ads/mirel_ad_controller.h"

namespace sashay {

using screens::Show;

namespace {

// Without a GameManager the shopping header and clock are used.
bool IsDance() {
  const GameManager* game = GameManager::ins.Get();
  return game && game->isPlayDancing;
}

}  // namespace

void CanvasSalon::OnOpen() {
  UICanvas::OnOpen();
  if (links::IsShown(CanvasID::CanvasTutorial)) links::Close(CanvasID::CanvasTutorial);
  Setup();
  MirelAdController::Instance().ShowBannerAd(false, false);
}

void CanvasSalon::Setup() {
  const bool isDance = IsDance();
  Show(header1, !isDance);
  Show(header2, isDance);
  if (isDance) {
    ShowSong(themeText.Get(), iconTheme2.Get());
  } else {
    links::ShowTheme(titleTxt.Get(), iconTheme.Get());
  }
}

// The mode picks both the clock to run and its label, which must match the header Setup has shown.
void CanvasSalon::Update() {
  const bool isDance = IsDance();
  RunHudClock(isDance, (isDance ? timerText2 : timerText).Get());
}

// The salon is closed before the camera and the player are put back; the HUD is left to BackToHud.
void CanvasSalon::StandUp() {
  links::Click();
  OnClose();
  if (CameraController* camera = CameraController::ins.Get()) camera->SetCamGameplayBack();
  if (PlayerController* player = PlayerController::ins()) player->StandUp();
}

void CanvasSalon::BackToHud(const char* placement) {
  OpenHud(IsDance());
  MirelAdController::Instance().ShowInterAd(placement);
}

}  // namespace sashay
