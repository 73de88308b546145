// The layouts of the home screen, the HUDs, the loading screen, the coin offer, the no-video notice, the toast and
// the fade, on the canvas of each window shape, in each state that shows different parts at once: every text is
// large enough and fits its box, every target is large enough for a finger, and no control lies under the banner,
// under the MREC, on another control, or off the canvas.

#include <string>
#include <vector>

#include "layouts_fixture.h"
#include "scenes/screens/fade_layout.h"
#include "scenes/screens/gameplay_layout.h"
#include "scenes/screens/loading_layout.h"
#include "scenes/screens/no_video_layout.h"
#include "scenes/screens/offer_gold_layout.h"
#include "scenes/screens/start_layout.h"
#include "scenes/screens/toast_layout.h"

namespace sashay {
namespace {

using test::State;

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

class LaunchLayoutsTest : public test::LayoutsTest {};

TEST_P(LaunchLayoutsTest, TextFitsTargetsAreLargeAndNoControlIsCovered) { CheckStates(States()); }

INSTANTIATE_TEST_SUITE_P(Shapes, LaunchLayoutsTest, test::LayoutShapes(), test::ShapeName);

}  // namespace
}  // namespace sashay
