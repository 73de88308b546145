#pragma once

// The home screen: the coin balance, the menu buttons with their reward dots and the online timer, the bonus
// show's progress, and the automatic popups of a home visit (daily reward, suggested reward, event, rate the app).
// Its start button launches a shopping level: a theme roulette, a 3-2-1-GO countdown, then the HUD takes over
// while the shop door opens (canvas_start_launch.cpp).
//
// Any field may be left empty by the layout, for a button whose screen this scene lacks: it is then nothing to
// show or hide. The screen is shown and hidden only; its routines end when it closes.

#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/frame_art.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "screens/ui_canvas.h"

namespace sashay {

struct PlayerData;

class CanvasStart : public UICanvas {
 public:
  Ref<Text> themeTxt;
  std::vector<Ref<Object>> listThemeTxt;  // One label per theme of the shop floor's list, in its order.
  Ref<Text> goldTxt;
  Ref<Text> countDownTxt;
  Ref<Text> onlineCdTxt;
  Ref<Button> startBtn;
  Ref<Button> btnBounsGame;
  Ref<Button> switchThemeBtn;
  Ref<Button> switchThemeSongBtn;
  Ref<FrameArt> anim;  // Plays "CountDown", which shows countDownTxt.
  RoutineHandle countDownCou;
  Ref<Object> dailyDot, onlineDot;
  Ref<Object> dailyBtn, onlineBtn, stylishBtn, customBtn, rmvAdBtn, goldPackBtn;
  Ref<Object> stylishDot;
  Ref<Object> achieBtn, eventBtn;
  Ref<Object> eventEff;
  Ref<UiImage> themeIcon;
  float countDown = kAtRest;
  bool isChoseTheme = false;
  bool isChoseSong = false;
  bool isSwichSong = false;
  Ref<Text> textProcess;
  Ref<Object> imgBG;
  Ref<UiImage> imgProcess;
  Ref<UiImage> imgTextDance;
  Ref<UiImage> textFirstGame;
  Ref<UiImage> iconAds;
  RoutineHandle startCou;
  // The native ad's panel, shown while home is; set by the scene when native ads exist.
  Ref<Object> nativeAdPanel;

  static constexpr float kAtRest = 9999;
  static constexpr int kRollCount = 50;
  static constexpr float kRollStep = 0.05f;
  static constexpr float kLaunchTime = 4;  // From the end of the roulette to the HUD.
  static constexpr float kDoorHeight = 4;
  static constexpr int kDailyRewards = 7, kOnlineRewards = 21;
  static constexpr int kOnlineWait = 120;  // Seconds between online rewards.
  static constexpr float kStarFlightDelay = 3;
  static constexpr float kStarFlightRise = 150;

  void OnOpen() override;
  // The launch countdown has ended: the HUD takes over.
  void OnClose() override;

  void Setup();
  void CheckReward();
  void CheckStylishClaim();

  // The coins are credited and saved at once; the label counts up while the screen is shown.
  void GetGold(int value);

  // Menu buttons.
  void OnClickSetting();
  void OnClickInventory();
  void OnClickDaily();
  void OnClickOnline();
  void OnClickStylish();
  void OnClickCustom();
  void OnClickNoAd();
  void OnClickGoldPack();
  void OnClickAchievement();
  void OnClickEvent();

  // The launcher.
  void OnClickStart();
  void OnClickSwitchTheme();
  // The re-roll's reward: a random theme. Once the level has begun it changes nothing.
  void OnSwitchThemeRewarded();

  void Update() override;

 private:
  void SetupBonusWidget(const PlayerData& save);
  void OpenAutomaticPopups(PlayerData& save);
  void ResetLaunchControls();
  void PrepareFloor();
  void Launch();
  Routine ie_SwitchTheme(bool isClick);
  Routine ie_CountDown();
};

}  // namespace sashay
