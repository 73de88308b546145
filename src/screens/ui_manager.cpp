#include "screens/ui_manager.h"

#include "framework/timer.h"
#include "screens/canvas_gameplay.h"
#include "screens/canvas_rate_performance.h"
#include "screens/canvas_setting.h"
#include "services/ads/mirel_ad_controller.h"

namespace sashay {
namespace {

constexpr float kRightShift = 250;
constexpr float kFadeTime = 0.5f, kFadeHold = 2;

// The catwalk's panel in a scene without a rating screen: nothing shows, no pose is picked, nothing is skipped.
class NoRatingPanel final : public RatingPanel {
 public:
  void ShowRateTable(bool) override {}
  void ShowWhitePanel(bool) override {}
  void Setup() override {}
  Routine ie_TakePhoto() override { co_return; }
  RoutineHandle& PhotoCou() override { return photoCou_; }
  const std::string& ChosenAnim() const override { return noPose_; }
  void SetPosesClickable(bool) override {}
  bool IsSkipInteractable() const override { return true; }

 private:
  // PhotoCou and ChosenAnim return references, so even the empty panel must own something for them
  // to refer to.
  RoutineHandle photoCou_;
  std::string noPose_;
};

}  // namespace

void MessagePopup::ShowText(const std::string& text) { Show(text, {0, 0}); }

void MessagePopup::ShowRightText(const std::string& text) { Show(text, {kRightShift, 0}); }

void MessagePopup::Show(const std::string& text, Vec2 position) {
  if (popupTxt) popupTxt->Rect().SetAnchoredPosition(position);
  // Hiding first drops the hide that an earlier toast scheduled.
  Owner().SetActive(false);
  Owner().SetActive(true);
  if (anim) {
    // Switching the animator off and on and then playing its start clip makes a repeated toast
    // animate from the beginning.
    anim->SetEnabled(false);
    anim->SetEnabled(true);
    if (!anim->playOnStart.empty()) anim->Play(anim->playOnStart);
  }
  if (popupTxt) popupTxt->text = text;
  // Scheduled on this component after the object is active again, since hiding drops its pending
  // calls.
  Timer::Schedule(this, kShowTime, [this] { Owner().SetActive(false); });
}

void ScreenSwitch::ShowOn(std::function<void()> c) {
  // While a fade runs, a further call is dropped together with its action; doBlock falls only when
  // the fade-out has ended.
  if (doBlock || !group) return;
  doBlock = true;
  AlphaGroup& panel = *group;
  Tweens::KillTweensOf(panel);
  panel.Owner().SetActive(true);
  panel.alpha = 0;
  panel.blocksRaycasts = true;
  // The action runs at full cover, after 0.5 s. The panel then holds for 2 s and fades for 0.5 s,
  // about 3 s in all, and blocks touches throughout.
  Tweens::Fade(panel, 1, kFadeTime).SetEase(Ease::Linear).OnComplete([this, c = std::move(c)] {
    if (c) c();
    MirelAdController::Instance().ShowBannerAd(false, false);
    // The action may have changed the scene, so the group is checked again before it is used.
    if (!group) return;
    Tweens::KillTweensOf(*group);
    Tweens::Fade(*group, 0, kFadeTime).SetEase(Ease::Linear).SetDelay(kFadeHold).OnComplete([this] {
      MirelAdController::Instance().ShowBannerAd(true, false);
      group->blocksRaycasts = false;
      group->Owner().SetActive(false);
      doBlock = false;
    });
  });
}

void UIManager::OnCreate() {
  SingletonComponent<UIManager>::OnCreate();
  // Only the instance that the singleton holds registers itself, so a duplicate does not take its
  // place.
  if (ins.Get() == this) Register(this);
}

void UIManager::OnDestroy() { Unregister(this); }

void UIManager::RegisterCanvas(CanvasID id, UICanvas& canvas) {
  const int index = static_cast<int>(id);
  // Index 0 is refused along with those outside the table, so EnumToRef can return null for it.
  // Registering an identifier again replaces the earlier screen.
  if (index <= 0 || index >= kCanvasCount) {
    Log::Error("UIManager: {} is no screen's identifier", index);
    return;
  }
  byId_[index] = &canvas;
}

UICanvas* UIManager::EnumToRef(CanvasID id) const {
  const int index = static_cast<int>(id);
  return index > 0 && index < kCanvasCount ? byId_[index].Get() : nullptr;
}

LevelHud* UIManager::Hud(bool isDance) const {
  if (isDance) return canvasNewConcept.Get();
  return canvasGameplay.Get();
}

void UIManager::OpenCanvas(CanvasID id) {
  if (UICanvas* canvas = EnumToRef(id)) canvas->OnOpen();
}

void UIManager::CloseCanvas(CanvasID id) {
  if (UICanvas* canvas = EnumToRef(id)) canvas->OnClose();
}

bool UIManager::IsShown(CanvasID id) const {
  const UICanvas* canvas = EnumToRef(id);
  return canvas && canvas->IsShown();
}

void UIManager::ShowMsg(const std::string& text) {
  if (msg) msg->ShowText(text);
}

void UIManager::ShowRightMsg(const std::string& text) {
  if (msg) msg->ShowRightText(text);
}

float& UIManager::HudTime(bool isDance) {
  LevelHud* hud = Hud(isDance);
  // Returns the live clock by reference, so writing to it changes the HUD's time. Without that HUD
  // the caller reads and writes idleClock_, which no HUD shows.
  return hud ? hud->currentTime : idleClock_;
}

void UIManager::HideHud(bool isDance) {
  if (LevelHud* hud = Hud(isDance)) hud->OnHide();
}

void UIManager::ShowHudGold(int coins) {
  // Both HUDs are written, whichever is showing, so neither has an old balance when it opens.
  for (const LevelHud* hud : {Hud(false), Hud(true)}) {
    if (hud && hud->goldTxt) hud->goldTxt->text = std::to_string(coins);
  }
}

RatingPanel& UIManager::Rating() {
  // One shared empty panel, static so that the returned reference stays valid; callers need no
  // null check.
  static NoRatingPanel none;
  if (CanvasRatePerformance* rating = canvasRatePerformance.Get()) return *rating;
  return none;
}

// The settings screen's switches; on in a scene without one.
bool UIManager::IsSoundOn() const { return !canvasSetting || canvasSetting->isSound; }
bool UIManager::IsMusicOn() const { return !canvasSetting || canvasSetting->isMusic; }

// The tutorial and the item shop come later; without them there is no step to take and nothing to refresh.
void UIManager::TutorialWearStep() {}
void UIManager::RefreshInventory() {}

// The tutorial's own step for the start button comes with the tutorial screen; until then only its opening is asked
// for, which a scene without the screen ignores.
void UIManager::TutorialBonusStep() { OpenCanvas(CanvasID::CanvasTutorial); }

void UIManager::CoverScreen(Action underCover) {
  if (ScreenSwitch* fade = ScreenSwitch::ins.Get()) return fade->ShowOn(std::move(underCover));
  // Without a fade in the scene the action still runs, at once and uncovered.
  if (underCover) underCover();
}

void UIManager::ShowRatePopup() {
  Log::Info("show rate nhe");
  // Unscaled, so the delay runs on while game time is slowed or stopped. The banner is hidden only
  // just before the popup opens.
  Tweens::DelayedCall(*this, kRateDelay, [this] {
    MirelAdController::Instance().ShowMRECAd(false);
    if (ratePopup) ratePopup();
  }).SetUnscaled();
}

}  // namespace sashay
