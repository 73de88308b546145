/*
 * Builds the two result screens from one shared panel. AddResult makes the coins, the reward, the
 * multiplied reward and the two buttons, and stores them in the CanvasResult base. Each builder
 * then adds its own multiplier scale and an arrow from AddArrow, whose pivot decides whether it
 * turns about a hub or slides by its tip. Both panels start hidden. The gallery pages open the
 * screens after wiring, place the arrow and then let Hold freeze the result.
 */
#include "scenes/screens/end_layout.h"

#include <array>

#include "level/dancing_manager.h"
#include "scenes/gallery.h"
#include "scenes/screens/gallery_game.h"
#include "scenes/screens/place.h"
#include "scenes/screens/screen_order.h"
#include "scenes/screens/show_parts.h"
#include "scenes/widget_kit.h"

namespace sashay {
namespace {

using layout::Pin;

constexpr Vec2 kPanelSize{720, 760};
// The dial's picture is 1024 x 573 with its hub a tenth of its height above its bottom edge.
constexpr Vec2 kDialSize{520, 291};
// The height of the dial's centre above the panel's bottom edge, and the hub's share of the
// picture's height.
constexpr float kDialY = 425, kHubShare = 0.1f;
// The arrow's picture has its hub 12 % of its height above its bottom.
constexpr Vec2 kArrowSize{60, 240};
// Used as the arrow's vertical pivot, so a rotation keeps the hub in place while the tip swings.
constexpr float kArrowHub = 0.12f;
// The dance result's bar: five bands of 128 units, x1.5, x2, x3, x2, x1.5, over the arrow's slide.
constexpr float kBand = 128, kBarY = 480, kBarHeight = 84;

// The parts that both results show; returns the panel.
Object& AddResult(Object& screen, CanvasResult& result, const char* title) {
  // Everything here goes into the base class, so both screens can share it. The arrow is left to
  // the caller, and the two amounts show "0" until they are written.
  result.goldTxt = &layout::AddGold(screen, "goldTxt");
  UiImage& panel = Pin(kit::AddPanel(screen, "main", kPanelSize, title, false), {1, 0.5f}, {-400, -40});
  result.main = &panel.Owner();

  UiRect& reward = Pin(AddUiObject(panel.Owner(), "reward"), {0.5f, 1}, {0, -130}, {420, 100});
  Pin(kit::AddPicture(reward.Owner(), "coin", "coin", Vec2(96)), {0, 0.5f}, {48, 0});
  Text& amount = Pin(kit::AddTitle(reward.Owner(), "rwTxt", "0", 88), {0, 0.5f}, {270, 4}, {300, 136});
  amount.color = kit::kGold;
  amount.alignment = Align::Left;
  amount.wrap = false;
  result.rwTxt = &amount;

  UiImage& bonus = Pin(layout::AddPlainPill(panel.Owner(), "bonus", {300, 76}, kit::kGold), {0.5f, 0}, {0, 214});
  Pin(kit::AddPicture(bonus.Owner(), "coin", "coin", Vec2(68)), {0, 0.5f}, {44, 0});
  Text& multiplied = Pin(kit::AddLabel(bonus.Owner(), "bonusRwTxt", "0", 48, kWhite), {0.5f, 0.5f}, {30, 2}, {200, 66});
  multiplied.outlineColor = Rgb(0x9A5A00);
  multiplied.outlineWidth = 4;
  multiplied.wrap = false;
  multiplied.bestFit = true;
  result.bonusRwTxt = &multiplied;

  // The claim button spans -320 to 0 about the panel's centre and the other one 50 to 330, so they
  // stay 50 apart and inside the panel's half width of 360.
  result.bonusBtn = &Pin(kit::AddButton(panel.Owner(), "bonusBtn",
                                        {.color = kit::kBlue, .size = {320, 116}, .label = "Claim", .icon = "ad"}),
                         {0.5f, 0}, {-160, 84});
  result.noTksBtn =
      &Pin(kit::AddButton(panel.Owner(), "noTksBtn",
                          {.color = kit::kViolet, .size = {280, 104}, .label = "No, thanks", .fontSize = 38}),
           {0.5f, 0}, {190, 84});
  return panel.Owner();
}

// `position` is where the pivot lands, measured from the panel's bottom centre. The aspect is not
// preserved, so the arrow fills exactly the size it is given and the pivot share stays true to the
// picture.
UiRect& AddArrow(Object& panel, Vec2 pivot, Vec2 position) {
  UiImage& arrow = kit::AddPicture(panel, "arrow", "arrow", kArrowSize);
  arrow.preserveAspect = false;
  arrow.Rect().SetPivot(pivot);
  return Pin(arrow.Rect(), {0.5f, 0}, position);
}

}  // namespace

CanvasEnd& BuildCanvasEnd(Object& parent) {
  Object& screen = layout::AddScreen(parent, CanvasID::CanvasEnd, screen_order::kResults);
  CanvasEnd& end = screen.Add<CanvasEnd>();
  Object& panel = AddResult(screen, end, "Your reward");
  Pin(kit::AddPicture(panel, "dial", "dial", kDialSize), {0.5f, 0}, {0, kDialY});
  // The arrow turns about the dial's hub.
  const float hub = kDialY - kDialSize.y / 2 + kDialSize.y * kHubShare;
  // The hub lies at 425 - 291 / 2 + 291 * 0.1 = 308.6: from the dial's centre down to its lower
  // edge, then up a tenth of its height. A change to the dial's size or place moves the arrow with
  // it.
  end.arrow = &AddArrow(panel, {0.5f, kArrowHub}, {0, hub});
  end.bonusBtn->onClick.Wire([&end] { end.OnClickBonus(); });
  end.noTksBtn->onClick.Wire([&end] { end.OnClickNoTks(); });
  panel.SetActive(false);
  return end;
}

// This screen binds its buttons itself.
CanvasEndDance& BuildCanvasEndDance(Object& parent) {
  Object& screen = layout::AddScreen(parent, CanvasID::CanvasEndDance, screen_order::kResults);
  CanvasEndDance& dance = screen.Add<CanvasEndDance>();
  Object& panel = AddResult(screen, dance, "Dance reward");
  dance.iconPoint = &Pin(kit::AddPicture(panel, "iconPoint", "crown", Vec2(110)), {0, 1}, {90, -130});
  dance.icons = {kit::Picture("crown"), kit::Picture("trophy"), kit::Picture("star")};

  // Five bands of 128 make 640, which leaves 40 on either side within the panel's 720.
  UiRect& bar = Pin(AddUiObject(panel, "bar"), {0.5f, 0}, {0, kBarY}, {5 * kBand, kBarHeight});
  const std::array<std::pair<Color, const char*>, 5> bands{
      {{kit::kBlue, "x1.5"}, {kit::kViolet, "x2"}, {kit::kGold, "x3"}, {kit::kViolet, "x2"}, {kit::kBlue, "x1.5"}}};
  // The index is shifted by 2 so that the middle band sits at 0: the centres are -256, -128, 0,
  // 128 and 256. Each pill is 6 narrower than its band, which shows as a gap.
  for (std::size_t i = 0; i < bands.size(); ++i) {
    const float x = (static_cast<float>(i) - 2) * kBand;
    UiImage& band =
        kit::AddPill(bar.Owner(), "band" + std::to_string(i), {kBand - 6, kBarHeight}, bands[i].first, bands[i].second);
    Pin(band, {0.5f, 0.5f}, {x, 0});
    // The pill's own margins leave a short band too little room for its label.
    band.Owner().Find("text")->Get<UiRect>()->Fill(8);
  }
  // The arrow's tip touches the bar from below.
  dance.arrow = &AddArrow(panel, {0.5f, 1}, {0, kBarY - kBarHeight / 2 + 8});
  // With the pivot at the top, the smaller size shortens the arrow from below and leaves the tip
  // at 480 - 42 + 8 = 446, 8 units inside the bar's lower edge at 438.
  dance.arrow->SetSizeDelta({48, 190});
  panel.SetActive(false);
  return dance;
}

namespace {

// The result as the player meets it, the arrow held on x2 and the no-thanks button already there.
template <class Result>
Result& GalleryResult(Result& (*build)(Object&), CanvasID id) {
  // The game objects come first, then the screen, which is registered under `id` before any step
  // that opens it.
  UIManager& ui = layout::GalleryGame();
  Result& result = build(Object::Create("Screens"));
  ui.RegisterCanvas(id, result);
  return result;
}

// Call it once the arrow is in its final place, because the multiplier is asked for here. The cast
// drops the fraction: 115 at x1.5 is 172.5 and shows as 172, while at x2 it shows 230.
void Hold(CanvasResult& result, int plain) {
  result.isStop = true;
  result.multiTime = result.GetXRewardCount();
  result.rwTxt->text = std::to_string(plain);
  result.bonusRwTxt->text = std::to_string(static_cast<int>(result.multiTime * static_cast<float>(plain)));
  result.noTksBtn->Owner().SetActive(true);
}

// The two registrations are joined by &&, so the second page is added only if the first call
// returned true.
const bool kInGallery = Gallery::Add("podium",
                                     [] {
                                       CanvasEnd& end = GalleryResult(BuildCanvasEnd, CanvasID::CanvasEnd);
                                       layout::AfterWiring([&end] {
                                         end.Owner().SetActive(true);
                                         end.SetupUI();
                                         end.arrow->Owner().SetLocalEulerAngles({0, 0, 32});
                                         Hold(end, 115);
                                       });
                                     }) &&
                        Gallery::Add("dance-result", [] {
                          CanvasEndDance& dance = GalleryResult(BuildCanvasEndDance, CanvasID::CanvasEndDance);
                          // The manager with its 18 points is created before the delayed step, so
                          // it is there when OnOpen runs.
                          Object::Create("DancingManager").Add<DancingManager>().totalPoint = 18;
                          layout::AfterWiring([&dance] {
                            dance.OnOpen();
                            // The x2 pill left of the middle spans -189 to -67, so -120 holds the
                            // arrow over it; the height stays as built.
                            dance.arrow->SetAnchoredPosition({-120, dance.arrow->AnchoredPosition().y});
                            // rewardCoin is read after OnOpen has run, not when the page is built.
                            Hold(dance, dance.rewardCoin);
                          });
                        });

}  // namespace

}  // namespace sashay
