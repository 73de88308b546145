/*
 * Checks link hovering and clicking in a text, the labels that show version and environment, and
 * the mapping from world to canvas. A pointer move goes to Input, BeginFrame takes it in, and the
 * frame lets the handler compare it with the text's links. Layout is refreshed before positions
 * are measured. The labels read the static BuildSettings, so it is unloaded before each case and
 * after each test.
 */
#include <filesystem>

#include "engine/core/input.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/text.h"
#include "frame_fixture.h"
#include "framework/build_settings.h"
#include "framework/environment_labels.h"
#include "framework/game_helper.h"
#include "framework/text_link_event_handler.h"

namespace sashay {
namespace {

using testing::ElementsAre;

// A screen canvas and the fonts that its texts need.
class UiTest : public FrameTest {
 protected:
  // LinkFonts returns its argument so that the links exist before Fonts is built from the folder;
  // the constructor's body would run too late for that.
  UiTest() : fonts_(LinkFonts(Folder() / "content")) {}
  ~UiTest() override { Orvik::BuildSettings::Unload(); }

  static Path LinkFonts(const Path& content) {
    std::filesystem::create_directories(content / "fonts");
    const std::pair<const char*, const char*> fonts[] = {
        {"text.otf", "/usr/share/fonts/opentype/mplus/Mplus2-ExtraBold.otf"},
        {"title.otf", "/usr/share/fonts/opentype/lobstertwo/LobsterTwo-BoldItalic.otf"},
        {"emoji.ttf", "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"}};
    // create_symlink does not check its target, so a font missing from the system shows up only
    // when the link is opened.
    for (const auto& [name, system] : fonts) std::filesystem::create_symlink(system, content / "fonts" / name);
    return content;
  }

  // The touch has to be reported before BeginFrame to count for this frame, and RunFrame comes
  // last so that the components see it. The phase is Move, so this hovers and does not click.
  void PointAt(Vec2 position) {
    input_.ReportTouch({.phase = Touch::Phase::Move, .position = position});
    input_.BeginFrame();
    RunFrame();
  }

  Screen screen_;
  Input input_;
  Fonts fonts_;
};

class TextLinkTest : public UiTest {
 protected:
  TextLinkTest() {
    Object& root = Object::Create("Consent");
    canvas = &root.Add<Canvas>();
    UiRect& rect = AddUiObject(root, "Policy");
    rect.SetSizeDelta({900, 80});
    text = &rect.Owner().Add<Text>(
        R"(Read the <link="policy">privacy policy</link> and the <link="terms">terms</link>)", 40);
    handler = &rect.Owner().Add<TextLinkEventHandler>();
    // Where the links lie depends on the layout, so it has to be settled before the probing below.
    canvas->Refresh();
    // Probe the middle line for a point on each link and one between them.
    const Area area = rect.WorldRect();
    // Walks the centre line in steps of 2 and keeps the first point on each link. The gap point is
    // overwritten until the second link begins, so it ends as the last one before it. No glyph
    // width has to be written into the test.
    for (float x = area.min.x; x < area.max.x; x += 2) {
      const Vec2 point(x, area.Center().y);
      const std::optional<TextLink> link = text->LinkAt(point);
      if (link && link->index == 0 && !onPolicy) onPolicy = point;
      if (link && link->index == 1 && !onTerms) onTerms = point;
      if (!link && onPolicy && !onTerms) between = point;
    }
    // 50 past the right edge: off the text altogether, not merely off its links.
    outside = {area.max.x + 50, area.Center().y};
  }

  Canvas* canvas;
  Text* text;
  TextLinkEventHandler* handler;
  // Empty where the probe found nothing, so a test asserts them before it dereferences them.
  std::optional<Vec2> onPolicy, onTerms, between;
  Vec2 outside;
  std::vector<std::string> selected, clicked;
};

TEST_F(TextLinkTest, ALinkIsReportedOnceUntilThePointerLeavesTheText) {
  ASSERT_TRUE(onPolicy && onTerms && between) << "the text has two links with a gap between them";
  // Wire and not AddListener: the handler follows the pointer only if this event has a wired call.
  handler->onLinkSelection.Wire([&](const std::string& id, const std::string& text, int index) {
    selected.push_back(id + "|" + text + "|" + std::to_string(index));
  });

  PointAt(*onPolicy);
  PointAt(*onPolicy);
  PointAt(*between);
  PointAt(*onPolicy);
  EXPECT_THAT(selected, ElementsAre("policy|privacy policy|0"));
  EXPECT_EQ(handler->SelectedLink(), 0) << "resting between links keeps the last one";

  PointAt(outside);
  EXPECT_EQ(handler->SelectedLink(), -1);
  PointAt(*onPolicy);
  PointAt(*onTerms);
  // The second policy entry comes from the return after outside, which had reset the selection to
  // -1. Moving straight on to terms reports at once, because the index changes from 0 to 1.
  EXPECT_THAT(selected, ElementsAre("policy|privacy policy|0", "policy|privacy policy|0", "terms|terms|1"));
}

TEST_F(TextLinkTest, ListenersAddedWhileRunningDoNotMakeItFollowThePointer) {
  ASSERT_TRUE(onPolicy);
  handler->onLinkSelection.AddListener([&](const std::string& id, const std::string&, int) { selected.push_back(id); });
  PointAt(*onPolicy);
  EXPECT_TRUE(selected.empty());
  EXPECT_EQ(handler->SelectedLink(), -1);
}

TEST_F(TextLinkTest, AClickOnALinkRaisesItsEventAndAClickBesideRaisesNothing) {
  ASSERT_TRUE(onTerms && between);
  handler->onLinkClick.AddListener(
      [&](const std::string& id, const std::string&, int index) { clicked.push_back(id + std::to_string(index)); });
  // The click carries its own position, so neither a pointer move nor a frame is needed.
  handler->OnClick({.position = *between});
  handler->OnClick({.position = *onTerms});
  EXPECT_THAT(clicked, ElementsAre("terms1"));
}

TEST_F(UiTest, EnvironmentLabelsShowOrHideByEnvironment) {
  struct Case {
    const char* environment;
    bool showInfo;
    const char *debugText, *infoText;  // None: the label hides itself.
  };
  // The debug label shows in Development only. The info label shows there even with showInfo off,
  // but in Production only with it on. 1.2.3 is the version FrameTest gives its Application, and
  // 42 is the code written to the asset below.
  const Case cases[] = {
      {"Development", false, "Linux_1.2.3_Development", "v1.2.3_b42"},
      {"Production", false, nullptr, nullptr},
      {"Production", true, nullptr, "v1.2.3_b42"},
  };
  for (const Case& test : cases) {
    Orvik::BuildSettings::Unload();
    // fmt needs literal braces doubled; only the single pair takes the environment's name.
    ReplaceFile(Folder() / "content" / "config" / "BuildSettings.json",
                fmt::format(R"({{"runtimeEnvironment": "{}", "androidBundleVersionCode": "42"}})", test.environment));
    Object& root = Object::Create("Labels");
    root.Add<Canvas>();
    // The labels' fields are filled in the same block that adds them, so they stand before the
    // frame in which each label decides whether to show.
    Scene::Wire([&] {
      Object& debug = AddUiObject(root, "Debug").Owner();
      debug.Add<Orvik::EnvironmentDebug>().text = &debug.Add<Text>();
      Object& info = AddUiObject(root, "Info").Owner();
      Orvik::EnvironmentInfo& label = info.Add<Orvik::EnvironmentInfo>();
      label.showInfo = test.showInfo;
      label.text = &info.Add<Text>();
    });
    RunFrame();
    // Find has to return inactive children too, as either label may have hidden itself.
    const Object& debug = *root.Find("Debug");
    const Object& info = *root.Find("Info");
    EXPECT_EQ(debug.IsActiveSelf(), test.debugText != nullptr) << test.environment;
    if (test.debugText) EXPECT_EQ(debug.Get<Text>()->text, test.debugText);
    EXPECT_EQ(info.IsActiveSelf(), test.infoText != nullptr) << test.environment << test.showInfo;
    if (test.infoText) EXPECT_EQ(info.Get<Text>()->text, test.infoText);
    root.DestroyImmediately();
  }
}

TEST_F(UiTest, WorldToCanvasMeasuresFromTheCanvasCentre) {
  Canvas& canvas = Object::Create("Hud").Add<Canvas>();
  canvas.Refresh();
  // There is no main camera yet, so there is nothing to project through and the call throws.
  EXPECT_THROW(GameHelper::WorldToCanvas(canvas, Vec3(0, 0, 10)), std::logic_error);
  Object& eye = Object::Create("Eye");
  // The tag is what makes this the main camera that the helper looks up.
  eye.tag = Camera::kMainTag;
  eye.Add<Camera>();
  // The point has no sideways offset from the camera, so it maps to 0, 0: positions count from the
  // centre, not from a corner. The point at 1, 1 must then come out positive on both axes, to the
  // right and up.
  const Vec2 centre = GameHelper::WorldToCanvas(canvas, Vec3(0, 0, 10));
  EXPECT_NEAR(centre.x, 0, 1e-3);
  EXPECT_NEAR(centre.y, 0, 1e-3);
  const Vec2 upRight = GameHelper::WorldToCanvas(canvas, Vec3(1, 1, 10));
  EXPECT_GT(upRight.x, 0);
  EXPECT_GT(upRight.y, 0);
}

}  // namespace
}  // namespace sashay
