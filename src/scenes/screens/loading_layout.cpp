#include "scenes/screens/loading_layout.h"

#include "scenes/gallery.h"
#include "scenes/screens/gallery_game.h"
#include "scenes/screens/place.h"
#include "scenes/screens/screen_order.h"
#include "scenes/widget_kit.h"

namespace sashay {

using layout::Pin;

CanvasLoading& BuildCanvasLoading(Object& parent) {
  // Nothing else is shown while it is, but the popups that the services may bring up over it.
  Object& screen = layout::AddScreen(parent, CanvasID::CanvasLoading, screen_order::kHome);
  CanvasLoading& loading = screen.Add<CanvasLoading>();

  UiImage& sky = kit::AddPicture(screen, "sky", "sky", Vec2(100));
  sky.preserveAspect = false;
  sky.raycastTarget = true;  // Takes every touch while the game gets ready.
  sky.Rect().Fill();
  struct Bubble {
    Vec2 anchor, position;
    float size;
  };
  constexpr Bubble kBubbles[] = {{{0, 1}, {200, -180}, 280}, {{1, 1}, {-260, -220}, 340}, {{0, 0}, {280, 210}, 300},
                                 {{1, 0}, {-220, 240}, 220}, {{0, 1}, {470, -90}, 90},    {{1, 0}, {-500, 110}, 70}};
  int number = 0;
  for (const Bubble& bubble : kBubbles)
    Pin(kit::AddPicture(screen, "bubble" + std::to_string(number++), "bubble", Vec2(bubble.size)), bubble.anchor,
        bubble.position);

  Pin(kit::AddTitle(screen, "title", "Sashay", 280), {0.5f, 0.62f}, {0, 0});
  Pin(kit::AddLabel(screen, "motto", "Dress up. Strike a pose. Steal the show.", 44), {0.5f, 0.37f}, {0, 0});
  UiImage& fill = kit::AddBar(screen, "loadingBar", {920, 56}, "fillImg");
  Pin(*fill.Owner().Parent()->Get<UiRect>(), {0.5f, 0.22f}, {0, 0});
  fill.fillAmount = CanvasLoading::kStartFill;
  loading.fillImg = &fill;
  Pin(kit::AddLabel(screen, "loadingTxt", "Loading...", 36), {0.5f, 0.22f}, {0, -80});
  return loading;
}

namespace {

const bool kInGallery = Gallery::Add("loading", [] {
  UIManager& ui = layout::GalleryGame();
  CanvasLoading& screen = BuildCanvasLoading(Object::Create("Screens"));
  ui.RegisterCanvas(CanvasID::CanvasLoading, screen);
  // Most of the way through, as the player mostly sees it.
  screen.Owner().SetActive(true);
  screen.fillImg->fillAmount = 0.85f;
});

}  // namespace

}  // namespace sashay
