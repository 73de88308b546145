#include "scenes/screens/popup_bonus_game_layout.h"

#include "engine/anim/tween.h"
#include "scenes/gallery.h"
#include "scenes/screens/gallery_game.h"
#include "scenes/screens/place.h"
#include "scenes/screens/screen_order.h"
#include "scenes/widget_kit.h"

namespace sashay {
namespace {

using layout::Pin;

constexpr Vec2 kPanelSize{860, 700};
constexpr float kBallY = -220;
constexpr Vec2 kBarSize{560, 60};

}  // namespace

// The popup binds its buttons itself.
CanvasPopupBonusGame& BuildCanvasPopupBonusGame(Object& parent) {
  Object& screen = layout::AddScreen(parent, CanvasID::CanvasPopupBounsGame, screen_order::kPopups);
  CanvasPopupBonusGame& popup = screen.Add<CanvasPopupBonusGame>();
  kit::AddDimmer(screen);
  // Right of the MREC, which takes the left.
  UiImage& panel = Pin(kit::AddPanel(screen, "panel", kPanelSize, "Bonus show", false), {0.5f, 0.5f}, {220, -10});
  Object& inside = panel.Owner();

  UiImage& glow = Pin(kit::AddPicture(inside, "bgImage", "burst", Vec2(420)), {0.5f, 1}, {0, kBallY});
  Tweens::RotateLocal(glow.Owner(), {0, 0, 360}, 12).SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart);
  popup.bgImage = &glow;
  Pin(kit::AddPicture(inside, "ball", "disco_ball", Vec2(250)), {0.5f, 1}, {0, kBallY});

  Text& label = Pin(kit::AddTitle(inside, "textProcess", "0%", 84), {0.5f, 0.5f}, {0, -5}, {700, 110});
  label.wrap = false;
  label.bestFit = true;
  popup.textProcess = &label;

  // The bar shows what is earned; a pale cover over its right part shows what is still to earn.
  UiImage& earned = kit::AddBar(inside, "bar", kBarSize, "earned");
  Object& track = *earned.Owner().Parent();
  Pin(*track.Get<UiRect>(), {0.5f, 0.5f}, {0, -100});
  earned.fillAmount = 1;
  UiImage& cover = kit::AddPicture(track, "fillImage", "bar_track", kBarSize);
  cover.preserveAspect = false;
  cover.kind = UiImage::Kind::Filled;
  cover.fillOrigin = UiImage::Origin::Right;
  cover.color = Rgb(0xE8DDFA);
  popup.fillImage = &cover;

  Button& start = kit::AddButton(inside, "btnStartNow",
                                 {.color = kit::kGreen, .size = {400, 130}, .label = "Start now", .fontSize = 52});
  Pin(start, {0.5f, 0}, {-150, 100});
  popup.btnStartNow = &start;
  // The ad mark sits on the button's corner, so that the label keeps its room.
  popup.imgAds = &Pin(kit::AddPicture(start.Owner(), "imgAds", "ad", Vec2(84)), {1, 1}, {-14, -10});

  Button& noThanks = kit::AddButton(inside, "btnNoThank",
                                    {.color = kit::kViolet, .size = {270, 110}, .label = "No, thanks", .fontSize = 38});
  Pin(noThanks, {0.5f, 0}, {225, 100});
  popup.btnNoThank = &noThanks;
  return popup;
}

namespace {

// The popup as the gift box hands over to it, at `left` points to go, after the step of a level.
void GalleryPopup(float left) {
  PlayerData save = layout::SamplePlayer();
  save.currentProcess = left;
  UIManager& ui = layout::GalleryGame(std::move(save));
  CanvasPopupBonusGame& popup = BuildCanvasPopupBonusGame(Object::Create("Screens"));
  ui.canvasPopupBonusGame = &popup;
  ui.RegisterCanvas(CanvasID::CanvasPopupBounsGame, popup);
  layout::WhenWired([&popup] {
    popup.OnOpen();
    CanvasPopupBonusGame::OnUpdateProcess.Raise(33);
  });
}

const bool kInGallery = Gallery::Add("bonus-popup", [] { GalleryPopup(67); }) &&
                        Gallery::Add("bonus-popup-ready", [] { GalleryPopup(34); });

}  // namespace

}  // namespace sashay
