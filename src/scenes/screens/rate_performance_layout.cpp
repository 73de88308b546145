/*
 * Builds the rating screen and hands its parts to CanvasRatePerformance as pointers, so that the
 * component can fill, show and hide them later. Clicks go back to the component, either directly
 * or, for a pose, through the AnimItem on its card. The star table, the pose picker and the flash
 * start inactive. The two gallery entries open the screen with a sample theme, one with stars
 * given and one with a pose picked.
 */
#include "scenes/screens/rate_performance_layout.h"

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

// The poses the player may end the walk with: animator states of the figure, each with its face.
struct Pose {
  // The same string names the card's object, is printed on the card and is passed to OnClickAnim,
  // so changing it changes all three.
  const char* state;
  const char* face;
};
constexpr std::array<Pose, 5> kPoses{
    {{"Cute", "🥰"}, {"Cheer", "🙌"}, {"Excited", "🤩"}, {"Jump", "🤸"}, {"Dance", "💃"}}};

constexpr float kStar = 112;

void AddStars(Object& screen, CanvasRatePerformance& rating) {
  // Above the banner's band, right of it.
  UiImage& table = Pin(kit::AddPanel(screen, "rateTable", {700, 250}, "", false), {1, 0}, {-390, 235});
  rating.rateTable = &table.Owner();
  // Each opponent's walk shows it, two seconds in.
  table.Owner().SetActive(false);
  Text& heading = Pin(kit::AddTitle(table.Owner(), "heading", "Rate this look!", 56), {0.5f, 1}, {0, -52});
  heading.wrap = false;
  // Five stars of 112 and four gaps of 18 make 632, which fits the table's 700.
  UiRect& row = Pin(AddUiObject(table.Owner(), "stars"), {0.5f, 0}, {0, 80}, {5 * kStar + 4 * 18, kStar});
  RowLayout& stars = row.Owner().Add<RowLayout>();
  stars.spacing = 18;
  for (int i = 0; i < 5; ++i) {
    UiImage& off = kit::AddPicture(row.Owner(), "starBtn" + std::to_string(i), "star_off", Vec2(kStar));
    off.raycastTarget = true;
    Button& button = off.Owner().Add<Button>();
    // The index is captured by value and counts from 0, so the fourth star sends 3.
    button.onClick.Wire([&rating, i] { rating.OnBtnClickStar(i); });
    // The lit star is a child of the unlit one and of the same size, so it covers it exactly when
    // shown.
    UiImage& on = kit::AddPicture(off.Owner(), "starOn", "star", Vec2(kStar));
    on.Owner().SetActive(false);
    rating.starOns[static_cast<std::size_t>(i)] = &on.Owner();
  }
  // The rating's face pops up over the stars.
  rating.spawnEmoPos = &Pin(AddUiObject(table.Owner(), "spawnEmoPos"), {0.5f, 1}, {0, 40}).Owner();
}

// A pose card: its face and name on a card, over a pink frame that marks the pick.
AnimItem& AddPoseCard(Object& row, const Pose& pose) {
  UiRect& slot = AddUiObject(row, pose.state);
  slot.SetSizeDelta({150, 190});
  slot.Owner().Add<UiImage>().color = kClear;  // Takes the touch over the whole card.
  AnimItem& item = slot.Owner().Add<AnimItem>();
  // The frame is added before the card, so it lies behind it. At 150 by 190 against 134 by 174, it
  // shows as a rim of 8 units on each side.
  UiImage& bg = kit::AddCard(slot.Owner(), "bg", {150, 190});
  bg.color = kit::kPink;
  bg.raycastTarget = false;
  bg.Owner().SetActive(false);
  item.bg = &bg.Owner();
  UiImage& card = kit::AddCard(slot.Owner(), "card", {134, 174});
  card.raycastTarget = false;
  Pin(kit::AddLabel(card.Owner(), "face", pose.face, 72), {0.5f, 0.5f}, {0, 22});
  Pin(kit::AddLabel(card.Owner(), "name", pose.state, 30), {0.5f, 0}, {0, 30});
  Button& button = slot.Owner().Add<Button>();
  // The button's own object carries only the clear image, so the visible card is its target
  // graphic.
  button.targetGraphic = &card;
  const std::string state = pose.state;
  button.onClick.Wire([&item, state] { item.OnClickAnim(state); });
  return item;
}

void AddPosePicker(Object& screen, CanvasRatePerformance& rating) {
  // The picker spans 420 to 1320 units from the screen's right edge. The pose and skip buttons
  // span 40 to 310, so they stay clear of it.
  UiImage& panel = Pin(kit::AddPanel(screen, "animTable", {900, 420}, "Pick your pose"), {1, 0.5f}, {-870, 60});
  rating.animTable = &panel.Owner();
  Button& cancel = *panel.Owner().Find("closeBtn")->Get<Button>();
  cancel.onClick.Wire([&rating] { rating.OnClickCancel(); });
  // The width is written for five cards: 5 * 150 + 4 * 20 = 830. Another pose in kPoses needs a
  // wider row here.
  UiRect& row = Pin(AddUiObject(panel.Owner(), "poses"), {0.5f, 0.5f}, {0, 0}, {5 * 150 + 4 * 20, 190});
  RowLayout& cards = row.Owner().Add<RowLayout>();
  cards.spacing = 20;
  // The list keeps the order of kPoses, so entry 1 is "Cheer"; the gallery relies on that.
  for (const Pose& pose : kPoses) rating.listAnim.push_back(&AddPoseCard(row.Owner(), pose));
  Text& hint = Pin(kit::AddLabel(panel.Owner(), "hint", "Your pose at the end of the catwalk", 30), {0.5f, 0}, {0, 44});
  hint.color = Color(Vec3(kit::kInk), 0.75f);
  panel.Owner().SetActive(false);
}

}  // namespace

CanvasRatePerformance& BuildCanvasRatePerformance(Object& parent) {
  Object& screen = layout::AddScreen(parent, CanvasID::CanvasRatePerformance, screen_order::kHome);
  CanvasRatePerformance& rating = screen.Add<CanvasRatePerformance>();

  const layout::ThemePlate plate = layout::AddThemePlate(screen, "iconTheme", "themeTxt");
  rating.iconTheme = plate.icon;
  rating.themeTxt = plate.title;
  rating.goldTxt = &layout::AddGold(screen, "goldTxt");
  Button& setting = Pin(kit::AddRoundButton(screen, "settingBtn", "gear", kit::kViolet), {1, 1}, {-420, -84});
  setting.onClick.Wire([&rating] { rating.OnClickSetting(); });

  Button& pose = Pin(kit::AddButton(screen, "animTabBtn",
                                    {.color = kit::kPink, .size = {270, 116}, .label = "Pose", .icon = "camera"}),
                     {1, 0.5f}, {-175, 200});
  pose.onClick.Wire([&rating] { rating.OnClickAnimTab(); });
  rating.animTabBtn = &pose;
  Button& skip =
      Pin(kit::AddButton(screen, "skipBtn",
                         {.color = kit::kViolet, .size = {270, 116}, .label = "Skip", .icon = "arrow_right"}),
          {1, 0.5f}, {-175, 50});
  skip.onClick.Wire([&rating] { rating.OnClickSkip(); });
  rating.skipBtn = &skip;

  AddStars(screen, rating);
  AddPosePicker(screen, rating);

  // Added after the other parts so that it draws over them. It takes no touches, so the buttons
  // beneath still work while it shows.
  UiImage& flash = AddUiObject(screen, "whitePanel").Owner().Add<UiImage>();
  flash.Rect().Fill();
  flash.raycastTarget = false;
  flash.color = Color(1, 1, 1, 0.85f);
  flash.Owner().SetActive(false);
  rating.whitePanel = &flash.Owner();
  return rating;
}

namespace {

// The catwalk in `step`, once the game's managers are there.
void GalleryRating(std::function<void(CanvasRatePerformance&)> step) {
  UIManager& ui = layout::GalleryGame();
  CanvasRatePerformance& rating = BuildCanvasRatePerformance(Object::Create("Screens"));
  ui.RegisterCanvas(CanvasID::CanvasRatePerformance, rating);
  // The step is moved into the callback because it runs after this function has returned. The
  // sample theme is written after OnOpen, so it is what the gallery shows.
  layout::AfterWiring([&rating, step = std::move(step)] {
    rating.OnOpen();
    rating.themeTxt->text = "Universe";
    rating.iconTheme->sprite = kit::Picture("theme_Universe");
    step(rating);
  });
}

const bool kInGallery =
    Gallery::Add("rating", [] { GalleryRating([](CanvasRatePerformance& rating) { rating.OnBtnClickStar(3); }); }) &&
    Gallery::Add("rating-poses", [] {
      // The star table is hidden first, so that the picker is seen without it.
      GalleryRating([](CanvasRatePerformance& rating) {
        rating.ShowRateTable(false);
        rating.OnClickAnimTab();
        rating.listAnim[1]->OnClickAnim("Cheer");
      });
    });

}  // namespace

}  // namespace sashay
