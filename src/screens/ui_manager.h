#pragma once

// The registry of the game's screens, by CanvasID, with the toast and the two sticks. It opens and closes
// screens by identifier and keeps no open state: a caller closes what it replaces itself. The scene registers each
// screen it builds (RegisterCanvas) and sets the typed fields; a screen that a scene lacks opens and closes as
// nothing.

#include <array>
#include <functional>
#include <string>

#include "engine/anim/tween.h"
#include "engine/ui/alpha_group.h"
#include "engine/ui/frame_art.h"
#include "engine/ui/text.h"
#include "framework/singletons.h"
#include "level/level_screens.h"
#include "screens/ui_canvas.h"

namespace sashay {

class CanvasGameplay;
class CanvasCabin;
class CanvasRatePerformance;
class CanvasStart;
class CanvasSetting;
class CanvasHairSalon;
class CanvasCurtain;
class CanvasLeaderBoard;
class CanvasEnd;
class CanvasSkinSalon;
class CanvasTutorial;
class CanvasLoading;
class CanvasInventory;
class CanvasDailyReward;
class CanvasOnlineRw;
class CanvasStylish;
class CanvasCustomize;
class CanvasSuggest;
class CanvasIAP;
class CanvasOfferItem;
class CanvasEvent;
class CanvasAchievement;
class CanvasInternet;
class CanvasPopupBonusGame;
class CanvasNewConcept;
class CanvasEndDance;
class CanvasOfferGold;
class CanvasNoVideo;
class CanvasLoadProcess;

// The toast: a line of text that appears, and hides itself 1.8 s after the last call.
class MessagePopup : public Component {
 public:
  Ref<Text> popupTxt;
  Ref<FrameArt> anim;  // The appear animation, played from its start on every call.

  static constexpr float kShowTime = 1.8f;

  void ShowText(const std::string& text);
  // 250 units right of centre.
  void ShowRightText(const std::string& text);

 private:
  void Show(const std::string& text, Vec2 position);
};

// The full-screen fade that covers a level reload: 0.5 s in, 2 s held with the action run at its start, 0.5 s out.
class ScreenSwitch : public SingletonComponent<ScreenSwitch> {
 public:
  bool doBlock = false;
  Ref<AlphaGroup> group;

  // Dropped, action and all, while a transition runs.
  void ShowOn(std::function<void()> c);
};

class LevelHud;

class UIManager : public SingletonComponent<UIManager>, public LevelScreens {
 public:
  Ref<CanvasCabin> canvasCabin;
  Ref<CanvasGameplay> canvasGameplay;
  Ref<CanvasRatePerformance> canvasRatePerformance;
  Ref<CanvasStart> canvasStart;
  Ref<CanvasSetting> canvasSetting;
  Ref<CanvasHairSalon> canvasHairSalon;
  Ref<CanvasCurtain> canvasCurtain;
  Ref<CanvasLeaderBoard> canvasLeaderBoard;
  Ref<CanvasEnd> canvasEnd;
  Ref<CanvasSkinSalon> canvasSkinSalon;
  Ref<CanvasTutorial> canvasTutorial;
  Ref<CanvasLoading> canvasLoading;
  Ref<CanvasInventory> canvasInventory;
  Ref<CanvasDailyReward> canvasDailyRw;
  Ref<CanvasOnlineRw> canvasOnlineRw;
  Ref<CanvasStylish> canvasStylish;
  Ref<CanvasCustomize> canvasCustomize;
  Ref<CanvasSuggest> canvasSuggest;
  Ref<CanvasIAP> canvasRmvAdIAP;
  Ref<CanvasIAP> canvasGoldIAP;
  Ref<CanvasOfferItem> canvasOfferItem;
  Ref<CanvasEvent> canvasEvent;
  Ref<CanvasAchievement> canvasAchievement;
  Ref<CanvasInternet> canvasInternet;
  Ref<CanvasPopupBonusGame> canvasPopupBonusGame;
  Ref<CanvasNewConcept> canvasNewConcept;
  Ref<CanvasEndDance> canvasEndDance;
  Ref<CanvasOfferGold> canvasOfferGold;
  Ref<CanvasNoVideo> canvasNoVid;
  Ref<CanvasLoadProcess> canvasLoadProcess;
  Ref<MessagePopup> msg;
  // The rate-the-app popup's show, set by the scene when there is one.
  std::function<void()> ratePopup;
  Ref<Object> moveJoystick, rotJoystick;

  // How long the rate-the-app popup waits, in real seconds.
  static constexpr float kRateDelay = 1.5f;

  // The scene hands in each screen it built.
  void RegisterCanvas(CanvasID id, UICanvas& canvas);
  // The screen of that identifier, or none.
  UICanvas* EnumToRef(CanvasID id) const;
  // The dance show's HUD or the shopping level's, or none.
  LevelHud* Hud(bool isDance) const;
  // Logs, and after kRateDelay real seconds hides the MREC and shows the rate-the-app popup.
  void ShowRatePopup();

  // LevelScreens.
  void OpenCanvas(CanvasID id) override;
  void CloseCanvas(CanvasID id) override;
  bool IsShown(CanvasID id) const override;
  void ShowMsg(const std::string& text) override;
  void ShowRightMsg(const std::string& text) override;
  Object* MoveJoystick() const override { return moveJoystick.Get(); }
  Object* RotJoystick() const override { return rotJoystick.Get(); }
  float& HudTime(bool isDance) override;
  void HideHud(bool isDance) override;
  void ShowHudGold(int coins) override;
  RatingPanel& Rating() override;
  bool IsSoundOn() const override;
  bool IsMusicOn() const override;
  void TutorialWearStep() override;
  void RefreshInventory() override;
  // The fade, with `underCover` run while the screen is covered.
  void CoverScreen(Action underCover) override;

  // The bonus popup's first free show: the tutorial opened on its step for the start button.
  void TutorialBonusStep();

  void OnCreate() override;
  void OnDestroy() override;

 private:
  std::array<Ref<UICanvas>, kCanvasCount> byId_;
  float idleClock_ = 0;  // The clock of a HUD that this scene lacks.
};

}  // namespace sashay
