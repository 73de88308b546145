/*
 * Builds the hair and skin salons from the same two helpers: AddHeaders makes both headers, and
 * AddPanel makes the swatch panel and returns the row that each swatch belongs in. The builders
 * then fill those rows from their colour tables. A hair swatch sends its colour as a hex string,
 * while a skin swatch sends its index. The gallery entries share one template that opens either
 * salon with sample texts.
 */
#include "scenes/screens/salon_layout.h"

#include <array>
#include <string>
#include <vector>

#include <fmt/format.h>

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

// Hair from black to platinum, then the party colours.
constexpr std::array<const char*, 12> kHairColors{"#2B1B17", "#5A3825", "#9A4A2A", "#C98A3D", "#E8C77D", "#F4EEDF",
                                                  "#E53935", "#FF8C1A", "#F5359B", "#8257F0", "#2FA8F0", "#3DBE3A"};
// The figure's seven skin tones, by their index in the game's skin materials.
constexpr std::array<std::uint32_t, 7> kSkinTones{0xFFE4D4, 0xF8D0B6, 0xE9B793, 0xCF9670, 0xA86D4B, 0x7C4A33, 0x573223};

// Both headers, the shopping level's shown.
void AddHeaders(Object& screen, CanvasSalon& salon) {
  // Each header is a full-screen group, so showing one and hiding the other takes one switch on
  // each object.
  UiRect& shop = AddUiObject(screen, "header1");
  shop.Fill();
  const layout::ThemePlate plate = layout::AddThemePlate(shop.Owner(), "iconTheme", "titleTxt");
  salon.iconTheme = plate.icon;
  salon.titleTxt = plate.title;
  salon.timerText = &layout::AddTimerPill(shop.Owner(), "timerText");
  salon.header1 = &shop.Owner();

  UiRect& dance = AddUiObject(screen, "header2");
  dance.Fill();
  const layout::ThemePlate song = layout::AddThemePlate(dance.Owner(), "iconTheme2", "themeText");
  salon.iconTheme2 = song.icon;
  salon.themeText = song.title;
  // The dance header starts with a star as its picture, while the shopping header's is left for
  // later code to set.
  song.icon->sprite = kit::Picture("star");
  salon.timerText2 = &layout::AddTimerPill(dance.Owner(), "timerText2");
  salon.header2 = &dance.Owner();
  dance.Owner().SetActive(false);
}

constexpr int kPerRow = 4;

// The panel at the right, titled, with rows of `count` swatches, centred, and the button that leaves; returns the
// row of each swatch.
template <class Salon>
std::vector<Object*> AddPanel(Object& screen, Salon& salon, const char* title, int count) {
  constexpr float kSwatch = 112, kGap = 22;
  // Rounds up, so a part-filled row still counts: 12 swatches give 3 rows, and 7 give (7 + 3) / 4
  // = 2.
  const int rows = (count + kPerRow - 1) / kPerRow;
  const float gridHeight = static_cast<float>(rows) * kSwatch + static_cast<float>(rows - 1) * kGap;
  // Room for the heading above and the button below. Three rows make a grid of 3 * 112 + 2 * 22 =
  // 380 and a panel of 710; two rows make 246 and 576.
  const float height = 150 + gridHeight + 180;
  UiImage& panel = Pin(kit::AddPanel(screen, "palette", {560, height}, "", false), {1, 0.5f}, {-320, -30});
  Text& heading = Pin(kit::AddTitle(panel.Owner(), "heading", title, 64), {0.5f, 1}, {0, -70});
  heading.wrap = false;
  // The grid hangs from the panel's top edge, its own top 140 below it, whatever the number of
  // rows. Its width is 4 * 112 + 3 * 22 = 514, inside the panel's 560.
  UiRect& grid = Pin(AddUiObject(panel.Owner(), "swatches"), {0.5f, 1}, {0, -140 - gridHeight / 2},
                     {kPerRow * kSwatch + (kPerRow - 1) * kGap, gridHeight});
  RowLayout& lines = grid.Owner().Add<RowLayout>();
  lines.vertical = true;
  lines.spacing = kGap;
  lines.stretchAcross = true;
  std::vector<Object*> rowOf;
  for (int row = 0; row < rows; ++row) {
    UiRect& line = AddUiObject(grid.Owner(), "row" + std::to_string(row));
    // The width is left at zero for the stretching column to set; only the height counts here.
    line.SetSizeDelta({0, kSwatch});
    RowLayout& swatches = line.Owner().Add<RowLayout>();
    swatches.spacing = kGap;
    swatches.childAlignment = Align::Center;
    // A row appears once for each swatch it will hold, so the caller can index the result by
    // swatch. With 7 swatches, entries 0 to 3 are the first row and 4 to 6 the second, which is
    // centred.
    for (int i = 0; i < kPerRow && row * kPerRow + i < count; ++i) rowOf.push_back(&line.Owner());
  }
  Button& close = Pin(kit::AddButton(panel.Owner(), "closeBtn",
                                     {.color = kit::kGreen, .size = {400, 116}, .label = "Done", .icon = "check"}),
                      {0.5f, 0}, {0, 90});
  close.onClick.Wire([&salon] { salon.OnClickClose(); });
  return rowOf;
}

}  // namespace

CanvasHairSalon& BuildCanvasHairSalon(Object& parent) {
  Object& screen = layout::AddScreen(parent, CanvasID::CanvasHairSalon, screen_order::kHome);
  CanvasHairSalon& salon = screen.Add<CanvasHairSalon>();
  AddHeaders(screen, salon);
  const std::vector<Object*> rows = AddPanel(screen, salon, "Hair colour", static_cast<int>(kHairColors.size()));
  for (std::size_t i = 0; i < kHairColors.size(); ++i) {
    const std::string hex = kHairColors[i];
    // The object's name drops the leading "#", as in "hair2B1B17", but the click sends the string
    // with it. The parsed colour is used unchecked, so each entry of the table must be a valid
    // colour.
    Button& swatch = layout::AddSwatch(*rows[i], "hair" + hex.substr(1), *ParseColor(hex));
    swatch.onClick.Wire([&salon, hex] { salon.OnClickHairColor(hex); });
  }
  return salon;
}

CanvasSkinSalon& BuildCanvasSkinSalon(Object& parent) {
  Object& screen = layout::AddScreen(parent, CanvasID::CanvasSkinSalon, screen_order::kHome);
  CanvasSkinSalon& salon = screen.Add<CanvasSkinSalon>();
  AddHeaders(screen, salon);
  const std::vector<Object*> rows = AddPanel(screen, salon, "Skin tone", static_cast<int>(kSkinTones.size()));
  for (int index = 0; index < static_cast<int>(kSkinTones.size()); ++index) {
    Button& swatch =
        layout::AddSwatch(*rows[static_cast<std::size_t>(index)], fmt::format("skin{}", index), Rgb(kSkinTones[index]));
    // The tone only paints the swatch; the index is what chooses the skin. Reordering kSkinTones
    // would make swatches give a different skin from the one they show.
    swatch.onClick.Wire([&salon, index] { salon.OnClickSkinColor(index); });
  }
  return salon;
}

namespace {

template <class Salon>
void GallerySalon(Salon& (*build)(Object&), CanvasID id) {
  UIManager& ui = layout::GalleryGame();
  Salon& salon = build(Object::Create("Screens"));
  ui.RegisterCanvas(id, salon);
  salon.OnOpen();
  // Written after OnOpen, so that the samples are what the gallery shows. They fill the shopping
  // header, the one that is built visible.
  salon.titleTxt->text = "Holiday";
  salon.iconTheme->sprite = kit::Picture("theme_Holiday");
  salon.timerText->text = "74";
}

// The entries are chained in one initializer, so the second is added only if the first call
// returns true.
const bool kInGallery =
    Gallery::Add("hair-salon", [] { GallerySalon(BuildCanvasHairSalon, CanvasID::CanvasHairSalon); }) &&
    Gallery::Add("skin-salon", [] { GallerySalon(BuildCanvasSkinSalon, CanvasID::CanvasSkinSalon); });

}  // namespace

}  // namespace sashay
