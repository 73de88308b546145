/*
 * Exercises the cabin and the two salons as covers: each test opens a HUD, hides it, sets its
 * remaining time and then opens the screen on top, which must keep that HUD's clock running. The
 * HUDs, the toast and the game state are reached through objects shared with the base fixture, so
 * everything is wired before a screen opens. The cabin tests follow the delayed grading of worn
 * items, time-up in both kinds of level and the way back to the HUD. The salon tests follow the
 * header chosen for the phase and the painting of hair.
 */
#include "engine/render/mesh_renderer.h"
#include "level/dancing_manager.h"
#include "screens/canvas_cabin.h"
#include "screens/canvas_gameplay.h"
#include "screens/canvas_hair_salon.h"
#include "screens/canvas_skin_salon.h"
#include "services/ads/mirel_ad_controller.h"
#include "show_fixture.h"

namespace sashay {
namespace {

using Row = CanvasCabin::Row;
using test::CountingCanvas;

// The screens of the dressing phase over the two HUDs, whose clocks they run while they cover them.
class DressingTest : public test::ShowTest {
 protected:
  // The HUD references are declared further down, but their member initialisers run before this
  // body, so their addresses can be taken here.
  DressingTest() {
    screens.canvasGameplay = &hud;
    screens.canvasNewConcept = &danceHud;
    MessagePopup& toast = Object::Create("toast").Add<MessagePopup>();
    toast.popupTxt = &Label(toast.Owner(), "popupTxt");
    screens.msg = &toast;
    map.currentTheme = ThemeData(ThemePool::Beach, nullptr);
  }

  // The flag is static and outlives the fixture, so a dance-show test would otherwise leave the
  // next test in idol mode.
  ~DressingTest() override { CanvasCabin::isIdolMode = false; }

  // The HUD as the cabin button leaves it: running, hidden, with `seconds` left.
  LevelHud& Covered(LevelHud& covered, float seconds) {
    // The time is set last because a first opening loads the clock from the settings and would
    // overwrite it. Hiding, unlike closing, keeps the clock for the cover to run.
    covered.OnOpen();
    covered.OnHide();
    covered.currentTime = seconds;
    return covered;
  }

  std::string Toast() const { return screens.msg->Owner().IsActiveSelf() ? screens.msg->popupTxt->text : ""; }

  CanvasGameplay& hud = AddScreen<CanvasGameplay>(CanvasID::CanvasGameplay);
  CanvasNewConcept& danceHud = AddScreen<CanvasNewConcept>(CanvasID::CanvasNewConcept);
};

class CabinTest : public DressingTest {
 protected:
  CabinTest() {
    Object& root = cabin.Owner();
    // The row number is the one index shared by the names, the groups and the marks, so the three
    // arrays must be filled in the same order.
    for (int i = 0; i < CanvasCabin::kRowCount; ++i) {
      const std::string stem(CanvasCabin::kRowNames[static_cast<std::size_t>(i)]);
      Object& group = Part(root, "group" + stem);
      cabin.groups[static_cast<std::size_t>(i)] = &group;
      cabin.marks[static_cast<std::size_t>(i)] = {&Part(group, stem + "Perfect"), &Part(group, stem + "NotBad"),
                                                  &Part(group, stem + "Empty")};
    }
    cabin.timerText = &Label(root, "timerText");
    cabin.timerTextIdol = &Label(root, "timerTextIdol");
    cabin.titleTxt = &Label(root, "titleTxt");
    cabin.titleTxtIdol = &Label(root, "titleTxtIdol");
  }

  // Which of a row's three markers shows: "perfect", "notBad", "empty", or "" for none.
  std::string Grade(Row row) {
    const CanvasCabin::Marks& marks = cabin.MarksOf(row);
    // Names are appended instead of returned at the first hit, so two markers showing together
    // give "perfectnotBad", which equals no single grade.
    std::string shown;
    if (marks.perfect->IsActiveSelf()) shown += "perfect";
    if (marks.notBad->IsActiveSelf()) shown += "notBad";
    if (marks.empty->IsActiveSelf()) shown += "empty";
    return shown;
  }
  bool GroupShown(Row row) { return cabin.GroupOf(row)->IsActiveSelf(); }

  CanvasCabin& cabin = AddScreen<CanvasCabin>(CanvasID::CanvasCabin);
};

TEST_F(CabinTest, EachWornItemIsGradedForTheThemeHalfASecondAfterTheCabinOpens) {
  AddRecord(HatType::Hat3, ThemePool::Beach, 3);
  AddRecord(ShirtType::Swim1, ThemePool::Beach, 2);
  AddRecord(GlassType::Glass2, ThemePool::Modern, 5);  // Nothing for the beach: 0.
  player.SetWorn(HatType::Hat3);
  player.SetWorn(ShirtType::Swim1);
  player.SetWorn(GlassType::Glass2);
  Covered(hud, 100);
  cabin.OnClose();  // As the stage change leaves it: every row hidden.
  cabin.OnOpen();
  EXPECT_EQ(cabin.titleTxt->text, "Beach");
  // 0.45 s and then 0.55 s in all bracket the half-second delay: the first check would catch
  // grading that comes too early, the second grading that comes too late.
  RunSeconds(0.45);
  EXPECT_FALSE(GroupShown(Row::Hat));
  RunSeconds(0.1);
  // Hat 3 points is perfect and shirt 2 points is not bad. The glasses score 0 for the beach yet
  // are also not bad, because "empty" is kept for rows with nothing worn, such as the skirt.
  EXPECT_EQ(Grade(Row::Hat), "perfect");
  EXPECT_EQ(Grade(Row::Shirt), "notBad");
  EXPECT_EQ(Grade(Row::Glass), "notBad");
  EXPECT_EQ(Grade(Row::Skirt), "empty");
  EXPECT_EQ(Grade(Row::Emotion), "empty");
  EXPECT_TRUE(GroupShown(Row::Shirt));
  EXPECT_TRUE(GroupShown(Row::Skirt));
  EXPECT_FALSE(GroupShown(Row::Dress));
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(CabinTest, ADressStandsForTheShirtAndTheSkirtWithItsOwnThreshold) {
  // 4 and 5 sit on either side of the dress's threshold. A hat is already perfect at 3, so a dress
  // graded by the limit for single items would fail the first round.
  for (const auto& [score, grade] : {std::pair{4, "notBad"}, {5, "perfect"}}) {
    // Each round starts from a list of exactly one entry, whatever the round before it added.
    config.Catalog<FullDressType>()->list.resize(1);
    AddRecord(FullDressType::Dress1, ThemePool::Beach, score);
    player.SetWorn(FullDressType::Dress1);
    Covered(hud, 100);
    cabin.OnOpen();
    RunSeconds(0.55);
    EXPECT_EQ(Grade(Row::Dress), grade) << score;
    EXPECT_TRUE(GroupShown(Row::Dress));
    EXPECT_FALSE(GroupShown(Row::Shirt));
    EXPECT_FALSE(GroupShown(Row::Skirt));
    cabin.OnClose();
  }
}

TEST_F(CabinTest, ClosingTheCabinFirstDropsTheGrading) {
  Covered(hud, 100);
  cabin.OnOpen();
  RunSeconds(0.2);
  cabin.OnClose();
  // 0.2 s open plus 0.5 s closed goes past the moment at which the grading would have shown the
  // rows.
  RunSeconds(0.5);
  for (int i = 0; i < CanvasCabin::kRowCount; ++i)
    EXPECT_FALSE(cabin.groups[static_cast<std::size_t>(i)]->IsActiveSelf());
  EXPECT_TRUE(MirelAdController::Instance().IsBannerShown());
}

TEST_F(CabinTest, InAShoppingLevelTimeUpInTheCabinStopsTheClockAndLeavesTheCabinShown) {
  Covered(hud, 0.1f);
  cabin.OnOpen();
  RunFrame();
  EXPECT_EQ(cabin.timerText->text, "0");
  // Together with the frame above this uses up the 0.1 s left. The clock must then stand at
  // exactly 0 and not at a small negative remainder.
  RunSeconds(0.1);
  EXPECT_EQ(hud.currentTime, 0);
  EXPECT_TRUE(hud.HasEnded());
  EXPECT_TRUE(cabin.IsShown());  // Until the stage change closes it.
  EXPECT_EQ(Toast(), "");
}

TEST_F(CabinTest, InADanceShowTimeUpInTheCabinEndsThePhaseOnceAndClosesTheCabin) {
  int starts = 0;
  DancingManager& director = Object::Create("DancingManager").Add<DancingManager>();
  director.OnMoveToDance.AddListener([&starts] { ++starts; });  // A second after the show starts.
  CanvasCabin::isIdolMode = true;
  Covered(danceHud, 0.1f);
  cabin.OnOpen();  // No song has been chosen.
  EXPECT_EQ(cabin.titleTxtIdol->text, "");
  RunSeconds(0.2);
  EXPECT_FALSE(cabin.IsShown());
  EXPECT_EQ(Toast(), "TIMES UP!");
  // Opening the cabin again over a clock already at 0 must not end the phase a second time. The
  // 1.2 s outlast the one-second delay of the event, so a duplicate start would be counted.
  cabin.OnOpen();
  RunSeconds(1.2);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(danceHud.currentTime, 0);
}

TEST_F(CabinTest, LeavingTheCabinGivesBackTheSticksAndTheClockGoesOn) {
  Object& move = Object::Create("moveJoystick");
  Object& rotate = Object::Create("rotJoystick");
  screens.moveJoystick = &move;
  screens.rotJoystick = &rotate;
  // Both sticks begin switched off, so finding them on at the end is the work of the screens and
  // not their default state.
  move.SetActive(false);
  rotate.SetActive(false);
  Covered(hud, 100);
  cabin.OnOpen();
  RunSeconds(1);
  cabin.OnExitClick();
  EXPECT_FALSE(cabin.IsShown());
  EXPECT_TRUE(hud.IsShown());
  EXPECT_TRUE(move.IsActiveSelf());
  EXPECT_TRUE(rotate.IsActiveSelf());
  EXPECT_NEAR(hud.currentTime, 99, 0.05);
}

class SalonTest : public DressingTest {
 protected:
  // The salon types are built through one template because it needs only that they share these six
  // field names. Each header gets its own pair of labels, so a text written to the wrong header
  // shows up.
  template <class Salon>
  Salon& Build(CanvasID id) {
    Salon& salon = AddScreen<Salon>(id);
    Object& root = salon.Owner();
    salon.header1 = &Part(root, "header1");
    salon.header2 = &Part(root, "header2");
    salon.titleTxt = &Label(*salon.header1, "titleTxt");
    salon.timerText = &Label(*salon.header1, "timerText");
    salon.themeText = &Label(*salon.header2, "themeText");
    salon.timerText2 = &Label(*salon.header2, "timerText2");
    return salon;
  }

  CountingCanvas& tutorial = AddScreen<CountingCanvas>(CanvasID::CanvasTutorial);
};

TEST_F(SalonTest, ASalonShowsTheHeaderOfThePhaseClosesTheTutorialAndRunsItsClock) {
  CanvasHairSalon& salon = Build<CanvasHairSalon>(CanvasID::CanvasHairSalon);
  // Opened first, so that its being hidden afterwards proves that the salon closed it.
  tutorial.OnOpen();
  Covered(hud, 50);
  salon.OnOpen();
  EXPECT_FALSE(tutorial.IsShown());
  EXPECT_FALSE(MirelAdController::Instance().IsBannerShown());
  EXPECT_TRUE(salon.header1->IsActiveSelf());
  EXPECT_FALSE(salon.header2->IsActiveSelf());
  EXPECT_EQ(salon.titleTxt->text, "Beach");
  RunSeconds(1);
  EXPECT_EQ(salon.timerText->text, "49");
  salon.OnClose();

  // This flag selects the phase and has to be set before the salon opens: false gives header1, the
  // theme's name and the shopping HUD's clock, true gives header2, the song's name and the dance
  // HUD's clock.
  game.isPlayDancing = true;
  Object::Create("DancingManager").Add<DancingManager>().themeSongCurrent.nameSong = "Disco Queen";
  Covered(danceHud, 30);
  salon.OnOpen();
  EXPECT_TRUE(salon.header2->IsActiveSelf());
  EXPECT_FALSE(salon.header1->IsActiveSelf());
  EXPECT_EQ(salon.themeText->text, "Disco Queen");
  RunSeconds(1);
  EXPECT_EQ(salon.timerText2->text, "29");
  EXPECT_NEAR(hud.currentTime, 49, 0.05);  // Only the phase's own clock runs.
}

TEST_F(SalonTest, LeavingASalonReturnsToTheHudOfThePhase) {
  CanvasSkinSalon& skin = Build<CanvasSkinSalon>(CanvasID::CanvasSkinSalon);
  for (const bool isDance : {false, true}) {
    game.isPlayDancing = isDance;
    // The cast gives the conditional a common type: the two HUD classes are different types, and
    // the uncast one then converts to the base reference.
    LevelHud& covered = Covered(isDance ? static_cast<LevelHud&>(danceHud) : hud, 40);
    skin.OnOpen();
    skin.OnClickClose();
    EXPECT_FALSE(skin.IsShown());
    EXPECT_TRUE(covered.IsShown()) << isDance;
    EXPECT_TRUE(MirelAdController::Instance().IsBannerShown());
    // Hides the HUD that leaving the salon brought back, so the next round does not begin with it
    // on screen.
    covered.OnHide();
  }
}

TEST_F(SalonTest, AHairColourPaintsThePlayersOwnHairMaterial) {
  CanvasHairSalon& salon = Build<CanvasHairSalon>(CanvasID::CanvasHairSalon);
  player.hairMaterial = Material::Make();
  salon.OnClickHairColor("#FF8800");  // No hair worn: nothing.
  EXPECT_EQ(player.hairMaterial->color, kWhite);

  SkinnedMeshRenderer& hair = Object::Create("hair").Add<SkinnedMeshRenderer>();
  player.currentHair = &hair;
  Item& worn = Object::Create("hairItem").Add<Item>();
  // One white pixel of four bytes is enough, since the test compares only which texture the
  // material holds.
  worn.hairTex = Texture::FromImage(Image{.size = {1, 1}, .pixels = {255, 255, 255, 255}});
  player.hairItem = &worn;
  salon.OnClickHairColor("#FF8800");
  // With hair worn, one click does three things: it sets the colour, takes over the worn item's
  // texture and puts the player's own material in the renderer's first slot.
  EXPECT_EQ(player.hairMaterial->color, Rgb(0xFF8800));
  EXPECT_EQ(player.hairMaterial->texture, worn.hairTex);
  EXPECT_EQ(hair.Material(0), player.hairMaterial);
}

}  // namespace
}  // namespace sashay
