// The widget kit against the content that the build bakes: every picture it names is there, its widgets keep text
// and targets large enough for a finger, and a press shades the body but not the white rim.

#include "scenes/widget_kit.h"

#include <filesystem>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/ui/ui_world.h"

namespace sashay {
namespace {

class WidgetKitTest : public ::testing::Test {
 protected:
  testing::UiWorld world;
  Assets assets{testing::ContentDirectory(), 1};
  Fonts fonts{testing::ContentDirectory()};
  Canvas& canvas = testing::UiWorld::NewCanvas("CanvasKit");
};

TEST_F(WidgetKitTest, EveryPictureItNamesIsBakedWithItsBorders) {
  const Json slices = *assets.LoadNow<Json>("ui/pictures.json");
  for (std::string_view name : kit::PictureNames()) {
    SCOPED_TRACE(std::string(name));
    const std::string address = "ui/" + std::string(name) + ".png";
    ASSERT_TRUE(std::filesystem::exists(testing::ContentDirectory() / address));
    const auto image = assets.LoadNow<Image>(address);
    ASSERT_TRUE(slices.contains(name));
    EXPECT_EQ(slices[std::string(name)]["size"], Json::array({image->size.x, image->size.y}));
  }
  // The nine-sliced parts carry borders, and the sprite gets them at two pixels to a unit.
  for (std::string_view part : {"button", "button_rim", "panel", "ribbon", "card", "pill", "bar_track", "bar_fill"}) {
    const Sprite sprite = kit::Picture(part);
    EXPECT_TRUE(sprite.texture) << part;
    EXPECT_GT(sprite.border.x, 0) << part;
    EXPECT_EQ(sprite.pixelsPerUnit, 2) << part;
  }
}

TEST_F(WidgetKitTest, AnUnknownPictureIsLoggedAndDrawsWhite) {
  std::vector<std::string> errors;
  Log::Listener listener([&](Log::Level level, const std::string& line) {
    if (level == Log::Level::Error) errors.push_back(line);
  });
  EXPECT_FALSE(kit::Picture("icon_Umbrella").texture);
  EXPECT_THAT(errors, ::testing::ElementsAre(::testing::HasSubstr("icon_Umbrella")));
}

// Every widget asked for too small a text or target still gets the least a finger and an eye need.
TEST_F(WidgetKitTest, TextAndTargetsNeverFallBelowTheirLeast) {
  Object& root = canvas.Owner();
  kit::AddButton(root, "tiny",
                 {.size = {40, 30}, .label = "A label far too long for it", .icon = "coin", .fontSize = 12});
  kit::AddButton(root, "iconOnly", {.size = {60, 60}, .icon = "gear"});
  kit::AddRoundButton(root, "round", "close", kit::kPink, 50);
  kit::AddPanel(root, "panel", {600, 400}, "A title");
  kit::AddPill(root, "pill", {40, 16}, kit::kViolet, "x2");
  kit::AddCoinPill(root, "coins", 120);
  kit::AddLabel(root, "label", "small", 10);
  kit::AddTitle(root, "title", "Tiny", 12);
  world.Frame();

  const auto texts = root.GetAllInChildren<Text>();
  ASSERT_EQ(texts.size(), 6u);
  for (const Text* text : texts) {
    SCOPED_TRACE(text->Owner().name);
    EXPECT_GE(text->fontSize, kit::kMinText);
    EXPECT_GE(text->SizeUsed(), kit::kMinText);
  }
  const auto buttons = root.GetAllInChildren<Button>();
  ASSERT_EQ(buttons.size(), 4u);  // Three asked for, and the panel's close button.
  for (const Button* button : buttons) {
    SCOPED_TRACE(button->Owner().name);
    const Vec2 size = button->Owner().Get<UiRect>()->Size();
    EXPECT_GE(size.x, kit::kMinTarget);
    EXPECT_GE(size.y, kit::kMinTarget);
  }
}

// The fill grows from the track's left end, inside its rim, and keeps its round ends at any amount.
TEST_F(WidgetKitTest, ABarsFillFollowsItsAmount) {
  UiImage& fill = kit::AddBar(canvas.Owner(), "loadingBar", {600, 50}, "fillImg");
  EXPECT_EQ(fill.Owner().name, "fillImg");
  EXPECT_EQ(fill.kind, UiImage::Kind::Sliced);
  const UiRect& track = *fill.Owner().Parent()->Get<UiRect>();
  constexpr float kInset = 8;  // A sixth of the bar's height, rounded.
  for (float amount : {0.f, 0.25f, 1.f, 0.6f}) {
    fill.fillAmount = amount;
    world.Frame();
    canvas.Refresh();
    EXPECT_NEAR(fill.Rect().Size().x, amount * (600 - 2 * kInset), 0.01f) << amount;
    EXPECT_NEAR(fill.Rect().WorldRect().min.x, track.WorldRect().min.x + kInset, 0.01f) << amount;
  }
}

TEST_F(WidgetKitTest, APressShadesTheBodyAndLeavesTheRimWhite) {
  Button& button = kit::AddButton(canvas.Owner(), "startBtn", {.color = kit::kGreen, .label = "START"});
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });
  world.Frame();
  const Vec2 centre = button.Owner().Get<UiRect>()->WorldCenter();
  const Graphic& body = *button.Owner().Find("body")->Get<Graphic>();
  const Graphic& rim = *button.Owner().Get<Graphic>();

  world.Report(Touch::Phase::Down, centre);
  world.Frames(10);
  EXPECT_LT(body.stateTint.r, 0.9f);
  EXPECT_EQ(rim.stateTint, kWhite);
  EXPECT_LT(button.Owner().LocalScale().x, 1);

  world.Report(Touch::Phase::Up, centre);
  world.Frames(10);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(body.stateTint, kWhite);
}

}  // namespace
}  // namespace sashay
