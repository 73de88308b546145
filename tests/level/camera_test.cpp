/*
 * Drives a camera controller through simulated frames and compares where its holder and its camera
 * end up with the views stored on the rig. The holder carries the yaw and the place in the world,
 * and the camera sits on a child of it, so the camera is checked by its local position. Each test
 * changes the input or the view, lets enough time pass for the move, and then compares. Where
 * timing matters, checks stand just before and just after the expected moment.
 */
#include "figures_fixture.h"
#include "level/camera_controller.h"

namespace sashay {
namespace {

// A stick whose input the test sets.
class HeldStick : public Joystick {
 public:
  using Joystick::SetInput;
};

// Compares axis by axis with no wrap at 360, so angles must be given in the same turn as the
// expected ones: 359.9 against 0 would fail.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The yaw of an object, as a signed angle.
float Yaw(const Object& object) { return DeltaAngle(0, object.EulerAngles().y); }

class CameraTest : public test::FiguresTest {
 protected:
  // The camera goes on the controller's own object, so Eye() is also the object that hangs under
  // the holder.
  CameraTest() {
    rig.cam = &rig.Owner().Add<Camera>();
    rig.camHolder = &holder;
    rig.camJoystick = &Object::Create("rotJoystick").Add<HeldStick>();
    rig.moveJoystick = &Object::Create("moveJoystick").Add<HeldStick>();
  }

  Object& Eye() { return rig.cam->Owner(); }
  // The cast holds because the constructor adds both sticks as HeldStick; a plain Joystick there
  // would make it undefined behaviour.
  HeldStick& Stick(const Ref<Joystick>& stick) { return static_cast<HeldStick&>(*stick); }

  // Must stay above rig, whose initializer adds a child to it; members are initialized in the
  // order of their declaration.
  Object& holder = Object::Create("camHolder");
  CameraController& rig = holder.AddChild("Camera").Add<CameraController>();
};

TEST_F(CameraTest, TheWallRayFindsOnlyAWallOfItsLayerWithinTwoUnits) {
  struct Case {
    float distance;
    int layer;
    bool isHit;
  };
  for (const Case each : {Case{1.5f, kWallLayer, true}, Case{2.5f, kWallLayer, false}, Case{1.5f, 0, false}}) {
    Object& wall = Object::Create("wall");
    wall.layer = each.layer;
    // The box reaches 0.1 in front of its centre, so a centre at 1.6 puts the near face at exactly
    // 1.5.
    wall.SetPosition({0, 0, each.distance + 0.1f});
    wall.Add<BoxCollider>(Bounds{{-1, -1, -0.1f}, {1, 1, 0.1f}});
    RunFrame();
    EXPECT_EQ(rig.hit.object.Get(), each.isHit ? &wall : nullptr) << each.distance << " on layer " << each.layer;
    // Removed at once, or the wall at 1.5 would still be there to hit in the case at 2.5.
    wall.DestroyImmediately();
  }
}

TEST_F(CameraTest, FullStickForASecondYawsTheHolderBy150Degrees) {
  Stick(rig.camJoystick).SetInput({1, 0});
  RunSeconds(1);
  EXPECT_NEAR(Yaw(holder), 150, 0.5f);
  // Half the stick the other way takes off half the turn: 150 - 75 = 75. Both results stay below
  // 180, where the signed yaw would jump to negative.
  Stick(rig.camJoystick).SetInput({-0.5f, 0});
  RunSeconds(1);
  EXPECT_NEAR(Yaw(holder), 75, 0.5f);
}

TEST_F(CameraTest, FixedViewsZeroTheSticksAndComeBackToThePlayView) {
  PlayerController& player = NewPlayer({2, 0, 3});
  player.model->SetEulerAngles({0, 40, 0});
  rig.SetCamMainPos();
  EXPECT_EQ(holder.Parent(), &player.Owner());
  ExpectNear(holder.Position(), {2, 0, 3});
  ExpectNear(Eye().LocalPosition(), rig.mainCamStat.pos);
  // A turn other than 0, so that the way back must restore it and not merely reset the holder.
  holder.SetLocalEulerAngles({0, 30, 0});

  Stick(rig.camJoystick).SetInput({1, 0});
  Stick(rig.moveJoystick).SetInput({0, 1});
  rig.SetCamCabin();
  EXPECT_EQ(rig.camJoystick->Input(), Vec2(0));
  EXPECT_EQ(rig.moveJoystick->Input(), Vec2(0));
  RunSeconds(1.05);
  // The model faces 40, and 40 + 180 = 220, which Yaw gives as -140.
  EXPECT_NEAR(Yaw(holder), -140, 0.1f);  // Facing the figure's front.
  ExpectNear(Eye().LocalPosition(), rig.mainCamCabinStat.pos);

  rig.SetCamGameplayBack();
  RunSeconds(1.05);
  EXPECT_NEAR(Yaw(holder), 30, 0.1f);
  ExpectNear(Eye().LocalPosition(), rig.mainCamStat.pos);

  // A salon view that the stage change cuts short stays where it stood.
  Object& desk = Object::Create("desk");
  desk.SetEulerAngles({0, 90, 0});
  rig.SetCamHairSalon(desk);
  RunSeconds(0.3);
  rig.KillMoves();
  const float yaw = Yaw(holder);
  RunSeconds(1);
  // Stopped after 0.3 s, the turn must lie strictly between the 30 it left and the desk's 90.
  EXPECT_GT(yaw, 30);
  EXPECT_LT(yaw, 90);
  EXPECT_FLOAT_EQ(Yaw(holder), yaw);
}

TEST_F(CameraTest, TheStageFlightStartsTheCatwalksUnlessTheyWereSkipped) {
  EnemyManager& roster = Object::Create("EnemyManager").Add<EnemyManager>();
  Enemy& first = NewEnemy("first", {0, 0, 0});
  first.candidateName = "Ava";
  roster.enemyList = {&first};
  rig.preStageCamHolderStat = {{0, 4, -10}, {20, 0, 0}};
  rig.stageCamHolderStat = {{0, 2, 5}, {10, 180, 0}};

  for (const bool isSkipped : {false, true}) {
    first.Owner().SetActive(false);  // Ends a walk that the last flight started.
    first.Owner().SetActive(true);
    roster.curCandidate = 0;
    // The greeting is read at index 0, so the toasts of the earlier pass have to go first.
    screens.toasts.clear();
    screens.isSkipInteractable = !isSkipped;
    rig.SetCamStage();
    EXPECT_EQ(screens.toasts.at(0), "WELCOME TO THE SHOW, ITS TIME \n TO VOTE FOR THE BEST OUTFIT");
    EXPECT_EQ(holder.Parent(), nullptr);
    ExpectNear(holder.Position(), rig.preStageCamHolderStat.pos);
    RunSeconds(0.5);
    ExpectNear(holder.Position(), rig.preStageCamHolderStat.pos);  // The flight waits half a second.
    // This makes 3.4 s and the next step 3.6 s, so the end of the flight is caught between the
    // two.
    RunSeconds(2.9);
    EXPECT_EQ(roster.curCandidate, 0);
    RunSeconds(0.2);
    ExpectNear(holder.Position(), rig.stageCamHolderStat.pos);
    ExpectNear(holder.EulerAngles(), rig.stageCamHolderStat.rot, 0.01f);
    // A candidate of 1 means the first walk was signalled, which also brings the second toast; a
    // skipped show keeps 0 and the greeting alone.
    EXPECT_EQ(roster.curCandidate, isSkipped ? 0 : 1) << "skipped: " << isSkipped;
    EXPECT_EQ(screens.toasts.size(), isSkipped ? 1u : 2u);
    if (!isSkipped) EXPECT_EQ(screens.toasts.back(), "Next up is Ava");
  }
}

TEST_F(CameraTest, TheCeremonyActionComesFourSecondsLaterAndTheHolderKeepsItsTurn) {
  rig.preCeremonyCamHolderStat = {{0, 3, 0}, {0, 45, 0}};
  rig.ceremonyCamHolderStat = {{0, 3, 6}, {0, 90, 0}};
  rig.preCeremonyMainCamStat = {{0, 0, -4}, {0, 0, 0}};
  rig.ceremonyMainCamStat = {{0, 1, -3}, {10, 0, 0}};
  rig.ceremonyMainCamStat2 = {{0, 1, -2}, {5, 0, 0}};
  int calls = 0;
  rig.SetCamCeremony([&calls] { ++calls; });
  ExpectNear(Eye().LocalPosition(), rig.preCeremonyMainCamStat.pos);
  RunSeconds(3.9);
  EXPECT_EQ(calls, 0);
  RunSeconds(0.15);
  EXPECT_EQ(calls, 1);
  ExpectNear(holder.Position(), rig.ceremonyCamHolderStat.pos);
  // The two holder views differ in yaw, 45 and 90, so this shows that the position moved on while
  // the turn of the first view stayed.
  EXPECT_NEAR(Yaw(holder), 45, 0.01f);
  ExpectNear(Eye().LocalPosition(), rig.ceremonyMainCamStat2.pos);
  ExpectNear(Eye().LocalEulerAngles(), rig.ceremonyMainCamStat2.rot, 0.01f);
}

}  // namespace
}  // namespace sashay
