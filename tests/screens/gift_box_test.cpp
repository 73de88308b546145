/*
 * Exercises what follows a finished level: the gift box that fills by thirds, the popup that
 * brings a free dance show nearer, and the start of that show from the home screen. Progress lives
 * in the save, so the tests set its counters, trigger one step and read back both the save and the
 * widgets. Counting and granting come before the animations, which only display the result. Timed
 * checks therefore look at the save at once and at the widgets after the delays.
 */
#include <set>
#include <string>

#include "launch_fixture.h"
#include "level/dancing_manager.h"
#include "screens/canvas_load_process.h"
#include "screens/canvas_popup_bonus_game.h"
#include "screens/canvas_start.h"

namespace sashay {
namespace {

using test::CountingCanvas;

class GiftBoxTest : public test::LaunchTest {
 protected:
  GiftBoxTest() {
    Object& root = box.Owner();
    // Gifts are granted in list order, one for every three results. The last entry, 104, is the
    // spare and is never granted.
    for (int id : {1801, 1002, 403, 104}) box.listRw.push_back({.id = id, .icon = {}});
    box.countTxt = &Label(root, "countTxt");
    box.bgBtn = &Part(root, "bgBtn").Add<Button>();
    box.taptxt = &Part(root, "taptxt");
    box.bar = &Part(root, "bar").Add<UiImage>();
    box.box = &Part(root, "box").Add<UiImage>();
    // Looping over the addresses of the two fields lets the last statement of the body store each
    // new prize in the box itself.
    for (Ref<LPItem>* item : {&box.leftItem, &box.rightItem}) {
      Object& prize = Part(root, "prize");
      LPItem& lp = prize.Add<LPItem>();
      lp.rect = prize.Get<UiRect>();
      lp.icon = &Part(prize, "icon").Add<UiImage>();
      lp.gold = &Part(prize, "gold");
      *item = &lp;
    }
    screens.canvasLoadProcess = &box;
    save().coin = 0;
  }

  // A result screen's count, then the box opening on it.
  void FinishLevel() {
    // The count comes first because it updates the save and grants the gift. Opening the box then
    // only shows what has been earned.
    box.CountLevel();
    box.OnOpen();
  }

  CanvasLoadProcess& box = AddScreen<CanvasLoadProcess>(CanvasID::CanvasLoadProcess);
};

TEST_F(GiftBoxTest, FillsByThirdsAndGivesEachGiftOnEveryThirdResultUntilTheSpare) {
  struct Result {
    const char* count;
    float fillFrom;
    bool opens;
    int owned;  // Gifts in the save after the box.
  };
  // Each group of three rows is one gift: the bar starts at 0, 0.33 and 0.667, and the third
  // result opens the box. After three gifts only the spare is left, so the count stops at 2/3 and
  // the last rows repeat it.
  const Result results[] = {{"1/3", 0, false, 0},    {"2/3", 0.33f, false, 0}, {"3/3", 0.667f, true, 1},
                            {"1/3", 0, false, 1},    {"2/3", 0.33f, false, 1}, {"3/3", 0.667f, true, 2},
                            {"1/3", 0, false, 2},    {"2/3", 0.33f, false, 2}, {"3/3", 0.667f, true, 3},
                            {"1/3", 0, false, 3},    {"2/3", 0.33f, false, 3}, {"2/3", 0.33f, false, 3},
                            {"2/3", 0.33f, false, 3}};
  int level = 0;
  for (const Result& r : results) {
    ++level;
    FinishLevel();
    EXPECT_EQ(box.countTxt->text, r.count) << "result " << level;
    EXPECT_FLOAT_EQ(box.bar->fillAmount, r.fillFrom) << "result " << level;
    // The button is live during a plain third, so the player can skip the fill, but locked when
    // the box is about to open.
    EXPECT_EQ(box.bgBtn->interactable, !r.opens) << "result " << level;
    // Long enough for the fill to end and, on a third result, for the box picture to go. The
    // prizes need the further 1.6 s to slide to x = -150 and 150.
    RunSeconds(3.05);
    if (r.opens) {
      EXPECT_FALSE(box.box->Owner().IsActiveSelf());
      EXPECT_FALSE(box.bgBtn->interactable);  // Until the prizes have arrived.
      RunSeconds(1.6);
      EXPECT_TRUE(box.bgBtn->interactable);
      EXPECT_NEAR(box.leftItem->rect->AnchoredPosition().x, -150, 1e-3);
      EXPECT_NEAR(box.rightItem->rect->AnchoredPosition().x, 150, 1e-3);
    } else {
      EXPECT_NEAR(box.bar->fillAmount, r.fillFrom + 0.33f, 1e-4);
    }
    EXPECT_EQ(static_cast<int>(save().listItemOwned.size()), r.owned) << "result " << level;
    // The qualified call runs the base class's close without virtual dispatch, so a result ends
    // without going through any override in the box's own class.
    box.UICanvas::OnClose();
  }
  // Thirteen results are counted only to 11: three gifts take 9, two more reach 2/3, and the
  // counter then holds so that it never reaches 12.
  EXPECT_EQ(save().playToEndTime, 11);
  EXPECT_EQ(save().listItemOwned, (std::vector<int>{1801, 1002, 403}));  // Never the spare.
  // Three opened boxes at 100 coins each.
  EXPECT_EQ(save().coin, 300);
}

TEST_F(GiftBoxTest, AGiftAlreadyOwnedIsPaidInCoinsAndShownAsCoins) {
  // The next result is the third, which earns the first entry, 1801. As it is already owned, its
  // 100 coins of compensation join the box's usual 100, which makes 200.
  save().playToEndTime = 2;
  save().listItemOwned = {1801};
  FinishLevel();
  // Covers the 3.05 s of filling and opening and the 1.6 s of the prizes' flight.
  RunSeconds(4.7);
  EXPECT_EQ(save().coin, 200);
  EXPECT_EQ(save().listItemOwned, std::vector<int>{1801});
  EXPECT_TRUE(box.leftItem->gold->IsActiveSelf());
  EXPECT_FALSE(box.leftItem->icon->Owner().IsActiveSelf());
  EXPECT_TRUE(box.rightItem->gold->IsActiveSelf());
}

TEST_F(GiftBoxTest, AQuitBetweenTheResultAndTheOpeningNeitherLosesTheGiftNorGivesItTwice) {
  // The count goes from 5 to 6, and the second full box gives the second entry, 1002.
  save().playToEndTime = 5;
  box.CountLevel();  // The result that earns gift 1; the game quits before the box opens.
  // The save in memory is dropped before loading, so the checks below see only what the count
  // itself had written out.
  data.playerData.reset();
  data.LoadData();  // The next run reads what reached the disk.
  EXPECT_EQ(save().playToEndTime, 6);
  EXPECT_EQ(save().listItemOwned, std::vector<int>{1002});
  EXPECT_EQ(save().coin, 100);

  // In the same run, the box that opens on the gift shows it and grants nothing more.
  box.OnOpen();
  RunSeconds(4.7);
  EXPECT_EQ(save().coin, 100);
  EXPECT_EQ(save().listItemOwned, std::vector<int>{1002});
  EXPECT_TRUE(box.leftItem->icon->Owner().IsActiveSelf());
  // The next result after a restart is the next third, not the same gift again.
  box.CountLevel();
  // 7 is the first third of the next gift, so neither coins nor items change.
  EXPECT_EQ(save().playToEndTime, 7);
  EXPECT_EQ(save().coin, 100);
}

TEST_F(GiftBoxTest, ATapDuringAThirdsFillStopsItAndClosesTheBoxIntoTheBonusPopup) {
  CountingCanvas& end = AddScreen<CountingCanvas>(CanvasID::CanvasEnd);
  // The result screen is opened first, so that its being hidden at the end shows that the tap
  // closed it too.
  end.OnOpen();
  FinishLevel();
  RunSeconds(1);
  ASSERT_TRUE(box.bgBtn->interactable);
  box.OnClickClose();
  // Read right after the tap and compared exactly a second later: a fill still running would have
  // moved the bar by then.
  const float held = box.bar->fillAmount;
  RunSeconds(1);
  EXPECT_EQ(box.bar->fillAmount, held);
  EXPECT_FALSE(box.IsShown());
  EXPECT_FALSE(end.IsShown());
}

class BonusPopupTest : public test::LaunchTest {
 protected:
  BonusPopupTest() {
    Object& root = popup.Owner();
    popup.btnStartNow = &Part(root, "btnStartNow").Add<Button>();
    popup.btnNoThank = &Part(root, "btnNoThank").Add<Button>();
    popup.fillImage = &Part(root, "fillImage").Add<UiImage>();
    popup.bgImage = &Part(root, "bgImage").Add<UiImage>();
    popup.imgAds = &Part(root, "imgAds").Add<UiImage>();
    popup.textProcess = &Label(root, "textProcess");
    screens.canvasPopupBonusGame = &popup;
    // One show already played is the normal case, in which the tutorial stays shut. The test of
    // the first level sets this back to 0.
    save().playTimeDance = 1;
  }

  // The gift box's hand-over after a shopping level.
  void HandOver() {
    // The popup opens on the old progress, and only then does the event take off the level's 33
    // points.
    popup.OnOpen();
    CanvasPopupBonusGame::OnUpdateProcess.Raise(33);
  }
  bool NoThanksShown() const { return popup.btnNoThank->Owner().IsActiveSelf(); }

  CanvasPopupBonusGame& popup = AddScreen<CanvasPopupBonusGame>(CanvasID::CanvasPopupBounsGame);
  CountingCanvas& tutorial = AddScreen<CountingCanvas>(CanvasID::CanvasTutorial);
};

TEST_F(BonusPopupTest, EachLevelBringsTheShowAThirdNearerUntilItIsFree) {
  struct Step {
    float saved;
    const char* before;  // The label as the popup opens.
    const char* after;   // And once the count has run.
    float fill;
    bool ready;
  };
  save().currentProcess = 100;
  // The saved number is what remains, and the label shows 100 minus it: 100 - 33 = 67 reads 33%,
  // 67 - 33 = 34 reads 66%. The last step leaves 1, which counts as ready: it is saved as 0 while
  // the bar ends at 0.01.
  for (const Step& step : {Step{67, "0%", "33%", 0.67f, false}, Step{34, "33%", "66%", 0.34f, false},
                           Step{0, "66%", "Dance battle", 0.01f, true}}) {
    HandOver();
    // Checked before any time passes, since the new progress has to be saved ahead of the
    // two-second count on the label.
    EXPECT_EQ(save().currentProcess, step.saved);
    RunSeconds(1);
    EXPECT_NE(popup.textProcess->text, step.after) << step.after;  // Still counting.
    RunSeconds(1.05);
    EXPECT_EQ(popup.textProcess->text, step.after);
    EXPECT_NEAR(popup.fillImage->fillAmount, step.fill, 1e-4);
    EXPECT_EQ(popup.bgImage->Owner().IsActiveSelf(), step.ready) << step.after;
    EXPECT_EQ(popup.imgAds->Owner().IsActiveSelf(), !step.ready) << step.after;
    // No thanks comes 2 s after the fill.
    EXPECT_FALSE(NoThanksShown());
    RunSeconds(2.05);
    EXPECT_TRUE(NoThanksShown());
    popup.OnClose();
  }
  // A free show opens ready, and a further level changes nothing.
  HandOver();
  EXPECT_EQ(popup.textProcess->text, "Dance battle");
  // The progress stays at 0 and does not fall to -33, and the label is right without waiting for a
  // count.
  EXPECT_EQ(save().currentProcess, 0);
  EXPECT_EQ(tutorial.opened, 0);  // A show has been played already.
}

TEST_F(BonusPopupTest, TheFirstLevelEverEndsOnAFreeShowWithTheTutorialAndNoWayOut) {
  save().currentProcess = 0;  // A new save.
  save().playTimeDance = 0;
  save().playTime = 1;
  HandOver();
  EXPECT_EQ(popup.textProcess->text, "Dance battle");
  EXPECT_TRUE(popup.bgImage->Owner().IsActiveSelf());
  EXPECT_FALSE(popup.imgAds->Owner().IsActiveSelf());
  EXPECT_EQ(tutorial.opened, 1);
  // Goes past the two seconds of counting and the two more after which the button would appear in
  // a later level.
  RunSeconds(5);
  EXPECT_FALSE(NoThanksShown());
  EXPECT_EQ(save().currentProcess, 0);
}

TEST_F(BonusPopupTest, HidingThePopupDropsItsDelayedNoThanks) {
  save().currentProcess = 67;
  HandOver();
  // The count is over at about 2 s and the button is due at about 4 s, so the popup closes in the
  // middle of the delay. The 3 s after enabling it again pass the due time, and a surviving
  // routine would show the button.
  RunSeconds(2.5);
  popup.UICanvas::OnClose();
  popup.Owner().SetActive(true);  // Enabled again, without a step: its Setup hides the button.
  RunSeconds(3);
  EXPECT_FALSE(NoThanksShown());
}

class DanceLaunchTest : public test::LaunchTest {
 protected:
  DanceLaunchTest() {
    Object& root = home.Owner();
    home.themeTxt = &Label(root, "themeTxt");
    home.themeIcon = &Part(root, "themeIcon").Add<UiImage>();
    home.countDownTxt = &Label(root, "countDownTxt");
    for (Ref<Button>* button : {&home.startBtn, &home.btnBounsGame, &home.switchThemeBtn, &home.switchThemeSongBtn})
      *button = &Part(root, "button").Add<Button>();
    for (int song = 1; song <= 7; ++song)
      director.listThemeSongs.push_back(
          {.nameSong = "Song " + std::to_string(song), .keyDance = "Dance_" + std::to_string(song), .spriteIcon = {}});
    // Switched on directly and not through OnOpen, so the effects of a home visit stay out of
    // these tests.
    home.Owner().SetActive(true);
  }

  // The song of the `show`-th dance show, `isSwitched` after a first roulette of this home visit.
  std::string SongOfShow(int show, bool isSwitched) {
    // The show number is written straight into the save because the choice of song is made from it
    // and from the roll flag.
    save().playTimeDance = show;
    home.isSwichSong = isSwitched;
    home.SetDanceConfig();
    return home.themeSong.nameSong;
  }

  DancingManager& director = Object::Create("DancingManager").Add<DancingManager>();
  CanvasStart& home = AddScreen<CanvasStart>(CanvasID::CanvasStart);
};

TEST(DanceTheme, EachSongsDanceKeyHasItsOwnDanceTheme) {
  for (int song = 1; song <= 7; ++song) {
    // The dance themes follow the eight ordinary ones, numbered from 0, so "Dance_1" is theme 8
    // and "Dance_7" is theme 14.
    EXPECT_EQ(static_cast<int>(CanvasStart::DanceTheme("Dance_" + std::to_string(song))), 7 + song) << song;
  }
  // Unknown keys fall back to the first dance theme. "Dance_10" makes sure that a key is matched
  // whole and not by its beginning, and "dance_2" that case counts.
  for (const char* other : {"", "Dance_0", "Dance_8", "Dance_10", "dance_2", "Show"}) {
    EXPECT_EQ(CanvasStart::DanceTheme(other), ThemePool::Dance_1) << other;
  }
}

TEST_F(DanceLaunchTest, TheKthShowTakesSongKWhileThePoolLastsAndThenOrAfterARollARandomOne) {
  for (int show = 1; show <= 7; ++show) {
    EXPECT_EQ(SongOfShow(show, false), "Song " + std::to_string(show));
    EXPECT_EQ(director.themeSongCurrent.nameSong, home.themeSong.nameSong);
    EXPECT_EQ(home.themeTxt->text, home.themeSong.nameSong);
    EXPECT_EQ(static_cast<int>(map.currentTheme.theme), 7 + show);
  }
  // Past the pool, and after a first roll, any song can come.
  for (const bool isSwitched : {false, true}) {
    std::set<std::string> seen;
    // Show 8 is one past the pool of seven, while show 2 would have a set song but for the roll.
    // With even odds, 80 draws miss one of the seven songs about 3 times in 100,000.
    for (int i = 0; i < 80; ++i) seen.insert(SongOfShow(isSwitched ? 2 : 8, isSwitched));
    EXPECT_EQ(seen.size(), 7u) << isSwitched;
  }
}

TEST_F(DanceLaunchTest, ASongRerollRewardAfterHomeHasClosedChangesNothing) {
  // Nothing remains to be earned, so this press starts a free show without an ad.
  save().currentProcess = 0;
  home.OnclickBounsGame();
  EXPECT_EQ(save().currentProcess, 100);  // A free show resets the progress.
  EXPECT_TRUE(game.isPlayDancing);
  EXPECT_EQ(save().playTimeDance, 1);
  RunSeconds(2.6);  // The roulette.
  ASSERT_TRUE(home.isChoseSong);
  const std::string chosen = director.themeSongCurrent.nameSong;
  EXPECT_EQ(chosen, "Song 1");
  RunSeconds(4.1);  // The countdown ends: the dance HUD takes over and home closes.
  EXPECT_FALSE(home.IsShown());
  // Plays a reward that arrives late: home is closed by now, so the song that the running show
  // uses must stay as it is.
  home.OnSwitchSongRewarded();
  RunSeconds(3);
  EXPECT_EQ(director.themeSongCurrent.nameSong, chosen);
  EXPECT_FALSE(home.isChoseSong && home.IsShown());
}

TEST_F(DanceLaunchTest, AShowThatIsNotFreeCostsAnAdAndKeepsTheProgress) {
  save().currentProcess = 34;
  home.OnclickBounsGame();  // No ad is ready on the desktop's test platform.
  EXPECT_EQ(save().currentProcess, 34);
  EXPECT_EQ(save().playTimeDance, 0);
  EXPECT_FALSE(game.isPlayDancing);
}

}  // namespace
}  // namespace sashay
