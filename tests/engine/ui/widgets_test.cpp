#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/ui/dropdown.h"
#include "engine/ui/frame_art.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "ui_world.h"

namespace sashay {
namespace {

class WidgetsTest : public ::testing::Test {
 protected:
  testing::UiWorld world;
  Canvas& canvas = testing::UiWorld::NewCanvas("Canvas");
};

TEST_F(WidgetsTest, ASliderFollowsTheFingerWithinItsRange) {
  // 1000 units wide from x 400, with a fill that stretches to the value and a handle at it.
  UiRect& track = testing::UiWorld::NewImage(canvas.Owner(), "volume", {0, 0}, {900, 500}, {1000, 60});
  UiRect& fill = testing::UiWorld::NewImage(track.Owner(), "fill", {0, 0}, {0, 0}, {0, 0});
  fill.SetAnchors({0, 0}, {0, 1});
  fill.SetPivot({0, 0.5f});
  UiRect& knob = testing::UiWorld::NewImage(track.Owner(), "handle", {0, 0.5f}, {0, 0}, {80, 80});
  Slider& slider = track.Owner().Add<Slider>();
  slider.fillRect = &fill;
  slider.handleRect = &knob;
  slider.minValue = 0;
  slider.maxValue = 10;
  std::vector<float> heard;
  slider.onValueChanged.AddListener([&](float value) { heard.push_back(value); });

  // A press sets the value at once; a drag past the end stops at the maximum.
  world.Drag({650, 500}, {2000, 520}, 2);
  EXPECT_EQ(slider.Value(), 10);
  ASSERT_GE(heard.size(), 2u);
  EXPECT_NEAR(heard.front(), 2.5f, 1e-4f);
  EXPECT_NEAR(fill.WorldRect().max.x, 1400, 1e-3f);
  EXPECT_NEAR(knob.WorldCenter().x, 1400, 1e-3f);
  world.Report(Touch::Phase::Up, {2000, 520});
  world.Frame();

  // Whole numbers round; setting without notice tells no one; the same value is no change.
  slider.wholeNumbers = true;
  heard.clear();
  world.Tap({770, 500});
  EXPECT_EQ(slider.Value(), 4);
  world.Tap({780, 500});
  EXPECT_EQ(heard, std::vector<float>{4});
  slider.SetValue(-3, false);
  EXPECT_EQ(slider.Value(), 0);
  EXPECT_NEAR(knob.WorldCenter().x, 400, 1e-3f);
  EXPECT_EQ(heard.size(), 1u);
}

TEST_F(WidgetsTest, TogglesFlipAndAGroupKeepsOneOn) {
  ToggleGroup& group = canvas.Owner().Add<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<std::pair<int, bool>> heard;
  for (int i = 0; i < 3; ++i) {
    UiRect& rect = testing::UiWorld::NewImage(canvas.Owner(), "tab" + std::to_string(i), {0, 0},
                                              {200 + 300.f * static_cast<float>(i), 200}, {200, 100});
    Toggle& toggle = rect.Owner().Add<Toggle>();
    toggle.onMark = &AddUiObject(rect.Owner(), "on").Owner();
    toggle.SetIsOn(i == 0, false);
    toggle.SetGroup(&group);
    toggle.onValueChanged.AddListener([&heard, i](bool isOn) { heard.emplace_back(i, isOn); });
    toggles.push_back(&toggle);
  }
  EXPECT_TRUE(toggles[0]->onMark->IsActiveSelf());
  EXPECT_FALSE(toggles[1]->onMark->IsActiveSelf());

  world.Tap({500, 200});
  EXPECT_EQ(group.Active(), toggles[1]);
  EXPECT_FALSE(toggles[0]->IsOn());
  EXPECT_FALSE(toggles[0]->onMark->IsActiveSelf());
  EXPECT_EQ(heard, (std::vector<std::pair<int, bool>>{{0, false}, {1, true}}));
  // The one that is on stays on, unless the group allows none.
  world.Tap({500, 200});
  EXPECT_TRUE(toggles[1]->IsOn());
  group.allowSwitchOff = true;
  world.Tap({500, 200});
  EXPECT_EQ(group.Active(), nullptr);

  // Alone, a toggle just flips.
  toggles[2]->SetGroup(nullptr);
  toggles[2]->SetIsOn(true);
  world.Tap({800, 200});
  EXPECT_FALSE(toggles[2]->IsOn());
}

TEST_F(WidgetsTest, ADropdownListOpensOverEverythingAndChooses) {
  UiRect& box = testing::UiWorld::NewImage(canvas.Owner(), "language", {0, 0}, {400, 900}, {300, 80});
  Dropdown& dropdown = box.Owner().Add<Dropdown>();
  dropdown.options = {{"English", {}}, {"Deutsch", {}}, {"Español", {}}};
  dropdown.itemHeight = 80;
  int chosen = -1;
  dropdown.onValueChanged.AddListener([&](int value) { chosen = value; });
  // Something on a higher canvas, where the list will open.
  Canvas& over = testing::UiWorld::NewCanvas("CanvasOver", 100);
  int covered = 0;
  testing::UiWorld::NewImage(over.Owner(), "cover", {0, 0}, {400, 700}, {300, 200})
      .Owner()
      .Add<Button>()
      .onClick.AddListener([&] { ++covered; });

  world.Tap({400, 900});
  ASSERT_TRUE(dropdown.IsShown());
  // Options lie below the box, 80 units each after the list's padding.
  world.Tap({400, 860 - 4 - 8 - 80 - 40});
  EXPECT_EQ(chosen, 1);
  EXPECT_EQ(dropdown.Value(), 1);
  EXPECT_FALSE(dropdown.IsShown());
  EXPECT_EQ(covered, 0);

  // A tap beside the list closes it and chooses nothing.
  world.Tap({400, 900});
  world.Tap({1500, 300});
  EXPECT_FALSE(dropdown.IsShown());
  EXPECT_EQ(dropdown.Value(), 1);
  EXPECT_EQ(covered, 0);

  // Near the bottom of the screen it opens upwards.
  box.SetAnchoredPosition({400, 100});
  world.Tap({400, 100});
  ASSERT_TRUE(dropdown.IsShown());
  world.Frame();
  EXPECT_GT(dropdown.List()->Get<UiRect>()->WorldRect().min.y, 140 - 1e-3f);
}

TEST_F(WidgetsTest, FrameArtPosesItsPartsBetweenKeys) {
  UiRect& art = AddUiObject(canvas.Owner(), "mascot");
  UiRect& arm = testing::UiWorld::NewImage(art.Owner(), "arm", {0.5f, 0.5f}, {0, 0}, {50, 100});
  FrameArt& frames = art.Owner().Add<FrameArt>();
  Sprite open, closed;
  open.region = {{0, 0}, {10, 10}};
  closed.region = {{0, 0}, {20, 10}};
  frames.sprites = {open, closed};
  // The sprite changes at the middle key; the rest moves in a straight line between keys.
  frames.animations = ParseFrameAnimations(Json::parse(R"([{"name": "wave", "length": 1, "loop": false, "tracks": {
      "arm": [{"time": 0, "sprite": 0},
              {"time": 0.5, "position": [100, 50], "rotation": 90, "scale": [2, 1], "alpha": 0.5, "sprite": 1},
              {"time": 1, "position": [0, 0], "rotation": 0, "scale": [1, 1], "alpha": 0}]}}])"));
  for (const char* broken : {R"({"name": "wave"})", R"([{"tracks": {}}])",
                             R"([{"name": "wave", "tracks": {"arm": [{"time": 1}, {"time": 0.5}]}}])",
                             R"([{"name": "wave", "tracks": {"arm": [{"time": 0, "scale": 2}]}}])"}) {
    EXPECT_THROW(ParseFrameAnimations(Json::parse(broken)), std::runtime_error) << broken;
  }
  std::vector<std::string> finished;
  frames.onFinished.AddListener([&](const std::string& name) { finished.push_back(name); });

  EXPECT_FALSE(frames.Play("dance"));
  ASSERT_TRUE(frames.Play("wave"));
  world.Frames(15);  // A quarter of a second.
  EXPECT_NEAR(arm.AnchoredPosition().x, 50, 0.5f);
  EXPECT_NEAR(arm.Owner().LocalEulerAngles().z, 45, 0.5f);
  EXPECT_NEAR(arm.Owner().LocalScale().x, 1.5f, 0.01f);
  EXPECT_NEAR(arm.Owner().Get<UiImage>()->color.a, 0.75f, 0.01f);
  EXPECT_EQ(arm.Owner().Get<UiImage>()->sprite.region.max.x, 10);
  world.Frames(20);
  EXPECT_EQ(arm.Owner().Get<UiImage>()->sprite.region.max.x, 20);
  world.Frames(40);
  EXPECT_FALSE(frames.IsPlaying());
  EXPECT_EQ(finished, std::vector<std::string>{"wave"});
  EXPECT_NEAR(arm.Owner().Get<UiImage>()->color.a, 0, 1e-5f);
  EXPECT_EQ(arm.AnchoredPosition(), Vec2(0));
}

}  // namespace
}  // namespace sashay
