// The floor's pieces: shelf circles and marks, the standing rings, the salons, the capsule door, the culling of
// shelf items, the tutorial's trail and the backdrop props.

#include "engine/anim/tween.h"
#include "engine/render/camera.h"
#include "level/camera_controller.h"
#include "level/floor_fixture.h"
#include "level/player_controller.h"
#include "level/stage_props.h"

namespace sashay::test {
namespace {

// The registry is made before the floor, so each case begins with `live` and `map` set and every
// shelf group filled to its own count. The shelves all stand at the origin, are empty and have no
// trigger, so a case that needs a position, an item or a collider adds it itself.
class FloorPieces : public FloorTest {
 protected:
  FloorPieces() {
    MakeRegistry();
    MakeFloor();
  }

  // A figure that the floor's triggers take for the player, standing far from everything.
  PlayerController& MakePlayer() {
    Object& figure = Object::Create("Player");
    figure.tag = kPlayerTag;
    // Outside every trigger box used here, so nothing is entered until Stand moves the figure.
    figure.SetPosition({50, 0, 50});
    figure.Add<CapsuleCollider>();
    PlayerController& player = figure.Add<PlayerController>();
    player.trans = &figure;
    return player;
  }

  // A floor piece's trigger at the origin, which the player enters by standing there.
  template <class Piece>
  Piece& WithTrigger(Piece& piece) {
    // Centre (0, 0.5, 0) and size 1: the box spans -0.5 to 0.5 in x and z and 0 to 1 in y, so a
    // figure at the piece's origin is inside and one 5 units away is not. The `template` keyword
    // is needed because Piece is a dependent type, and without it the `<` would be read as a
    // comparison.
    piece.Owner().template Add<BoxCollider>(Bounds::Around(Vec3(0, 0.5f, 0), Vec3(1)), true);
    return piece;
  }

  static void Stand(PlayerController& player, Vec3 position) { player.Owner().SetPosition(position); }

  static float AngleY(const Object& object) { return object.LocalEulerAngles().y; }
};

TEST_F(FloorPieces, CircleIsPinkForAGoodChoiceAndADressNeedsTwoPointsMore) {
  struct Case {
    int score;
    bool isDress;
    bool isPink;
  };
  // The scores straddle both thresholds: a bag is white at 2 and pink at 3, a dress is white at 4
  // and pink at 5.
  for (const Case test : {Case{2, false, false}, Case{3, false, true}, Case{4, true, false}, Case{5, true, true}}) {
    // Both catalogs are replaced each round, so no score is left from the round before. A record
    // scores for kTheme alone, which is also the floor's current theme, so the score given here is
    // the one that counts.
    SetCatalog<BagType>({{BagType::Bag1, Currency::FREE, 0, test.score}});
    SetCatalog<FullDressType>({{FullDressType::Dress1, Currency::FREE, 0, test.score}});
    Shelf& shelf = MakeShelf(*map->shopZone);
    Item& item = test.isDress ? RegistryItem(FullDressType::Dress1) : RegistryItem(BagType::Bag1);
    shelf.Setup(item, nullptr, Currency::FREE, 0);
    const auto what = testing::Message() << (test.isDress ? "a dress" : "a bag") << " scoring " << test.score;
    EXPECT_EQ(shelf.isPinkCir, test.isPink) << what;
    // MakeShelf gives every shelf textures of its own, so the comparison must be with this shelf's
    // pair.
    EXPECT_EQ(shelf.backupCircle->texture, test.isPink ? shelf.pinkCircle : shelf.whiteCircle) << what;
    EXPECT_EQ(shelf.activeCircle->color, test.isPink ? kPinkCircle : kGreenCircle) << what;
  }
}

TEST_F(FloorPieces, MarksShowHowAnItemThePlayerLacksIsHad) {
  SetCatalog<BagType>({{BagType::Bag1}});
  Item& item = RegistryItem(BagType::Bag1);
  struct Case {
    Currency currency;
    bool isOwned;
    bool adShown, goldShown;
    const char* price;
  };
  // The price passed is 250 in every round, yet it appears only for an unowned COIN item. Owning
  // the item clears the marks, and FREE and Event show none even when it is not owned.
  for (const Case test :
       {Case{Currency::FREE, false, false, false, ""}, Case{Currency::COIN, false, false, true, "250"},
        Case{Currency::ADS, false, true, false, ""}, Case{Currency::COIN, true, false, false, ""},
        Case{Currency::ADS, true, false, false, ""}, Case{Currency::Event, false, false, false, ""}}) {
    Save().listItemOwned = test.isOwned ? std::vector{IdOf(BagType::Bag1)} : std::vector<int>{};
    Shelf& shelf = MakeShelf(*map->shopZone);
    // The catalog's record is FREE at price 0, so the marks seen here follow the arguments of
    // Setup and not the record.
    shelf.Setup(item, nullptr, test.currency, 250);
    const auto what = testing::Message() << EnumName(test.currency) << (test.isOwned ? ", owned" : "");
    EXPECT_EQ(shelf.adIcon->IsActiveSelf(), test.adShown) << what;
    EXPECT_EQ(shelf.goldIcon->IsActiveSelf(), test.goldShown) << what;
    EXPECT_EQ(shelf.priceTxt->text, test.price) << what;
    // MakeShelf leaves the stone hidden, so Setup must have switched it on.
    EXPECT_TRUE(shelf.steppingStone->IsActiveSelf()) << what;
  }
}

TEST_F(FloorPieces, RingRunsDownInASecondAndAHalfThenRefreshesTheMarks) {
  SetCatalog<BagType>({{BagType::Bag1}});
  Shelf& shelf = WithTrigger(*map->bagShelfList[0]);
  shelf.Setup(RegistryItem(BagType::Bag1), nullptr, Currency::COIN, 100);
  // This shelf never gets a Setup, which keeps it empty. It is moved 5 units off so that its
  // trigger does not overlap the first one.
  Shelf& empty = *map->bagShelfList[1];
  empty.Owner().SetPosition({5, 0, 0});
  WithTrigger(empty);
  PlayerController& player = MakePlayer();
  player.mainCircle = &Object::Create("mainCircle").Add<UiImage>();
  Object& circle = shelf.backupCircle->Owner();

  // Setup has already shown the stone, so it is hidden here to prove that the entry shows it too.
  shelf.steppingStone->SetActive(false);
  Stand(player, Vec3(0));
  RunSeconds(0.02);  // Triggers are met in the fixed steps.
  EXPECT_TRUE(shelf.steppingStone->IsActiveSelf()) << "shown on every entry";
  EXPECT_FLOAT_EQ(circle.LocalPosition().y, 0.001f);
  EXPECT_EQ(player.mainCircle->color, kGreenCircle);
  // 0.02 + 0.73 = 0.75 s is half of the 1.5 s, so half of the 360 degrees is left. The tolerance
  // of 10 degrees is worth about 0.04 s.
  RunSeconds(0.73);
  EXPECT_NEAR(shelf.radialMat->arc, 180, 10);
  // Bought meanwhile: the marks show until the ring completes.
  Save().listItemOwned = {IdOf(BagType::Bag1)};
  // 1.35 s on the ring: ownership has changed, but the old gold mark must still be there. The next
  // 0.3 s bring it to 1.65 s, past the end of the ring.
  RunSeconds(0.6);
  EXPECT_TRUE(shelf.goldIcon->IsActiveSelf());
  RunSeconds(0.3);
  EXPECT_FALSE(shelf.goldIcon->IsActiveSelf());
  EXPECT_GE(shelf.radialMat->arc, 360) << "a full ring again";

  // One move both leaves the first shelf and enters the empty one, so the checks below cover the
  // exit and the refused entry.
  Stand(player, {5, 0, 0});
  RunSeconds(0.1);
  EXPECT_FLOAT_EQ(circle.LocalPosition().y, 0.005f) << "back above the ring once the player left";
  EXPECT_FALSE(empty.steppingStone->IsActiveSelf()) << "an empty shelf offers nothing";
}

TEST_F(FloorPieces, HairSeatWithoutHairSaysSoOnceAStay) {
  // The recorder registers itself when it is made, so it must exist before the stay that produces
  // the toast.
  RecordingScreens screens;
  Object& seat = Object::Create("HairSalon");
  HairSalon& salon = WithTrigger(seat.Add<HairSalon>());
  salon.steppingStone = &seat.AddChild("steppingStone");
  salon.backupCircle = &salon.steppingStone->AddChild("backupCircle");
  salon.radialMat = Material::Make();
  PlayerController& player = MakePlayer();

  Stand(player, Vec3(0));
  RunSeconds(1.6);
  EXPECT_THAT(screens.toasts, testing::ElementsAre("You don't have hair"));
  EXPECT_TRUE(salon.isSit);
  // The player has not moved, and 3 s would be long enough for further messages if the seat
  // repeated itself.
  RunSeconds(3);
  EXPECT_EQ(screens.toasts.size(), 1u);
  Stand(player, {50, 0, 50});
  RunSeconds(0.1);
  EXPECT_FALSE(salon.isSit);
}

TEST_F(FloorPieces, CapsuleDoorEndsAtTheLastTurnAskedFor) {
  SkinSalon& capsule = Object::Create("SkinSalon").Add<SkinSalon>();
  capsule.glass = &capsule.Owner().AddChild("glass");
  capsule.RotateDoor(true);
  RunSeconds(1.1);
  EXPECT_NEAR(AngleY(*capsule.glass), 180, 0.5f);
  // This turn back is given only 0.5 s before the opposite one is asked for. The door must then
  // end at 180 as if never interrupted, which fails if the older turn goes on writing the angle.
  capsule.RotateDoor(false);
  RunSeconds(0.5);
  capsule.RotateDoor(true);
  RunSeconds(1.1);
  EXPECT_NEAR(AngleY(*capsule.glass), 180, 0.5f);
  capsule.RotateDoor(false);
  RunSeconds(1.1);
  EXPECT_NEAR(glm::length(capsule.glass->LocalEulerAngles() - Vec3(0)), 0, 0.5f);
}

// A volume on the rays' layer hides a shelf's item from the camera, but not while the camera stands inside it.
TEST_F(FloorPieces, ShelfItemsHideBehindWhatBlocksTheCamera) {
  Shelf& shelf = *map->bagShelfList[0];
  Object& eye = Object::Create("Camera");
  eye.SetPosition({0, 1, -5});
  CameraController& rig = eye.Add<CameraController>();
  rig.cam = &eye.Add<Camera>();
  Object& screen = Object::Create("Screen");
  screen.SetPosition({0, 0.5f, -2.5f});
  screen.layer = kRayBlockLayer;
  screen.Add<RayBlockCollider>().colli = &screen.Add<BoxCollider>(Bounds::Around(Vec3(0), {3, 3, 1}));

  // Culling is called by hand after a frame, so each answer belongs to the camera position set
  // just before.
  const auto isShown = [&] {
    RunFrame();
    shelf.Culling();
    return shelf.itemHold->IsActiveSelf();
  };
  // The line from (0, 1, -5) to the shelf at the origin is at (0, 0.5, -2.5) halfway, the very
  // centre of the box.
  EXPECT_FALSE(isShown());
  eye.SetPosition({0, 0.5f, -2.5f});
  EXPECT_TRUE(isShown()) << "the camera is inside";
  // From here the line crosses the box's depth, z from -3 to -2, between x = 2.4 and x = 1.6. The
  // box ends at x = 1.5, so it is missed narrowly.
  eye.SetPosition({4, 1, -5});
  EXPECT_TRUE(isShown()) << "the ray passes by";
  // Back at the first position, to show that an item can be hidden again after it was shown.
  eye.SetPosition({0, 1, -5});
  EXPECT_FALSE(isShown());
}

TEST_F(FloorPieces, TrailRunsToItsShelfAndShowsOnlyBeforeThePlayer) {
  Object& target = Object::Create("tutoShelf");
  // With this scale the dot's local z of 1 is 5 units in the world, one unit beyond the player at
  // z = 4, so the dot starts out hidden.
  target.SetLocalScale(Vec3(5));
  Object& dot = target.AddChild("Arrow");
  dot.SetLocalPosition({0, 0, 1});
  Arrow& arrow = dot.Add<Arrow>();
  arrow.spr = &dot.Add<SpriteRenderer>();
  MakePlayer().Owner().SetPosition({0, 0, 4});

  RunFrame();
  EXPECT_FALSE(arrow.spr->IsEnabled()) << "behind the player";
  RunSeconds(1);
  EXPECT_NEAR(glm::length(dot.Position()), 3, 0.1f);
  EXPECT_TRUE(arrow.spr->IsEnabled());
  // The dot went from 5 to 3 units in the first second. Kept up until 2.1 s, that pace would leave
  // it at about 0.8, so a distance above 4.5 means that the trail has started over.
  RunSeconds(1.1);
  EXPECT_GT(glm::length(dot.Position()), 4.5f) << "back at the start of the trail";
}

TEST_F(FloorPieces, PropsStartFromTheirPoseEveryTime) {
  PerformStage& stage = Object::Create("dreamWorld").Add<PerformStage>();
  Object& wheel = stage.Owner().AddChild("wheel");
  Object& cloud = stage.Owner().AddChild("cloud");
  cloud.SetLocalPosition({1, 2, 3});
  stage.listItem = {&wheel.Add<BgItem_FerrisWheel>(), &cloud.Add<BgItem_Cloud>()};
  RunFrame();

  stage.ActivateBackground();
  // 360 degrees in 50 s are 7.2 a second, hence 72 after 10 s.
  RunSeconds(10);
  EXPECT_NEAR(wheel.LocalEulerAngles().z, 72, 1) << "a turn every 50 s";
  EXPECT_NEAR(cloud.LocalPosition().x, 1.012f, 0.001f);
  stage.StopBackground();
  // Had the wheel gone on, this second would add 7.2 degrees, well outside the tolerance of 1.
  RunSeconds(1);
  EXPECT_NEAR(wheel.LocalEulerAngles().z, 72, 1) << "stopped where it stood";

  stage.ActivateBackground();
  // Checked before any frame runs: the activation itself puts the props back, the wheel from 72 to
  // 0 and the cloud to its exact place.
  EXPECT_NEAR(wheel.LocalEulerAngles().z, 0, 0.01f);
  EXPECT_EQ(cloud.LocalPosition(), Vec3(1, 2, 3));
  RunSeconds(1);
  EXPECT_NEAR(wheel.LocalEulerAngles().z, 7.2f, 0.5f);
}

}  // namespace
}  // namespace sashay::test
