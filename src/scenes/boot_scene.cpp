/*
 * Builds the loading screen on one canvas, then hands the bar's fill, the message text and the
 * retry button to a FirstLoading component on the same object. The ScriptableData loader gets a
 * top-level object of its own. While the program starts, the layout also registers with Gallery,
 * whose builder runs the same function and then moves the bar on.
 */
#include "scenes/boot_scene.h"

#include <string>

#include "catalog/scriptable_data.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "scenes/gallery.h"
#include "scenes/widget_kit.h"
#include "screens/first_loading.h"

namespace sashay {
namespace {

// Soap bubbles drifting in the sky, in the corners, so that the middle stays for the name.
void AddBubbles(Object& parent) {
  struct Bubble {
    // Counted from the anchored corner, so the signs point into the screen: {1, 1} with {-250,
    // -230} is 250 left of the top right corner and 230 below it, whatever the screen's shape.
    Vec2 anchor, position;
    float size;
    Color color;
  };
  const Bubble kBubbles[] = {
      {{0, 1}, {190, -180}, 260, Rgb(0xFFFFFF, 0.7f)},  {{0, 1}, {430, -90}, 90, Rgb(0xFFD0EA, 0.9f)},
      {{1, 1}, {-250, -230}, 340, Rgb(0xFFFFFF, 0.6f)}, {{1, 1}, {-560, -120}, 70, Rgb(0xDCCFFF, 0.9f)},
      {{0, 0}, {250, 210}, 300, Rgb(0xFFFFFF, 0.55f)},  {{0, 0}, {570, 120}, 110, Rgb(0xFFD9C4, 0.9f)},
      {{1, 0}, {-210, 250}, 200, Rgb(0xFFD0EA, 0.75f)}, {{1, 0}, {-480, 110}, 60, Rgb(0xFFFFFF, 0.9f)},
  };
  int number = 0;
  for (const Bubble& bubble : kBubbles) {
    UiImage& image = kit::AddPicture(parent, "bubble" + std::to_string(number++), "bubble", Vec2(bubble.size));
    image.color = bubble.color;
    image.Rect().SetAnchors(bubble.anchor);
    image.Rect().SetAnchoredPosition(bubble.position);
  }
}

// A few of the wardrobe's things scattered about the name like stickers, each a little turned.
void AddStickers(Object& parent) {
  struct Sticker {
    const char* picture;
    Vec2 position;
    float size, turn;
  };
  const Sticker kStickers[] = {
      {"icon_Hat", {-620, 210}, 150, 14},    {"icon_FullDress", {630, 220}, 160, -10},
      {"icon_Shoe", {-730, -20}, 130, -12},  {"icon_Bag", {730, -10}, 130, 10},
      {"star", {-410, 340}, 80, -8},         {"crown", {420, 350}, 90, 12},
      {"icon_Glass", {-600, -230}, 110, -6}, {"icon_Neck", {610, -230}, 110, 8},
  };

  for (const Sticker& sticker : kStickers) {
    UiImage& image =
        kit::AddPicture(parent, std::string("sticker_") + sticker.picture, sticker.picture, Vec2(sticker.size));
    // The title's own anchor, so the stickers keep their places around it on any screen. They are
    // set outside its 1000 by 420 box: the hat, 150 wide at x -620, ends near -545, and the box
    // begins at -500.
    image.Rect().SetAnchors({0.5f, 0.6f});
    image.Rect().SetAnchoredPosition(sticker.position);
    image.Owner().SetLocalEulerAngles({0, 0, sticker.turn});
  }
}

// The name looked up here must stay the one given to AddBar, or the preview's bar stays empty.
const bool kInGallery = Gallery::Add("boot", [] {
  BuildBootScene();
  // Half way through loading, as the player mostly sees it.
  for (Object& top : Scene::Tops())
    if (Object* fill = top.Find("fillImg")) fill->Get<UiImage>()->fillAmount = 0.55f;
});

}  // namespace

void BuildBootScene() {
  Object& screen = Object::Create("FirstLoading");
  screen.Add<Canvas>();

  UiImage& sky = kit::AddPicture(screen, "sky", "sky", Vec2(100));
  // Lets the picture stretch to the screen's proportions instead of keeping its own.
  sky.preserveAspect = false;
  sky.Rect().Fill();
  AddBubbles(screen);
  AddStickers(screen);

  Text& title = kit::AddTitle(screen, "title", "Sashay", 300);
  title.Rect().SetAnchors({0.5f, 0.6f});
  title.outlineWidth = 14;
  title.Rect().SetSizeDelta({1000, 420});
  Text& motto = kit::AddLabel(screen, "motto", "Dress up. Strike a pose. Steal the show.", 44);
  motto.Rect().SetAnchors({0.5f, 0.38f});

  UiImage& fill = kit::AddBar(screen, "loadingBar", {920, 76}, "fillImg");
  fill.fillAmount = 0;
  // The fill's parent is the bar itself; anchoring that moves the frame and the fill together.
  fill.Owner().Parent()->Get<UiRect>()->SetAnchors({0.5f, 0.22f});

  Text& loading = kit::AddLabel(screen, "loadingTxt", "Loading...", 36, Color(Vec3(kit::kInk), 0.8f));
  loading.Rect().SetAnchors({0.5f, 0.22f});
  loading.Rect().SetAnchoredPosition({0, -84});
  loading.Rect().SetSizeDelta({600, 60});

  // The boot itself: the catalogs' loader, which the game scene keeps, and the component that runs the bar.
  Object::Create("ScriptableData").Add<ScriptableData>().isDontDestroy = true;
  FirstLoading& boot = screen.Add<FirstLoading>();
  boot.fillImg = &fill;
  boot.messageTxt = &loading;
  Button& retry = kit::AddButton(screen, "retryBtn", {.color = kit::kGreen, .size = {300, 110}, .label = "Try again"});
  retry.Owner().Get<UiRect>()->SetAnchors({0.5f, 0.22f});
  // Right of the bar, on the same anchor: the bar reaches 460 from the centre, and the button, 300
  // wide at 650, begins at 500.
  retry.Owner().Get<UiRect>()->SetAnchoredPosition({650, 0});
  retry.onClick.Wire([&boot] { boot.OnClickRetry(); });
  boot.retryBtn = &retry;
}

}  // namespace sashay
