// The layouts of the fitting room, the salons, the catwalk, the curtain, the leaderboard and the two results, on the
// canvas of each window shape, in each state that shows different parts at once: every text is large enough and
// fits its box, every target is large enough for a finger, and no control lies under the banner, under the MREC,
// on another control, or off the canvas.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/assets.h"
#include "engine/ui/ui_world.h"
#include "scenes/screens/cabin_layout.h"
#include "scenes/screens/curtain_layout.h"
#include "scenes/screens/end_layout.h"
#include "scenes/screens/leader_board_layout.h"
#include "scenes/screens/rate_performance_layout.h"
#include "scenes/screens/salon_layout.h"
#include "scenes/widget_kit.h"

namespace sashay {
namespace {

using Row = CanvasCabin::Row;

struct Shape {
  const char* name;
  Int2 pixels;
};

// A screen in one of its states: built under `root`, then shown as that state shows it.
struct State {
  const char* name;
  std::function<void(Object& root)> show;
};

void ShowAll(const std::vector<Ref<Text>>& labels, const std::string& text) {
  for (const Ref<Text>& label : labels) label->text = text;
}

void FillResult(CanvasResult& result) {
  result.main->SetActive(true);
  result.noTksBtn->Owner().SetActive(true);
  result.rwTxt->text = "150";
  result.bonusRwTxt->text = "450";
  result.goldTxt->text = "123456";
}

const std::vector<State>& States() {
  static const std::vector<State> states{
      {"cabin",
       [](Object& root) {
         CanvasCabin& cabin = BuildCanvasCabin(root);
         cabin.Owner().SetActive(true);
         for (const Ref<Object>& group : cabin.groups) group->SetActive(true);
         for (const CanvasCabin::Marks& marks : cabin.marks) marks.notBad->SetActive(true);
         cabin.GroupOf(Row::Dress)->SetActive(false);
         cabin.goldTxt->text = "123456";
       }},
      {"cabin-dance",
       [](Object& root) {
         CanvasCabin& cabin = BuildCanvasCabin(root);
         cabin.Owner().SetActive(true);
         cabin.HeaderTimer->SetActive(false);
         cabin.HeaderTimeridol->SetActive(true);
         cabin.titleTxtIdol->text = "Disco Queen";
       }},
      {"hair-salon", [](Object& root) { BuildCanvasHairSalon(root).Owner().SetActive(true); }},
      {"skin-salon", [](Object& root) { BuildCanvasSkinSalon(root).Owner().SetActive(true); }},
      {"rating",
       [](Object& root) {
         CanvasRatePerformance& rating = BuildCanvasRatePerformance(root);
         rating.Owner().SetActive(true);
         rating.animTable->SetActive(true);
         for (const Ref<AnimItem>& pose : rating.listAnim) pose->bg->SetActive(true);
         rating.goldTxt->text = "123456";
       }},
      {"curtain",
       [](Object& root) {
         CanvasCurtain& curtain = BuildCanvasCurtain(root);
         curtain.Owner().SetActive(true);
         curtain.waitTxt->SetActive(true);
       }},
      {"leaderboard",
       [](Object& root) {
         CanvasLeaderBoard& board = BuildCanvasLeaderBoard(root);
         board.Owner().SetActive(true);
         ShowAll(board.nameList, "Olivia");
         ShowAll(board.startList, "30");
         ShowAll(board.coinList, "150");
       }},
      {"podium",
       [](Object& root) {
         CanvasEnd& end = BuildCanvasEnd(root);
         end.Owner().SetActive(true);
         FillResult(end);
       }},
      {"dance-result",
       [](Object& root) {
         CanvasEndDance& dance = BuildCanvasEndDance(root);
         dance.Owner().SetActive(true);
         FillResult(dance);
       }},
  };
  return states;
}

bool Overlap(const Area& a, const Area& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

std::string Describe(const Area& area) {
  return fmt::format("({}, {})-({}, {})", area.min.x, area.min.y, area.max.x, area.max.y);
}

class ShowLayoutsTest : public ::testing::TestWithParam<Shape> {
 protected:
  testing::UiWorld world;
  Assets assets{testing::ContentDirectory(), 1};
  Fonts fonts{testing::ContentDirectory()};
};

TEST_P(ShowLayoutsTest, TextFitsTargetsAreLargeAndNoControlIsCovered) {
  Screen::Resize(GetParam().pixels);
  const Vec2 canvas = Screen::CanvasSize();
  // The ads' places: the banner at the bottom centre, the MREC at the left, halfway up.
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
      const Vec2 box = text->Rect().Size(), content = text->ContentSize();
      SCOPED_TRACE(fmt::format("{} \"{}\": {}x{} in {}x{}", text->Owner().name, text->PlainText(), content.x, content.y,
                               box.x, box.y));
      EXPECT_GE(text->SizeUsed(), kit::kMinText);
      EXPECT_FALSE(text->Overflows());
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

INSTANTIATE_TEST_SUITE_P(Shapes, ShowLayoutsTest,
                         ::testing::Values(Shape{"wide", {1920, 1080}}, Shape{"small", {1280, 720}},
                                           Shape{"ultrawide", {2560, 1080}}, Shape{"square", {1440, 1080}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sashay
