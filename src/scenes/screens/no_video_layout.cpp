/*
 * Builds a notice over a dimmer, on a screen that starts hidden, and sends both of its buttons to
 * the same OnClickClose. The gallery entry builds it under a new "Screens" object, registers it
 * with the UI manager, and opens it through WhenWired.
 */
#include "scenes/screens/no_video_layout.h"

#include "scenes/gallery.h"
#include "scenes/screens/gallery_game.h"
#include "scenes/screens/place.h"
#include "scenes/screens/screen_order.h"
#include "scenes/widget_kit.h"

namespace sashay {

using layout::Pin;

CanvasNoVideo& BuildCanvasNoVideo(Object& parent) {
  // The rank 70 is above the 60 of popups and offers, so the notice covers an offer that is still
  // open.
  Object& screen = layout::AddScreen(parent, CanvasID::CanvasNoVideo, screen_order::kNoVideo);
  CanvasNoVideo& notice = screen.Add<CanvasNoVideo>();
  kit::AddDimmer(screen);

  UiImage& panel = kit::AddPanel(screen, "panel", {760, 460}, "Oops!");
  // The button is found by name and used unchecked, so the panel must have a "closeBtn" child.
  panel.Owner().Find("closeBtn")->Get<Button>()->onClick.Wire([&notice] { notice.OnClickClose(); });
  Text& line =
      Pin(kit::AddLabel(panel.Owner(), "noVideoTxt", "No video is ready right now. Please try again in a moment.", 42),
          {0.5f, 0.5f}, {0, 30}, {620, 150});
  line.wrap = true;
  Button& ok = kit::AddButton(panel.Owner(), "okBtn", {.color = kit::kGreen, .size = {280, 116}, .label = "OK"});
  Pin(ok, {0.5f, 0}, {0, 100});
  ok.onClick.Wire([&notice] { notice.OnClickClose(); });
  return notice;
}

namespace {

const bool kInGallery = Gallery::Add("no-video", [] {
  UIManager& ui = layout::GalleryGame();
  CanvasNoVideo& screen = BuildCanvasNoVideo(Object::Create("Screens"));
  ui.RegisterCanvas(CanvasID::CanvasNoVideo, screen);
  layout::WhenWired([&screen] { screen.OnOpen(); });
});

}  // namespace

}  // namespace sashay
