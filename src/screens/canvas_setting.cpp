/*
 * Turns the settings switches and shows their state, and keeps the MREC and the movement stick in
 * step with the popup. Each switch goes through Toggle, which flips its flag and redraws it
 * through Place; the music switch also starts or stops the music at once.
 */
#include "screens/canvas_setting.h"

#include "level/feeling_manager.h"
#include "screens/level_links.h"
#include "services/ads/mirel_ad_controller.h"
#include "services/consent/consent_flow.h"

namespace sashay {

using Orvik::UMP::ConsentFlow;

void CanvasSetting::OnCreate() {
  if (_privacyButton) _privacyButton->Owner().SetActive(ConsentFlow::IsPrivacyOptionsRequired());
}

void CanvasSetting::OnOpen() {
  UICanvas::OnOpen();
  MirelAdController::Instance().ShowMRECAd(true);
  stick_.Hide();
}

void CanvasSetting::OnClose() {
  // The early return skips both the stick and the MREC, so closing the popup over the rating
  // screen changes neither.
  UICanvas::OnClose();
  // The rating screen keeps its MREC, and the catwalk has no stick.
  if (links::IsShown(CanvasID::CanvasRatePerformance)) return;
  stick_.Restore();
  MirelAdController::Instance().ShowMRECAd(false);
}

void CanvasSetting::OnClickClose() {
  links::Click();
  OnClose();
  MirelAdController::Instance().ShowInterAd("click_close_setting");
}

void CanvasSetting::Place(bool flag, const Ref<Object>& offBg, const Ref<UiRect>& circle) const {
  if (offBg) offBg->SetActive(!flag);
  // With the default 45 the knob stands at x 45 when on and at x -45 when off.
  if (circle) circle->SetAnchoredPosition({flag ? cỉrclePos : -cỉrclePos, 0});
}

void CanvasSetting::ShowSwitches() {
  Place(isHaptic, hapticOffBg, hapticCircle);
  Place(isMusic, musicOffBg, musicCircle);
  Place(isSound, soundOffBg, soundCircle);
  Place(isLight, lightOffBg, lightCircle);
}

void CanvasSetting::Toggle(bool& flag, const Ref<Object>& offBg, const Ref<UiRect>& circle) {
  // The click sounds before the switch turns, so that turning the sound off is still heard.
  links::Click();
  flag = !flag;
  Place(flag, offBg, circle);
}

void CanvasSetting::OnClickHaptic() { Toggle(isHaptic, hapticOffBg, hapticCircle); }

void CanvasSetting::OnClickSound() { Toggle(isSound, soundOffBg, soundCircle); }

void CanvasSetting::OnClickFlashLigh() { Toggle(isLight, lightOffBg, lightCircle); }

void CanvasSetting::OnClickMusic() {
  // Toggle comes first, because the test of isMusic below needs the new value.
  Toggle(isMusic, musicOffBg, musicCircle);
  FeelingManager* feeling = FeelingManager::ins.Get();
  if (!feeling) return;
  // The shop's music, also during a dance show.
  if (isMusic)
    feeling->PlayBackgroundSound(feeling->bgSound, true);
  else
    feeling->StopBgMusic();
}

void CanvasSetting::ShowPrivacyOptionsForm() {
  // The answer arrives through a callback, so WhileAlive ties it to this popup. It changes only
  // whether the button reacts; whether it is shown was settled in OnCreate.
  ConsentFlow::ShowPolicyOptionsForm(WhileAlive(*this, [this] {
    if (_privacyButton) _privacyButton->interactable = ConsentFlow::IsPrivacyOptionsRequired();
  }));
}

}  // namespace sashay
