// The layouts of the home screen, the HUDs, the loading screen, the coin offer, the no-video notice, the toast and
// the fade, on the canvas of each window shape, in each state that shows different parts at once: every text is
// large enough and fits its box, every target is large enough for a finger, and no control lies under the banner,
// under the MREC, on another control, or off the canvas.

#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/assets/assets.h"
#include "engine/ui/ui_world.h"
#include "scenes/screens/fade_layout.h"
#include "scenes/screens/gameplay_layout.h"
#include "scenes/screens/loading_layout.h"
#include "scenes/screens/no_video_layout.h"
#include "scenes/screens/offer_gold_layout.h"
#include "scenes/screens/start_layout.h"
#include "scenes/screens/toast_layout.h"
#include "scenes/widget_kit.h"

namespace sashay {
namespace {

struct Shape {
  const char* name;
  Int2 pixels;
};

struct State {
  const char* name;
  std::function<void(Object& root)> show;
};

// The home screen as its Setup leaves it on a first visit, with the bonus show under way, or ready.
CanvasStart& ShowHome(Object& root, bool isFirstVisit, bool isReady) {
  CanvasStart& home = BuildCanvasStart(root);
  home.SetEnabled(false);  // Its frames read the save, which a layout alone has not.
  home.Owner().SetActive(true);
  home.switchThemeBtn->Owner().SetActive(false);
  home.countDownTxt->Owner().SetActive(false);
  home.textFirstGame->Owner().SetActive(isFirstVisit);
  home.imgTextDance->Owner().SetActive(!isFirstVisit);
  home.imgBG->SetActive(isReady);
  home.textProcess->Owner().SetActive(!isReady && !isFirstVisit);
  home.goldTxt->text = "123456";
  home.textProcess->text = "100%";
  return home;
}

LevelHud& ShowHud(LevelHud& hud) {
  hud.Owner().SetActive(true);
  hud.showcaseBtn->SetActive(true);
  hud.goldTxt->text = "123456";
  hud.timerText->text = "150";
  hud.themeTxt->text = "Universe";
  return hud;
}

const std::vector<State>& States() {
  static const std::vector<State> states{
      {"home", [](Object& root) { ShowHome(root, false, false); }},
      {"home-first", [](Object& root) { ShowHome(root, true, false); }},
      {"home-ready", [](Object& root) { ShowHome(root, false, true); }},
      {"home-launch",
       [](Object& root) {
         CanvasStart& home = ShowHome(root, false, false);
         home.startBtn->Owner().SetActive(false);
         home.btnBounsGame->Owner().SetActive(false);
         home.switchThemeBtn->Owner().SetActive(true);
         home.countDownTxt->Owner().SetActive(true);
         home.countDownTxt->text = "GO";
         home.themeTxt->text = "Universe";
       }},
      {"hud", [](Object& root) { ShowHud(BuildCanvasGameplay(root)); }},
      {"hud-question",
       [](Object& root) { ShowHud(BuildCanvasGameplay(root)).Owner().Find("showcasePopup")->SetActive(true); }},
      {"hud-dance",
       [](Object& root) {
         LevelHud& hud = ShowHud(BuildCanvasNewConcept(root));
         hud.themeTxt->text = "Disco Queen";
         hud.Owner().Find("popupNotifi")->SetActive(true);
       }},
      {"loading", [](Object& root) { BuildCanvasLoading(root).Owner().SetActive(true); }},
      {"offer-gold",
       [](Object& root) {
         CanvasOfferGold& offer = BuildCanvasOfferGold(root);
         offer.Owner().SetActive(true);
         offer.goldTxt->text = "+1000";
       }},
      {"no-video", [](Object& root) { BuildCanvasNoVideo(root).Owner().SetActive(true); }},
      {"toast",
       [](Object& root) {
         MessagePopup& toast = BuildToast(root);
         toast.Owner().SetActive(true);
         toast.popupTxt->text = "No internet connection";
       }},
      {"fade", [](Object& root) { BuildScreenSwitch(root).group->Owner().SetActive(true); }},
  };
  return states;
}

bool Overlap(const Area& a, const Area& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

std::string Describe(const Area& area) {
  return fmt::format("({}, {})-({}, {})", area.min.x, area.min.y, area.max.x, area.max.y);
}

class LaunchLayoutsTest : public ::testing::TestWithParam<Shape> {
 protected:
  testing::UiWorld world;
  Assets assets{testing::ContentDirectory(), 1};
  Fonts fonts{testing::ContentDirectory()};
};

TEST_P(LaunchLayoutsTest, TextFitsTargetsAreLargeAndNoControlIsCovered) {
  Screen::Resize(GetParam().pixels);
  const Vec2 canvas = Screen::CanvasSize();
  const Area banner{{canvas.x / 2 - 320, 0}, {canvas.x / 2 + 320, 90}};
  const Area mrec{{0, canvas.y / 2 - 187.5f}, {450, canvas.y / 2 + 187.5f}};
  const Area whole{{0, 0}, canvas};
  for (const State& state : States()) {
    SCOPED_TRACE(state.name);
    Object& root = Object::Create(state.name);
    state.show(root);
    world.Frame();

    for (const Text* text : root.GetAllInChildren<Text>()) {
      if (!text->Owner().IsActiveInHierarchy() || text->PlainText().empty()) continue;
      SCOPED_TRACE(text->Owner().name + " \"" + text->PlainText() + "\"");
      EXPECT_GE(text->SizeUsed(), kit::kMinText);
      EXPECT_FALSE(text->Overflows());
      EXPECT_TRUE(whole.Contains(text->Rect().WorldRect().min) && whole.Contains(text->Rect().WorldRect().max));
    }
    std::vector<const Button*> controls;
    for (const Button* button : root.GetAllInChildren<Button>()) {
      if (button->Owner().IsActiveInHierarchy()) controls.push_back(button);
    }
    for (const Button* button : controls) {
      const Area rect = button->Owner().Get<UiRect>()->WorldRect();
      SCOPED_TRACE(button->Owner().name + " at " + Describe(rect));
      EXPECT_GE(rect.Size().x, kit::kMinTarget - 0.5f);
      EXPECT_GE(rect.Size().y, kit::kMinTarget - 0.5f);
      EXPECT_FALSE(Overlap(rect, banner));
      EXPECT_FALSE(Overlap(rect, mrec));
      EXPECT_TRUE(whole.Contains(rect.min) && whole.Contains(rect.max));
      for (const Button* other : controls) {
        if (other == button || other->Owner().IsWithin(button->Owner()) || button->Owner().IsWithin(other->Owner()))
          continue;
        EXPECT_FALSE(Overlap(rect, other->Owner().Get<UiRect>()->WorldRect())) << "with " << other->Owner().name;
      }
    }
    root.DestroyImmediately();
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, LaunchLayoutsTest,
                         ::testing::Values(Shape{"wide", {1920, 1080}}, Shape{"small", {1280, 720}},
                                           Shape{"ultrawide", {2560, 1080}}, Shape{"square", {1440, 1080}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sashay
