#include "scenes/screens/curtain_layout.h"

#include "scenes/gallery.h"
#include "scenes/screens/place.h"
#include "scenes/screens/screen_order.h"
#include "scenes/widget_kit.h"

namespace sashay {
namespace {

using layout::Pin;

// Far enough aside to clear the widest canvas (21:9 is 2560 units across); the drapes overlap this much in the
// middle when drawn.
constexpr float kAside = 1400, kOverlap = 40;

// A drape over its half of the screen, parted to begin with. `side` is -1 for the left one.
void AddDrape(Object& screen, const char* name, const char* picture, float side) {
  UiImage& drape = kit::AddPicture(screen, name, picture, Vec2(0));
  drape.preserveAspect = false;
  UiRect& rect = drape.Rect();
  rect.SetAnchors({side < 0 ? 0 : 0.5f, 0}, {side < 0 ? 0.5f : 1, 1});
  rect.SetSizeDelta({2 * kOverlap, 0});
  rect.SetAnchoredPosition({side * kAside, 0});
}

// The drapes swing in with a little sway, and hang closed; they part in a gather and then go.
FrameTrack Track(const char* part, float side, bool closes) {
  const auto at = [side](float time, float x) { return FrameKey{.time = time, .position = {side * x, 0}}; };
  if (closes) return {part, {at(0, kAside), at(0.7f, -12), at(0.85f, 6), at(1, 0)}};
  return {part, {at(0, 0), at(0.2f, -16), at(1.1f, kAside)}};
}

}  // namespace

CanvasCurtain& BuildCanvasCurtain(Object& parent) {
  Object& screen = layout::AddScreen(parent, CanvasID::CanvasCurtain, screen_order::kCurtain);
  CanvasCurtain& curtain = screen.Add<CanvasCurtain>();
  AddDrape(screen, "curtainLeft", "curtain_left", -1);
  AddDrape(screen, "curtainRight", "curtain_right", 1);

  Text& wait = Pin(kit::AddTitle(screen, "waitTxt", "The judges are scoring...", 96), {0.5f, 0.5f}, {0, 40});
  wait.color = kWhite;
  wait.outlineColor = kit::kPink;
  wait.wrap = false;
  wait.Owner().SetActive(false);
  curtain.waitTxt = &wait.Owner();

  FrameArt& art = screen.Add<FrameArt>();
  art.animations.push_back({.name = "animation2",
                            .length = 1,
                            .loop = false,
                            .tracks = {Track("curtainLeft", -1, true), Track("curtainRight", 1, true)}});
  art.animations.push_back({.name = "animation3",
                            .length = 1.1f,
                            .loop = false,
                            .tracks = {Track("curtainLeft", -1, false), Track("curtainRight", 1, false)}});
  curtain.sklAnim = &art;
  return curtain;
}

namespace {

// Drawn, with the line shown: the moment between judging and the leaderboard.
const bool kInGallery = Gallery::Add("curtain", [] {
  CanvasCurtain& curtain = BuildCanvasCurtain(Object::Create("Screens"));
  curtain.Owner().SetActive(true);
  curtain.sklAnim->Play("animation2");
  curtain.waitTxt->SetActive(true);
});

}  // namespace

}  // namespace sashay
