#include <gtest/gtest.h>

#include "engine/ui/ui_world.h"
#include "level/floating_move_joy.h"

namespace sashay {
namespace {

// A stick of 300 x 300 whose background's centre stands at (300, 300) of the screen, with a handle that travels
// 80 % of the radius and a dead zone of a tenth.
class JoystickTest : public ::testing::Test {
 protected:
  JoystickTest() {
    Canvas& canvas = testing::UiWorld::NewCanvas("Canvas");
    UiRect& zone = testing::UiWorld::NewImage(canvas.Owner(), "moveJoystick", {0, 0}, {300, 300}, {300, 300});
    base = &testing::UiWorld::NewImage(zone.Owner(), "background", {0.5f, 0.5f}, {0, 0}, {300, 300});
    handle = &testing::UiWorld::NewImage(base->Owner(), "handle", {0.5f, 0.5f}, {0, 0}, {120, 120});
    base->Owner().SetActive(false);  // The layout may leave it hidden: the stick shows it.
    zone.Owner().SetActive(false);
    stick = &zone.Owner().Add<FloatingMoveJoy>();
    stick->background = base;
    stick->handle = handle;
    stick->handleRange = -0.8f;  // Signs are dropped.
    stick->deadZone = 0.1f;
    stick->floating = true;  // The background stays where it is all the same.
    zone.Owner().SetActive(true);
  }

  testing::UiWorld world;
  UiRect* base = nullptr;
  UiRect* handle = nullptr;
  FloatingMoveJoy* stick = nullptr;
};

TEST_F(JoystickTest, ThePressAndTheDragTakeTheOffsetFromTheBackgroundsCentre) {
  EXPECT_TRUE(base->Owner().IsActiveSelf());
  EXPECT_FLOAT_EQ(stick->handleRange, 0.8f);
  // A press off centre counts at once, and the background does not come to the finger.
  world.Report(Touch::Phase::Down, {375, 300});
  world.Frame();
  EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-4f);
  EXPECT_EQ(base->WorldCenter(), Vec2(300, 300));

  struct Case {
    Vec2 touch;
    Vec2 input;
    Vec2 handle;
  };
  const Case cases[] = {
      {{300, 300}, {0, 0}, {0, 0}},                        // the centre
      {{300, 0}, {0, -1}, {0, -120}},                      // twice the radius away: the handle at its range
      {{600, 600}, {0.7071f, 0.7071f}, {84.85f, 84.85f}},  // beyond, on a slant
      {{310, 300}, {0, 0}, {0, 0}},                        // within the dead zone, though off centre
  };
  for (const Case& each : cases) {
    world.Report(Touch::Phase::Move, each.touch);
    world.Frame();
    EXPECT_NEAR(stick->Direction().x, each.input.x, 1e-4f) << each.touch.x << ", " << each.touch.y;
    EXPECT_NEAR(stick->Direction().y, each.input.y, 1e-4f) << each.touch.x << ", " << each.touch.y;
    EXPECT_NEAR(handle->AnchoredPosition().x, each.handle.x, 0.01f);
    EXPECT_NEAR(handle->AnchoredPosition().y, each.handle.y, 0.01f);
  }

  world.Report(Touch::Phase::Move, {450, 300});
  world.Report(Touch::Phase::Up, {450, 300});
  world.Frame();
  EXPECT_EQ(stick->Input(), Vec2(0));
  EXPECT_EQ(handle->AnchoredPosition(), Vec2(0));
  EXPECT_EQ(base->WorldCenter(), Vec2(300, 300));
}

TEST_F(JoystickTest, ADragFollowsTheFingerAndTheExitParksTheStick) {
  world.Drag({300, 300}, {300, 450}, 3);
  EXPECT_NEAR(stick->Vertical(), 1, 1e-4f);
  EXPECT_TRUE(stick->IsHeld());

  stick->HandlleExit(PointerEvent{});
  EXPECT_EQ(base->AnchoredPosition(), FloatingMoveJoy::kParkedPosition);
  EXPECT_FALSE(stick->IsHeld());
  EXPECT_EQ(stick->Input(), Vec2(0));
  EXPECT_EQ(handle->AnchoredPosition(), Vec2(0));
  world.Report(Touch::Phase::Up, {300, 450});
  world.Frame();
}

}  // namespace
}  // namespace sashay
