// The settings popup and the no-connection screen.

#include "level/floating_move_joy.h"
#include "platform/reachability.h"
#include "screens/canvas_internet.h"
#include "screens/canvas_setting.h"
#include "services/ads/mirel_ad_controller.h"
#include "show_fixture.h"

namespace sashay {
namespace {

using test::CountingCanvas;

// The settings popup with a movement stick and three screens that can hold the player. The popup,
// the player and the registry must all refer to the same stick object, or hiding it through one
// would not show through another. Of the popup's switches, the music one alone gets a knob and a
// background here.
class SettingTest : public test::ShowTest {
 protected:
  SettingTest() {
    Object& stickObject = Object::Create("moveJoystick");
    stickObject.Add<UiRect>();
    player.joystick = &stickObject.Add<FloatingMoveJoy>();
    screens.moveJoystick = &stickObject;
    setting.musicOffBg = &Part(setting.Owner(), "musicOffBg");
    setting.musicCircle = Part(setting.Owner(), "musicCircle").Get<UiRect>();
    screens.canvasSetting = &setting;
    // Whatever the components do on their first frame is over before a test body begins.
    RunFrame();
  }

  Object& Stick() { return player.joystick->Owner(); }
  bool IsMrecShown() { return MirelAdController::Instance().IsMrecShown(); }

  CanvasSetting& setting = AddScreen<CanvasSetting>(CanvasID::CanvasSetting);
  CountingCanvas& cabin = AddScreen<CountingCanvas>(CanvasID::CanvasCabin);
  CountingCanvas& salon = AddScreen<CountingCanvas>(CanvasID::CanvasHairSalon);
  CountingCanvas& rating = AddScreen<CountingCanvas>(CanvasID::CanvasRatePerformance);
};

TEST_F(SettingTest, SwitchesToggleTheirFlagKnobAndBackgroundAndTheRegistryReadsThem) {
  EXPECT_TRUE(screens.IsMusicOn());
  setting.OnClickMusic();
  EXPECT_FALSE(setting.isMusic);
  EXPECT_FALSE(screens.IsMusicOn());
  EXPECT_TRUE(setting.musicOffBg->IsActiveSelf());
  // The knob sits at x = -45 when off and at 45 when on.
  EXPECT_FLOAT_EQ(setting.musicCircle->AnchoredPosition().x, -45);
  setting.OnClickMusic();
  EXPECT_FALSE(setting.musicOffBg->IsActiveSelf());
  EXPECT_FLOAT_EQ(setting.musicCircle->AnchoredPosition().x, 45);

  struct Case {
    void (CanvasSetting::*click)();
    bool CanvasSetting::*flag;
  };
  // Two clicks take a flag from on to off and back. These switches have no parts wired in the
  // fixture, so the flag is the one thing compared.
  for (const Case& test : {Case{&CanvasSetting::OnClickHaptic, &CanvasSetting::isHaptic},
                           Case{&CanvasSetting::OnClickSound, &CanvasSetting::isSound},
                           Case{&CanvasSetting::OnClickFlashLigh, &CanvasSetting::isLight}}) {
    (setting.*test.click)();
    EXPECT_FALSE(setting.*test.flag);
    (setting.*test.click)();
    EXPECT_TRUE(setting.*test.flag);
  }
  // The loop left the sound on, so this single click turns it off.
  setting.OnClickSound();
  EXPECT_FALSE(screens.IsSoundOn());
}

// Where the player stood when the popup opened decides whether closing it brings the movement stick back.
TEST_F(SettingTest, ClosingGivesTheStickBackOnlyToAPlayerFreeToWalk) {
  struct Case {
    const char* name;
    bool stickUp;
    UICanvas* holder;
    bool performing;
    bool stickAfter, mrecAfter;
  };
  // A null holder means that no screen has the player. Dancing has no holder either, so there the
  // isPerforming flag alone must keep the stick away.
  const Case cases[] = {
      {"on the shop floor", true, nullptr, false, true, false},
      {"in the fitting room", false, &cabin, false, false, false},
      {"seated in a salon", false, &salon, false, false, false},
      {"dancing", false, nullptr, true, false, false},
      {"on the rating screen", false, &rating, false, false, true},
      // The shop floor's stick, but the salon took the player while the popup was up.
      {"seated meanwhile", true, &salon, false, false, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Stick().SetActive(test.stickUp);
    player.isPerforming = test.performing;
    // A case that starts without the stick opens its holder before the popup. One that starts with
    // it opens the holder while the popup is up, so closing must look at the screens again and not
    // just restore the remembered stick.
    if (test.holder && test.stickUp == false) test.holder->OnOpen();
    setting.OnOpen();
    EXPECT_FALSE(Stick().IsActiveSelf());
    EXPECT_TRUE(IsMrecShown());
    if (test.holder && test.stickUp) test.holder->OnOpen();
    setting.OnClickClose();
    EXPECT_FALSE(setting.IsShown());
    EXPECT_EQ(Stick().IsActiveSelf(), test.stickAfter);
    EXPECT_EQ(IsMrecShown(), test.mrecAfter);
    // Undoes the case, since the next one uses the same screens and the same ad controller.
    if (test.holder) test.holder->OnClose();
    MirelAdController::Instance().ShowMRECAd(false);
  }
}

// A network whose state the test sets. Making one is enough to put it in use: the test hands it to
// nobody, yet the screen's calls arrive here.
class FakeReachability final : public Reachability {
 public:
  bool IsNetworkUp() override { return isUp; }
  void OpenNetworkSettings() override { ++settingsOpened; }
  bool isUp = false;
  int settingsOpened = 0;
};

TEST_F(SettingTest, TheNoConnectionScreenSendsAnOfflinePlayerToTheSettingsAndClosesOnline) {
  FakeReachability network;
  CanvasInternet& internet = AddScreen<CanvasInternet>(CanvasID::CanvasInternet);
  InternetCheck& watchdog = Object::Create("InternetCheck").Add<InternetCheck>();
  internet.interCheck = &watchdog;
  // Set by hand, as if the watchdog had put the screen up. It must stay true until the screen
  // really closes, so the offline click leaves it alone.
  watchdog.popupShowing = true;
  internet.OnOpen();
  internet.OnClickClose();
  EXPECT_EQ(network.settingsOpened, 1);
  EXPECT_TRUE(internet.IsShown());
  EXPECT_TRUE(watchdog.popupShowing);
  network.isUp = true;
  internet.OnClickClose();
  EXPECT_FALSE(internet.IsShown());
  EXPECT_FALSE(watchdog.popupShowing);
}

}  // namespace
}  // namespace sashay
