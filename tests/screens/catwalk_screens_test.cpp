/*
 * Checks the three screens that follow one another around the catwalk: rating the opponents, the
 * curtain that judges them, and the leaderboard that pays by place. The fixtures wire the fields
 * by hand and put a counting canvas where the next screen would open, so a hand-over is read as a
 * number. State passes through shared objects: enemies holds who is walking and the ratings, map
 * the theme and the ranked candidates, save() and player what was earned. Most tests open a
 * screen, act on it and then step time.
 */
#include "engine/core/random.h"
#include "engine/scene/scheduler.h"
#include "screens/canvas_curtain.h"
#include "screens/canvas_leader_board.h"
#include "screens/canvas_rate_performance.h"
#include "show_fixture.h"

namespace sashay {
namespace {

using test::CountingCanvas;

class RatingTest : public test::ShowTest {
 protected:
  RatingTest() {
    Object& root = rating.Owner();
    for (auto& star : rating.starOns) star = &Part(root, "starOn");
    for (const char* pose : {"Cute", "Cheer", "Jump"}) {
      Object& button = Part(root, pose);
      // The item sits on the pose's button, and its bg is the mark that shows which pose is
      // picked.
      AnimItem& item = button.Add<AnimItem>();
      item.bg = &Part(button, "bg");
      rating.listAnim.push_back(&item);
    }
    rating.skipBtn = &Part(root, "skipBtn").Add<Button>();
    rating.rateTable = &Part(root, "rateTable");
    rating.whitePanel = &Part(root, "whitePanel");
    rating.goldTxt = &Label(root, "goldTxt");
    rating.themeTxt = &Label(root, "themeTxt");
    // Two opponents are enough to tell one who is still to walk from the last one: curCandidate 1
    // leaves one to come, 2 leaves none.
    for (const char* name : {"Ann", "Bea"}) AddEnemy(name);
  }

  int LitStars() const {
    return static_cast<int>(
        std::ranges::count_if(rating.starOns, [](const Ref<Object>& s) { return s->IsActiveSelf(); }));
  }

  CanvasRatePerformance& rating = AddScreen<CanvasRatePerformance>(CanvasID::CanvasRatePerformance);
};

TEST_F(RatingTest, AStarRatesTheOpponentOnTheCatwalkOnceUntilTheNextWalk) {
  map.currentTheme = ThemeData(ThemePool::Beach, nullptr);
  save().coin = 321;
  rating.OnOpen();
  EXPECT_EQ(rating.goldTxt->text, "321");
  EXPECT_EQ(rating.themeTxt->text, "Beach");

  // curCandidate counts from one, so 2 means enemyList[1]. Stars count from zero, so pressing star
  // 2 gives a rating of 3 and lights stars 0 to 2.
  enemies.curCandidate = 2;
  rating.OnBtnClickStar(2);
  EXPECT_EQ(enemies.enemyList[1]->playerRated, 3);
  EXPECT_EQ(LitStars(), 3);
  EXPECT_TRUE(rating.starOns[2]->IsActiveSelf());
  rating.OnBtnClickStar(4);  // Already rated.
  EXPECT_EQ(enemies.enemyList[1]->playerRated, 3);
  EXPECT_EQ(LitStars(), 3);

  rating.Setup();  // The next walk.
  EXPECT_EQ(LitStars(), 0);
  enemies.curCandidate = 1;
  rating.OnBtnClickStar(1);
  EXPECT_EQ(enemies.enemyList[0]->playerRated, 2);
}

// The press still sets isRated and lights the stars, though no opponent receives a rating. Star 3
// lights four of them.
TEST_F(RatingTest, AStarBeforeAnyoneWalksRatesNobodyButStillCounts) {
  rating.OnOpen();
  rating.OnBtnClickStar(3);
  EXPECT_EQ(LitStars(), 4);
  EXPECT_TRUE(rating.isRated);
  for (const Ref<Enemy>& enemy : enemies.enemyList) EXPECT_EQ(enemy->playerRated, 0);
}

TEST_F(RatingTest, APoseIsPickedWhileTheButtonsTakePicksAndOnlyTheOpeningForgetsIt) {
  rating.OnOpen();
  rating.listAnim[0]->OnClickAnim("Cute");
  // A new pick replaces the old one, so the first button's mark has to go out.
  rating.listAnim[1]->OnClickAnim("Cheer");
  EXPECT_EQ(rating.ChosenAnim(), "Cheer");
  EXPECT_FALSE(rating.listAnim[0]->bg->IsActiveSelf());
  EXPECT_TRUE(rating.listAnim[1]->bg->IsActiveSelf());

  rating.Setup();  // An opponent's walk begins: the pick stays.
  EXPECT_EQ(rating.ChosenAnim(), "Cheer");
  rating.SetPosesClickable(false);  // The player has posed.
  rating.listAnim[2]->OnClickAnim("Jump");
  EXPECT_EQ(rating.ChosenAnim(), "Cheer");

  // Opening clears the pick and makes the buttons clickable again, which Setup must not do to a
  // pick between walks.
  rating.OnOpen();
  EXPECT_EQ(rating.ChosenAnim(), "");
  EXPECT_TRUE(rating.listAnim[2]->isClickable);
}

TEST_F(RatingTest, TheSkipButtonComesFromTheSecondLevelAndIsIgnoredWithOnlyThePlayerLeft) {
  save().playTime = 1;
  rating.OnOpen();
  EXPECT_FALSE(rating.skipBtn->Owner().IsActiveSelf());
  save().playTime = 2;
  rating.OnOpen();
  EXPECT_TRUE(rating.skipBtn->Owner().IsActiveSelf());

  // With curCandidate equal to the number of opponents, a skip has nobody left to pass over, so
  // the button must stay usable.
  enemies.curCandidate = 2;  // Both opponents have walked.
  rating.OnClickSkip();
  EXPECT_TRUE(rating.IsSkipInteractable());

  enemies.curCandidate = 1;
  // The flash runs as a routine on the opponent, with its handle stored in the screen so that the
  // skip can stop it. The test keeps a handle of its own to see that the routine has really ended,
  // which it checks one frame later.
  RoutineHandle flash = rating.PhotoCou() = enemies.enemyList[0]->StartRoutine(rating.ie_TakePhoto());
  rating.OnClickSkip();
  EXPECT_FALSE(rating.IsSkipInteractable());
  EXPECT_FALSE(rating.rateTable->IsActiveSelf());
  EXPECT_FALSE(rating.whitePanel->IsActiveSelf());
  RunFrame();
  EXPECT_FALSE(flash);
}

TEST_F(RatingTest, TheFlashIsOnForOneTickAndComesEveryFourToSevenTicks) {
  // A fixed seed makes the random gaps the same on every run.
  Random::Seed(7);
  rating.OnOpen();
  // Starts dark, so the first lit frame belongs to a flash and not to the opening.
  rating.ShowWhitePanel(false);
  rating.PhotoCou() = enemies.enemyList[0]->StartRoutine(rating.ie_TakePhoto());
  // A tick of 0.05 s is three frames of 1/60 s.
  std::vector<int> starts;
  std::set<int> lengths, gaps;
  int length = 0;
  // 1200 frames are 20 s, or 400 ticks. At 4 to 7 ticks a flash that is at least 57 flashes,
  // enough for each gap length to turn up.
  for (int frame = 0; frame < 1200; ++frame) {
    RunFrame();
    if (rating.whitePanel->IsActiveSelf()) {
      if (length++ == 0) starts.push_back(frame);
    } else if (length > 0) {
      // A flash is measured when the panel goes dark again, so one cut off by the end of the loop
      // is not counted as a short one.
      lengths.insert(length);
      length = 0;
    }
  }
  // Gaps run from start to start, and dividing by three turns frames into ticks: starts 12 frames
  // apart are 4 ticks.
  for (std::size_t i = 1; i < starts.size(); ++i) gaps.insert((starts[i] - starts[i - 1]) / 3);
  EXPECT_EQ(lengths, std::set<int>{3});
  EXPECT_EQ(gaps, (std::set<int>{4, 5, 6, 7}));
}

class CurtainTest : public test::ShowTest {
 protected:
  CurtainTest() {
    Object& art = Part(curtain.Owner(), "sklAnim");
    FrameArt& frames = art.Add<FrameArt>();
    // Both clips last one second and do not loop, which sets the times that the test below waits
    // for.
    for (const char* name : {"animation2", "animation3"})
      frames.animations.push_back({.name = name, .length = 1, .loop = false});
    curtain.sklAnim = &frames;
    curtain.waitTxt = &Part(curtain.Owner(), "waitTxt");
    AddEnemy("Ann").totalScore = 0;
  }

  CanvasCurtain& curtain = AddScreen<CanvasCurtain>(CanvasID::CanvasCurtain);
  CountingCanvas& board = AddScreen<CountingCanvas>(CanvasID::CanvasLeaderBoard);
};

TEST_F(CurtainTest, TheCurtainJudgesAtOnceAndOpensTheLeaderboardBehindItself) {
  curtain.OnOpen();
  // Judging happens inside OnOpen, before any frame runs, so the ranking is ready well before the
  // leaderboard opens.
  EXPECT_EQ(map.candidateList.size(), 2u);  // The opponent and "You".
  EXPECT_EQ(curtain.sklAnim->Current(), "animation2");
  EXPECT_FALSE(curtain.waitTxt->IsActiveSelf());
  // The waits add up: the text shows by 1.02 s, the leaderboard is open by 1.52 s, the second clip
  // plays at 3.02 s, and the curtain is gone by 5.02 s.
  RunSeconds(1.02);
  EXPECT_TRUE(curtain.waitTxt->IsActiveSelf());
  RunSeconds(0.5);
  EXPECT_EQ(board.opened, 1);
  RunSeconds(1.5);
  EXPECT_EQ(curtain.sklAnim->Current(), "animation3");
  EXPECT_FALSE(curtain.waitTxt->IsActiveSelf());
  EXPECT_TRUE(curtain.IsShown());
  RunSeconds(2);
  EXPECT_FALSE(curtain.IsShown());
  EXPECT_EQ(board.opened, 1);
}

class BoardTest : public test::ShowTest {
 protected:
  BoardTest() {
    // Seven rows against six reward settings, so the last row shows what a place without its own
    // setting earns.
    for (int i = 0; i < 7; ++i) {
      for (auto* list : {&board.nameList, &board.startList, &board.coinList, &board.placeList}) {
        list->push_back(&Label(board.Owner(), "row"));
      }
    }
    // The values differ from place to place, so a reward taken from the wrong setting cannot pass.
    settings.top1_reward = 11;
    settings.top2_reward = 22;
    settings.top3_reward = 33;
    settings.top4_reward = 44;
    settings.top5_reward = 55;
    settings.top6_reward = 66;
  }

  CanvasLeaderBoard& board = AddScreen<CanvasLeaderBoard>(CanvasID::CanvasLeaderBoard);
  CountingCanvas& podium = AddScreen<CountingCanvas>(CanvasID::CanvasEnd);
};

TEST_F(BoardTest, EachPlaceEarnsItsSettingAndThePlayersRowIsRecorded) {
  // The entry named "You" is the player. It stands fourth with 19 stars, so it earns 44 coins and
  // raises starEarn from 100 to 119, while seventh place repeats the sixth's 66.
  map.candidateList = {{"Ann", 30}, {"Bea", 28}, {"Cleo", 20}, {"You", 19}, {"Dee", 9}, {"Eve", 8}, {"Fay", 2}};
  save().starEarn = 100;
  board.OnOpen();
  const std::vector<std::string> coins{"11", "22", "33", "44", "55", "66", "66"};
  for (std::size_t i = 0; i < coins.size(); ++i) {
    EXPECT_EQ(board.coinList[i]->text, coins[i]) << i;
    EXPECT_EQ(board.nameList[i]->text, map.candidateList[i].name);
    EXPECT_EQ(board.startList[i]->text, std::to_string(map.candidateList[i].score));
  }
  EXPECT_EQ(player.reward, 44);
  EXPECT_EQ(player.starGet, 19);
  EXPECT_EQ(save().starEarn, 119);
  EXPECT_EQ(board.nameList[3]->color, *ParseColor("#e22ab5"));
  EXPECT_EQ(board.placeList[3]->color, *ParseColor("#e22ab5"));
  EXPECT_EQ(board.nameList[0]->color, kBlack);
  EXPECT_TRUE(save().listWinTrack.empty());  // Fourth is no win.
}

TEST_F(BoardTest, AWinCountsForTheThemeUpToThree) {
  map.candidateList = {{"You", 30}, {"Ann", 28}};
  map.currentTheme = ThemeData(ThemePool::Sport, nullptr);
  // Beach already has its three wins. A Sport win must add a new entry with count 1, and a further
  // Beach win must leave its count at 3.
  save().listWinTrack = {{ThemePool::Beach, 3}};
  board.Setup();
  ASSERT_EQ(save().listWinTrack.size(), 2u);
  EXPECT_EQ(save().listWinTrack[1].theme, ThemePool::Sport);
  EXPECT_EQ(save().listWinTrack[1].count, 1);
  map.currentTheme = ThemeData(ThemePool::Beach, nullptr);
  board.Setup();
  EXPECT_EQ(save().listWinTrack[0].count, 3);
}

TEST_F(BoardTest, ThePodiumOpensOnceWhetherTheButtonOrTheClockComesFirst) {
  board.OnOpen();
  RunSeconds(2);
  board.OnClickNext();
  EXPECT_FALSE(board.IsShown());
  // Seven seconds have now passed since the opening, beyond the six-second clock. Had the click
  // left that clock running, the podium would have opened twice.
  RunSeconds(5);
  EXPECT_EQ(podium.opened, 1);

  board.OnOpen();
  // Nobody presses this time, so the clock closes the board and brings the total to two.
  RunSeconds(6.05);
  EXPECT_FALSE(board.IsShown());
  EXPECT_EQ(podium.opened, 2);
}

}  // namespace
}  // namespace sashay
