/*
 * Fills the home screen from the save at each opening, then keeps its reward dots and launch
 * countdown running. Setup does the bulk: it shows or hides the buttons, clears the launch flags,
 * draws the bonus show's progress and opens the popups that are due, which may write the save.
 * Update refreshes the dots every frame and, once a theme or song is chosen, runs countDown below
 * 0 and calls Launch.
 */
#include "screens/canvas_start.h"

#include <algorithm>
#include <string>

#include "catalog/style_data.h"
#include "engine/anim/tween.h"
#include "engine/core/time.h"
#include "framework/game_helper.h"
#include "framework/timer.h"
#include "level/game_manager.h"
#include "level/map_manager.h"
#include "level/player_controller.h"
#include "screens/gold_count.h"
#include "screens/level_links.h"
#include "screens/screen_helpers.h"
#include "screens/ui_manager.h"
#include "services/ads/mirel_ad_controller.h"
#include "services/analytics/ga_manager.h"

namespace sashay {

using links::Close;
using links::Open;
using Orvik::Firebase::Analytics::GAManager;
using screens::Modulo;
using screens::Show;

namespace {

constexpr int kDay = 86400;
constexpr float kReadyProgress = 99;  // Percent: the bonus show is ready.
constexpr float kReadyScale = 1.2f;
// Style ids. Once the player owns all four, the event popup no longer opens by itself.
constexpr int kEventPacks[] = {120, 121, 122, 123};

bool Owns(const std::vector<int>& owned, int id) { return std::ranges::find(owned, id) != owned.end(); }

// The bonus button's own picture, which the ready glow replaces.
void ShowButtonImage(const Ref<Button>& button, bool isShown) {
  // Only the picture is switched; the button's object stays active.
  if (!button) return;
  if (UiImage* image = button->Owner().Get<UiImage>()) image->SetEnabled(isShown);
}

}  // namespace

void CanvasStart::OnOpen() {
  UICanvas::OnOpen();
  Setup();
  const PlayerData& save = links::Save();
  // Back home after the first shopping level and the first dance show.
  if (save.playTime == 1 && save.playTimeDance == 1 && !GameManager::ins->isPlayDancing)
    Open(CanvasID::CanvasDailyReward);
}

// Everything a launch changes has to be put back here, because the same screen object is shown
// again on the next visit.
void CanvasStart::Setup() {
  PlayerData& save = links::Save();
  const Orvik::GameSettings& settings = links::Settings();
  MirelAdController& ads = MirelAdController::Instance();
  Show(nativeAdPanel, true);
  countDown = kAtRest;

  const bool isFirstVisit = save.playTime < 1;
  Show(stylishBtn, !isFirstVisit);
  Show(customBtn, !isFirstVisit);
  // The two shop buttons stay hidden in every case.
  Show(rmvAdBtn, false);
  Show(goldPackBtn, false);
  Show(achieBtn, !isFirstVisit);
  Show(eventBtn, !isFirstVisit);
  ads.SetCustomTimeInterAd(isFirstVisit ? settings.inter_ad_first_delay : settings.inter_ad_countdown);
  SetupBonusWidget(save);
  // An active eventEff means its endless turn was started on an earlier visit; without this test
  // each visit would add another tween.
  if (!isFirstVisit && eventEff && !eventEff->IsActiveSelf()) {
    eventEff->SetActive(true);
    Tweens::RotateLocal(*eventEff, {0, 0, 360}, 2).SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart);
    Log::Info("???");
  }

  isChoseTheme = isChoseSong = isSwichSong = isLaunching_ = false;
  screens::SetText(goldTxt, std::to_string(save.coin));
  screens::SetText(themeTxt, "THEME");
  for (const Ref<Object>& label : listThemeTxt) Show(label, false);
  const MapManager* map = MapManager::ins.Get();
  if (themeIcon && map) themeIcon->sprite = {.texture = map->randomThemeImg};

  ResetLaunchControls();
  Show(dailyBtn, save.dailyRwCount < kDailyRewards);
  Show(onlineBtn, save.onlineRwCount < kOnlineRewards);

  const PlayerController* player = PlayerController::ins();
  if (player && player->starGet != 0 && stylishBtn) {
    // The count is copied now, so the flight shows this visit's stars even if starGet changes
    // during the delay.
    const int stars = player->starGet;
    Timer::Schedule(this, kStarFlightDelay, [this, stars] {
      FeelingManager* feeling = FeelingManager::ins.Get();
      if (!feeling || !stylishBtn) return;
      // From just above the middle of the screen.
      const Vec2 from = Owner().Get<UiRect>()->WorldCenter() + Vec2(0, kStarFlightRise);
      feeling->GetStarFx(Vec3(from, 0), stylishBtn->Position(), stars);
    });
  }

  OpenAutomaticPopups(save);
  CheckStylishClaim();
  // The item shop's refresh comes with the item shop, which this scene does not have yet.
}

void CanvasStart::ResetLaunchControls() {
  if (countDownTxt) countDownTxt->Owner().SetActive(false);
  Show(startBtn, true);
  Show(switchThemeBtn, false);
  Show(switchThemeSongBtn, false);
}

void CanvasStart::SetupBonusWidget(const PlayerData& save) {
  // Before the first level the widget is a locked teaser: full bar, no percentage, and a button
  // that doesn't react.
  if (save.playTime < 1) {
    Show(imgBG, false);
    Show(textProcess, false);
    Show(imgProcess, true);
    if (imgProcess) imgProcess->fillAmount = 1;
    Show(iconAds, false);
    Show(imgTextDance, false);
    Show(textFirstGame, true);
    Show(btnBounsGame, true);
    if (btnBounsGame) btnBounsGame->interactable = false;
    return;
  }
  Show(textProcess, true);
  Show(imgProcess, true);
  Show(iconAds, true);
  Show(imgTextDance, true);
  Show(textFirstGame, false);
  Show(btnBounsGame, true);
  if (btnBounsGame) btnBounsGame->interactable = true;

  // currentProcess counts down, so 30 points left read as 70%. The fraction is cut off, not
  // rounded.
  const float progress = 100 - save.currentProcess;
  screens::SetText(textProcess, std::to_string(static_cast<int>(progress)) + "%");
  // The image covers the part still to earn: at 70% its fill is 0.3, and it shrinks as the player
  // advances.
  if (imgProcess) imgProcess->fillAmount = 1 - progress / 100;
  // The ready glow pulses from its rest size; a Setup that finds it pulsing starts it afresh.
  for (Object* glow : {imgBG.Get(), imgTextDance ? &imgTextDance->Owner() : nullptr}) {
    if (!glow) continue;
    // Without the kill a second pulse would run beside the first. The scale is reset as well,
    // since a pulse cut off at 1.1 would otherwise swing between 1.1 and 1.2.
    Tweens::KillTweensOf(*glow);
    glow->SetLocalScale(Vec3(1));
  }
  // 99% is reached with 1 point left, the same limit as CanvasPopupBonusGame::kReady.
  if (progress >= kReadyProgress) {
    Show(imgBG, true);
    Show(imgProcess, false);
    Show(textProcess, false);
    for (Object* glow : {imgBG.Get(), imgTextDance ? &imgTextDance->Owner() : nullptr}) {
      if (glow) Tweens::Scale(*glow, kReadyScale, 1).SetEase(Ease::InCubic).SetLoops(-1, LoopType::Yoyo);
    }
    ShowButtonImage(btnBounsGame, false);
  } else {
    Show(imgBG, false);
    Show(imgProcess, true);
    Show(textProcess, true);
    // Needed after a show has used up the progress, as the ready state had switched the picture
    // off.
    ShowButtonImage(btnBounsGame, true);
  }
}

// The order matters: the daily reward is tried first, the suggestion may replace it, and the event
// opens only if the daily reward isn't up.
void CanvasStart::OpenAutomaticPopups(PlayerData& save) {
  const Orvik::GameSettings& settings = links::Settings();
  const int now = GameHelper::CurrentTimeInSecond();
  const int visit = save.playTime + 1;

  // With 2 rewards taken and 3.5 days since the first login, a reward is due and `day` is 3. A
  // loginDay of 2 opens the popup and becomes 3, so later visits that day don't open it again.
  if (save.playTime > 0 && save.firstTimeLogin + save.dailyRwCount * kDay < now) {
    const int day = (now - save.firstTimeLogin) / kDay;
    Log::Info("curruur: {}", day);
    if (save.loginDay < day) {
      Log::Info("fuuture: {}", save.loginDay);
      save.loginDay = day;
      links::WriteSave();
      Open(CanvasID::CanvasDailyReward);
    }
  }

  // An interval of 3 picks visits 3, 6 and 9, when playTime is 2, 5 and 8.
  if (save.playTime > 0 && Modulo(visit, settings.popup_reward_interval) == 0 && settings.enable_popup_reward) {
    Open(CanvasID::CanvasSuggest);
    // The suggestion wins over the daily reward. loginDay is already stored by then, so the daily
    // popup won't return by itself until another day has passed.
    if (links::IsShown(CanvasID::CanvasDailyReward)) Close(CanvasID::CanvasDailyReward);
  }

  const bool isEventLeft = std::ranges::any_of(kEventPacks, [&](int id) { return !Owns(save.listStyleOwned, id); });
  // With an event interval of 2 and a reward interval of 3, visit 4 can open the event but visit 6
  // can't, even if the suggestion is disabled.
  if (settings.enable_xmas_event && save.playTime >= settings.level_show_xmas - 1 &&
      Modulo(visit, settings.show_xmas_interval) == 0 && Modulo(visit, settings.popup_reward_interval) != 0 &&
      !links::IsShown(CanvasID::CanvasDailyReward) && isEventLeft) {
    Open(CanvasID::CanvasEvent);
    GAManager::LogEvent("event_auto_show");
  }

  // An exact match, so the app rating is offered on one visit number only and not on those after
  // it.
  if (visit == save.ratePopupTime) {
    Log::Info("rate nhe");
    if (settings.show_rate_off_country) {
      if (UIManager* ui = UIManager::ins.Get()) ui->ShowRatePopup();
    }
  }
}

// Runs every frame, so a dot appears while the player is still at home.
void CanvasStart::CheckReward() {
  const PlayerData& save = links::Save();
  const int now = GameHelper::CurrentTimeInSecond();
  Show(dailyDot, save.firstTimeLogin + save.dailyRwCount * kDay < now);
  const bool isOnlineReady = save.onlineRwTrack + kOnlineWait < now;
  Show(onlineDot, isOnlineReady);
  Show(onlineCdTxt, !isOnlineReady);
  // If the last reward was at 1000 and it is now 1050, 70 seconds are left. The label reaches 0 at
  // 1120, and the dot replaces it a second later because the test above is strict.
  if (!isOnlineReady) screens::SetText(onlineCdTxt, GameHelper::FormatTimeMMSS(save.onlineRwTrack - now + kOnlineWait));
}

// The dot means that a style paid for with event currency, not a title and not yet owned, is
// within reach of the stars earned.
void CanvasStart::CheckStylishClaim() {
  const PlayerData& save = links::Save();
  const CustomStyleManager* styles = CustomStyleManager::ins.Get();
  if (!styles) {
    Show(stylishDot, false);
    return;
  }
  const bool isClaimable = std::ranges::any_of(styles->styleList, [&](const StyleData& style) {
    return style.currency == Currency::Event && style.type != StyleType::Title &&
           !Owns(save.listStyleOwned, style.styleId) && style.starRequired <= save.starEarn;
  });
  Show(stylishDot, isClaimable);
}

void CanvasStart::GetGold(int value) {
  // The balance is already credited when the count-up starts; the routine only moves the label, so
  // closing the screen midway loses no coins.
  const int before = screens::CreditGold(value);
  if (IsShown()) {
    StartRoutine(screens::ie_CountUpGold(before, value, {goldTxt}));
  } else {
    screens::SetText(goldTxt, std::to_string(links::Save().coin));
  }
}

void CanvasStart::OnClickSetting() {
  links::Play(&FeelingManager::clickSound);
  Open(CanvasID::CanvasSetting);
}

void CanvasStart::OnClickInventory() {
  links::Play(&FeelingManager::clickSound);
  Open(CanvasID::CanvasInventory);
  GAManager::LogEvent("inventory_click");
}

void CanvasStart::OnClickDaily() {
  links::Play(&FeelingManager::clickSound);
  Open(CanvasID::CanvasDailyReward);
  GAManager::LogEvent("dailyRW_click");
}

void CanvasStart::OnClickOnline() {
  links::Play(&FeelingManager::clickSound);
  Open(CanvasID::CanvasOnlineReward);
  GAManager::LogEvent("onlineRW_click");
}

void CanvasStart::OnClickStylish() {
  links::Play(&FeelingManager::clickSound);
  Open(CanvasID::CanvasStylish);
}

void CanvasStart::OnClickCustom() {
  links::Play(&FeelingManager::clickSound);
  Open(CanvasID::CanvasCustomize);
}

void CanvasStart::OnClickNoAd() {
  links::Play(&FeelingManager::clickSound);
  Open(CanvasID::CanvasRmvAdIAP);
}

void CanvasStart::OnClickGoldPack() {
  links::Play(&FeelingManager::clickSound);
  Open(CanvasID::CanvasGoldIAP);
}

void CanvasStart::OnClickAchievement() {
  links::Play(&FeelingManager::clickSound);
  Open(CanvasID::CanvasAchievement);
}

void CanvasStart::OnClickEvent() {
  links::Play(&FeelingManager::clickSound);
  GAManager::LogEvent("event_click");
  Open(CanvasID::CanvasEvent);
}

void CanvasStart::Update() {
  CheckReward();
  // Until a choice is made countDown keeps its resting value, however long the player stays at
  // home.
  if (!isChoseTheme && !isChoseSong) return;
  countDown -= Time::Delta();
  // countDown stays below 0 after this, so Launch has to leave this state or it would be called
  // again on the next frame.
  if (countDown < 0) Launch();
}

}  // namespace sashay
