/*
 * Checks that the gold offer stops game time while it is up, and that a claimed reward is saved
 * before the HUDs have finished counting up to it. Both HUDs are wired into the registry so that
 * their labels can be compared while the count runs. The time scale is global, so the fixture's
 * destructor puts it back to 1 for the next test.
 */
#include "engine/core/preferences.h"
#include "engine/core/time.h"
#include "launch_fixture.h"
#include "screens/canvas_gameplay.h"
#include "screens/canvas_no_video.h"
#include "screens/canvas_offer_gold.h"

namespace sashay {
namespace {

class OfferGoldTest : public test::LaunchTest {
 protected:
  OfferGoldTest() {
    offer.goldTxt = &Label(offer.Owner(), "goldTxt");
    for (LevelHud* hud : {static_cast<LevelHud*>(&shop), static_cast<LevelHud*>(&dance)})
      hud->goldTxt = &Label(hud->Owner(), "goldTxt");
    screens.canvasGameplay = &shop;
    screens.canvasNewConcept = &dance;
  }
  ~OfferGoldTest() override { Time::SetScale(1); }

  CanvasOfferGold& offer = AddScreen<CanvasOfferGold>(CanvasID::CanvasOfferGold);
  CanvasGameplay& shop = AddScreen<CanvasGameplay>(CanvasID::CanvasGameplay);
  CanvasNewConcept& dance = AddScreen<CanvasNewConcept>(CanvasID::CanvasNewConcept);
};

TEST_F(OfferGoldTest, PausesTheLevelWhileOpenAndShowsTheReward) {
  settings.offer_gold_reward = 120;
  screens.OpenCanvas(CanvasID::CanvasOfferGold);
  EXPECT_EQ(Time::Scale(), 0);
  EXPECT_EQ(offer.goldTxt->text, "+120");
  offer.OnClickClose();
  EXPECT_FALSE(offer.IsShown());
  EXPECT_EQ(Time::Scale(), 1);
}

// The count-up outlives the popup, and coins below fifty only jump at the end.
TEST_F(OfferGoldTest, TheRewardIsSavedAtOnceAndBothHudsCountUpToIt) {
  struct Case {
    int reward, step;
  };
  // The expected step is the reward over fifty in whole numbers: 100 / 50 = 2, while 30 / 50 = 0.
  for (const Case& c : {Case{100, 2}, Case{30, 0}}) {
    settings.offer_gold_reward = c.reward;
    save().coin = 10;
    offer.OnOpen();
    offer.OnRewarded();
    EXPECT_FALSE(offer.IsShown());
    EXPECT_EQ(save().coin, 10 + c.reward);
    // Read before any frame has run, so the stored text cannot depend on the count-up.
    EXPECT_NE(Preferences::GetString(DataManager::kKey).find("\"coin\":" + std::to_string(10 + c.reward)),
              std::string::npos);
    RunSeconds(1.2);  // The wait, and some of the steps.
    const int shown = std::stoi(shop.goldTxt->text);
    EXPECT_EQ(dance.goldTxt->text, shop.goldTxt->text);
    if (c.step == 0) {
      // The label ended the first case at 110, so reading 10 here also shows that it went back to
      // the old total.
      EXPECT_EQ(shown, 10);
    } else {
      EXPECT_GT(shown, 10);
      EXPECT_LT(shown, 10 + c.reward);
      EXPECT_EQ((shown - 10) % c.step, 0);
    }
    RunSeconds(1);
    EXPECT_EQ(shop.goldTxt->text, std::to_string(10 + c.reward));
  }
}

TEST_F(OfferGoldTest, TheNoVideoNoticeOnlyCloses) {
  CanvasNoVideo& notice = AddScreen<CanvasNoVideo>(CanvasID::CanvasNoVideo);
  screens.OpenCanvas(CanvasID::CanvasNoVideo);
  EXPECT_TRUE(notice.IsShown());
  notice.OnClickClose();
  EXPECT_FALSE(notice.IsShown());
}

}  // namespace
}  // namespace sashay
