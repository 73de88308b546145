/*
 * Checks the screen registry together with the toast, the fade and the delayed rating popup.
 * Screens are opened and closed by identifier, and the HUDs are reached through pointers that the
 * test sets on the registry. The timed parts are checked by running frames to just before and just
 * after the moment of change, some of them with the time scale at zero. That scale is global, so a
 * test that stops it must set it back to 1.
 */
#include "engine/core/time.h"
#include "launch_fixture.h"
#include "screens/canvas_gameplay.h"
#include "services/ads/mirel_ad_controller.h"

namespace sashay {
namespace {

using test::CountingCanvas;

class RegistryTest : public test::LaunchTest {
 protected:
  // Counts its closings too: the registry keeps no open state, so closing a hidden screen closes it again.
  class ClosingCanvas : public CountingCanvas {
   public:
    int closed = 0;
    void OnClose() override {
      CountingCanvas::OnClose();
      ++closed;
    }
  };

  RegistryTest() {
    // The fade component and the panel it dims sit on separate objects, joined by the group
    // pointer alone.
    Object& panel = Object::Create("ScreenSwitch");
    fade.group = &panel.AddChild("panel").Add<AlphaGroup>();
  }

  ScreenSwitch& fade = Object::Create("Fade").Add<ScreenSwitch>();
};

TEST_F(RegistryTest, OpensAndClosesByIdentifierWhatTheSceneHas) {
  ClosingCanvas& end = AddScreen<ClosingCanvas>(CanvasID::CanvasEnd);
  screens.OpenCanvas(CanvasID::CanvasEnd);
  EXPECT_TRUE(screens.IsShown(CanvasID::CanvasEnd));
  screens.CloseCanvas(CanvasID::CanvasEnd);
  screens.CloseCanvas(CanvasID::CanvasEnd);
  EXPECT_EQ(end.closed, 2);
  EXPECT_FALSE(screens.IsShown(CanvasID::CanvasEnd));

  // None, a screen this scene lacks, and a number outside the list are nothing.
  for (const CanvasID id : {CanvasID::None, CanvasID::CanvasEvent, CanvasID(77)}) {
    screens.OpenCanvas(id);
    screens.CloseCanvas(id);
    EXPECT_FALSE(screens.IsShown(id));
    EXPECT_EQ(screens.EnumToRef(id), nullptr);
  }
  EXPECT_EQ(LevelScreens::Find(), &screens);

  // Without HUDs the clocks are an idle one, and the rating panel a quiet one.
  screens.HudTime(true) = 2;
  // The 2 written for one HUD is read back for the other, so both calls refer to the same idle
  // clock.
  EXPECT_EQ(screens.HudTime(false), 2);
  EXPECT_TRUE(screens.Rating().ChosenAnim().empty());
}

TEST_F(RegistryTest, ShowsTheHudsClocksAndCoins) {
  CanvasGameplay& shop = AddScreen<CanvasGameplay>(CanvasID::CanvasGameplay);
  CanvasNewConcept& dance = AddScreen<CanvasNewConcept>(CanvasID::CanvasNewConcept);
  shop.goldTxt = &Label(shop.Owner(), "goldTxt");
  dance.goldTxt = &Label(dance.Owner(), "goldTxt");
  screens.canvasGameplay = &shop;
  screens.canvasNewConcept = &dance;
  // The argument picks the HUD: false is the shop's, true the dance's. The result is a reference,
  // so assigning to it sets that HUD's clock.
  screens.HudTime(false) = 12;
  screens.HudTime(true) = 34;
  EXPECT_EQ(shop.currentTime, 12);
  EXPECT_EQ(dance.currentTime, 34);
  screens.ShowHudGold(560);
  EXPECT_EQ(shop.goldTxt->text, "560");
  EXPECT_EQ(dance.goldTxt->text, "560");

  shop.OnOpen();
  screens.HideHud(false);
  EXPECT_FALSE(shop.IsShown());
  EXPECT_TRUE(shop.isSetup);
}

TEST_F(RegistryTest, TheToastHidesAfterTheLastOfSeveralAndWaitsOutAPause) {
  screens.ShowMsg("first");
  RunSeconds(1);
  screens.ShowRightMsg("second");
  EXPECT_EQ(ToastText(), "second");
  EXPECT_EQ(toast.popupTxt->Rect().AnchoredPosition(), Vec2(250, 0));
  // Two seconds after the first toast and one after the second. A single toast is gone within 1.9
  // s, so still being shown means that the second one replaced the first one's hiding time.
  RunSeconds(1);
  EXPECT_TRUE(IsToastShown());  // Past the first one's end.
  RunSeconds(0.9);
  EXPECT_FALSE(IsToastShown());

  Time::SetScale(0);
  screens.ShowMsg("paused");
  EXPECT_EQ(toast.popupTxt->Rect().AnchoredPosition(), Vec2(0, 0));
  RunSeconds(5);
  EXPECT_TRUE(IsToastShown());
  Time::SetScale(1);
  RunSeconds(1.9);
  EXPECT_FALSE(IsToastShown());
}

TEST_F(RegistryTest, TheFadeRunsOneActionAtATimeUnderCoverForThreeSeconds) {
  int first = 0, second = 0;
  fade.ShowOn([&] { ++first; });
  // Dropped, not queued: it comes while the first fade is running, and second is still 0 when that
  // fade has ended.
  fade.ShowOn([&] { ++second; });
  EXPECT_TRUE(fade.group->blocksRaycasts);
  RunSeconds(0.55);
  EXPECT_EQ(first, 1);
  EXPECT_FLOAT_EQ(fade.group->alpha, 1);
  EXPECT_FALSE(MirelAdController::Instance().IsBannerShown());
  fade.ShowOn([&] { ++second; });
  // This reaches 2.95 s, with input still blocked; the next 0.1 s crosses the three-second mark.
  RunSeconds(2.4);
  EXPECT_TRUE(fade.doBlock);
  EXPECT_TRUE(fade.group->blocksRaycasts);
  RunSeconds(0.1);
  EXPECT_FALSE(fade.doBlock);
  EXPECT_FALSE(fade.group->blocksRaycasts);
  EXPECT_FLOAT_EQ(fade.group->alpha, 0);
  EXPECT_TRUE(MirelAdController::Instance().IsBannerShown());
  EXPECT_EQ(second, 0);

  fade.ShowOn([&] { ++second; });
  RunSeconds(0.6);
  EXPECT_EQ(second, 1);
}

TEST_F(RegistryTest, TheRatePopupComesAfterOneAndAHalfRealSeconds) {
  int shown = 0;
  screens.ratePopup = [&] { ++shown; };
  // Put up first, so that finding it hidden at the end means something.
  MirelAdController::Instance().ShowMRECAd(true);
  Time::SetScale(0);
  screens.ShowRatePopup();
  // The scale is zero, so only a wait on real time can end: not yet at 1.4 s, done by 1.6 s.
  RunSeconds(1.4);
  EXPECT_EQ(shown, 0);
  RunSeconds(0.2);
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(MirelAdController::Instance().IsMrecShown());
  Time::SetScale(1);
}

}  // namespace
}  // namespace sashay
