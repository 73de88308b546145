// The gallery's "kit" page: every widget of the kit in its colours and sizes, and every picture, on one screen, so
// that a change to the kit's look is judged at a glance.

#include <string>

#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "scenes/gallery.h"
#include "scenes/widget_kit.h"

namespace sashay {
namespace {

UiRect& Place(UiRect& rect, Vec2 anchor, Vec2 position) {
  rect.SetAnchors(anchor);
  rect.SetAnchoredPosition(position);
  return rect;
}
UiRect& RectOf(Component& component) { return *component.Owner().Get<UiRect>(); }

// The buttons down the left: one per colour of the kit, with and without icons, the round ones, and a bar.
void AddButtons(Object& page) {
  UiRect& column = AddUiObject(page, "buttons");
  Place(column, {0, 0.5f}, {330, 70});
  column.SetSizeDelta({560, 640});
  struct Look {
    Color color;
    const char* label;
    const char* icon;
    Vec2 position;
  };
  const Look kLooks[] = {{kit::kPink, "Shop", "icon_Bag", {-135, 80}},
                         {kit::kBlue, "1/2", "ad", {135, 80}},
                         {kit::kGold, "250", "star", {-135, -45}},
                         {kit::kViolet, "Outfits", "icon_FullDress", {135, -45}}};
  Button& start = kit::AddButton(column.Owner(), "startBtn",
                                 {.color = kit::kGreen, .size = {460, 150}, .label = "START", .fontSize = 80});
  Place(RectOf(start), {0.5f, 0.5f}, {0, 235});
  int number = 0;
  for (const Look& look : kLooks) {
    Button& button = kit::AddButton(
        column.Owner(), "button" + std::to_string(number++),
        {.color = look.color, .size = {250, 104}, .label = look.label, .icon = look.icon, .fontSize = 42});
    Place(RectOf(button), {0.5f, 0.5f}, look.position);
  }
  const char* kRound[] = {"gear", "close", "camera", "arrow_left", "arrow_right"};
  const Color kRoundColors[] = {kit::kViolet, kit::kPink, kit::kBlue, kit::kGreen, kit::kGreen};
  for (int i = 0; i < 5; ++i) {
    Button& round = kit::AddRoundButton(column.Owner(), std::string("round_") + kRound[i], kRound[i], kRoundColors[i]);
    Place(RectOf(round), {0.5f, 0.5f}, {-232.f + 116 * i, -165});
  }
  UiImage& dot = kit::AddDot(*column.Owner().Find("round_gear"), "dot");
  Place(dot.Rect(), {1, 1}, {-12, -12});
  UiImage& fill = kit::AddBar(column.Owner(), "bar", {460, 56});
  fill.fillAmount = 0.62f;
  Place(*fill.Owner().Parent()->Get<UiRect>(), {0.5f, 0.5f}, {0, -280});
}

// The settings button, pills, the title and the coin pill along the top.
void AddTopRow(Object& page) {
  Button& settings = kit::AddRoundButton(page, "settingsBtn", "gear", kit::kViolet);
  Place(RectOf(settings), {0, 1}, {90, -86});
  Text& coins = kit::AddCoinPill(page, "coinPill");
  coins.text = "1250";
  Place(*coins.Owner().Parent()->Get<UiRect>(), {1, 1}, {-180, -86});
  Text& title = kit::AddTitle(page, "title", "Widget kit", 110);
  Place(title.Rect(), {0.5f, 1}, {0, -90});
  UiImage& pink = kit::AddPill(page, "newPill", {150, 60}, kit::kPink, "NEW");
  Place(pink.Rect(), {0, 1}, {290, -86});
  UiImage& violet = kit::AddPill(page, "percentPill", {200, 76}, kit::kViolet, "66%");
  Place(violet.Rect(), {0, 1}, {490, -86});
}

// A popup: the panel with its ribbon and close button, cards with theme pictures and names, and their buttons.
void AddPopup(Object& page) {
  UiImage& panel = kit::AddPanel(page, "panel", {1120, 560}, "Popup title");
  Place(panel.Rect(), {0.5f, 0.5f}, {250, 40});
  const char* kThemes[] = {"theme_Beach", "theme_Universe", "theme_Holiday", "theme_random"};
  const char* kNames[] = {"Beach", "Universe", "Holiday", "Surprise"};
  const Color kTints[] = {Rgb(0xFFEFD2), Rgb(0xE8DEFF), Rgb(0xFFDDEE), Rgb(0xD6F5EA)};
  const Color kButtons[] = {kit::kGreen, kit::kBlue, kit::kBlue, kit::kGold};
  const char* kLabels[] = {"Try it", "1/2", "0/2", "250"};
  const char* kIcons[] = {"", "ad", "ad", "coin"};
  for (int i = 0; i < 4; ++i) {
    const float x = -390.f + 260 * i;
    UiImage& card = kit::AddCard(panel.Owner(), std::string("card") + std::to_string(i), {236, 320});
    card.color = kTints[i];
    Place(card.Rect(), {0.5f, 0.5f}, {x, 10});
    UiImage& picture = kit::AddPicture(card.Owner(), "picture", kThemes[i], {196, 196});
    Place(picture.Rect(), {0.5f, 1}, {0, -118});
    Text& name = kit::AddLabel(card.Owner(), "name", kNames[i], 38);
    Place(name.Rect(), {0.5f, 0}, {0, 46});
    Button& button = kit::AddButton(
        panel.Owner(), std::string("buy") + std::to_string(i),
        {.color = kButtons[i], .size = {220, 96}, .label = kLabels[i], .icon = kIcons[i], .fontSize = 40});
    Place(RectOf(button), {0.5f, 0.5f}, {x, -200});
  }
  UiImage& badge = kit::AddPicture(panel.Owner(), "lockBadge", "lock", {84, 84});
  Place(badge.Rect(), {0.5f, 0.5f}, {-390.f + 260 * 3 + 96, 150});
  UiImage& check = kit::AddPicture(panel.Owner(), "checkBadge", "check", {84, 84});
  Place(check.Rect(), {0.5f, 0.5f}, {-390.f + 96, 150});
}

// Every picture the kit knows, in rows along the bottom.
void AddPictures(Object& page) {
  UiRect& grid = AddUiObject(page, "pictures");
  grid.SetAnchors({0, 0}, {1, 0});
  grid.SetPivot({0.5f, 0});
  grid.SetSizeDelta({-80, 250});
  grid.SetAnchoredPosition({0, 20});
  GridLayout& layout = grid.Owner().Add<GridLayout>();
  layout.cellSize = {76, 76};
  layout.spacing = {8, 8};
  layout.childAlignment = Align::Center;
  for (std::string_view name : kit::PictureNames()) {
    // The parts of the widgets are shown as the widgets above; the rest each in a cell.
    if (name == "sky" || name == "dimmer" || name == "button" || name == "round") continue;
    kit::AddPicture(grid.Owner(), std::string(name), name, {76, 76});
  }
}

const bool kInGallery = Gallery::Add("kit", [] {
  Object& page = Object::Create("KitPage");
  page.Add<Canvas>();
  UiImage& sky = kit::AddPicture(page, "sky", "sky", Vec2(100));
  sky.preserveAspect = false;
  sky.Rect().Fill();
  AddTopRow(page);
  AddButtons(page);
  AddPopup(page);
  AddPictures(page);
});

}  // namespace
}  // namespace sashay
