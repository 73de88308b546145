/*
 * Builds the outfit-check screen as a tree of UI objects and gives the CanvasCabin component
 * pointers to its texts, pictures, cards and pills. BuildCanvasCabin makes the two headers, then a
 * two-column grid that AddRow fills from kRows, then the two buttons. The grade pills and the
 * dance header start hidden, so a later step has to turn on the right ones. The gallery page runs
 * the same builder and then fills in a sample look.
 */
#include "scenes/screens/cabin_layout.h"

#include <array>

#include "engine/ui/layout.h"
#include "scenes/gallery.h"
#include "scenes/screens/gallery_game.h"
#include "scenes/screens/place.h"
#include "scenes/screens/screen_order.h"
#include "scenes/screens/show_parts.h"
#include "scenes/widget_kit.h"

namespace sashay {
namespace {

using layout::Pin;
using Row = CanvasCabin::Row;

// The cards in the order the check lists them, head to toe, with their pictures and captions.
struct RowLook {
  Row row;
  const char* icon;
  const char* caption;
};
// The order here sets only the place in the grid, because AddRow finds names, marks and groups
// through `row`. An entry left out would still compile: the array would end in a zero-valued row
// with null picture and caption.
constexpr std::array<RowLook, CanvasCabin::kRowCount> kRows{{
    {Row::Hat, "icon_Hat", "Hat"},
    {Row::Hair, "icon_Hair", "Hair"},
    {Row::Emotion, "icon_Emotion", "Face"},
    {Row::Glass, "icon_Glass", "Glasses"},
    {Row::Neck, "icon_Neck", "Necklace"},
    {Row::Dress, "icon_FullDress", "Dress"},
    {Row::Shirt, "icon_Shirt", "Top"},
    {Row::Skirt, "icon_Skirt", "Bottom"},
    {Row::Shoe, "icon_Shoe", "Shoes"},
    {Row::Bag, "icon_Bag", "Bag"},
    {Row::Wing, "icon_Wing", "Wings"},
}};

// Two cards and a gap of 16 make 540, the width of the grid; five lines with four gaps take 564 of
// its 580.
constexpr Vec2 kCardSize{262, 100};
constexpr Vec2 kMarkSize{150, 44};

// Needs a non-empty stem that starts with a lower-case ASCII letter, since it shifts the first
// character by the distance from 'a' to 'A': "hat" becomes "Hat".
std::string Capitalised(std::string_view stem) {
  std::string name(stem);
  name[0] = static_cast<char>(name[0] - 'a' + 'A');
  return name;
}

// One card: the category's picture, its caption, and the three grade pills in one place, all hidden.
void AddRow(Object& grid, CanvasCabin& cabin, const RowLook& look) {
  // Indexed by the enum's value, not by the position in kRows, so kRowNames has to follow the
  // order of Row.
  const std::string stem(CanvasCabin::kRowNames[static_cast<std::size_t>(look.row)]);
  UiImage& card = kit::AddCard(grid, "group" + Capitalised(stem), kCardSize);
  card.raycastTarget = false;
  Pin(kit::AddPicture(card.Owner(), "icon", look.icon, Vec2(76)), {0, 0.5f}, {50, 0});
  Pin(kit::AddLabel(card.Owner(), "caption", look.caption, 30), {0, 1}, {170, -30}, {160, 50});
  // The three pills share one spot on the card, so at most one of them can be active at a time
  // without overlap. The object is returned, not the image, because showing a grade means
  // activating it.
  const auto mark = [&](const char* suffix, Color color, const char* text) {
    UiImage& pill = Pin(kit::AddPill(card.Owner(), stem + suffix, kMarkSize, color, text), {0, 0}, {170, 30});
    pill.Owner().SetActive(false);
    return &pill.Owner();
  };
  CanvasCabin::Marks& marks = cabin.MarksOf(look.row);
  marks.perfect = mark("Perfect", kit::kGreen, "Perfect");
  marks.notBad = mark("NotBad", kit::kGold, "Not bad");
  marks.empty = mark("Empty", Color(Vec3(kit::kInk), 0.45f), "Empty");
  cabin.GroupOf(look.row) = &card.Owner();
}

// Both headers fill the screen and put their plate and timer through the same helpers, so they
// would overlap if both were active; the shopping one starts shown. The coins belong to that one
// alone.
void AddHeaders(Object& screen, CanvasCabin& cabin) {
  UiRect& shop = AddUiObject(screen, "HeaderTimer");
  shop.Fill();
  const layout::ThemePlate plate = layout::AddThemePlate(shop.Owner(), "iconTheme", "titleTxt");
  cabin.iconTheme = plate.icon;
  cabin.titleTxt = plate.title;
  cabin.timerText = &layout::AddTimerPill(shop.Owner(), "timerText");
  cabin.goldTxt = &layout::AddGold(shop.Owner(), "goldTxt");
  cabin.HeaderTimer = &shop.Owner();

  UiRect& dance = AddUiObject(screen, "HeaderTimeridol");
  dance.Fill();
  const layout::ThemePlate song = layout::AddThemePlate(dance.Owner(), "iconThemeIdol", "titleTxtIdol");
  cabin.iconThemeIdol = song.icon;
  cabin.titleTxtIdol = song.title;
  song.icon->sprite = kit::Picture("star");
  cabin.timerTextIdol = &layout::AddTimerPill(dance.Owner(), "timerTextIdol");
  cabin.HeaderTimeridol = &dance.Owner();
  dance.Owner().SetActive(false);
}

}  // namespace

CanvasCabin& BuildCanvasCabin(Object& parent) {
  Object& screen = layout::AddScreen(parent, CanvasID::CanvasCabin, screen_order::kHome);
  CanvasCabin& cabin = screen.Add<CanvasCabin>();
  AddHeaders(screen, cabin);

  // Clear of the banner at the bottom centre, below the coins.
  UiImage& panel = Pin(kit::AddPanel(screen, "checkPanel", {580, 880}, "", false), {1, 0}, {-330, 490});
  Text& heading = Pin(kit::AddTitle(panel.Owner(), "heading", "Outfit check", 64), {0.5f, 1}, {0, -62});
  heading.wrap = false;
  UiRect& grid = Pin(AddUiObject(panel.Owner(), "rows"), {0.5f, 1}, {0, -400}, {540, 580});
  // The grid positions the cards, which is why AddRow pins what is inside a card but not the card
  // itself.
  GridLayout& cells = grid.Owner().Add<GridLayout>();
  cells.cellSize = kCardSize;
  cells.spacing = {16, 16};
  cells.columns = 2;
  cells.childAlignment = Align::Top;
  for (const RowLook& look : kRows) AddRow(grid.Owner(), cabin, look);

  Button& exit = Pin(kit::AddButton(panel.Owner(), "exitBtn",
                                    {.color = kit::kGreen, .size = {400, 116}, .label = "Done", .icon = "check"}),
                     {0.5f, 0}, {0, 86});
  exit.onClick.Wire([&cabin] { cabin.OnExitClick(); });
  Button& setting = Pin(kit::AddRoundButton(screen, "settingBtn", "gear", kit::kViolet), {1, 1}, {-420, -84});
  setting.onClick.Wire([&cabin] { cabin.OnClickSetting(); });
  return cabin;
}

namespace {

// A look graded for the beach: a good hat and shoes, a poor top, and nothing on the face.
void GallerySample(CanvasCabin& cabin) {
  cabin.titleTxt->text = "Beach";
  cabin.iconTheme->sprite = kit::Picture("theme_Beach");
  cabin.timerText->text = "96";
  cabin.goldTxt->text = "1250";
  for (const Ref<Object>& group : cabin.groups) group->SetActive(true);
  cabin.GroupOf(Row::Dress)->SetActive(false);
  // Takes the pill as a pointer to a member of Marks, so that one helper can turn on any of the
  // three grades for a row.
  const auto show = [&](Row row, Ref<Object> CanvasCabin::Marks::*mark) {
    (cabin.MarksOf(row).*mark)->SetActive(true);
  };
  // Five, three and two rows make ten, one grade for each card left visible; Dress gets none
  // because its card was hidden above.
  for (Row row : {Row::Hat, Row::Hair, Row::Shoe, Row::Bag, Row::Neck}) show(row, &CanvasCabin::Marks::perfect);
  for (Row row : {Row::Shirt, Row::Skirt, Row::Glass}) show(row, &CanvasCabin::Marks::notBad);
  for (Row row : {Row::Emotion, Row::Wing}) show(row, &CanvasCabin::Marks::empty);
}

// The flag is there for its initialiser, which registers the page during static initialisation.
const bool kInGallery = Gallery::Add("cabin", [] {
  UIManager& ui = layout::GalleryGame();
  CanvasCabin& cabin = BuildCanvasCabin(Object::Create("Screens"));
  ui.RegisterCanvas(CanvasID::CanvasCabin, cabin);
  cabin.Owner().SetActive(true);
  GallerySample(cabin);
});

}  // namespace

}  // namespace sashay
