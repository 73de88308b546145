/*
 * Builds the leaderboard: a dimmed screen, a panel, six stacked rows and a button that goes on.
 * AddRow makes one row for a place and appends its texts to four lists on CanvasLeaderBoard, so
 * the same index in each list means the same row. The name, star and coin texts start empty, and
 * the gallery page lets the board's own OnOpen set it up from a sample MapManager.
 */
#include "scenes/screens/leader_board_layout.h"

#include <array>

#include "engine/ui/layout.h"
#include "level/map_manager.h"
#include "scenes/gallery.h"
#include "scenes/screens/gallery_game.h"
#include "scenes/screens/place.h"
#include "scenes/screens/screen_order.h"
#include "scenes/screens/show_parts.h"
#include "scenes/widget_kit.h"

namespace sashay {
namespace {

using layout::Pin;

// The player and five opponents.
constexpr int kRows = 6;
// Six rows of 92 and five gaps of 12 make 612, the height given to the list; a change to either
// has to be carried over there.
constexpr Vec2 kRowSize{960, 92};
// The medals of the first three places, the others on a plain disc: light enough for the place in ink or pink.
constexpr std::array<Color, kRows> kMedals{Rgb(0xFFD56A), Rgb(0xE2E7F0), Rgb(0xF4C49A),
                                           Rgb(0xEFE6F8), Rgb(0xEFE6F8), Rgb(0xEFE6F8)};

// `x` is the cell's left edge from the row's left side. The cell is placed by its centre, so the
// name cell at 120 with a width of 380 is pinned at 310.
Text& AddCell(Object& row, const std::string& name, float x, float width, Align alignment) {
  Text& cell = Pin(kit::AddLabel(row, name, "", 40), {0, 0.5f}, {x + width / 2, 0}, {width, 60});
  cell.alignment = alignment;
  cell.wrap = false;
  cell.bestFit = true;
  return cell;
}

// `rank` counts from 0 and must stay below kRows, as it indexes kMedals; the object's name and the
// number shown are one higher.
void AddRow(Object& list, CanvasLeaderBoard& board, int rank) {
  UiImage& row = kit::AddCard(list, "row" + std::to_string(rank + 1), kRowSize);
  row.raycastTarget = false;
  Object& card = row.Owner();
  UiImage& medal = Pin(kit::AddPicture(card, "medal", "round", Vec2(70)), {0, 0.5f}, {62, 0});
  medal.color = kMedals[static_cast<std::size_t>(rank)];
  Text& place = Pin(kit::AddLabel(medal.Owner(), "placeTxt", std::to_string(rank + 1), 40), {0.5f, 0.5f}, {0, 2});
  if (rank == 0) Pin(kit::AddPicture(card, "crown", "crown", Vec2(54)), {0, 0.5f}, {62, 44});
  Text& name = AddCell(card, "nameTxt", 120, 380, Align::Left);
  Pin(kit::AddPicture(card, "star", "star", Vec2(60)), {0, 0.5f}, {560, 0});
  Text& stars = AddCell(card, "starTxt", 600, 120, Align::Left);
  UiImage& pill =
      Pin(layout::AddPlainPill(card, "reward", {220, 64}, Color(Vec3(kit::kGold), 0.2f)), {1, 0.5f}, {-134, 0});
  Pin(kit::AddPicture(pill.Owner(), "coin", "coin", Vec2(60)), {0, 0.5f}, {36, 0});
  Text& coins = Pin(kit::AddLabel(pill.Owner(), "coinTxt", "", 40), {0.5f, 0.5f}, {26, 0}, {140, 56});
  coins.wrap = false;
  coins.bestFit = true;
  // These four appends belong together, and rows have to be added in order of rank: leaving one
  // out would shift that list against the others.
  board.nameList.push_back(&name);
  board.startList.push_back(&stars);
  board.coinList.push_back(&coins);
  board.placeList.push_back(&place);
}

}  // namespace

CanvasLeaderBoard& BuildCanvasLeaderBoard(Object& parent) {
  Object& screen = layout::AddScreen(parent, CanvasID::CanvasLeaderBoard, screen_order::kLeaderBoard);
  CanvasLeaderBoard& board = screen.Add<CanvasLeaderBoard>();
  kit::AddDimmer(screen, "dimmer", 0.35f);
  UiImage& panel = Pin(kit::AddPanel(screen, "panel", {1060, 880}, "Leaderboard", false), {0.5f, 0.5f}, {0, 10});
  // The list is placed by its centre, so 90 is the space left above it and 306 is half its height.
  UiRect& list = Pin(AddUiObject(panel.Owner(), "rows"), {0.5f, 1}, {0, -90 - 306}, {kRowSize.x, 612});
  RowLayout& rows = list.Owner().Add<RowLayout>();
  rows.vertical = true;
  rows.spacing = 12;
  for (int rank = 0; rank < kRows; ++rank) AddRow(list.Owner(), board, rank);
  Button& next = Pin(kit::AddButton(panel.Owner(), "nextBtn",
                                    {.color = kit::kGreen, .size = {380, 116}, .label = "Next", .icon = "arrow_right"}),
                     {0.5f, 0}, {0, 88});
  next.onClick.Wire([&board] { board.OnClickNext(); });
  return board;
}

namespace {

// A board with the player third, set up by the board itself.
const bool kInGallery = Gallery::Add("leaderboard", [] {
  UIManager& ui = layout::GalleryGame();
  MapManager& map = Object::Create("MapManager").Add<MapManager>();
  // Six entries, one for each row, already in falling order of stars.
  map.candidateList = {{"Bella", 27}, {"Maya", 25}, {"You", 24}, {"Chloe", 19}, {"Ruby", 16}, {"Lily", 11}};
  CanvasLeaderBoard& board = BuildCanvasLeaderBoard(Object::Create("Screens"));
  ui.RegisterCanvas(CanvasID::CanvasLeaderBoard, board);
  layout::AfterWiring([&board] { board.OnOpen(); });
});

}  // namespace

}  // namespace sashay
