/*
 * Exercises the clock shared by the shopping HUD and the dance HUD, from opening to time-up, and
 * the buttons and offers timed along with it. The clock runs by itself while its HUD shows, and
 * through RunClock when another screen covers it. Hiding keeps the level going, while closing ends
 * its setup, so the next opening starts afresh. However a level ends, by the clock, by a Yes or by
 * a key, it must end once, which the tests check by carrying on after the end.
 */
#include <string>

#include "launch_fixture.h"
#include "level/dancing_manager.h"
#include "screens/canvas_gameplay.h"

namespace sashay {
namespace {

using test::CountingCanvas;

class HudTest : public test::LaunchTest {
 protected:
  HudTest() {
    Wire(shop);
    Wire(dance);
    shop.showcasePopup = &Part(shop.Owner(), "showcasePopup");
    dance.popupNotifi = &Part(dance.Owner(), "popupNotifi");
    screens.canvasGameplay = &shop;
    screens.canvasNewConcept = &dance;
    director.OnMoveToDance.AddListener([this] { ++danceStarts; });  // A second after the show starts.
  }

  // Takes the base class because both HUDs have these parts in common. The popup that each has for
  // itself is added by the constructor.
  static void Wire(LevelHud& hud) {
    Object& root = hud.Owner();
    hud.timerText = &Label(root, "timerText");
    hud.goldTxt = &Label(root, "goldTxt");
    hud.themeTxt = &Label(root, "themeTxt");
    hud.showcaseBtn = &Part(root, "showcaseBtn");
    hud.cabinBtn = &Part(root, "cabinBtn");
  }

  void Run(double seconds) { RunSeconds(seconds); }

  DancingManager& director = Object::Create("DancingManager").Add<DancingManager>();
  CanvasGameplay& shop = AddScreen<CanvasGameplay>(CanvasID::CanvasGameplay);
  CanvasNewConcept& dance = AddScreen<CanvasNewConcept>(CanvasID::CanvasNewConcept);
  CountingCanvas& offer = AddScreen<CountingCanvas>(CanvasID::CanvasOfferItem);
  CountingCanvas& salon = AddScreen<CountingCanvas>(CanvasID::CanvasHairSalon);
  int danceStarts = 0;
};

TEST_F(HudTest, TheClockCountsDownFromTheSettingAndTimeUpHandsOverOnce) {
  save().coin = 345;
  map.currentTheme = ThemeData(ThemePool::Beach, nullptr);
  shop.OnOpen();
  EXPECT_EQ(shop.goldTxt->text, "345");
  EXPECT_EQ(shop.themeTxt->text, "Beach");
  EXPECT_FLOAT_EQ(shop.startTime, 150);
  RunFrame();
  // The label drops fractions: one frame after 150 the clock is just under it and already reads
  // 149. For the same reason it shows 0 below while the level is still running.
  EXPECT_EQ(shop.timerText->text, "149");

  Run(149.9);
  EXPECT_FALSE(shop.HasEnded());
  EXPECT_EQ(shop.timerText->text, "0");
  Run(0.2);
  EXPECT_TRUE(shop.HasEnded());
  EXPECT_EQ(shop.currentTime, 0);
  EXPECT_TRUE(IsToastShown());
  EXPECT_EQ(ToastText(), "TIMES UP!");
}

// However the clock gets there, the dance HUD hands over to the show once, stops the offers and closes.
struct Ending {
  const char* name;
  int countdown;
  bool landsOnZero;  // Two steps of a quarter second take half a second off to exactly 0.
};

class HudEndingTest : public HudTest, public testing::WithParamInterface<Ending> {};

TEST_P(HudEndingTest, EndsTheDressingPhaseExactlyOnce) {
  // Set before opening, because the HUD takes its starting time from the settings there.
  settings.gameplay_countdown = GetParam().countdown;
  dance.OnOpen();
  // A copy of the handle, so the offer routine can still be asked about after the HUD has closed.
  const RoutineHandle offers = dance.offerRou;
  if (GetParam().landsOnZero) {
    // 0.5 and 0.25 are exact in binary, so two steps land on 0 itself. A clock that ended only
    // below zero would get stuck here.
    dance.currentTime = 0.5f;
    dance.RunClock(0.25f, nullptr, {});
    dance.RunClock(0.25f, nullptr, {});
  }
  // Includes the one second between the start of the show and its event, so the count below is
  // final.
  Run(1.5);
  EXPECT_EQ(danceStarts, 1);
  EXPECT_EQ(dance.currentTime, 0);
  EXPECT_FALSE(dance.IsShown());
  EXPECT_FALSE(offers);
  EXPECT_TRUE(IsToastShown());
  dance.OnClickYesNo(true);
  Run(1);
  EXPECT_EQ(danceStarts, 1);
}

INSTANTIATE_TEST_SUITE_P(Endings, HudEndingTest,
                         testing::Values(Ending{"NoTimeAtAll", 0, false}, Ending{"NegativeTime", -5, false},
                                         Ending{"LandsOnZero", 150, true}),
                         [](const testing::TestParamInfo<Ending>& info) { return info.param.name; });

TEST_F(HudTest, YesAfterTimeUpOnlyClosesTheQuestion) {
  shop.OnOpen();
  Run(100);
  shop.OnClickShowcase();
  EXPECT_TRUE(shop.showcasePopup->IsActiveSelf());
  // 100 s and 50.1 s pass the 150 s of the level while the question is still open.
  Run(50.1);
  ASSERT_TRUE(shop.HasEnded());
  const float played = shop.timePlayed;
  shop.OnClickYesNo(true);
  // The key would set the clock to 2 s in a running level. After time-up it must not bring the
  // clock back to life.
  FrameWithKey('A');
  Run(0.5);
  EXPECT_FALSE(shop.showcasePopup->IsActiveSelf());
  EXPECT_EQ(shop.currentTime, 0);
  EXPECT_FLOAT_EQ(shop.timePlayed, played);
}

TEST_F(HudTest, YesEndsTheLevelAFifthOfASecondLaterAndTheAKeyTwoSecondsLater) {
  shop.OnOpen();
  Run(50);
  shop.OnClickShowcase();
  shop.OnClickYesNo(true);
  EXPECT_NEAR(shop.timePlayed, 50, 0.02);
  EXPECT_FALSE(shop.showcasePopup->IsActiveSelf());
  Run(0.05);
  EXPECT_FALSE(shop.HasEnded());
  Run(0.1);
  EXPECT_TRUE(shop.HasEnded());
  Run(1);  // The stage change closes the HUD.
  EXPECT_FALSE(shop.IsShown());
  // With the setup ended, the next opening is a new level and starts at 150 again.
  EXPECT_FALSE(shop.isSetup);

  shop.OnOpen();
  EXPECT_FLOAT_EQ(shop.currentTime, 150);
  FrameWithKey('A');
  EXPECT_FLOAT_EQ(shop.currentTime, 2);
  Run(1.9);
  EXPECT_FALSE(shop.HasEnded());
  Run(0.2);
  EXPECT_TRUE(shop.HasEnded());
}

TEST_F(HudTest, TheCabinHidesTheHudAndRunsItsClockWithoutRestartingIt) {
  shop.OnOpen();
  Run(10);
  shop.OnHide();
  EXPECT_FALSE(shop.IsShown());
  Text& cabinLabel = Label(salon.Owner(), "timerText");
  for (int frame = 0; frame < 300; ++frame) {
    // Plays the part of the covering screen: 300 steps of 1/60 s take off 5 s, so 150 - 10 - 5 =
    // 135. The frames run beside it must not count as well, or the label would read 130.
    shop.RunClock(1.f / 60, &cabinLabel, {&salon});
    RunFrame();
  }
  EXPECT_EQ(cabinLabel.text, "135");
  shop.OnOpen();
  EXPECT_NEAR(shop.currentTime, 135, 0.05);

  // The showcase button's delay ran on from the first opening; the second started none.
  Run(46);
  EXPECT_TRUE(shop.showcaseBtn->IsActiveSelf());
  // Switched off by hand to expose a second timer. The button is due 60 s after opening, so one
  // started by the reopening at 15 s would fire at 75 s, and the run ends at about 76 s.
  shop.showcaseBtn->SetActive(false);
  Run(15);
  EXPECT_FALSE(shop.showcaseBtn->IsActiveSelf());
}

TEST_F(HudTest, TimeUpUnderACoverToastsAndClosesOnlyInADanceShow) {
  salon.OnOpen();
  shop.OnOpen();
  shop.OnHide();
  shop.currentTime = 0.5f;
  // 40 steps of 1/60 s make about 0.67 s, enough to pass the half second left.
  for (int frame = 0; frame < 40; ++frame) shop.RunClock(1.f / 60, nullptr, {&salon});
  EXPECT_TRUE(shop.HasEnded());
  EXPECT_FALSE(IsToastShown());
  EXPECT_TRUE(salon.IsShown());

  dance.OnOpen();
  dance.OnHide();
  dance.currentTime = 0.5f;
  for (int frame = 0; frame < 40; ++frame) dance.RunClock(1.f / 60, nullptr, {&salon});
  RunSeconds(1.1);
  EXPECT_EQ(danceStarts, 1);
  EXPECT_TRUE(IsToastShown());
  // In a dance show the HUD closes the screens listed in RunClock, whereas the same salon stayed
  // open after the shopping level's time-up.
  EXPECT_FALSE(salon.IsShown());
  EXPECT_FALSE(dance.isSetup);
}

// The mid-level offers: none in the first level, at most two, none over a salon, none after time-up.
struct Offers {
  const char* name;
  int playTime;
  int firstDelay;
  double endAt;  // Yes is pressed then; 0 lets the clock run out.
  bool isSalonAtFirst;
  int opened;
};

class HudOfferTest : public HudTest, public testing::WithParamInterface<Offers> {};

TEST_P(HudOfferTest, OpensTheItemOfferAtTheSetTimes) {
  const Offers& offers = GetParam();
  settings.offer_item_first_delay = offers.firstDelay;
  save().playTime = offers.playTime;
  shop.OnOpen();
  if (offers.isSalonAtFirst) salon.OnOpen();
  // One second past the first delay, so a salon opened above is certain to be in the way when the
  // first offer falls due.
  Run(offers.firstDelay + 1);
  salon.OnClose();
  if (offers.endAt > 0) {
    // Runs the rest of the way to the chosen end: with 55 and 70 that is 14 s after the 56 already
    // played.
    Run(offers.endAt - offers.firstDelay - 1);
    shop.OnClickYesNo(true);
  }
  Run(200);
  EXPECT_EQ(offer.opened, offers.opened);
}

// A salon costs the level its first offer but not the second, and an end at 70 s comes between the
// two. A delay of 200 s outlasts the 150 s clock, so no offer comes.
INSTANTIATE_TEST_SUITE_P(Levels, HudOfferTest,
                         testing::Values(Offers{"FirstLevel", 1, 55, 0, false, 0},
                                         Offers{"WholeLevel", 2, 55, 0, false, 2},
                                         Offers{"EndedAfter70s", 2, 55, 70, false, 1},
                                         Offers{"FirstOverASalon", 2, 55, 0, true, 1},
                                         Offers{"DelayLongerThanTheLevel", 2, 200, 0, false, 0}),
                         [](const testing::TestParamInfo<Offers>& info) { return info.param.name; });

TEST_F(HudTest, TheCabinButtonWaitsHalfAMinuteInTheFirstLevelOnly) {
  save().playTime = 1;
  shop.OnOpen();
  EXPECT_FALSE(shop.cabinBtn->IsActiveSelf());
  EXPECT_FALSE(shop.showcaseBtn->IsActiveSelf());
  Run(30.1);
  EXPECT_TRUE(shop.cabinBtn->IsActiveSelf());
  Run(30);
  EXPECT_TRUE(shop.showcaseBtn->IsActiveSelf());

  // Closed and not merely hidden, so the next opening counts as a new level and reads the new
  // level number.
  shop.OnClose();
  save().playTime = 2;
  shop.OnOpen();
  EXPECT_TRUE(shop.cabinBtn->IsActiveSelf());
  EXPECT_FALSE(shop.showcaseBtn->IsActiveSelf());
}

}  // namespace
}  // namespace sashay
