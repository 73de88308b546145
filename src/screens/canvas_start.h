#pragma once

// The home screen: the coin balance, the menu buttons with their reward dots and the online timer, the bonus
// show's progress, and the automatic popups of a home visit (daily reward, suggested reward, event, rate the app).
// Its start button launches a shopping level: a theme roulette, a 3-2-1-GO countdown, then the HUD takes over
// while the shop door opens; its bonus button launches a dance show the same way, with a song roulette and the
// dance HUD (canvas_start_launch.cpp).
//
// Any field may be left empty by the layout, for a button whose screen this scene lacks: it is then nothing to
// show or hide. The screen is shown and hidden only; its routines end when it closes.

#include <vector>

#include "catalog/item_types.h"
#include "engine/ui/button.h"
#include "engine/ui/frame_art.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "level/dancing_manager.h"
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
  ThemeSong themeSong;  // The song of the coming dance show.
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
  // The bonus button: free when the progress is complete (which resets it), else for a rewarded ad.
  void OnclickBounsGame();
  // Starts a dance show, whatever it costs.
  void StartBounsGame();
  // The bonus button pressed `delay` seconds (scaled) from now, while home is shown.
  void StartBounsGameAfter(float delay);
  void OnClickSwitchThemeSong();
  // The song re-roll's reward: a random song. Once the show has begun it changes nothing.
  void OnSwitchSongRewarded();
  // Picks the song of the show (the k-th show's own song while k is within the pool, later at random) and the
  // dance theme that goes with it, and hands the song to the director.
  void SetDanceConfig();
  // The level theme of a song's dance key: "Dance_1" to "Dance_7"; any other key counts as Dance_1.
  static ThemePool DanceTheme(std::string_view keyDance);

  void Update() override;

 private:
  void SetupBonusWidget(const PlayerData& save);
  void OpenAutomaticPopups(PlayerData& save);
  void ResetLaunchControls();
  void ShowSongOf(const ThemeSong& song);
  void PrepareFloor();
  void Launch();
  Routine ie_SwitchTheme(bool isClick);
  Routine ie_SwitchSong();
  Routine ie_CountDown();

  // A launch has begun since the last Setup: a late ad reward starts no second one.
  bool isLaunching_ = false;
};

}  // namespace sashay
