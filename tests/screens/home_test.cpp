/*
 * Exercises the home screen against a pinned wall clock: the popups it opens by itself, the online
 * and daily rewards, the coin counter, the bonus widget and the start of a level. What a visit
 * does depends on the save at the moment of opening, so the tests write the save first and open
 * the screen after. Other screens are replaced by canvases that count their openings. The start
 * tests then follow simulated time through the roulette and the countdown to the HUD.
 */
#include <chrono>
#include <string>

#include "engine/core/preferences.h"
#include "engine/core/wall_clock.h"
#include "framework/game_helper.h"
#include "launch_fixture.h"
#include "screens/canvas_start.h"

namespace sashay {
namespace {

using test::CountingCanvas;

constexpr int kDay = 86400;

class HomeTest : public test::LaunchTest {
 protected:
  HomeTest() {
    // The clock is pinned before `now` is read, so all times in the save can be given as exact
    // distances from it.
    WallClock::Set(WallClock::Moment(std::chrono::seconds(1'700'000'000)));
    now = GameHelper::CurrentTimeInSecond();
    Object& root = home.Owner();
    home.themeTxt = &Label(root, "themeTxt");
    // The theme number is also the position in both lists, so labels and themes have to be added
    // in the same order, from 0 to 7.
    for (int theme = 0; theme < 8; ++theme) {
      home.listThemeTxt.push_back(&Part(root, "theme" + std::to_string(theme)));
      map.listTheme.emplace_back(static_cast<ThemePool>(theme), nullptr);
    }
    home.goldTxt = &Label(root, "goldTxt");
    home.countDownTxt = &Label(root, "countDownTxt");
    home.onlineCdTxt = &Label(root, "onlineCdTxt");
    for (Ref<Button>* button : {&home.startBtn, &home.btnBounsGame, &home.switchThemeBtn, &home.switchThemeSongBtn})
      *button = &Part(root, "button").Add<Button>();
    home.btnBounsGame->Owner().Add<UiImage>();
    home.dailyDot = &Part(root, "dailyDot");
    home.onlineDot = &Part(root, "onlineDot");
    home.themeIcon = &Part(root, "themeIcon").Add<UiImage>();
    home.textProcess = &Label(root, "textProcess");
    home.imgBG = &Part(root, "imgBG");
    for (Ref<UiImage>* image : {&home.imgProcess, &home.imgTextDance, &home.textFirstGame, &home.iconAds})
      *image = &Part(root, "image").Add<UiImage>();
    door.SetLocalPosition({0, 0, 0});
    map.door = &door;
    // Ten seconds after the first login is still the first day, and an online track of `now`
    // starts that timer at its full two minutes.
    save().firstTimeLogin = now - 10;
    save().onlineRwTrack = now;
  }
  // An empty value removes the pinned time, which would otherwise stay in force for later tests.
  ~HomeTest() override { WallClock::Set(std::nullopt); }

  void Open(int playTime) {
    // Written before opening, because OnOpen picks the visit's popups from this number.
    save().playTime = playTime;
    home.OnOpen();
  }

  CanvasStart& home = AddScreen<CanvasStart>(CanvasID::CanvasStart);
  CountingCanvas& daily = AddScreen<CountingCanvas>(CanvasID::CanvasDailyReward);
  CountingCanvas& suggest = AddScreen<CountingCanvas>(CanvasID::CanvasSuggest);
  CountingCanvas& event = AddScreen<CountingCanvas>(CanvasID::CanvasEvent);
  CountingCanvas& hud = AddScreen<CountingCanvas>(CanvasID::CanvasGameplay);
  Object& door = Object::Create("door");
  int now = 0;
};

// The automatic popups of a home visit, by the number of levels played and the two intervals.
struct Visit {
  const char* name;
  int playTime;
  int rewardInterval, eventInterval;
  bool ownsEveryEventPack;
  bool suggests, showsEvent;
};

class HomeVisitTest : public HomeTest, public testing::WithParamInterface<Visit> {};

TEST_P(HomeVisitTest, OpensTheSuggestedRewardAndTheEventOnTheirVisits) {
  const Visit& visit = GetParam();
  settings.popup_reward_interval = visit.rewardInterval;
  settings.show_xmas_interval = visit.eventInterval;
  // Owning the event's packs 120 to 123 leaves the event with nothing to offer, so its popup stays
  // shut even when due.
  if (visit.ownsEveryEventPack) save().listStyleOwned = {0, 120, 121, 122, 123};
  Open(visit.playTime);
  EXPECT_EQ(suggest.opened, visit.suggests ? 1 : 0);
  EXPECT_EQ(event.opened, visit.showsEvent ? 1 : 0);
}

// A popup is due on the last level of its interval: with 3 the reward comes after 2, 5 and 11
// levels, with 4 the event comes after 3, 11 and 15. At 11 both are due and the reward wins. An
// interval of 0 turns its popup off without affecting the other.
INSTANTIATE_TEST_SUITE_P(Visits, HomeVisitTest,
                         testing::Values(Visit{"FirstVisit", 0, 3, 4, false, false, false},
                                         Visit{"SecondLevelDone", 2, 3, 4, false, true, false},
                                         Visit{"FifthLevelDone", 5, 3, 4, false, true, false},
                                         Visit{"EventDue", 3, 3, 4, false, false, true},
                                         Visit{"EventGivesWayToTheReward", 11, 3, 4, false, true, false},
                                         Visit{"EventAgain", 15, 3, 4, false, false, true},
                                         Visit{"EveryEventPackOwned", 15, 3, 4, true, false, false},
                                         Visit{"NoRewardInterval", 2, 0, 4, false, false, false},
                                         Visit{"NoRewardIntervalHoldsNoEventBack", 3, 0, 4, false, false, true},
                                         Visit{"NoEventInterval", 3, 3, 0, false, false, false}),
                         [](const testing::TestParamInfo<Visit>& info) { return info.param.name; });

TEST_F(HomeTest, TheDailyRewardOpensByItselfOncePerNewDayWhileARewardIsDue) {
  // Two full days and ten seconds after the first login make this day 2. One reward taken leaves
  // another due, and a last login on day 1 makes the day new.
  save().firstTimeLogin = now - 2 * kDay - 10;
  save().dailyRwCount = 1;
  save().loginDay = 1;
  Open(1);
  EXPECT_EQ(daily.opened, 1);
  EXPECT_EQ(save().loginDay, 2);
  home.OnOpen();
  EXPECT_EQ(daily.opened, 1);

  save().dailyRwCount = 3;  // Today's reward is taken.
  // Day 0 makes the visit count as a new day again, so the taken reward is the only thing that
  // keeps the popup shut.
  save().loginDay = 0;
  home.OnOpen();
  EXPECT_EQ(daily.opened, 1);

  // On a visit that suggests a reward, the daily one gives way.
  save().dailyRwCount = 1;
  save().loginDay = 0;
  Open(2);
  // The daily popup does open, which raises its count to 2, but it is hidden again in favour of
  // the suggestion.
  EXPECT_EQ(daily.opened, 2);
  EXPECT_EQ(suggest.opened, 1);
  EXPECT_FALSE(daily.IsShown());
}

TEST_F(HomeTest, TheOnlineTimerCountsTwoMinutesThenTheDotTakesOver) {
  Open(1);
  RunFrame();
  EXPECT_EQ(home.onlineCdTxt->text, "02:00");
  EXPECT_FALSE(home.onlineDot->IsActiveSelf());
  // The wall clock stands still, so time passes by moving the start back. At exactly 120 s the
  // label still shows 00:00, and the dot takes over only at 121.
  save().onlineRwTrack = now - 120;
  RunFrame();
  EXPECT_EQ(home.onlineCdTxt->text, "00:00");
  save().onlineRwTrack = now - 121;
  RunFrame();
  EXPECT_TRUE(home.onlineDot->IsActiveSelf());
  EXPECT_FALSE(home.onlineCdTxt->Owner().IsActiveSelf());
}

TEST_F(HomeTest, CoinsAreCreditedAndSavedAtOnceWhetherOrNotTheScreenCountsThemUp) {
  save().coin = 100;
  home.GetGold(40);  // Hidden: nothing counts, nothing is lost.
  EXPECT_EQ(save().coin, 140);
  // Reads the stored text and not the object in memory, which shows that the credit was written
  // out in the same call.
  EXPECT_NE(Preferences::GetString(DataManager::kKey).find("\"coin\":140"), std::string::npos);

  Open(1);
  home.GetGold(75);
  EXPECT_EQ(save().coin, 215);
  RunSeconds(1.1);
  // The save is at 215 at once while the label climbs from 140, so midway it can only be checked
  // against a range.
  const int shown = std::stoi(home.goldTxt->text);
  EXPECT_GE(shown, 140);
  EXPECT_LT(shown, 190);  // Fifty steps of one coin.
  RunSeconds(1.5);
  EXPECT_EQ(home.goldTxt->text, "215");
}

TEST_F(HomeTest, TheBonusWidgetShowsTheShowsProgressAndTakesPressesAfterTheFirstLevel) {
  Open(0);
  EXPECT_TRUE(home.textFirstGame->Owner().IsActiveSelf());
  EXPECT_FALSE(home.textProcess->Owner().IsActiveSelf());
  // Before the first level the bar is full and the first-game text shows, although the button
  // cannot be pressed yet.
  EXPECT_FLOAT_EQ(home.imgProcess->fillAmount, 1);
  EXPECT_FALSE(home.btnBounsGame->interactable);

  save().currentProcess = 34;
  Open(3);
  EXPECT_EQ(home.textProcess->text, "66%");
  EXPECT_FLOAT_EQ(home.imgProcess->fillAmount, 0.34f);
  EXPECT_FALSE(home.imgBG->IsActiveSelf());
  EXPECT_FALSE(home.textFirstGame->Owner().IsActiveSelf());
  EXPECT_TRUE(home.btnBounsGame->interactable);

  // Three levels at 33 points leave 1 of 100, which already counts as a free show: the ready
  // background replaces the percentage.
  save().currentProcess = 1;
  home.OnOpen();
  EXPECT_TRUE(home.imgBG->IsActiveSelf());
  EXPECT_FALSE(home.textProcess->Owner().IsActiveSelf());
  EXPECT_FALSE(home.btnBounsGame->Owner().Get<UiImage>()->IsEnabled());
}

TEST_F(HomeTest, StartRollsTheThemeCountsDownAndHandsOverToTheHud) {
  game.isPlayDancing = true;  // A bonus show offered and never started.
  Open(0);
  home.OnClickStart();
  EXPECT_FALSE(game.isPlayDancing);
  EXPECT_EQ(save().playTime, 1);
  EXPECT_NE(Preferences::GetString(DataManager::kKey).find("\"playTime\":1"), std::string::npos);
  // The theme is settled at the click. The roulette only reveals it, so the label is not checked
  // until 2.5 s later.
  EXPECT_EQ(map.currentTheme.theme, ThemePool::Modern);
  EXPECT_FALSE(home.startBtn->Owner().IsActiveSelf());
  EXPECT_FALSE(home.switchThemeBtn->interactable);

  // Measured from the click, the countdown reads 3 at 2.5 s, 2 at 3.4 s and GO at 5.4 s. It is
  // blank at 6.4 s with home still open, and by 6.52 s the HUD has taken over.
  RunSeconds(2.5);
  EXPECT_EQ(home.themeTxt->text, "Modern");
  EXPECT_TRUE(home.switchThemeBtn->interactable);
  EXPECT_EQ(home.countDownTxt->text, "3");
  RunSeconds(0.9);
  EXPECT_EQ(home.countDownTxt->text, "2");
  RunSeconds(2);
  EXPECT_EQ(home.countDownTxt->text, "GO");
  RunSeconds(1);
  EXPECT_EQ(home.countDownTxt->text, "");
  EXPECT_TRUE(home.IsShown());
  RunSeconds(0.12);
  EXPECT_FALSE(home.IsShown());
  EXPECT_EQ(hud.opened, 1);
  RunSeconds(1.1);
  EXPECT_NEAR(door.Position().y, CanvasStart::kDoorHeight, 1e-4);

  // A re-roll paid for after the level has begun changes nothing.
  home.OnSwitchThemeRewarded();
  RunSeconds(3);
  EXPECT_EQ(home.themeTxt->text, "Modern");
  EXPECT_EQ(map.currentTheme.theme, ThemePool::Modern);
}

TEST_F(HomeTest, EachLevelTakesTheNextOfTheFirstEightThemesAndAReRollRollsAgain) {
  // Nine levels played wrap round the eight themes: 9 % 8 = 1, one place after Modern, which comes
  // at 0.
  Open(9);
  home.OnClickStart();
  EXPECT_EQ(map.currentTheme.theme, ThemePool::School);
  RunSeconds(3);
  ASSERT_TRUE(home.isChoseTheme);

  home.OnSwitchThemeRewarded();
  EXPECT_FALSE(home.isChoseTheme);
  // The re-roll has to stop the running countdown as well, or the level would begin while the
  // roulette still turns.
  EXPECT_EQ(home.countDownTxt->text, "");
  RunSeconds(2.6);
  EXPECT_TRUE(home.isChoseTheme);
  // A re-roll can land on different themes, so the label is compared with the map's current theme
  // and not with a set name.
  EXPECT_EQ(home.themeTxt->text, EnumName(map.currentTheme.theme));
  RunSeconds(4.1);
  EXPECT_EQ(hud.opened, 1);
}

}  // namespace
}  // namespace sashay
