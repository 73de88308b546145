/*
 * Checks how the two result screens turn a swinging arrow into a coin multiplier, pay the player
 * once and hand over to the gift box. Build wires a screen's fields by hand and End adds the
 * podium's stands; the tests then call OnOpen, on the podium also SetupUI where the arrow or the
 * buttons matter, and step time with RunFrame or RunSeconds. Coins land in save(), and a counting
 * canvas registered in the gift box's place shows whether and how often the hand-over happened.
 */
#include "screens/canvas_end.h"

#include "level/dancing_manager.h"
#include "screens/canvas_load_process.h"
#include "show_fixture.h"

namespace sashay {
namespace {

using test::CountingCanvas;

// A swing to the negative side reads back as 360 minus its size, so -40 arrives as 320 and earns
// the same 2 as 40. The edges 15, 50 and 90 belong neither to the x2 band around 40 nor to the
// x1.5 band around 60: they give 3.
TEST(ResultMultiplier, ThePodiumReadsTheArrowsAngleAsTheEngineReportsIt) {
  struct Case {
    float z;
    float multiplier;
  };
  // The first entry has to name Case, because the loop's list type is deduced from it; the bare
  // braces after it then convert.
  for (const Case& c : {Case{40, 2},
                        {320, 2},
                        {60, 1.5f},
                        {300, 1.5f},
                        {10, 3},
                        {350, 3},
                        {50, 3},
                        {90, 3},
                        {270, 3},
                        {310, 3},
                        {15, 3},
                        {345, 3},
                        {0, 3}}) {
    EXPECT_EQ(CanvasEnd::MultiplierAtAngle(c.z), c.multiplier) << "z " << c.z;
  }
}

TEST(ResultMultiplier, TheDanceResultReadsTheArrowsOffset) {
  struct Case {
    float x;
    float multiplier;
  };
  for (const Case& c : {Case{63.9f, 3}, {-63.9f, 3}, {64, 2}, {-191, 2}, {191.9f, 2}, {192, 1.5f}, {200, 1.5f}}) {
    EXPECT_EQ(CanvasEndDance::MultiplierAtOffset(c.x, 320), c.multiplier) << "x " << c.x;
  }
}

class ResultTest : public test::ShowTest {
 protected:
  // The fields that the screens write, each on an object of its own.
  template <class T>
  T& Build(CanvasID id) {
    T& screen = AddScreen<T>(id);
    Object& root = screen.Owner();
    screen.arrow = Part(root, "arrow").template Get<UiRect>();
    screen.rwTxt = &Label(root, "rwTxt");
    screen.bonusRwTxt = &Label(root, "bonusRwTxt");
    screen.goldTxt = &Label(root, "goldTxt");
    screen.noTksBtn = &Part(root, "noTksBtn").template Add<Button>();
    screen.bonusBtn = &Part(root, "bonusBtn").template Add<Button>();
    screen.main = &Part(root, "main");
    return screen;
  }

  CanvasEnd& End() {
    CanvasEnd& end = Build<CanvasEnd>(CanvasID::CanvasEnd);
    for (int i = 0; i < 3; ++i) {
      Object& stand = Object::Create("stand" + std::to_string(i));
      // The stands get different places, x 0, 2 and 4, so that a position tells which stand
      // somebody was put on.
      stand.SetPosition({static_cast<float>(i) * 2, 1, 0});
      end.standList.push_back(&stand);
    }
    return end;
  }

  // Registered under the real gift box's id, so opening that screen only raises a count.
  CountingCanvas& giftBox = AddScreen<CountingCanvas>(CanvasID::CanvasLoadProcess);
};

TEST_F(ResultTest, APlainClaimPaysTheLeaderboardsCoinsOnceAndHandsOverTwoSecondsLater) {
  CanvasEnd& end = End();
  save().coin = 500;
  player.reward = 75;
  end.OnOpen();
  end.SetupUI();  // The camera's arrival.
  EXPECT_FALSE(end.noTksBtn->Owner().IsActiveSelf());
  // The plain claim stays hidden at first and must have appeared by about three seconds.
  RunSeconds(3.05);
  ASSERT_TRUE(end.noTksBtn->Owner().IsActiveSelf());
  EXPECT_EQ(end.rwTxt->text, "75");

  end.OnClickNoTks();
  EXPECT_EQ(save().coin, 575);  // At once; the label only counts.
  EXPECT_FALSE(end.noTksBtn->interactable);
  EXPECT_FALSE(end.bonusBtn->interactable);
  end.OnBonusReward();  // A reward that arrives after the plain claim.
  end.OnClickNoTks();
  EXPECT_EQ(save().coin, 575);

  // Two waits bracket the two-second delay: nothing has opened at 1.9 s, and the gift box is open
  // at 2.1 s.
  RunSeconds(1.9);
  EXPECT_EQ(giftBox.opened, 0);
  EXPECT_EQ(end.goldTxt->text, "575");  // The count-up has ended.
  RunSeconds(0.2);
  EXPECT_EQ(giftBox.opened, 1);
  EXPECT_FALSE(end.main->IsActiveSelf());
  EXPECT_TRUE(end.IsShown());  // The podium stays behind the gift box, which closes it.
}

TEST_F(ResultTest, TheBonusPaysTheMultipliedRewardRoundedUpOnceWhateverComesAfter) {
  CanvasEnd& end = End();
  save().coin = 0;
  player.reward = 75;
  end.OnOpen();
  end.SetupUI();
  RunFrame();
  end.isStop = true;  // Held at -60 degrees, which reads back as 300: x1.5.
  end.arrow->Owner().SetLocalEulerAngles({0, 0, -60});
  // No frame runs between placing the arrow and the claim, so the test stores the multiplier
  // itself; otherwise the claim could use the one from the earlier frame.
  end.multiTime = end.GetXRewardCount();
  EXPECT_EQ(end.multiTime, 1.5f);

  end.OnClickBonus();
  EXPECT_TRUE(end.isStop);
  EXPECT_EQ(save().coin, 0);  // No ad is ready: nothing is paid, and both buttons stay usable.
  EXPECT_TRUE(end.bonusBtn->interactable);
  // Called directly, in the place of an ad that was watched to its end. 75 times 1.5 is 112.5, and
  // the payment rounds up.
  end.OnBonusReward();
  EXPECT_EQ(save().coin, 113);  // ceil(112.5)
  // Waits past the hand-over, so the two late claims below meet a screen that has already paid and
  // moved on.
  RunSeconds(3.1);
  end.OnClickNoTks();
  end.OnBonusReward();
  EXPECT_EQ(save().coin, 113);
  EXPECT_EQ(giftBox.opened, 1);
}

TEST_F(ResultTest, TheArrowSwingsUntilAPressStopsIt) {
  CanvasEnd& end = End();
  player.reward = 100;
  end.OnOpen();
  end.SetupUI();
  std::vector<float> seen;
  // 130 frames of 1/60 s are about 2.17 s, just longer than one swing, so each band is met at
  // least once.
  for (int i = 0; i < 130; ++i) {
    RunFrame();
    seen.push_back(end.multiTime);
    EXPECT_EQ(end.bonusRwTxt->text, std::to_string(static_cast<int>(std::ceil(end.multiTime * 100))));
  }
  // One swing in about 2.1 s passes every band.
  for (float multiplier : {1.5f, 2.f, 3.f}) EXPECT_NE(std::ranges::find(seen, multiplier), seen.end()) << multiplier;
  // The press alone must hold the arrow, even though no ad follows it.
  end.OnClickBonus();
  const Quat held = end.arrow->Owner().LocalRotation();
  RunSeconds(0.5);
  EXPECT_EQ(end.arrow->Owner().LocalRotation(), held);
}

TEST_F(ResultTest, ThePodiumStandsTheFirstThreeInRankOrderAndTheCurtainsOpen) {
  CanvasEnd& end = End();
  Object& left = Object::Create("curtainLeft");
  end.curtainLeft = &left;
  // The enemies' list order is Ann, Bea, Cleo, Dee, while the ranking below is Bea, Dee, Ann. The
  // stands must therefore be filled by looking up names: indices 1, 3 and 0, not 0, 1 and 2.
  for (const char* name : {"Ann", "Bea", "Cleo", "Dee"}) AddEnemy(name).advancedDress = &Object::Create("dress");
  map.shopZone = &Object::Create("shop");
  map.ceremonyZone = &Object::Create("ceremony");
  map.ceremonyZone->SetActive(false);
  map.candidateList = {{"Bea", 20}, {"Dee", 18}, {"Ann", 15}, {"You", 12}, {"Cleo", 3}};
  // A place that matches no stand, so a player moved by mistake would show.
  player.Owner().SetPosition({9, 9, 9});

  end.OnOpen();
  EXPECT_FALSE(map.shopZone->IsActiveSelf());
  EXPECT_TRUE(map.ceremonyZone->IsActiveSelf());
  const auto at = [](const Enemy& enemy) { return enemy.Owner().Position(); };
  EXPECT_EQ(at(*enemies.enemyList[1]), end.standList[0]->Position());
  EXPECT_EQ(at(*enemies.enemyList[3]), end.standList[1]->Position());
  EXPECT_EQ(at(*enemies.enemyList[0]), end.standList[2]->Position());
  EXPECT_EQ(player.Owner().Position(), Vec3(9, 9, 9));  // Fourth: not on the podium.
  EXPECT_NEAR(enemies.enemyList[1]->Owner().EulerAngles().y, 180, 1e-3);
  EXPECT_EQ(enemies.enemyList[1]->advancedDress->LocalPosition(), CanvasEnd::kDressLift);
  EXPECT_FALSE(end.main->IsActiveSelf());  // Until the camera arrives.

  EXPECT_NEAR(left.LocalPosition().z, -0.385f, 1e-6);
  // The curtain still stands at x 0 after half a second and has reached its open position by 1.55
  // s.
  RunSeconds(0.5);
  EXPECT_NEAR(left.LocalPosition().x, 0, 1e-6);
  RunSeconds(1.05);
  EXPECT_NEAR(left.LocalPosition().x, CanvasEnd::kCurtainOpen, 1e-5);

  // Closing has to undo the dress lift, or the dress would stay raised after the podium.
  end.OnClose();
  EXPECT_EQ(enemies.enemyList[1]->advancedDress->LocalPosition(), Vec3(0));
}

TEST_F(ResultTest, FinishedLevelsCountUpToThreeAGiftLessOne) {
  CanvasEnd& end = End();
  CanvasLoadProcess& gifts = Object::Create("gifts").Add<CanvasLoadProcess>();
  // Four gifts at three levels each, less one, cap the count at 11: the first opening takes 10 to
  // 11, and the second leaves it there.
  gifts.listRw.resize(4);
  screens.canvasLoadProcess = &gifts;
  save().playToEndTime = 10;
  end.OnOpen();
  EXPECT_EQ(save().playToEndTime, 11);
  end.OnOpen();
  EXPECT_EQ(save().playToEndTime, 11);
}

TEST_F(ResultTest, TheDanceResultPaysByPointsAndShowsTheirGrade) {
  CanvasEndDance& dance = Build<CanvasEndDance>(CanvasID::CanvasEndDance);
  dance.iconPoint = &Part(dance.Owner(), "iconPoint").Add<UiImage>();
  // The sprites have no texture, so pixelsPerUnit values of 1, 2 and 3 serve as their identity.
  for (int i = 0; i < 3; ++i) dance.icons.push_back(Sprite{.texture = nullptr, .pixelsPerUnit = 1.f + i});
  struct Case {
    int points;
    int reward;
    float grade;  // The grade's sprite, told by its pixelsPerUnit.
  };
  DancingManager& director = Object::Create("DancingManager").Add<DancingManager>();
  int& points = director.totalPoint;
  // The rewards follow 100 plus 3 a point, as 16 points give 148. The pairs 16 and 15, and 7 and
  // 6, sit on both sides of a grade's edge.
  for (const Case& c : {Case{20, 160, 1}, {16, 148, 1}, {15, 145, 2}, {7, 121, 2}, {6, 118, 3}}) {
    points = c.points;
    dance.OnOpen();
    EXPECT_EQ(dance.rewardCoin, c.reward) << c.points;
    EXPECT_EQ(dance.rwTxt->text, std::to_string(c.reward));
    EXPECT_EQ(dance.iconPoint->sprite.pixelsPerUnit, c.grade) << c.points;
  }
}

TEST_F(ResultTest, TheDanceResultsClaimEndsTheShowAndClosesItself) {
  CanvasEndDance& dance = Build<CanvasEndDance>(CanvasID::CanvasEndDance);
  game.isPlayDancing = true;
  save().coin = 10;
  dance.OnOpen();
  RunFrame();  // Its start binds its own buttons.
  dance.bonusBtn->Press();
  EXPECT_TRUE(game.isPlayDancing);  // No ad: no claim yet.
  dance.OnBonusReward();
  EXPECT_FALSE(game.isPlayDancing);
  // No points are scored here, so the base reward is 100. The multiplier depends on where the
  // arrow stood after one frame, so the expected sum is worked out from multiTime.
  EXPECT_EQ(save().coin, 10 + static_cast<int>(std::ceil(dance.multiTime * 100)));
  // Unlike the podium, this screen closes itself once the gift box opens.
  RunSeconds(2.05);
  EXPECT_FALSE(dance.IsShown());
  EXPECT_EQ(giftBox.opened, 1);
}

// Counts the toast's appearances: each one hides and shows it again.
struct Appearances : Component {
  int count = 0;
  void OnEnable() override { ++count; }
};

TEST_F(ResultTest, TheNoRewardedAdListenerIsAddedOnceAndActsWhileTheScreenIsShown) {
  CanvasEnd& end = End();
  MessagePopup& toast = Object::Create("toast").Add<MessagePopup>();
  toast.popupTxt = &Label(toast.Owner(), "popupTxt");
  screens.msg = &toast;
  // Adding the counter to the active toast enables it at once, so the count starts at 1 before any
  // message.
  Appearances& shown = toast.Owner().Add<Appearances>();
  Event<std::string> notAvailable;
  end.ListenForNoRewardedAd(notAvailable);
  // The second call must add nothing. With two listeners, one event would show the toast twice and
  // the count below would jump to 3.
  end.ListenForNoRewardedAd(notAvailable);

  notAvailable.Raise("bonus_coin");
  EXPECT_EQ(shown.count, 1);  // Hidden: no toast.
  end.OnOpen();
  notAvailable.Raise("bonus_coin");
  EXPECT_EQ(shown.count, 2);
  EXPECT_EQ(toast.popupTxt->text, CanvasResult::kNoInternet);
  end.OnClose();
  notAvailable.Raise("bonus_coin");
  EXPECT_EQ(shown.count, 2);
}

}  // namespace
}  // namespace sashay
