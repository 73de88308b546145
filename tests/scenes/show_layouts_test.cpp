// The layouts of the fitting room, the salons, the catwalk, the curtain, the leaderboard and the two results, on the
// canvas of each window shape, in each state that shows different parts at once: every text is large enough and
// fits its box, every target is large enough for a finger, and no control lies under the banner, under the MREC,
// on another control, or off the canvas.

#include <string>
#include <vector>

#include "layouts_fixture.h"
#include "scenes/screens/cabin_layout.h"
#include "scenes/screens/curtain_layout.h"
#include "scenes/screens/end_layout.h"
#include "scenes/screens/leader_board_layout.h"
#include "scenes/screens/rate_performance_layout.h"
#include "scenes/screens/salon_layout.h"

namespace sashay {
namespace {

using Row = CanvasCabin::Row;
using test::State;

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

class ShowLayoutsTest : public test::LayoutsTest {};

TEST_P(ShowLayoutsTest, TextFitsTargetsAreLargeAndNoControlIsCovered) { CheckStates(States()); }

INSTANTIATE_TEST_SUITE_P(Shapes, ShowLayoutsTest, test::LayoutShapes(), test::ShapeName);

}  // namespace
}  // namespace sashay
