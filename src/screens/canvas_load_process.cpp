/*
 * Runs the gift box in two halves that share the saved level counter and `granted_`. CountLevel
 * raises the counter and grants a gift on each third level; it has to run before OnOpen, whose
 * Setup reads the counter. Setup then either fills the bar by a third and waits for a tap, or
 * fills it to the end and goes on through MoHopQua to SetupGift. Closing picks the next screen by
 * whether the end screen is still shown.
 */
#include "screens/canvas_load_process.h"

#include <algorithm>
#include <string>

#include "level/dancing_manager.h"
#include "level/game_manager.h"
#include "screens/canvas_popup_bonus_game.h"
#include "screens/level_links.h"
#include "screens/screen_helpers.h"
#include "screens/ui_manager.h"
#include "services/ads/mirel_ad_controller.h"
#include "services/analytics/ga_manager.h"

namespace sashay {

using Orvik::Firebase::Analytics::GAManager;
using screens::Show;

namespace {

bool Owns(const std::vector<int>& owned, int id) { return std::ranges::find(owned, id) != owned.end(); }

void ShowItem(const Ref<LPItem>& item, bool isShown) {
  if (item) item->Owner().SetActive(isShown);
}

void PutAt(const Ref<LPItem>& item, Vec2 position) {
  if (!item || !item->rect) return;
  // A slide left over from the last opening would go on moving the item after it is put back.
  Tweens::KillTweensOf(*item->rect);
  item->rect->SetAnchoredPosition(position);
}

Tween SlideTo(const Ref<LPItem>& item, Vec2 to, float seconds) {
  // The empty tween is never active, which is how MoHopQua learns that there is no arrival to wait
  // for.
  if (!item || !item->rect) return {};
  UiRect& rect = *item->rect;
  return Tweens::To<Vec2>(
      rect, [&rect] { return rect.AnchoredPosition(); }, [&rect](Vec2 at) { rect.SetAnchoredPosition(at); }, to,
      seconds);
}

void SetInteractable(const Ref<Button>& button, bool isInteractable) {
  if (button) button->interactable = isInteractable;
}

}  // namespace

void CanvasLoadProcess::CountLevel() {
  PlayerData& save = links::Save();
  // With five gifts the limit is 14: levels 3, 6, 9 and 12 grant gifts 0 to 3, and the counter
  // then stays at 14, where the box shows 2/3 each time. With an empty list the limit is -1 and a
  // counter of 0 never rises.
  if (save.playToEndTime < CounterLimit()) {
    ++save.playToEndTime;
    if (save.playToEndTime % kLevelsPerGift == 0) GrantGift(save, save.playToEndTime / kLevelsPerGift - 1);
  }
  links::WriteSave();
}

void CanvasLoadProcess::GrantGift(PlayerData& save, int count) {
  if (count < 0 || count >= static_cast<int>(listRw.size())) {
    Log::Error("CanvasLoadProcess: there is no gift number {} in a list of {}", count, listRw.size());
    return;
  }
  const int id = listRw[static_cast<std::size_t>(count)].id;
  // Ownership is read before the item is added below. Read afterwards, it would find the gift just
  // given, and the box would show coins instead of the item.
  granted_ = {.count = count, .wasOwned = Owns(save.listItemOwned, id)};
  GameManager* game = GameManager::ins.Get();
  DataManager* data = game ? game->data.Get() : nullptr;
  if (!data) return;
  // An item owned already is paid in coins instead.
  if (granted_.wasOwned) {
    // Together with the 100 coins that come with each gift, an owned item pays 200.
    data->ChangeGold(kGiftCoins);
  } else {
    save.listItemOwned.push_back(id);
  }
  data->ChangeGold(kGiftCoins);
  data->SaveData();
}

void CanvasLoadProcess::OnOpen() {
  UICanvas::OnOpen();
  Setup();
  MirelAdController::Instance().ShowMRECAd(true);
  if (links::Save().playToEndTime == 1) GAManager::Checkpoint(5, 1);
}

void CanvasLoadProcess::Setup() {
  const int finished = links::Save().playToEndTime;
  // After 5 levels `third` is 2 and the bar runs from 0.33 to 0.66. After 6 it is 0 and `gifts` is
  // 2, so the last third fills and gift 1, the second of the list, is opened.
  const int third = finished % kLevelsPerGift, gifts = finished / kLevelsPerGift;
  ShowItem(leftItem, false);
  ShowItem(rightItem, false);
  PutAt(leftItem, Vec2(0));
  PutAt(rightItem, Vec2(0));
  Show(box, true);
  fillTw.Kill();
  if (third != 0) {
    if (bar) bar->fillAmount = static_cast<float>(third - 1) * kThird;
    fillTw = screens::FillTo(bar, static_cast<float>(third) * kThird, kFillTime, Ease::OutQuad);
    screens::SetText(countTxt, std::to_string(third) + "/3");
    Show(taptxt, true);
    SetInteractable(bgBtn, true);
    return;
  }
  screens::SetText(countTxt, "3/3");
  Show(taptxt, false);
  // A tap closes the screen, so taps stay off until the prizes have arrived; otherwise one could
  // cut the opening short.
  SetInteractable(bgBtn, false);
  if (bar) bar->fillAmount = kLastThird;
  fillTw = screens::FillTo(bar, 1, kFillTime, Ease::OutQuad);
  // Without a bar the box opens at once.
  if (fillTw.IsActive()) {
    fillTw.OnComplete([this, gifts] { MoHopQua(gifts - 1); });
  } else {
    MoHopQua(gifts - 1);
  }
  GAManager::LogEvent("LoadProcess");
}

void CanvasLoadProcess::MoHopQua(int count) {
  if (eff) {
    eff->Owner().SetActive(true);
    eff->Play("Open");
  }
  Show(box, false);
  // The delay runs on unscaled time, so a time scale of 0 does not hold it up.
  Tweens::DelayedCall(*this, kOpenDelay, [this, count] {
    ShowItem(leftItem, true);
    ShowItem(rightItem, true);
    SetupGift(count);
    SlideTo(leftItem, {-kSlideX, 0}, kSlideTime);
    // Both slides take the same time, so watching the right one is enough.
    Tween arrival = SlideTo(rightItem, {kSlideX, 0}, kSlideTime);
    const auto arrived = [this] {
      SetInteractable(bgBtn, true);
      Show(taptxt, true);
    };
    if (arrival.IsActive()) {
      arrival.OnComplete(arrived);
    } else {
      // With no slide to wait for, the button must be freed at once, or the player could not leave
      // the screen.
      arrived();
    }
  }).SetUnscaled();
}

void CanvasLoadProcess::SetupGift(int count) {
  if (count < 0 || count >= static_cast<int>(listRw.size())) {
    Log::Error("CanvasLoadProcess: there is no gift number {} to show", count);
    return;
  }
  if (granted_.count != count) GrantGift(links::Save(), count);
  const bool isCoins = granted_.count == count && granted_.wasOwned;
  if (leftItem) {
    Show(leftItem->gold, isCoins);
    Show(leftItem->icon, !isCoins);
    if (!isCoins && leftItem->icon) leftItem->icon->sprite = listRw[static_cast<std::size_t>(count)].icon;
  }
  if (rightItem) {
    Show(rightItem->gold, true);
    Show(rightItem->icon, false);
  }
}

void CanvasLoadProcess::OnClickClose() {
  links::Click();
  if (fillTw.IsActive()) fillTw.Kill();
  OnClose();
}

void CanvasLoadProcess::OnClose() {
  UICanvas::OnClose();
  if (eff) {
    eff->Stop();
    eff->Owner().SetActive(false);
  }
  MirelAdController::Instance().ShowMRECAd(false);
  // The end screen, still shown under the box, is what tells a shopping level from a dance show,
  // so it must not be closed before this test.
  if (links::IsShown(CanvasID::CanvasEnd)) {
    // After a shopping level: the bonus show's popup, a step nearer.
    links::Close(CanvasID::CanvasEnd);
    const UIManager* screens = UIManager::ins.Get();
    // The popup opens before the step is raised, because its listener drops a step that comes
    // while it is not running.
    if (CanvasPopupBonusGame* popup = screens ? screens->canvasPopupBonusGame.Get() : nullptr) popup->OnOpen();
    CanvasPopupBonusGame::OnUpdateProcess.Raise(kBonusStep);
    return;
  }
  // After a dance show: home.
  if (DancingManager* director = DancingManager::instance.Get()) {
    director->OnBackToMain([] { links::Close(CanvasID::CanvasEndDance); }, 0);
  } else {
    Log::Error("CanvasLoadProcess: there is no dance show to lead home from");
  }
}

}  // namespace sashay
