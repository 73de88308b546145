/*
 * Runs the player's side of the catwalk: stars for the walking opponent, a pose for the player's
 * own walk, the camera flash and the skip. Opening the screen forgets the last pose and calls
 * Setup, which makes room for a new rating; Setup is also part of RatingPanel, so it can be called
 * again while the screen stays open. A rating goes straight into the opponent's playerRated. The
 * flash is handed out as a routine, and the skip can stop it only through photoCou.
 */
#include "screens/canvas_rate_performance.h"

#include "engine/core/random.h"
#include "engine/scene/scheduler.h"
#include "level/enemy.h"
#include "level/feeling_manager.h"
#include "screens/level_links.h"
#include "screens/screen_helpers.h"
#include "services/ads/mirel_ad_controller.h"
#include "services/analytics/ga_manager.h"

namespace sashay {

using screens::Show;

using Orvik::Firebase::Analytics::GAManager;

namespace {

// The flash: one tick every 0.05 s; on for one tick when the count reaches the interval, then the count starts
// again from -3 to 0, so that 4 to 7 ticks pass from one flash to the next. It ends with the screen.
Routine Flash(Ref<CanvasRatePerformance> screen) {
  // With photoInterval 3 the first flash comes on the third tick. The tick after it hides the
  // panel and draws the new start: from 0 the next flash is 4 ticks after the last (0.2 s), from
  // -3 it is 7 (0.35 s).
  int count = 0;
  while (screen) {
    ++count;
    if (count == screen->photoInterval) {
      screen->ShowWhitePanel(true);
      links::Play(&FeelingManager::photoSound);
    } else if (count == screen->photoInterval + 1) {
      screen->ShowWhitePanel(false);
      count = Random::Range(-3, 1);
    }
    co_await Seconds{CanvasRatePerformance::kPhotoTick};
  }
}

}  // namespace

// The click sounds even when the button no longer takes a pick. All highlights are cleared before
// this one is shown, so one pose at most looks chosen.
void AnimItem::OnClickAnim(const std::string& str) {
  links::Click();
  if (!isClickable) return;
  CanvasRatePerformance* screen = Owner().GetInParents<CanvasRatePerformance>();
  if (!screen) return;
  for (const Ref<AnimItem>& item : screen->listAnim) {
    if (item) Show(item->bg, false);
  }
  Show(bg, true);
  screen->chosenAnim = str;
}

void CanvasRatePerformance::OnOpen() {
  UICanvas::OnOpen();
  // Cleared here and not in Setup, so a Setup between two walks keeps the pose already picked.
  chosenAnim.clear();
  Setup();
  MirelAdController::Instance().ShowMRECAd(true);
  if (skipBtn) {
    skipBtn->Owner().SetActive(links::Save().playTime > 1);
    // OnClickSkip turns the button off; opening the screen turns it on again.
    skipBtn->interactable = true;
  }
}

void CanvasRatePerformance::OnClose() {
  UICanvas::OnClose();
  MirelAdController::Instance().ShowMRECAd(false);
}

void CanvasRatePerformance::Setup() {
  links::SetNumber(goldTxt.Get(), links::Save().coin);
  links::ShowTheme(themeTxt.Get(), iconTheme.Get());
  isRated = false;
  for (const Ref<Object>& star : starOns) Show(star, false);
  for (const Ref<AnimItem>& item : listAnim) {
    if (!item) continue;
    item->isClickable = true;
    Show(item->bg, false);
  }
}

// Only the first star tapped counts until Setup clears isRated. A temp of 2 lights stars 0, 1 and
// 2 and stores a rating of 3.
void CanvasRatePerformance::OnBtnClickStar(int temp) {
  if (isRated) return;
  links::Play(&FeelingManager::voteSound);
  for (int i = 0; i < static_cast<int>(starOns.size()); ++i) Show(starOns[i], i <= temp);
  // The opponent on the catwalk now; before the first walk there is none to rate.
  if (EnemyManager* enemies = EnemyManager::ins.Get(); enemies && enemies->curCandidate > 0) {
    // curCandidate counts from 1, so 1 means enemyList[0].
    const auto walker = static_cast<std::size_t>(enemies->curCandidate - 1);
    if (walker < enemies->enemyList.size() && enemies->enemyList[walker]) {
      enemies->enemyList[walker]->playerRated = temp + 1;
    }
  }
  isRated = true;
  if (FeelingManager* feel = FeelingManager::ins.Get(); feel && spawnEmoPos) {
    // Three stars or more pass true, one or two pass false.
    feel->ShowEmotionFx(spawnEmoPos->Position(), temp > 1);
  }
}

void CanvasRatePerformance::OnClickAnimTab() {
  links::Click();
  Show(animTable, true);
}

void CanvasRatePerformance::OnClickCancel() {
  links::Click();
  Show(animTable, false);
}

void CanvasRatePerformance::OnClickSetting() {
  links::Click();
  links::Open(CanvasID::CanvasSetting);
}

void CanvasRatePerformance::OnClickSkip() {
  EnemyManager* enemies = EnemyManager::ins.Get();
  // Only the player is left to walk.
  if (!enemies || enemies->curCandidate == static_cast<int>(enemies->enemyList.size())) return;
  // Stops a second tap from skipping again, and IsSkipInteractable reports the change.
  if (skipBtn) skipBtn->interactable = false;
  enemies->SkipAllCatwalk();
  ShowRateTable(false);
  // The flash may be stopped on the tick that lit the panel; its own hiding tick would then never
  // come and the screen would stay white.
  ShowWhitePanel(false);
  if (RunningRoutine* flash = photoCou.Get()) flash->Stop();
  enemies->PerformSignal();
  MirelAdController::Instance().ShowInterAd("click_skip");
  GAManager::LogEvent("skip_click");
}

void CanvasRatePerformance::ShowRateTable(bool isShown) { Show(rateTable, isShown); }

void CanvasRatePerformance::ShowWhitePanel(bool isShown) { Show(whitePanel, isShown); }

// The routine holds its own Ref, not a bare `this`, so it can test the screen on each tick.
// Whoever starts it must keep the handle in PhotoCou, or the skip can't stop it.
Routine CanvasRatePerformance::ie_TakePhoto() { return Flash(Ref<CanvasRatePerformance>(this)); }

void CanvasRatePerformance::SetPosesClickable(bool isClickable) {
  for (const Ref<AnimItem>& item : listAnim) {
    if (item) item->isClickable = isClickable;
  }
}

bool CanvasRatePerformance::IsSkipInteractable() const { return skipBtn && skipBtn->interactable; }

}  // namespace sashay
