/*
 * Builds the home screen and wires it to its CanvasStart controller. The builder adds the
 * controller first, and the helpers then add the theme plate, the bonus button and the countdown,
 * storing pointers to the parts the controller changes later. Several parts occupy the same spot
 * as alternatives, so the controller's choice of active objects decides what is seen. The gallery
 * entries at the end build the same screen with different saves and adjust it only after it has
 * opened.
 */
#include "scenes/screens/start_layout.h"

#include "catalog/item_types.h"
#include "engine/core/names.h"
#include "level/dancing_manager.h"
#include "scenes/gallery.h"
#include "scenes/screens/gallery_game.h"
#include "scenes/screens/place.h"
#include "scenes/screens/screen_order.h"
#include "scenes/widget_kit.h"

namespace sashay {
namespace {

using layout::Pin;

// Each theme's name flashes in a colour of its own during the roulette.
constexpr Color kThemeColors[] = {kit::kPink,    kit::kViolet, Rgb(0x2F6FE0), Rgb(0xC2570C),
                                  Rgb(0xF08A00), kit::kGreen,  Rgb(0xE0304A), kit::kBlue};
// Must not exceed the number of entries in kThemeColors, which the label loop indexes. The loop
// also casts 0 to 7 to ThemePool, so those values must exist and have names.
constexpr int kShopThemes = 8;

void AddThemePlate(Object& screen, CanvasStart& start) {
  UiImage& plate = layout::AddPlate(screen, "themePlate", {640, 132});
  // The plate that comes back is an inner part; its parent carries the rect that places the whole.
  Pin(*plate.Owner().Parent()->Get<UiRect>(), {0.5f, 1}, {0, -92});

  start.themeIcon = &Pin(kit::AddPicture(plate.Owner(), "themeIcon", "theme_random", Vec2(112)), {0, 0.5f}, {84, 0});
  Text& theme = Pin(kit::AddTitle(plate.Owner(), "themeTxt", "THEME", 80), {0.5f, 0.5f}, {56, 4}, {440, 112});
  // With wrapping off, a long theme name is fitted to the 440-unit box on a single line.
  theme.bestFit = true;
  theme.wrap = false;
  start.themeTxt = &theme;

  // Same place and size as the theme's own text, so the flashing names appear exactly where the
  // chosen one will stand.
  UiRect& labels = Pin(AddUiObject(plate.Owner(), "listThemeTxt"), {0.5f, 0.5f}, {56, 4}, {440, 112});
  for (int index = 0; index < kShopThemes; ++index) {
    // The enumerator's name serves both as the object's name and as the text shown.
    const std::string name(EnumName(static_cast<ThemePool>(index)));
    Text& label = kit::AddTitle(labels.Owner(), name, name, 80);
    label.Rect().Fill();
    label.color = kThemeColors[index];
    label.bestFit = true;
    label.wrap = false;
    label.Owner().SetActive(false);
    // Pushed in ThemePool order, so listThemeTxt[i] is the label of theme i.
    start.listThemeTxt.push_back(&label.Owner());
  }

  Button& reroll =
      kit::AddButton(screen, "switchThemeBtn",
                     {.color = kit::kBlue, .size = {340, 104}, .label = "New theme", .icon = "ad", .fontSize = 40});
  Pin(reroll, {0.5f, 1}, {0, -236});
  reroll.onClick.Wire([&start] { start.OnClickSwitchTheme(); });
  start.switchThemeBtn = &reroll;

  Button& newSong =
      kit::AddButton(screen, "switchThemeSongBtn",
                     {.color = kit::kBlue, .size = {340, 104}, .label = "New song", .icon = "ad", .fontSize = 40});
  // The same spot as the theme button above, so the two must not be active together.
  Pin(newSong, {0.5f, 1}, {0, -236});
  newSong.onClick.Wire([&start] { start.OnClickSwitchThemeSong(); });
  newSong.Owner().SetActive(false);  // Only a dance show's roulette shows it.
  start.switchThemeSongBtn = &newSong;
}

// The bonus show's button: a caption over it, the ad mark, the progress bar with its percentage, and the glow
// that replaces them when the show is ready.
void AddBonusWidget(Object& screen, CanvasStart& start) {
  Button& bonus = kit::AddButton(screen, "btnBounsGame", {.color = kit::kViolet, .size = {440, 124}});
  Pin(bonus, {1, 0}, {-690, 356});  // Clear of the camera stick in the corner.
  start.btnBounsGame = &bonus;
  bonus.onClick.Wire([&start] { start.OnclickBounsGame(); });
  // The bar, the mark and the ready pill go inside the button's "face" child, while the captions
  // hang on the button itself. The lookup is not checked, so the kit's button must have that
  // child.
  Object& face = *bonus.Owner().Find("face");

  start.iconAds = &Pin(kit::AddPicture(face, "iconAds", "ad", Vec2(64)), {0, 0.5f}, {32, 0});
  UiImage& fill = kit::AddBar(face, "bar", {180, 34}, "barFill");
  Object& track = *fill.Owner().Parent();
  Pin(*track.Get<UiRect>(), {0.5f, 0.5f}, {-40, 0});
  // The bar stays full, and the progress shows by how much of it the cover below leaves free. With
  // 30% earned, a cover filled to 0.7 hides the right 126 of the 180 units and leaves 54.
  fill.fillAmount = 1;
  // What is still to be earned: a pale cover over the bar's right part.
  UiImage& cover = kit::AddPicture(track, "imgProcess", "bar_track", {180, 34});
  // Lets the picture stretch to the bar's full 180 by 34 whatever its own proportions, so no strip
  // of the bar shows past it.
  cover.preserveAspect = false;
  cover.kind = UiImage::Kind::Filled;
  cover.fillOrigin = UiImage::Origin::Right;
  cover.color = Rgb(0xE8DDFA);
  start.imgProcess = &cover;
  Text& percent = kit::AddLabel(face, "textProcess", "0%", 40, kWhite);
  Pin(percent, {1, 0.5f}, {-64, 0}, {128, 56});
  percent.bestFit = true;
  percent.outlineColor = Rgb(0x3E2480);
  percent.outlineWidth = 4;
  start.textProcess = &percent;

  UiImage& ready = Pin(kit::AddPill(face, "imgBG", {300, 72}, kit::kGold, "READY!"), {0.5f, 0.5f}, {20, 0});
  // Hidden until the show is ready; while active it lies over the bar and the percentage.
  ready.Owner().SetActive(false);
  // The ready glow stands in for the button's own picture, which the ready state hides: it takes the touch.
  ready.raycastTarget = true;
  start.imgBG = &ready.Owner();

  UiImage& caption =
      Pin(kit::AddPill(bonus.Owner(), "imgTextDance", {300, 60}, kit::kPink, "Dance show"), {0.5f, 1}, {0, 14});
  start.imgTextDance = &caption;
  // Pinned to the same point as the caption above, so the two are alternatives for one place. It
  // is wider, 380 against 300, for its longer text.
  UiImage& firstGame = Pin(kit::AddPill(bonus.Owner(), "textFirstGame", {380, 60}, kit::kInk, "Play a level to unlock"),
                           {0.5f, 1}, {0, 14});
  start.textFirstGame = &firstGame;
}

// The countdown's numbers pop in, big, at each second.
void AddCountDown(Object& screen, CanvasStart& start) {
  UiRect& holder = Pin(AddUiObject(screen, "countDown"), {0.5f, 0.5f}, {0, 40}, {700, 400});
  Text& number = kit::AddTitle(holder.Owner(), "countDownTxt", "", 300);
  number.Rect().Fill();
  number.wrap = false;
  start.countDownTxt = &number;

  FrameArt& art = holder.Owner().Add<FrameArt>();
  // One loop lasts a second: the number starts at 1.7 times its size and transparent, settles to
  // full size by 0.18, holds until 0.8, then shrinks to 0.92 and fades to 0.4. The text should
  // change as a loop begins, or the new number misses its pop. The track finds its target by name,
  // so "countDownTxt" must match the text's object.
  art.animations.push_back({.name = "CountDown",
                            .length = 1,
                            .loop = true,
                            .tracks = {{.part = "countDownTxt",
                                        .keys = {{.time = 0, .scale = Vec2(1.7f), .alpha = 0},
                                                 {.time = 0.18f, .scale = Vec2(1), .alpha = 1},
                                                 {.time = 0.8f, .scale = Vec2(1), .alpha = 1},
                                                 {.time = 1, .scale = Vec2(0.92f), .alpha = 0.4f}}}}});
  // Left off so that the loop does not run before a countdown; the controller holds it through
  // `anim`.
  art.SetEnabled(false);
  start.anim = &art;
}

}  // namespace

CanvasStart& BuildCanvasStart(Object& parent) {
  Object& screen = layout::AddScreen(parent, CanvasID::CanvasStart, screen_order::kHome);
  CanvasStart& start = screen.Add<CanvasStart>();

  AddThemePlate(screen, start);
  Text& gold = kit::AddCoinPill(screen, "goldPill", 300);
  // The same offset as the shared header's coin pill in show_parts.cpp, so the balance keeps its
  // place between screens. Change the two together.
  Pin(*gold.Owner().Parent()->Get<UiRect>(), {1, 1}, {-190, -84});
  gold.Owner().name = "goldTxt";
  start.goldTxt = &gold;
  Button& setting = Pin(kit::AddRoundButton(screen, "settingBtn", "gear", kit::kViolet), {1, 1}, {-420, -84});
  setting.onClick.Wire([&start] { start.OnClickSetting(); });

  Button& play =
      kit::AddButton(screen, "startBtn", {.color = kit::kGreen, .size = {440, 150}, .label = "START", .fontSize = 84});
  // Shares its x offset with the bonus button, which stands above it in the same column.
  Pin(play, {1, 0}, {-690, 172});
  play.onClick.Wire([&start] { start.OnClickStart(); });
  start.startBtn = &play;

  AddBonusWidget(screen, start);
  AddCountDown(screen, start);
  return start;
}

namespace {

// Builds and registers the home screen, then opens it once the scene is wired. `then` runs after
// OnOpen, so what it sets replaces what opening has set up; it may be empty.
void GalleryHome(PlayerData save, std::function<void(CanvasStart&)> then = nullptr) {
  UIManager& ui = layout::GalleryGame(std::move(save));
  CanvasStart& start = BuildCanvasStart(Object::Create("Screens"));
  ui.canvasStart = &start;
  ui.RegisterCanvas(CanvasID::CanvasStart, start);
  layout::WhenWired([&start, then = std::move(then)] {
    start.OnOpen();
    if (then) then(start);
  });
}

// The entries are chained with &&, so each one is registered only if the Add before it returned
// true.
const bool kInGallery = Gallery::Add("home", [] { GalleryHome(layout::SamplePlayer()); }) &&
                        Gallery::Add("home-first",
                                     [] {
                                       // A default save with 100 coins, in place of the sample
                                       // player.
                                       PlayerData save;
                                       save.coin = 100;
                                       GalleryHome(save);
                                     }) &&
                        // Half way through the countdown, the theme chosen.
                        Gallery::Add("home-launch",
                                     [] {
                                       // Poses the countdown by hand instead of running it: the
                                       // buttons are hidden, and the theme and the number are
                                       // written straight into the parts.
                                       GalleryHome(layout::SamplePlayer(), [](CanvasStart& start) {
                                         start.startBtn->Owner().SetActive(false);
                                         start.btnBounsGame->Owner().SetActive(false);
                                         start.switchThemeBtn->Owner().SetActive(true);
                                         start.themeTxt->text = "Beach";
                                         start.themeIcon->sprite = kit::Picture("theme_Beach");
                                         start.countDownTxt->Owner().SetActive(true);
                                         start.countDownTxt->text = "2";
                                       });
                                     }) &&
                        // The song roulette of a dance show, rolling.
                        Gallery::Add("home-song", [] {
                          // The director and its songs are created before the home screen, so they
                          // are in place when StartBounsGame runs after opening.
                          DancingManager& director = Object::Create("DancingManager").Add<DancingManager>();
                          for (const char* name : {"Disco Queen", "Neon Nights", "Star Steps", "Sunny Groove"})
                            director.listThemeSongs.push_back(
                                {.nameSong = name, .keyDance = "Dance_1", .spriteIcon = kit::Picture("disco_ball")});
                          GalleryHome(layout::SamplePlayer(), [](CanvasStart& start) { start.StartBounsGame(); });
                        });

}  // namespace

}  // namespace sashay
