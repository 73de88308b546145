/*
 * Builds the toast: a short line of text that pops in over the screens. The controller sits on the
 * screen object with the animation, and the line lies inside a "pop" rect. The gallery entry shows
 * one message once the scene is wired.
 */
#include "scenes/screens/toast_layout.h"

#include "scenes/gallery.h"
#include "scenes/screens/gallery_game.h"
#include "scenes/screens/place.h"
#include "scenes/screens/screen_order.h"
#include "scenes/widget_kit.h"

namespace sashay {

MessagePopup& BuildToast(Object& parent) {
  Object& screen = layout::AddScreen(parent, "Toast", screen_order::kToast);
  MessagePopup& toast = screen.Add<MessagePopup>();

  // The part that pops, and within it the line that ShowRightText moves aside.
  UiRect& pop = layout::Pin(AddUiObject(screen, "pop"), {0.5f, 0.62f}, {0, 0}, {1600, 200});
  Text& line = kit::AddTitle(pop.Owner(), "popupTxt", "", 104);
  layout::Pin(line, {0.5f, 0.5f}, {0, 0}, {1400, 180});
  line.color = kWhite;
  line.outlineColor = kit::kPink;
  line.outlineWidth = 9;
  line.wrap = false;
  line.bestFit = true;
  toast.popupTxt = &line;

  // The animation scales "pop" by name while ShowRightText moves the line inside it, so neither
  // overwrites the other's changes. Renaming the rect above would leave the track without its
  // target.
  FrameArt& art = screen.Add<FrameArt>();
  // It grows from 0.4 past full size to 1.12 at 0.2 seconds, then settles at 1 by 0.35. It does
  // not loop.
  art.animations.push_back({.name = "appear",
                            .length = 0.35f,
                            .loop = false,
                            .tracks = {{.part = "pop",
                                        .keys = {{.time = 0, .scale = Vec2(0.4f), .alpha = 0},
                                                 {.time = 0.2f, .scale = Vec2(1.12f), .alpha = 1},
                                                 {.time = 0.35f, .scale = Vec2(1), .alpha = 1}}}}});
  art.playOnStart = "appear";
  // A toast over a paused level still pops in.
  art.unscaledTime = true;
  toast.anim = &art;
  return toast;
}

namespace {

const bool kInGallery = Gallery::Add("toast", [] {
  MessagePopup& toast = BuildToast(Object::Create("Screens"));
  layout::WhenWired([&toast] { toast.ShowText("TIMES UP!"); });
});

}  // namespace

}  // namespace sashay
