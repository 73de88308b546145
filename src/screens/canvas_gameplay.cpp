#include "screens/canvas_gameplay.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/input.h"
#include "engine/core/time.h"
#include "level/camera_controller.h"
#include "level/dancing_manager.h"
#include "level/game_manager.h"
#include "level/map_manager.h"
#include "level/player_controller.h"
#include "screens/level_links.h"
#include "screens/screen_helpers.h"
#include "screens/ui_manager.h"
#include "services/ads/mirel_ad_controller.h"
#include "services/analytics/ga_manager.h"

namespace sashay {

using Orvik::Firebase::Analytics::GAManager;
using screens::Show;

namespace {

// A level given no time at all still ends, on its first frame: a running clock never stands at 0.
constexpr float kShortestLevel = std::numeric_limits<float>::min();

Routine ie_ShowAfter(Ref<Object> button, float delay, bool hideFirst) {
  if (hideFirst) Show(button, false);
  co_await Seconds{delay};
  Show(button, true);
}

void ShowPlayerStick(bool isShown) {
  const PlayerController* player = PlayerController::ins();
  if (player && player->joystick) player->joystick->Owner().SetActive(isShown);
}

}  // namespace

void LevelHud::OnOpen() {
  UICanvas::OnOpen();
  Setup();
}

void LevelHud::OnClose() {
  UICanvas::OnClose();
  isSetup = false;
}

void LevelHud::OnHide() { UICanvas::OnClose(); }

void LevelHud::Setup() {
  startTime = timePlayed = static_cast<float>(links::Settings().gameplay_countdown);
  const PlayerData& save = links::Save();
  links::SetNumber(goldTxt.Get(), save.coin);
  ShowTheme();
  Show(Question(), false);
  if (isSetup) return;  // Back from the cabin or a salon: the clock goes on.

  isSetup = true;
  hasEnded_ = false;
  currentTime = std::max(startTime, kShortestLevel);
  Show(showcaseBtn, false);
  Show(cabinBtn, true);

  // The buttons' delays run on the registry, the loads and the offers on the shop floor: hiding the HUD for
  // the cabin or a salon stops none of them.
  if (UIManager* registry = UIManager::ins.Get()) {
    registry->StopRoutine(showcaseRou_);
    registry->StopRoutine(cabinRou_);
    showcaseRou_ = registry->StartRoutine(ie_ShowAfter(showcaseBtn, kShowcaseDelay, false));
    if (!isDance_ && save.playTime == 1) cabinRou_ = registry->StartRoutine(ie_ShowAfter(cabinBtn, kCabinDelay, true));
  }
  if (MapManager* map = MapManager::ins.Get()) {
    for (int stage = 0; stage < kStageMapCount; ++stage) map->StartRoutine(ie_LoadStageMap(StageMap(stage)));
    map->StopRoutine(offerRou);
    offerRou = map->StartRoutine(ie_OfferITem());
  }
  // The tutorial's set-up of its coming steps comes with the tutorial, which this scene does not have yet.
}

Routine LevelHud::ie_OfferITem() {
  if (links::Save().playTime <= 1) co_return;  // No offers in the first level.
  const Orvik::GameSettings& settings = links::Settings();
  for (const int delay : {settings.offer_item_first_delay, settings.offer_item_second_delay}) {
    co_await Seconds{static_cast<float>(delay)};
    // An offer that would cover a salon is dropped; over the cabin it opens.
    if (!links::IsShown(CanvasID::CanvasHairSalon) && !links::IsShown(CanvasID::CanvasSkinSalon))
      links::Open(CanvasID::CanvasOfferItem);
  }
}

Routine LevelHud::ie_LoadStageMap(StageMap stage) {
  co_await Seconds{kStageMapDelays[static_cast<int>(stage)]};
  MapManager* map = MapManager::ins.Get();
  GameManager* game = GameManager::ins.Get();
  // A backdrop that has arrived is not asked for again.
  if (map && game && game->config && !map->StageMapField(stage)) game->config->LoadStageMap(stage);
}

void LevelHud::Update() {
  if (currentTime == 0) return;
  RunClock(Time::Delta(), timerText.Get(), {});
  if (!hasEnded_ && Input::WasKeyPressed('A')) currentTime = kKeyTime;
}

void LevelHud::RunClock(float seconds, Text* label, Cover cover) {
  if (currentTime == 0 || hasEnded_) return;
  currentTime -= seconds;
  if (label) label->text = std::to_string(static_cast<int>(currentTime));
  if (currentTime <= 0) EndDressing(cover);
}

void LevelHud::EndDressing(Cover cover) {
  if (hasEnded_) return;
  hasEnded_ = true;
  currentTime = 0;
  links::Play(&FeelingManager::timeUpSound);
  if (FeelingManager* feeling = FeelingManager::ins.Get()) feeling->StopBgMusic();
  if (MapManager* map = MapManager::ins.Get()) map->StopRoutine(offerRou);

  HandOver();
  if (!isDance_) {
    // The stage change closes the HUD, and any screen over it, a second later.
    if (!cover.screen) links::Toast("TIMES UP!");
    return;
  }
  links::Toast("TIMES UP!");
  if (cover.screen) cover.screen->OnClose();
  OnClose();
}

void LevelHud::OnCabinClick() {
  links::Play(&FeelingManager::clickSound);
  GAManager::LogEvent("cabin_click");
  if (CameraController* camera = CameraController::ins.Get()) camera->SetCamCabin();
  links::ShowSticks(false);
  OnHide();
  links::Open(CanvasID::CanvasCabin);
  // The tutorial's hint over the cabin button comes with the tutorial, which this scene does not have yet.
}

void LevelHud::OnClickSetting() {
  links::Play(&FeelingManager::clickSound);
  links::Open(CanvasID::CanvasSetting);
}

void LevelHud::OnClickShowcase() {
  GAManager::LogEvent("podium_click");
  links::Play(&FeelingManager::clickSound);
  Show(Question(), true);
  ShowPlayerStick(false);
  MirelAdController::Instance().ShowMRECAd(true);
}

void LevelHud::OnClickYesNo(bool isYes) {
  links::Play(&FeelingManager::clickSound);
  // After time-up the phase has already ended: Yes then only closes the question.
  if (isYes && !hasEnded_) {
    MirelAdController::Instance().ShowInterAd("click_yes_podium");
    timePlayed = startTime - currentTime;
    currentTime = kYesTime;
    if (links::Save().playTime == 1) GAManager::Checkpoint(1, 8);
  }
  ShowPlayerStick(true);
  MirelAdController::Instance().ShowMRECAd(false);
  Show(Question(), false);
}

void LevelHud::OnClickNoAds() { Log::Info("No ads"); }

void CanvasGameplay::ShowTheme() { links::ShowTheme(themeTxt.Get(), iconTheme.Get()); }

void CanvasGameplay::HandOver() {
  if (MapManager* map = MapManager::ins.Get()) map->StopShopping();
}

void CanvasNewConcept::ShowTheme() { ShowSong(themeTxt.Get(), iconTheme.Get()); }

void CanvasNewConcept::ShowSong(Text* label, UiImage* icon) {
  const DancingManager* director = DancingManager::instance.Get();
  if (label) label->text = director ? director->themeSongCurrent.nameSong : "";
  if (icon && director && director->themeSongCurrent.spriteIcon.texture)
    icon->sprite = director->themeSongCurrent.spriteIcon;
}

void CanvasNewConcept::HandOver() {
  if (DancingManager* director = DancingManager::instance.Get()) director->OnStartDancingLight();
}

void CanvasNewConcept::OnCreate() {
  LevelHud::OnCreate();
  const auto bind = [](const Ref<Button>& button, Action action) {
    if (button) button->onClick.AddListener(std::move(action));
  };
  bind(btnSetting, [this] { OnClickSetting(); });
  bind(btnShowCase, [this] { OnClickShowcase(); });
  bind(btnCabin, [this] { OnCabinClick(); });
  bind(btnYes, [this] { OnClickYesNo(true); });
  bind(btnNo, [this] { OnClickYesNo(false); });
}

}  // namespace sashay
