#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/joystick.h"
#include "engine/ui/scroll_view.h"
#include "ui_world.h"

namespace sashay {
namespace {

class EventsTest : public ::testing::Test {
 protected:
  Button& NewButton(Object& parent, const std::string& name, Vec2 position, int& clicks) {
    UiRect& rect = testing::UiWorld::NewImage(parent, name, {0, 0}, position, {200, 100});
    Button& button = rect.Owner().Add<Button>();
    button.onClick.AddListener([&clicks] { ++clicks; });
    return button;
  }

  testing::UiWorld world;
};

TEST_F(EventsTest, TheTopMostTargetTakesTheTouchAndGroupsDecideWhatIsTouchable) {
  Canvas& home = testing::UiWorld::NewCanvas("CanvasStart", 0);
  int homeClicks = 0, popupClicks = 0;
  Button& start = NewButton(home.Owner(), "startBtn", {500, 500}, homeClicks);

  // A popup above it, in a canvas of a higher sort order although made later in the list of children.
  Canvas& popup = testing::UiWorld::NewCanvas("CanvasPopup", 10);
  UiRect& panel = testing::UiWorld::NewImage(popup.Owner(), "panel", {0, 0}, {500, 500}, {600, 400});
  AlphaGroup& group = panel.Owner().Add<AlphaGroup>();
  NewButton(panel.Owner(), "okBtn", {250, 150}, popupClicks);

  // Over the popup's button, its panel and the home button.
  world.Tap({460, 470});
  EXPECT_EQ(popupClicks, 1);
  EXPECT_EQ(homeClicks, 0);
  // Over the panel and the home button: the panel blocks, though it has no handler.
  world.Tap({550, 520});
  EXPECT_EQ(homeClicks, 0);

  // A group that does not block lets touches through to the home screen.
  group.blocksRaycasts = false;
  world.Tap({460, 470});
  EXPECT_EQ(popupClicks, 1);
  EXPECT_EQ(homeClicks, 1);

  // A group that is not interactable takes the touch but its button does nothing.
  group.blocksRaycasts = true;
  group.interactable = false;
  world.Tap({460, 470});
  EXPECT_EQ(popupClicks, 1);
  EXPECT_EQ(homeClicks, 1);

  // A hidden screen takes nothing, and a press that leaves the button before it lifts is no click.
  popup.Owner().SetActive(false);
  world.Report(Touch::Phase::Down, {500, 500});
  world.Frame();
  EXPECT_TRUE(start.IsHeld());
  world.Report(Touch::Phase::Up, {900, 900});
  world.Frame();
  EXPECT_FALSE(start.IsHeld());
  EXPECT_EQ(homeClicks, 1);
  world.Tap({500, 500});
  EXPECT_EQ(homeClicks, 2);
}

TEST_F(EventsTest, APressedButtonDipsAndComesBack) {
  Canvas& canvas = testing::UiWorld::NewCanvas("Canvas");
  int clicks = 0;
  Button& button = NewButton(canvas.Owner(), "btn", {500, 500}, clicks);
  button.Owner().SetLocalScale(Vec3(2));  // Set by the game; the dip multiplies it.
  world.Report(Touch::Phase::Down, {500, 500});
  world.Frames(10);
  EXPECT_NEAR(button.Owner().LocalScale().x, 2 * Button::kPressedScale, 1e-4f);
  EXPECT_LT(button.Owner().Get<UiImage>()->stateTint.r, 0.9f);
  world.Report(Touch::Phase::Up, {500, 500});
  world.Frames(10);
  EXPECT_NEAR(button.Owner().LocalScale().x, 2, 1e-4f);
  EXPECT_EQ(button.Owner().Get<UiImage>()->stateTint, kWhite);
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventsTest, TwoFingersWorkAtOnceOnAStickAndAButton) {
  Canvas& canvas = testing::UiWorld::NewCanvas("Canvas");
  UiRect& base = testing::UiWorld::NewImage(canvas.Owner(), "moveJoystick", {0, 0}, {300, 300}, {300, 300});
  UiRect& handle = testing::UiWorld::NewImage(base.Owner(), "handle", {0.5f, 0.5f}, {0, 0}, {120, 120});
  Joystick& stick = base.Owner().Add<Joystick>();
  stick.handle = &handle;
  stick.deadZone = 0.1f;
  int clicks = 0;
  NewButton(canvas.Owner(), "jumpBtn", {1600, 300}, clicks);

  // The stick's finger goes down and drags; the other finger taps the button meanwhile.
  world.Report(Touch::Phase::Down, {300, 300}, 1);
  world.Frame();
  EXPECT_EQ(stick.Input(), Vec2(0));
  EXPECT_EQ(handle.AnchoredPosition(), Vec2(0));
  world.Report(Touch::Phase::Move, {375, 300}, 1);
  world.Report(Touch::Phase::Down, {1600, 300}, 2);
  world.Frame();
  EXPECT_NEAR(stick.Horizontal(), 0.5f, 1e-5f);
  EXPECT_EQ(stick.Vertical(), 0);
  world.Report(Touch::Phase::Up, {1600, 300}, 2);
  // Twice the radius away: a unit input, the handle at the rim.
  world.Report(Touch::Phase::Move, {300, 0}, 1);
  world.Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_NEAR(stick.Vertical(), -1, 1e-5f);
  EXPECT_NEAR(handle.AnchoredPosition().y, -150, 1e-3f);
  EXPECT_TRUE(stick.IsHeld());
  // Inside the dead zone, though off centre.
  world.Report(Touch::Phase::Move, {310, 300}, 1);
  world.Frame();
  EXPECT_EQ(stick.Direction(), Vec2(0));
  world.Report(Touch::Phase::Move, {400, 400}, 1);
  world.Frame();
  world.Report(Touch::Phase::Up, {400, 400}, 1);
  world.Frame();
  EXPECT_FALSE(stick.IsHeld());
  EXPECT_EQ(stick.Input(), Vec2(0));
  EXPECT_EQ(handle.AnchoredPosition(), Vec2(0));

  // Hidden while held, the stick keeps its input; the finger lifts meanwhile, and another one takes it later.
  world.Report(Touch::Phase::Down, {450, 300}, 3);
  world.Frame();
  base.Owner().SetActive(false);
  world.Report(Touch::Phase::Up, {450, 300}, 3);
  world.Frame();
  EXPECT_EQ(stick.Input(), Vec2(1, 0));
  base.Owner().SetActive(true);
  world.Report(Touch::Phase::Down, {300, 450}, 4);
  world.Frame();
  EXPECT_EQ(stick.Input(), Vec2(0, 1));
}

TEST_F(EventsTest, AFloatingStickComesToTheFingerAndSnapsWhenAsked) {
  Canvas& canvas = testing::UiWorld::NewCanvas("Canvas");
  UiRect& zone = testing::UiWorld::NewImage(canvas.Owner(), "zone", {0, 0}, {480, 540}, {960, 1080});
  UiRect& base = testing::UiWorld::NewImage(zone.Owner(), "base", {0.5f, 0.5f}, {0, 0}, {200, 200});
  UiRect& handle = testing::UiWorld::NewImage(base.Owner(), "handle", {0.5f, 0.5f}, {0, 0}, {80, 80});
  Joystick& stick = zone.Owner().Add<Joystick>();
  stick.background = &base;
  stick.handle = &handle;
  stick.floating = true;
  stick.snapX = true;
  stick.axes = Joystick::Axes::Horizontal;

  world.Report(Touch::Phase::Down, {200, 200});
  world.Frame();
  EXPECT_EQ(base.WorldCenter(), Vec2(200, 200));
  world.Report(Touch::Phase::Move, {230, 280});
  world.Frame();
  EXPECT_NEAR(stick.Input().x, 0.3f, 1e-5f);
  EXPECT_EQ(stick.Input().y, 0);
  EXPECT_EQ(stick.Direction(), Vec2(1, 0));
  world.Report(Touch::Phase::Cancel, {230, 280});
  world.Frame();
  EXPECT_EQ(stick.Input(), Vec2(0));
  EXPECT_EQ(base.WorldCenter(), Vec2(480, 540));
}

TEST_F(EventsTest, AWorldCanvasTakesTheTouchesThatTheMainCameraSeesOnIt) {
  Object& eye = Object::Create("Camera");
  eye.tag = Camera::kMainTag;
  eye.Add<Camera>();
  // A sign 4 x 2 units large, 5 ahead of the camera, turned half round so that it faces it.
  Object& sign = Object::Create("sign");
  Canvas& canvas = sign.Add<Canvas>(Canvas::Space::World);
  canvas.SetSizeDelta({400, 200});
  sign.SetLocalPose({{0, 0, 5}, FromEuler({0, 180, 0}), Vec3(0.01f)});
  int clicks = 0;
  Button& button = NewButton(sign, "buyBtn", {300, 100}, clicks);
  world.Frame();
  EXPECT_EQ(CanvasOf(button.Owner()), &canvas);

  // From the camera, canvas x runs to the left: the button's right half lies left of the screen's centre.
  const Vec2 center = Screen::CanvasSize() / 2.f;
  EXPECT_EQ(world.events.HitTest(center - Vec2(30, 0)), &button.Owner());
  EXPECT_EQ(world.events.HitTest(center + Vec2(30, 0)), nullptr);
  world.Tap(center - Vec2(30, 0));
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(world.events.CanvasPointOf(button.Owner()));
}

class ScrollTest : public EventsTest {
 protected:
  void SetUp() override {
    Canvas& canvas = testing::UiWorld::NewCanvas("Canvas");
    UiRect& view = testing::UiWorld::NewImage(canvas.Owner(), "list", {0, 0}, {500, 500}, {400, 400});
    view.Owner().Add<RectMask>();
    content = &AddUiObject(view.Owner(), "content");
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 2000});
    content->SetAnchoredPosition({0, 0});
    // Ten rows of 200 units, each a button.
    for (int i = 0; i < 10; ++i) {
      UiRect& row = testing::UiWorld::NewImage(content->Owner(), "row" + std::to_string(i), {0.5f, 1},
                                               {0, -100 - 200.f * static_cast<float>(i)}, {400, 190});
      row.Owner().Add<Button>().onClick.AddListener([this, i] { clicked.push_back(i); });
    }
    scroll = &view.Owner().Add<ScrollView>();
    scroll->content = content;
  }

  UiRect* content = nullptr;
  ScrollView* scroll = nullptr;
  std::vector<int> clicked;
};

TEST_F(ScrollTest, ADragScrollsInsteadOfClickingAndGlidesOnAfterwards) {
  world.Frame();
  EXPECT_EQ(scroll->NormalizedPosition().y, 1);
  // Row 0 shows at the top; row 2 lies below the viewport and is clipped away, for drawing and touches alike.
  EXPECT_EQ(world.events.HitTest({500, 650}), &content->Owner().Child(0));
  EXPECT_EQ(world.events.HitTest({500, 250}), nullptr);
  const Canvas& canvas = *CanvasOf(content->Owner());
  UiMesh mesh;
  canvas.Paint(mesh);
  ASSERT_FALSE(mesh.batches.empty());
  EXPECT_EQ(mesh.batches.back().clip, Area({300, 300}, {700, 700}));

  // Up by 300 units in ten frames, over a row's button. The content follows from where the drag began, the
  // first step of 30 units.
  world.Drag({500, 400}, {500, 700}, 10);
  EXPECT_NEAR(content->AnchoredPosition().y, 270, 1e-3f);
  world.Report(Touch::Phase::Up, {500, 700});
  world.Frame();
  EXPECT_TRUE(clicked.empty());
  const float released = content->AnchoredPosition().y;
  EXPECT_GT(scroll->Velocity().y, 500);
  world.Frames(30);
  const float glided = content->AnchoredPosition().y;
  EXPECT_GT(glided, released + 100);
  world.Frames(300);
  EXPECT_EQ(scroll->Velocity(), Vec2(0));
  EXPECT_LE(content->AnchoredPosition().y, 1600 + 1e-3f);

  // A tap still clicks the row under it.
  scroll->SetNormalizedPosition({0, 1});
  world.Tap({500, 650});
  EXPECT_EQ(clicked, std::vector<int>{0});
}

TEST_F(ScrollTest, PulledPastTheEndItStretchesAndSpringsBack) {
  world.Drag({500, 600}, {500, 200}, 10);
  // 400 units down past the top end, shown as less.
  const float stretched = content->AnchoredPosition().y;
  EXPECT_LT(stretched, -50);
  EXPECT_GT(stretched, -400);
  world.Report(Touch::Phase::Up, {500, 200});
  world.Frames(120);
  EXPECT_NEAR(content->AnchoredPosition().y, 0, 0.1f);

  // The wheel scrolls a step a notch, and stops at the ends.
  world.input.ReportTouch({.phase = Touch::Phase::Wheel, .position = {500, 500}, .wheel = -2});
  world.Frame();
  EXPECT_NEAR(content->AnchoredPosition().y, 2 * scroll->wheelStep, 0.01f);
  world.input.ReportTouch({.phase = Touch::Phase::Wheel, .position = {500, 500}, .wheel = 100});
  world.Frame();
  EXPECT_NEAR(content->AnchoredPosition().y, 0, 0.01f);
}

}  // namespace
}  // namespace sashay
