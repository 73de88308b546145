/*
 * Checks how the figure gets its items and moves about the shop: standing on a marker, paying by
 * each currency, walking with the stick, and taking a seat or the skin capsule. The marker test
 * lets physics steps build up the stay, whereas the currency tests call ProcessBuyClothes directly
 * on a shelf placed far from the figure. Outcomes are read from the player, the save data and the
 * fixture's screens, which record canvases, toasts and HUD calls. Whether a save was written is
 * found by emptying its key first and looking at it afterwards.
 */
#include "figures_fixture.h"
#include "level/player_controller.h"

namespace sashay {
namespace {

// A stick whose input the test sets.
class HeldStick : public FloatingMoveJoy {
 public:
  using Joystick::SetInput;
};

// player is the last member but is still initialised before the constructor body, which can
// therefore hand it the stick.
class PlayerShoppingTest : public test::FiguresTest {
 protected:
  PlayerShoppingTest() {
    screens.moveStick = &Object::Create("moveJoystick");
    screens.rotStick = &Object::Create("rotJoystick");
    player.joystick = &screens.moveStick->Add<HeldStick>();
  }

  // The cast holds because the constructor attached a HeldStick; a test that replaces
  // player.joystick must keep to that type.
  HeldStick& Stick() { return static_cast<HeldStick&>(*player.joystick); }
  // Whether the save was written since the key was last cleared.
  static bool IsSaved() { return !Preferences::GetString(DataManager::kKey).empty(); }

  PlayerController& player = NewPlayer();
};

TEST_F(PlayerShoppingTest, AMarkerBuysOnTheFirstStepAfterItsTimeAndOnlyOnceAStay) {
  // The shelf is put where the figure already stands, so the first step enters its marker.
  Shelf& shelf = NewShelf(Stock(HatType::Hat4, 1), {0, 0, 0});
  // One physics step a frame: the first enters, every later one stays.
  RunFrame(0.02);
  EXPECT_TRUE(player.mainCircle->Owner().IsActiveSelf());
  EXPECT_TRUE(player.backupCircle->Owner().IsActiveSelf());
  // The entering step adds no time, so 70 more make 70 x 0.02 = 1.4 s. The circle is full by then,
  // but the purchase comes with the step after.
  for (int step = 1; step <= 70; ++step) RunFrame(0.02);
  EXPECT_NEAR(player.stayTime, 1.4f, 1e-4f);
  EXPECT_NEAR(player.mainCircle->fillAmount, 1, 1e-4f);
  EXPECT_EQ(player.Worn<HatType>(), HatType::None);  // 1.4 s buys nothing yet.
  EXPECT_GT(screens.tutorialSteps, 0);               // The wear tutorial waits for this stay.
  RunFrame(0.02);
  EXPECT_EQ(player.Worn<HatType>(), HatType::Hat4);
  EXPECT_FALSE(player.mainCircle->Owner().IsActiveSelf());
  EXPECT_FALSE(player.backupCircle->Owner().IsActiveSelf());

  // Staying on never buys again.
  player.WearClothes(HatType::None);
  // More than twice the time a purchase needs, so a timer that started over within the same stay
  // would put the hat back on.
  RunSeconds(3);
  EXPECT_EQ(player.Worn<HatType>(), HatType::None);

  // Leaving and coming back does, and a done tutorial is left alone.
  Save().isDoneWearTuto = true;
  const int tutorialSteps = screens.tutorialSteps;
  player.Owner().SetPosition({5, 0, 5});
  // One step outside is enough to end the stay and clear both the time and the circle, so a return
  // starts from zero.
  RunFrame(0.02);
  EXPECT_EQ(player.stayTime, 0);
  EXPECT_EQ(player.mainCircle->fillAmount, 0);
  player.Owner().SetPosition(shelf.Owner().Position());
  // Long enough for the entering step and the full 1.4 s after it.
  RunSeconds(1.5);
  EXPECT_EQ(player.Worn<HatType>(), HatType::Hat4);
  EXPECT_EQ(screens.tutorialSteps, tutorialSteps);
}

TEST_F(PlayerShoppingTest, EachCurrencyTakesItsOwnWay) {
  // Worn and saved are separate outcomes: a free or already owned item is worn without writing the
  // save, and only a purchase does both.
  struct Case {
    const char* what;
    Currency currency;
    int price, coins;
    bool isOwned, isOnline;
    bool isWorn, isSaved;
    int coinsAfter;
    std::vector<CanvasID> opened;
    std::vector<std::string> toasts;
  };
  const std::string noInternet = "No internet connection";
  // Bought at 120 from 200 leaves 80, while 119 is one coin short and opens the gold offer. A
  // price of 0 still goes through as a purchase and is saved. An ad item needs the network only
  // until it is owned.
  const Case cases[] = {
      {"free", Currency::FREE, 0, 10, false, true, true, false, 10, {}, {}},
      {"owned", Currency::COIN, 500, 10, true, true, true, false, 10, {}, {}},
      {"bought", Currency::COIN, 120, 200, false, true, true, true, 80, {}, {}},
      {"bought for nothing", Currency::COIN, 0, 0, false, true, true, true, 0, {}, {}},
      {"too dear", Currency::COIN, 120, 119, false, true, false, false, 119, {CanvasID::CanvasOfferGold}, {}},
      {"ad offline", Currency::ADS, 0, 10, false, false, false, false, 10, {}, {noInternet}},
      {"ad with none ready", Currency::ADS, 0, 10, false, true, false, false, 10, {}, {}},
      {"ad owned", Currency::ADS, 0, 10, true, false, true, false, 10, {}, {}},
      {"event", Currency::Event, 0, 10, false, true, false, false, 10, {}, {}},
  };
  Item& shoe = Stock(ShoeType::Shoe3, 2);
  for (const Case& each : cases) {
    // Emptied for every case, so IsSaved answers for this case alone.
    Preferences::SetString(DataManager::kKey, "");
    player.WearClothes(ShoeType::None);
    screens.opened.clear();
    screens.toasts.clear();
    // No coin count is negative, so -1 surviving the call shows that the HUD was not touched.
    screens.hudGold = -1;
    Save().coin = each.coins;
    Save().listItemOwned.clear();
    if (each.isOwned) Save().listItemOwned.push_back(shoe.itemId);
    network.isUp = each.isOnline;
    Shelf& shelf = NewShelf(shoe, {9, 0, 9}, each.currency, each.price);

    player.ProcessBuyClothes(shelf);
    EXPECT_EQ(player.Worn<ShoeType>() == ShoeType::Shoe3, each.isWorn) << each.what;
    EXPECT_EQ(IsSaved(), each.isSaved) << each.what;
    EXPECT_EQ(Save().coin, each.coinsAfter) << each.what;
    // An item owned beforehand must not be entered a second time.
    EXPECT_EQ(std::ranges::count(Save().listItemOwned, shoe.itemId), each.isOwned || each.isSaved ? 1 : 0) << each.what;
    EXPECT_EQ(screens.opened, each.opened) << each.what;
    EXPECT_EQ(screens.toasts, each.toasts) << each.what;
    EXPECT_EQ(screens.hudGold, each.isSaved ? each.coinsAfter : -1) << each.what;
    // Every item taken is judged at once.
    EXPECT_EQ(player.rateTxt->text, each.isWorn ? "GOOD" : "") << each.what;
    // Otherwise the next case that wears nothing would still find GOOD here.
    player.rateTxt->text.clear();
    shelf.Owner().DestroyImmediately();
  }
}

TEST_F(PlayerShoppingTest, AnAdItemThatPaidIsOwnedSavedAndWornWithoutAnotherAd) {
  Item& wing = Stock(WingType::Wing2, 4);
  Shelf& shelf = NewShelf(wing, {9, 0, 9}, Currency::ADS);
  player.UnlockAdItem(wing);
  EXPECT_EQ(player.Worn<WingType>(), WingType::Wing2);
  EXPECT_EQ(player.rateTxt->text, "PERFECT");
  EXPECT_EQ(std::ranges::count(Save().listItemOwned, wing.itemId), 1);
  EXPECT_TRUE(IsSaved());

  player.WearClothes(WingType::None);
  // With the network down, asking for another ad would raise the toast seen in the offline case.
  // Its absence shows that ownership is looked at first.
  network.isUp = false;
  player.ProcessBuyClothes(shelf);
  EXPECT_EQ(player.Worn<WingType>(), WingType::Wing2);
  EXPECT_TRUE(screens.toasts.empty());
  EXPECT_EQ(std::ranges::count(Save().listItemOwned, wing.itemId), 1);
}

TEST_F(PlayerShoppingTest, TheStickWalksAlongTheCameraHoldersAxesAndTurnsTheBody) {
  Object& holder = Object::Create("camHolder");
  CameraController& rig = holder.AddChild("Camera").Add<CameraController>();
  rig.camHolder = &holder;
  // World and holder axes differ this way: a stick pushed forward must move the figure along x,
  // and walking along z would mean the camera was ignored.
  holder.SetEulerAngles({0, 90, 0});  // The holder looks along +x.

  Stick().SetInput({0, 1});
  RunSeconds(0.5);
  EXPECT_NEAR(player.trans->Position().x, 2, 0.05f);  // 4 units a second at full stick.
  EXPECT_NEAR(player.trans->Position().z, 0, 0.01f);
  EXPECT_NEAR(player.model->EulerAngles().y, 90, 0.01f);
  EXPECT_EQ(player.model->LocalPosition(), Vec3(0));  // Only the root moves.
  EXPECT_GT(player.anim->GetFloat("Speed"), 0.95f);

  // Pushed to the right, the body turns 720 degrees a second towards where it goes.
  Stick().SetInput({1, 0});
  RunFrame();
  // The holder's right is yaw 180 here. One frame of 1/60 s turns 720 / 60 = 12 degrees of the
  // way, from 90 to 102.
  EXPECT_NEAR(player.model->EulerAngles().y, 102, 0.1f);

  // Let go: no turn, and the speed dies away over a tenth of a second.
  Stick().SetInput({0, 0});
  const float yaw = player.model->EulerAngles().y;
  // Only partly gone after 0.1 s and practically zero after 0.5 s, so the animation eases out and
  // does not stop dead.
  RunSeconds(0.1);
  EXPECT_LT(player.anim->GetFloat("Speed"), 0.6f);
  RunSeconds(0.4);
  EXPECT_LT(player.anim->GetFloat("Speed"), 0.01f);
  EXPECT_FLOAT_EQ(player.model->EulerAngles().y, yaw);

  // A performing figure ignores the stick.
  player.isPerforming = true;
  const Vec3 at = player.trans->Position();
  Stick().SetInput({1, 0});
  RunSeconds(0.5);
  EXPECT_EQ(player.trans->Position(), at);
}

TEST_F(PlayerShoppingTest, ASeatNeedsTimeOnTheClockAndStandingUpFreesTheFigure) {
  Object& chair = Object::Create("chair");
  chair.SetPosition({4, 0.5f, 4});
  chair.SetEulerAngles({0, 90, 0});
  struct Case {
    const char* what;
    bool isDance;
    float shopping, dance;
    bool isSeated;
  };
  // The seat is refused with 1.4 s left and given with 1.5 s. In the dance level the dance clock
  // decides, even with 60 s of shopping time. The successful case comes last because it leaves the
  // figure seated for the checks below.
  for (const Case each : {Case{"too late", false, 1.4f, 60, false}, Case{"dance clock out", true, 60, 0, false},
                          Case{"in time", false, 1.5f, 60, true}}) {
    game.isPlayDancing = each.isDance;
    screens.hudTime = {each.shopping, each.dance};
    player.SitDown(chair);
    RunSeconds(1.05);
    EXPECT_EQ(screens.IsShown(CanvasID::CanvasHairSalon), each.isSeated) << each.what;
    EXPECT_EQ(player.agent->IsEnabled(), !each.isSeated) << each.what;
  }
  EXPECT_NEAR(glm::distance(player.trans->Position(), Vec3(4, 0.375f, 4)), 0, 1e-3f);
  // The body faces opposite to the chair: 90 + 180 = 270.
  EXPECT_NEAR(player.model->EulerAngles().y, 270, 0.01f);
  EXPECT_FALSE(screens.moveStick->IsActiveSelf());
  EXPECT_FALSE(screens.rotStick->IsActiveSelf());
  // A single entry after three attempts: the two refused ones never reached the HUD or the cabin
  // canvas.
  EXPECT_EQ(screens.hiddenHud, std::vector<bool>{false});
  EXPECT_EQ(screens.closed, std::vector{CanvasID::CanvasCabin});

  player.StandUp();
  // Checked at 0.25 s and again at 0.55 s: the sticks come back only once the step away from the
  // chair is over.
  RunSeconds(0.25);
  EXPECT_FALSE(screens.moveStick->IsActiveSelf());
  RunSeconds(0.3);
  // At yaw 270 the body looks along -x, so 1.5 ahead of x = 4 is 2.5.
  EXPECT_NEAR(player.trans->Position().x, 2.5f, 1e-3f);  // 1.5 ahead of the seated body.
  EXPECT_TRUE(screens.moveStick->IsActiveSelf());
  EXPECT_TRUE(screens.rotStick->IsActiveSelf());
  EXPECT_TRUE(player.agent->IsEnabled());

  // The capsule moves the figure's own object, in the dance level too; the stage change cuts the move short.
  game.isPlayDancing = true;
  screens.hudTime = {2, 30};
  const Vec3 before = player.Owner().Position();
  Object& capsule = Object::Create("capsule");
  capsule.SetPosition({-4, 0, 6});
  player.EnterSkinCapsule(capsule);
  RunSeconds(0.5);
  // Stops the move halfway. The second that follows would be enough for a surviving move to reach
  // the capsule and open the salon.
  player.KillMoves();
  RunSeconds(1);
  EXPECT_FALSE(screens.IsShown(CanvasID::CanvasSkinSalon));
  EXPECT_EQ(screens.hiddenHud.back(), true);
  const Vec3 stopped = player.Owner().Position();
  // More than half a unit from both ends: the move had begun, and it did not finish.
  EXPECT_GT(glm::distance(stopped, before), 0.5f);
  EXPECT_GT(glm::distance(stopped, capsule.Position()), 0.5f);
}

}  // namespace
}  // namespace sashay
