/*
 * Builds the gift box screen: a dimmer that doubles as the close button, the box with its light
 * and two prize cards, and a progress bar with a counter. The builder first fills the gift list
 * from kGifts, then stores the widgets in CanvasLoadProcess. AddOpening prepares two animations,
 * where the end of the first starts the looping second. The gallery pages prepare a save, then
 * count a level and open the screen as a game would.
 */
#include "scenes/screens/load_process_layout.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string_view>

#include "engine/assets/assets.h"
#include "engine/assets/image.h"
#include "engine/render/texture.h"
#include "scenes/gallery.h"
#include "scenes/screens/gallery_game.h"
#include "scenes/screens/place.h"
#include "scenes/screens/screen_order.h"
#include "scenes/widget_kit.h"

namespace sashay {
namespace {

using layout::Pin;

// The gifts, in the order given: the loveliest reward-only pieces first. The last is the spare that is never given.
struct Gift {
  int id;
  std::string_view icon;
};
// The builder copies these to listRw in the same order, so a position here is also an index there.
constexpr std::array kGifts{
    Gift{1822, "icons/dress/Dress22.png"},  Gift{1007, "icons/wing/Wing7.png"},
    Gift{421, "icons/bag/Bag21.png"},       Gift{116, "icons/hat/Hat16.png"},
    Gift{815, "icons/glass/Glass15.png"},   Gift{1837, "icons/dress/Dress37.png"},
    Gift{1106, "icons/hat/HeadPhone6.png"}, Gift{1838, "icons/dress/Dress38.png"},
};

constexpr Vec2 kBoxSize{440, 440};
// Height above the screen's centre, shared by the box and the bar below it: the bar is centred at
// 70 - 300 = -230, which leaves 48 between its top and the box's lower edge.
constexpr float kBoxY = 70;
constexpr Vec2 kPrizeSize{270, 270};
constexpr int kSparks = 8;
constexpr float kSparkReach = 360;

// An item's baked icon; none, and a logged error, when it cannot be read.
Sprite ItemIcon(std::string_view address) {
  // The load happens at once and may throw. A failure yields a sprite without a texture, so one
  // bad picture does not stop the screen from being built.
  try {
    auto image = Assets::Get().LoadNow<Image>(std::string(address));
    return {.texture = Texture::FromImage(*image, Texture::Filter::Mipmapped), .pixelsPerUnit = 2};
  } catch (const std::exception& failure) {
    Log::Error("gift box: {}", failure.what());
    return {};
  }
}

// A prize card: the item's icon, or a coin with "+100".
LPItem& AddPrize(Object& holder, std::string name) {
  // Both cards start hidden at the holder's centre, on top of each other, so they have to be moved
  // apart if both are shown. The icon and the gold group also share the card's middle; the group
  // is kept as one object so that coin and amount switch together.
  UiRect& rect = Pin(AddUiObject(holder, std::move(name)), {0.5f, 0.5f}, {0, 0}, kPrizeSize);
  LPItem& item = rect.Owner().Add<LPItem>();
  item.rect = &rect;
  kit::AddCard(rect.Owner(), "card", kPrizeSize).Rect().Fill();
  item.icon = &Pin(kit::AddPicture(rect.Owner(), "icon", "star", Vec2(230)), {0.5f, 0.5f}, {0, 0});
  UiRect& gold = Pin(AddUiObject(rect.Owner(), "gold"), {0.5f, 0.5f}, {0, 0}, kPrizeSize);
  Pin(kit::AddPicture(gold.Owner(), "coin", "coin", Vec2(150)), {0.5f, 0.5f}, {0, 30});
  Text& amount = Pin(kit::AddTitle(gold.Owner(), "amount", "+100", 72), {0.5f, 0}, {0, 52}, {240, 90});
  amount.color = kit::kGold;
  amount.wrap = false;
  amount.bestFit = true;
  item.gold = &gold.Owner();
  rect.Owner().SetActive(false);
  return item;
}

// The light that the box opens in: a burst that pops up and then turns slowly, and sparks that fly out.
FrameArt& AddOpening(Object& holder) {
  // Tracks refer to their parts by object name, so "burst" and "spark0" to "spark7" must match the
  // pictures added here.
  UiRect& rect = Pin(AddUiObject(holder, "eff"), {0.5f, 0.5f}, {0, 0}, kBoxSize);
  Pin(kit::AddPicture(rect.Owner(), "burst", "burst", Vec2(820)), {0.5f, 0.5f}, {0, 0});
  FrameAnimation open{.name = "Open", .length = 1, .loop = false, .tracks = {}};
  FrameAnimation shine{.name = "Shine", .length = 10, .loop = true, .tracks = {}};
  // The last key ends at rotation 30, scale 1 and alpha 0.95, which is where "Shine" takes over,
  // so the change is not seen as a jump.
  open.tracks.push_back({.part = "burst",
                         .keys = {{.time = 0, .scale = Vec2(0.2f), .alpha = 0},
                                  {.time = 0.35f, .rotation = 10, .scale = Vec2(1.15f), .alpha = 1},
                                  {.time = 1, .rotation = 30, .scale = Vec2(1), .alpha = 0.95f}}});
  // From 30 to 390 is one full turn in ten seconds, so the loop ends at the angle where it began.
  shine.tracks.push_back(
      {.part = "burst",
       .keys = {{.time = 0, .rotation = 30, .alpha = 0.95f}, {.time = 10, .rotation = 390, .alpha = 0.95f}}});
  for (int i = 0; i < kSparks; ++i) {
    const std::string name = "spark" + std::to_string(i);
    kit::AddPicture(rect.Owner(), name, "star", Vec2(i % 2 ? 54 : 74));
    // Eight sparks stand 45 degrees apart. The added half step puts the first at 22.5 degrees, so
    // none flies straight along an axis.
    const float turn = 2 * std::numbers::pi_v<float> * (static_cast<float>(i) + 0.5f) / kSparks;
    // Odd sparks are smaller and reach 288 units instead of 360, which makes two rings.
    const Vec2 out = kSparkReach * Vec2(std::cos(turn), std::sin(turn)) * (i % 2 ? 0.8f : 1.f);
    // A spark covers most of its way by 0.8 s, then drifts 5 % further, 360 to 378 for a large
    // one, while it fades out.
    open.tracks.push_back({.part = name,
                           .keys = {{.time = 0, .scale = Vec2(0.3f), .alpha = 0},
                                    {.time = 0.15f, .position = out * 0.2f, .scale = Vec2(0.8f), .alpha = 1},
                                    {.time = 0.8f, .position = out, .rotation = 120, .scale = Vec2(1), .alpha = 1},
                                    {.time = 1, .position = out * 1.05f, .rotation = 140, .alpha = 0}}});
    // A single key with alpha 0 keeps the spark invisible while the burst goes on turning.
    shine.tracks.push_back({.part = name, .keys = {{.time = 0, .alpha = 0}}});
  }
  FrameArt& art = rect.Owner().Add<FrameArt>();
  art.animations = {std::move(open), std::move(shine)};
  // The name is checked because the signal can report any animation; only the end of "Open" leads
  // on to "Shine". The handler refers to the same FrameArt that holds it.
  art.onFinished.Wire([&art](const std::string& name) {
    if (name == "Open") art.Play("Shine");
  });
  rect.Owner().SetActive(false);
  return art;
}

}  // namespace

CanvasLoadProcess& BuildCanvasLoadProcess(Object& parent) {
  Object& screen = layout::AddScreen(parent, CanvasID::CanvasLoadProcess, screen_order::kGiftBox);
  CanvasLoadProcess& gift = screen.Add<CanvasLoadProcess>();
  // The icons are loaded here, while the screen is built. An entry is added even when its icon
  // fails to load, so the later positions do not move.
  for (const Gift& entry : kGifts) gift.listRw.push_back({.id = entry.id, .icon = ItemIcon(entry.icon)});

  UiImage& dimmer = kit::AddDimmer(screen, "bgBtn", 0.62f);
  Button& tap = dimmer.Owner().Add<Button>();
  tap.onClick.Wire([&gift] { gift.OnClickClose(); });
  gift.bgBtn = &tap;

  Text& title = Pin(kit::AddTitle(screen, "title", "Gift box", 110), {0.5f, 1}, {0, -120});
  title.wrap = false;

  UiRect& holder = Pin(AddUiObject(screen, "boxHolder"), {0.5f, 0.5f}, {0, kBoxY}, kBoxSize);
  gift.eff = &AddOpening(holder.Owner());
  gift.box = &Pin(kit::AddPicture(holder.Owner(), "box", "gift_box", kBoxSize), {0.5f, 0.5f}, {0, 0});
  gift.leftItem = &AddPrize(holder.Owner(), "leftItem");
  gift.rightItem = &AddPrize(holder.Owner(), "rightItem");

  // AddBar returns the fill, whose parent is the bar itself. The parent is what gets pinned, and
  // the counter is attached to it too, so the text spans the whole bar and not just the filled
  // part.
  UiImage& fill = kit::AddBar(screen, "bar", {720, 64});
  Pin(*fill.Owner().Parent()->Get<UiRect>(), {0.5f, 0.5f}, {0, kBoxY - 300});
  fill.fillAmount = 0;
  gift.bar = &fill;
  Text& count = kit::AddLabel(*fill.Owner().Parent(), "countTxt", "1/3", 46, kWhite);
  count.Rect().Fill();
  count.outlineColor = kit::kInk;
  count.outlineWidth = 5;
  count.wrap = false;
  gift.countTxt = &count;

  Text& hint = Pin(kit::AddLabel(screen, "taptxt", "Tap to continue", 46, kWhite), {0.5f, 0}, {0, 170});
  hint.outlineColor = kit::kInk;
  hint.outlineWidth = 5;
  gift.taptxt = &hint.Owner();
  return gift;
}

namespace {

// The box after the result that brings the counter to `finished`: counted and opened as the game does it.
void GalleryGiftBox(int finished, bool ownsFirstGift) {
  PlayerData save = layout::SamplePlayer();
  // One less than the result wanted, because CountLevel below adds the last one: for 3 the save
  // starts at 2.
  save.playToEndTime = finished - 1;
  // Marks the first gift of the list as already owned, to show how the box deals with that case.
  if (ownsFirstGift) save.listItemOwned.push_back(kGifts[0].id);
  UIManager& ui = layout::GalleryGame(std::move(save));
  CanvasLoadProcess& gift = BuildCanvasLoadProcess(Object::Create("Screens"));
  // The registry also has a direct field for this screen, which is set in addition to the
  // registration by id.
  ui.canvasLoadProcess = &gift;
  ui.RegisterCanvas(CanvasID::CanvasLoadProcess, gift);
  layout::WhenWired([&gift] {
    // The level is counted before the screen opens, so OnOpen finds the new count.
    gift.CountLevel();
    gift.OnOpen();
  });
}

const bool kInGallery = Gallery::Add("gift-box", [] { GalleryGiftBox(2, false); }) &&
                        Gallery::Add("gift-box-open", [] { GalleryGiftBox(3, false); }) &&
                        Gallery::Add("gift-box-owned", [] { GalleryGiftBox(3, true); });

}  // namespace

}  // namespace sashay
