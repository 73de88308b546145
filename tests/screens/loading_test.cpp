/*
 * Drives the loading screen over simulated frames and checks which screens it hands over to and
 * what it leaves in the save. A test fills the save before calling OnOpen, then runs frames until
 * the bar is done. The fixture pins the wall clock so that times stored in the save can be
 * compared exactly, and its destructor releases the clock because the setting is global.
 */
#include <chrono>

#include "engine/core/preferences.h"
#include "engine/core/wall_clock.h"
#include "framework/game_helper.h"
#include "launch_fixture.h"
#include "screens/canvas_loading.h"
#include "services/ads/mirel_ad_controller.h"

namespace sashay {
namespace {

using test::CountingCanvas;

class LoadingTest : public test::LaunchTest {
 protected:
  LoadingTest() {
    WallClock::Set(WallClock::Moment(std::chrono::seconds(1'700'000'000)));
    loading.fillImg = &Part(loading.Owner(), "fillImg").Add<UiImage>();
  }
  ~LoadingTest() override { WallClock::Set(std::nullopt); }

  CanvasLoading& loading = AddScreen<CanvasLoading>(CanvasID::CanvasLoading);
  CountingCanvas& home = AddScreen<CountingCanvas>(CanvasID::CanvasStart);
  CountingCanvas& tutorial = AddScreen<CountingCanvas>(CanvasID::CanvasTutorial);
};

TEST_F(LoadingTest, TheFirstPlayOpensHomeThenTheTutorialAndWritesTheFirstSave) {
  save() = PlayerData{};
  ASSERT_TRUE(save().isFirstPlay);
  loading.OnOpen();
  EXPECT_FLOAT_EQ(loading.fillImg->fillAmount, CanvasLoading::kStartFill);
  // At 0.35 s the bar is past 0.75 but short of 1, and nothing has been opened or saved. After 0.3
  // s more, 0.65 s in all, the hand-over is complete.
  RunSeconds(0.35);
  EXPECT_GT(loading.fillImg->fillAmount, 0.75f);
  EXPECT_LT(loading.fillImg->fillAmount, 1);
  EXPECT_EQ(home.opened, 0);
  EXPECT_TRUE(Preferences::GetString(DataManager::kKey).empty());

  RunSeconds(0.3);
  EXPECT_TRUE(loading.finishLoading);
  EXPECT_FALSE(loading.IsShown());
  EXPECT_EQ(home.opened, 1);
  EXPECT_EQ(tutorial.opened, 1);
  EXPECT_FALSE(save().isFirstPlay);
  EXPECT_EQ(save().firstTimeLogin, GameHelper::CurrentTimeInSecond());
  EXPECT_TRUE(MirelAdController::Instance().WillSkipNextAOA());
  EXPECT_NE(Preferences::GetString(DataManager::kKey).find("\"isFirstPlay\":false"), std::string::npos);
}

TEST_F(LoadingTest, ALaterStartBeforeAnyLevelOpensHomeAlone) {
  save().isFirstPlay = false;
  save().playTime = 0;
  loading.OnOpen();
  RunSeconds(0.7);
  EXPECT_EQ(home.opened, 1);
  EXPECT_EQ(tutorial.opened, 0);
}

TEST_F(LoadingTest, TheOnlineTimerRestartsUnlessTheGameWasLeftAfterItsWait) {
  struct Case {
    int quit, track;
    bool restarts;
  };
  // Quit minus track gives 100, 200 and 0: the 200 keeps the old mark, the other two restart it.
  // No frame runs, so OnOpen itself decides.
  for (const Case& c : {Case{1000, 900, true}, Case{1100, 900, false}, Case{0, 0, true}}) {
    save().onlineQuitTrack = c.quit;
    save().onlineRwTrack = c.track;
    loading.OnOpen();
    EXPECT_EQ(save().onlineRwTrack, c.restarts ? GameHelper::CurrentTimeInSecond() : c.track) << c.quit;
  }
}

}  // namespace
}  // namespace sashay
