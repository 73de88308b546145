/*
 * Builds the coin offer as a hidden popup at the popups' rank and wires its two buttons to the
 * component: the panel's close button to OnClickClose, the reward button to OnClickReward. The
 * component also gets a pointer to the amount's text. The gallery entry registers the popup, then
 * opens it through WhenWired.
 */
#include "scenes/screens/offer_gold_layout.h"

#include "scenes/gallery.h"
#include "scenes/screens/gallery_game.h"
#include "scenes/screens/place.h"
#include "scenes/screens/screen_order.h"
#include "scenes/widget_kit.h"

namespace sashay {

using layout::Pin;

CanvasOfferGold& BuildCanvasOfferGold(Object& parent) {
  Object& screen = layout::AddScreen(parent, CanvasID::CanvasOfferGold, screen_order::kPopups);
  CanvasOfferGold& offer = screen.Add<CanvasOfferGold>();
  kit::AddDimmer(screen);

  UiImage& panel = kit::AddPanel(screen, "panel", {800, 580}, "Need coins?");
  panel.Owner().Find("closeBtn")->Get<Button>()->onClick.Wire([&offer] { offer.OnClickClose(); });
  Pin(kit::AddPicture(panel.Owner(), "coin", "coin", Vec2(170)), {0.5f, 0.5f}, {-150, 60});
  Text& gold = Pin(kit::AddTitle(panel.Owner(), "goldTxt", "+100", 130), {0.5f, 0.5f}, {90, 60}, {340, 170});
  gold.color = kit::kGold;
  // The amount stays on one line, and best fit sizes it to its 340 by 170 box.
  gold.wrap = false;
  gold.bestFit = true;
  offer.goldTxt = &gold;
  Pin(kit::AddLabel(panel.Owner(), "offerTxt", "Watch a short video for free coins!", 40), {0.5f, 0.5f}, {0, -70});

  Button& reward = kit::AddButton(panel.Owner(), "rewardBtn",
                                  {.color = kit::kBlue, .size = {380, 124}, .label = "Get", .icon = "ad"});
  // Centred 110 above the panel's bottom edge, the 124 high button spans 48 to 172.
  Pin(reward, {0.5f, 0}, {0, 110});
  reward.onClick.Wire([&offer] { offer.OnClickReward(); });
  return offer;
}

namespace {

const bool kInGallery = Gallery::Add("offer-gold", [] {
  UIManager& ui = layout::GalleryGame();
  CanvasOfferGold& screen = BuildCanvasOfferGold(Object::Create("Screens"));
  ui.RegisterCanvas(CanvasID::CanvasOfferGold, screen);
  layout::WhenWired([&screen] { screen.OnOpen(); });
});

}  // namespace

}  // namespace sashay
