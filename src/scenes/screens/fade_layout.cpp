/*
 * Builds the full-screen fade as an active root that carries ScreenSwitch and a child panel that
 * starts hidden and transparent.
 */
#include "scenes/screens/fade_layout.h"

#include "scenes/gallery.h"
#include "scenes/screens/gallery_game.h"
#include "scenes/screens/place.h"
#include "scenes/screens/screen_order.h"
#include "scenes/widget_kit.h"

namespace sashay {

ScreenSwitch& BuildScreenSwitch(Object& parent) {
  Object& screen = layout::AddScreen(parent, "ScreenSwitch", screen_order::kFade);
  // The switch itself is a manager that must register: only its panel hides.
  screen.SetActive(true);
  ScreenSwitch& fade = screen.Add<ScreenSwitch>();

  UiRect& panel = AddUiObject(screen, "panel");
  panel.Fill();
  AlphaGroup& group = panel.Owner().Add<AlphaGroup>();
  group.alpha = 0;
  // The sky accepts the pointer, but the group above it starts with blocking off, so the two
  // settings work together.
  group.blocksRaycasts = false;
  UiImage& sky = kit::AddPicture(panel.Owner(), "sky", "sky", Vec2(100));
  sky.preserveAspect = false;
  sky.raycastTarget = true;
  sky.Rect().Fill();
  layout::Pin(kit::AddTitle(panel.Owner(), "title", "Sashay", 240), {0.5f, 0.55f}, {0, 0});
  panel.Owner().SetActive(false);
  fade.group = &group;
  return fade;
}

namespace {

const bool kInGallery = Gallery::Add("fade", [] {
  ScreenSwitch& fade = BuildScreenSwitch(Object::Create("Screens"));
  // Delayed until the scene is wired, so the switch has registered before it is asked to show.
  layout::WhenWired([&fade] { fade.ShowOn(nullptr); });
});

}  // namespace

}  // namespace sashay
