/*
 * Keeps the countdown to the bonus show. `currentProcess` is what is left to go, and the show is
 * ready once it is at or below kReady. Setup loads it from the save whenever the popup is enabled;
 * a step raised through OnUpdateProcess then lowers it, animates label and bar, and hands the same
 * change to the game's data. Start Now reloads the level as a dance, while No Thanks leads home
 * through the show's director.
 */
#include "screens/canvas_popup_bonus_game.h"

#include <string>

#include "engine/anim/tween.h"
#include "framework/timer.h"
#include "level/dancing_manager.h"
#include "level/game_manager.h"
#include "screens/canvas_start.h"
#include "screens/level_links.h"
#include "screens/screen_helpers.h"
#include "screens/ui_manager.h"
#include "services/ads/mirel_ad_controller.h"

namespace sashay {

using screens::Show;

namespace {

// The cast drops the fraction: 66.9 gives "66%".
std::string Percent(float value) { return std::to_string(static_cast<int>(value)) + "%"; }

void SetInteractable(const Ref<Button>& button, bool isInteractable) {
  if (button) button->interactable = isInteractable;
}

}  // namespace

void CanvasPopupBonusGame::OnCreate() {
  OnUpdateProcess.AddListener(WhileAlive(*this, [this](float change) {
    if (IsRunning()) OnProcessChangedNewConcept(change);
  }));
}

void CanvasPopupBonusGame::OnEnable() { Setup(); }

void CanvasPopupBonusGame::Start() {
  if (btnStartNow) btnStartNow->onClick.AddListener(WhileAlive(*this, [this] { OnClickStartNow(); }));
  if (btnNoThank) btnNoThank->onClick.AddListener(WhileAlive(*this, [this] { OnClickNoThanks(); }));
}

void CanvasPopupBonusGame::OnOpen() {
  UICanvas::OnOpen();
  MirelAdController::Instance().ShowMRECAd(true);
}

void CanvasPopupBonusGame::OnClose() {
  UICanvas::OnClose();
  MirelAdController::Instance().ShowMRECAd(false);
}

void CanvasPopupBonusGame::Setup() {
  Show(btnNoThank, false);
  Show(btnStartNow, true);
  SetInteractable(btnStartNow, true);
  SetInteractable(btnNoThank, true);
  const PlayerData& save = links::Save();
  currentProcess = save.currentProcess;
  Show(bgImage, false);
  if (currentProcess <= kReady) {
    screens::SetText(textProcess, str);
    if (fillImage) fillImage->fillAmount = 0;
    Show(bgImage, true);
    Show(imgAds, false);
    // The first show ever: the tutorial points at the start button.
    if (save.playTimeDance == 0) {
      if (UIManager* registry = UIManager::ins.Get()) registry->TutorialBonusStep();
    }
    OfferNoThanks(true);
    return;
  }
  screens::SetText(textProcess, Percent(100 - currentProcess));
  // Label and bar run opposite ways: with 67 left the label reads 33% and the bar is filled to
  // 0.67.
  if (fillImage) fillImage->fillAmount = currentProcess / 100;
  Show(imgAds, true);
}

void CanvasPopupBonusGame::OfferNoThanks(bool onlyAfterAShow) {
  Timer::Schedule(this, kNoThanksDelay, [this, onlyAfterAShow] {
    // The number of shows is read when the delay ends, not when it starts. In the ready state a
    // player who has not danced yet gets no way to decline.
    if (!onlyAfterAShow || links::Save().playTimeDance > 0) Show(btnNoThank, true);
  });
}

void CanvasPopupBonusGame::OnProcessChangedNewConcept(float change) {
  const PlayerData& save = links::Save();
  // Once the show is ready further steps are dropped, so the ready sound and the offer are not
  // repeated. While `playTime` is 1 steps are dropped as well.
  if (currentProcess <= kReady || save.playTime == 1) return;
  const float before = currentProcess;
  currentProcess -= change;
  links::Play(&FeelingManager::changedProcess);

  const auto countLabel = [this](float from, float to) {
    Text* label = textProcess.Get();
    if (!label) return Tween{};
    label->text = Percent(from);
    // The tween runs on after this call returns, so the value it counts is shared by its getter
    // and setter instead of being a local.
    auto shown = std::make_shared<float>(from);
    return Tweens::To<float>(
               *label, [shown] { return *shown; },
               [shown, label](float value) {
                 *shown = value;
                 label->text = Percent(value);
               },
               to, kTweenTime)
        .SetEase(Ease::Linear);
  };
  // The last step can take the count below 0, and the bar stops at empty: 20 left and a step of 33
  // give -13, filled as 0.
  Tween fill = screens::FillTo(fillImage, std::max(currentProcess, 0.f) / 100, kTweenTime, Ease::OutQuad);
  if (currentProcess <= kReady) {
    // The last step counts up to 99 whatever was left, from 66% for a step of 33; the ready text
    // then takes the label's place.
    Tween count = countLabel(99 - change, 99);
    if (count.IsActive()) count.OnComplete([this] { screens::SetText(textProcess, str); });
    Show(imgAds, false);
    const auto ready = [this] {
      links::Play(&FeelingManager::maxProcess);
      Show(bgImage, true);
      OfferNoThanks(true);
    };
    if (fill.IsActive()) {
      fill.OnComplete(ready);
    } else {
      // Without a bar there is no fill to wait for, and the popup must still reach its ready
      // state.
      ready();
    }
  } else {
    // With 67 left and a step of 33 the label counts from 33% to 66% while the bar shrinks to
    // 0.34.
    countLabel(100 - before, 100 - currentProcess);
    if (fill.IsActive()) {
      fill.OnComplete([this] { OfferNoThanks(false); });
    } else {
      OfferNoThanks(false);
    }
  }
  // Reached only by steps that passed the test at the top, so a dropped step changes neither the
  // popup's count nor the data.
  if (GameManager* game = GameManager::ins.Get(); game && game->data) game->data->ChangeCurrentProcess(change);
}

void CanvasPopupBonusGame::OnClickStartNow() {
  links::Click();
  MirelAdController::Instance().ShowBannerAd(false, false);
  // The reload comes after a delay, and a second press in that time would schedule another.
  SetInteractable(btnStartNow, false);
  if (links::IsShown(CanvasID::CanvasTutorial)) links::Close(CanvasID::CanvasTutorial);
  // Set ahead of the delayed ReloadLevel, so that it already holds when the level is loaded again.
  if (GameManager* game = GameManager::ins.Get()) game->isPlayDancing = true;
  Timer::Schedule(this, kFadeDelay, [this] {
    // The reload may run later, from the screen cover, so it holds the popup through a Ref and
    // tests it before closing.
    const auto reload = [popup = Ref<CanvasPopupBonusGame>(this)] {
      if (GameManager* game = GameManager::ins.Get()) game->ReloadLevel();
      const UIManager* registry = UIManager::ins.Get();
      if (CanvasStart* home = registry ? registry->canvasStart.Get() : nullptr) home->StartBounsGameAfter(kBonusDelay);
      if (popup) popup->OnClose();
    };
    if (UIManager* registry = UIManager::ins.Get()) {
      registry->CoverScreen(reload);
    } else {
      reload();
    }
  });
}

void CanvasPopupBonusGame::OnClickNoThanks() {
  SetInteractable(btnNoThank, false);
  links::Click();
  MirelAdController::Instance().ShowBannerAd(false, false);
  if (DancingManager* director = DancingManager::instance.Get()) {
    // The popup closes in the director's callback, not at the press.
    director->OnBackToMain(WhileAlive(*this, [this] { OnClose(); }), kFadeDelay);
  } else {
    Log::Error("CanvasPopupBonusGame: there is no dance show to lead home through");
  }
}

}  // namespace sashay
