/*
 * Builds the two level HUDs from one shared layout. AddHud makes the clock, theme, coins and
 * buttons, fills the LevelHud base and returns the four buttons that differ in their binding;
 * AddQuestion adds the hidden question to the same set. BuildCanvasGameplay wires those buttons
 * itself, while BuildCanvasNewConcept stores them in its component. The gallery pages open a HUD
 * once the scene is wired and then write sample text over it.
 */
#include "scenes/screens/gameplay_layout.h"

#include "scenes/gallery.h"
#include "scenes/screens/gallery_game.h"
#include "scenes/screens/place.h"
#include "scenes/screens/screen_order.h"
#include "scenes/widget_kit.h"

namespace sashay {
namespace {

using layout::Pin;

// The buttons of one HUD, for its binding.
struct HudButtons {
  // Plain pointers to buttons that belong to the scene; AddHud sets the first two and AddQuestion
  // the last two.
  Button *cabin, *showcase, *yes, *no;
};

// A plate pinned at `anchor` + `position` by its rim.
UiImage& AddPlate(Object& screen, std::string name, Vec2 size, Vec2 anchor, Vec2 position) {
  // The image returned is the inner face, and its parent is the rim. The parent is what gets
  // pinned, since moving the face would leave the rim behind.
  UiImage& plate = layout::AddPlate(screen, std::move(name), size);
  Pin(*plate.Owner().Parent()->Get<UiRect>(), anchor, position);
  return plate;
}

// The question, over a dimmer, right of centre.
Object& AddQuestion(Object& screen, std::string name, HudButtons& buttons) {
  // The root fills the screen and holds both dimmer and panel, so switching this one object shows
  // or hides the whole question.
  UiRect& question = AddUiObject(screen, std::move(name));
  question.Fill();
  kit::AddDimmer(question.Owner());
  UiImage& panel =
      Pin(kit::AddPanel(question.Owner(), "panel", {780, 500}, "Showtime!", false), {0.5f, 0.5f}, {200, -10});
  Text& line = Pin(kit::AddLabel(panel.Owner(), "questionTxt", "Finish shopping and walk the catwalk now?", 46),
                   {0.5f, 0.5f}, {0, 30}, {640, 170});
  line.wrap = true;
  // With a width of 270, the buttons span -290 to -20 and 20 to 290, a gap of 40 about the panel's
  // centre.
  buttons.yes =
      &Pin(kit::AddButton(panel.Owner(), "btnYes", {.color = kit::kGreen, .size = {270, 116}, .label = "Yes"}),
           {0.5f, 0}, {-155, 100});
  buttons.no = &Pin(kit::AddButton(panel.Owner(), "btnNo", {.color = kit::kPink, .size = {270, 116}, .label = "No"}),
                    {0.5f, 0}, {155, 100});
  question.Owner().SetActive(false);
  return question.Owner();
}

// `question` is a reference to the caller's own field because the two HUD classes keep the popup
// under different names; it is assigned near the end of this function.
HudButtons AddHud(Object& screen, LevelHud& hud, std::string questionName, Ref<Object>& question) {
  UiImage& clock = AddPlate(screen, "timerPlate", {280, 108}, {0.5f, 1}, {0, -82});
  Pin(kit::AddPicture(clock.Owner(), "clock", "clock", Vec2(84)), {0, 0.5f}, {52, 2});
  Text& timer = Pin(kit::AddLabel(clock.Owner(), "timerText", "150", 56), {0.5f, 0.5f}, {40, 2}, {170, 84});
  timer.bestFit = true;
  timer.wrap = false;
  hud.timerText = &timer;

  UiImage& theme = AddPlate(screen, "themePlate", {450, 108}, {0, 1}, {265, -82});
  hud.iconTheme = &Pin(kit::AddPicture(theme.Owner(), "iconTheme", "theme_random", Vec2(84)), {0, 0.5f}, {56, 0});
  Text& name = Pin(kit::AddTitle(theme.Owner(), "themeTxt", "Modern", 60), {0.5f, 0.5f}, {44, 4}, {310, 90});
  name.bestFit = true;
  name.wrap = false;
  hud.themeTxt = &name;

  Text& gold = kit::AddCoinPill(screen, "goldPill", 300);
  // AddCoinPill returns the text, so the pill to be placed is its parent.
  Pin(*gold.Owner().Parent()->Get<UiRect>(), {1, 1}, {-190, -84});
  gold.Owner().name = "goldTxt";
  hud.goldTxt = &gold;
  Button& setting = Pin(kit::AddRoundButton(screen, "settingBtn", "gear", kit::kViolet), {1, 1}, {-420, -84});
  // Bound here for both HUDs, since the handler is reached through LevelHud; the other four
  // buttons are left to the builders.
  setting.onClick.Wire([&hud] { hud.OnClickSetting(); });

  // The braces start all four pointers at null; they are filled in by the time the function
  // returns.
  HudButtons buttons{};
  buttons.cabin =
      &Pin(kit::AddButton(
               screen, "cabinBtn",
               {.color = kit::kPink, .size = {270, 116}, .label = "Cabin", .icon = "icon_FullDress", .fontSize = 42}),
           {1, 0.5f}, {-175, 110});
  // The HUD keeps the button's object, which is what gets switched on and off, while the Button
  // itself goes back to the caller for binding.
  hud.cabinBtn = &buttons.cabin->Owner();
  buttons.showcase = &Pin(
      kit::AddButton(screen, "showcaseBtn",
                     {.color = kit::kViolet, .size = {270, 116}, .label = "Catwalk", .icon = "trophy", .fontSize = 42}),
      {1, 0.5f}, {-175, -40});
  hud.showcaseBtn = &buttons.showcase->Owner();
  // The catwalk button starts hidden, and the gallery has to turn it on to show it.
  buttons.showcase->Owner().SetActive(false);
  question = &AddQuestion(screen, std::move(questionName), buttons);
  return buttons;
}

}  // namespace

CanvasGameplay& BuildCanvasGameplay(Object& parent) {
  Object& screen = layout::AddScreen(parent, CanvasID::CanvasGameplay, screen_order::kHome);
  CanvasGameplay& hud = screen.Add<CanvasGameplay>();
  const HudButtons buttons = AddHud(screen, hud, "showcasePopup", hud.showcasePopup);
  buttons.cabin->onClick.Wire([&hud] { hud.OnCabinClick(); });
  buttons.showcase->onClick.Wire([&hud] { hud.OnClickShowcase(); });
  // Both answers go to one handler, with true for yes and false for no.
  buttons.yes->onClick.Wire([&hud] { hud.OnClickYesNo(true); });
  buttons.no->onClick.Wire([&hud] { hud.OnClickYesNo(false); });
  return hud;
}

// This HUD binds its buttons itself.
CanvasNewConcept& BuildCanvasNewConcept(Object& parent) {
  Object& screen = layout::AddScreen(parent, CanvasID::CanvasNewConcept, screen_order::kHome);
  CanvasNewConcept& hud = screen.Add<CanvasNewConcept>();
  const HudButtons buttons = AddHud(screen, hud, "popupNotifi", hud.popupNotifi);
  // No handlers are wired here; adding some would make a click run twice over with those the
  // component binds.
  hud.btnCabin = buttons.cabin;
  hud.btnShowCase = buttons.showcase;
  hud.btnYes = buttons.yes;
  hud.btnNo = buttons.no;
  return hud;
}

namespace {

// Hud is deduced from `build` when `then` is left out. A lambda cannot be matched to std::function
// during deduction, so pages that pass one name the type themselves.
template <class Hud>
void GalleryHud(Hud& (*build)(Object&), CanvasID id, std::function<void(Hud&)> then = nullptr) {
  UIManager& ui = layout::GalleryGame();
  Hud& hud = build(Object::Create("Screens"));
  ui.RegisterCanvas(id, hud);
  layout::WhenWired([&hud, then = std::move(then)] {
    // OnOpen goes first so that the sample theme written after it stays; `then` goes last and can
    // replace that again, as the dance page does.
    hud.OnOpen();
    hud.themeTxt->text = "Beach";
    hud.iconTheme->sprite = kit::Picture("theme_Beach");
    hud.showcaseBtn->SetActive(true);
    if (then) then(hud);
  });
}

const bool kInGallery =
    Gallery::Add("hud", [] { GalleryHud(BuildCanvasGameplay, CanvasID::CanvasGameplay); }) &&
    Gallery::Add("hud-question",
                 [] {
                   // The question is opened through the click handler rather than by activating
                   // the popup directly.
                   GalleryHud<CanvasGameplay>(BuildCanvasGameplay, CanvasID::CanvasGameplay,
                                              [](CanvasGameplay& hud) { hud.OnClickShowcase(); });
                 }) &&
    Gallery::Add("hud-dance", [] {
      GalleryHud<CanvasNewConcept>(BuildCanvasNewConcept, CanvasID::CanvasNewConcept, [](CanvasNewConcept& hud) {
        hud.themeTxt->text = "Disco Queen";
        hud.iconTheme->sprite = kit::Picture("star");
      });
    });

}  // namespace

}  // namespace sashay
