/*
 * Builds the widgets by stacking UiImage and Text objects under a parent. AddPart makes one
 * picture that lets touches through, AddBody joins a rim and a tinted body into a button, and the
 * public builders size these and add labels or icons. Baked art comes through Picture, which keeps
 * sprites in one static library until the content folder changes. That library has no lock, so the
 * builders belong on one thread.
 */
#include "platform/desktop/overlay_look.h"

#include <algorithm>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/assets/assets.h"
#include "engine/core/json.h"
#include "engine/core/log.h"

namespace sashay::look {
namespace {

// Applies to the baked ui/ pictures only; those given by address, or made by FromImage, count one
// pixel to a unit.
constexpr float kPixelsPerUnit = 2;
// The floor both for the size a caller asks for and for how far best fit may shrink a text.
constexpr float kMinText = 28;

// The pictures read so far, for the content folder they came from.
struct Library {
  Path content;
  // Borders by picture name, from ui/pictures.json; null until that file has been read.
  Json slices;
  std::map<std::string, Sprite, std::less<>> sprites;
};

Library& Pictures() {
  static Library library;
  return library;
}

// A picture without an entry gets no border. An entry with fewer than four numbers throws, which
// Picture catches and logs.
Vec4 BorderOf(const Json& slices, std::string_view name) {
  const auto found = slices.find(name);
  if (found == slices.end() || !found->contains("border")) return Vec4(0);
  const Json& border = (*found)["border"];
  return {border.at(0).get<float>(), border.at(1).get<float>(), border.at(2).get<float>(), border.at(3).get<float>()};
}

Color Darker(Color color, float share) { return {Vec3(color) * share, color.a}; }
Color BodyTint(Color color) {
  const float brightest = std::max({color.r, color.g, color.b, 1e-3f});
  return {Vec3(color) * std::min(1.16f, 1 / brightest), color.a};
}

// Reads fontSize, so the size must be set first, and it replaces the text's colour with white. At
// size 44 the outline is 3.96 wide; at 28 the minimum of 3 applies.
void OutlineOn(Text& text, Color under) {
  text.color = kWhite;
  text.outlineColor = Darker(under, 0.62f);
  text.outlineWidth = std::max(3.f, text.fontSize * 0.09f);
  text.shadowColor = Color(Vec3(Darker(under, 0.45f)), 0.45f);
  text.shadowOffset = {0, -text.fontSize * 0.07f};
}

UiImage& AddPart(Object& parent, std::string name, std::string_view picture, UiImage::Kind kind, Color color = kWhite) {
  UiImage& image = AddUiObject(parent, std::move(name)).Owner().Add<UiImage>(Picture(picture), kind);
  image.color = color;
  image.raycastTarget = false;
  return image;
}

// The rim and the drop shadow of a button's picture around its face, and the darker lip along its bottom.
constexpr float kRim = 5, kDrop = 6, kLip = 8;
// Left, bottom, right and top insets of the round face as shares of the diameter, so they scale:
// at diameter 104 the bottom inset is 12, at 208 it is 24.
constexpr Vec4 kRoundInset = Vec4{9, 12, 9, 6} / 104.f;

// The rim is the outer object: it has the size, takes the touches and holds the Button, while the
// body inside is the graphic the button tints. The callers find the child by the name "body" to
// hang a label or icon on it, so the name must stay.
Button& AddBody(Object& parent, std::string name, Vec2 size, Color color, std::string_view rim, std::string_view body,
                UiImage::Kind kind, Vec4 inset) {
  UiImage& rimImage = AddPart(parent, std::move(name), rim, kind);
  rimImage.raycastTarget = true;
  rimImage.Rect().SetSizeDelta(size);
  UiImage& bodyImage = AddPart(rimImage.Owner(), "body", body, kind, BodyTint(color));
  Inset(bodyImage.Rect(), inset);
  Button& button = rimImage.Owner().Add<Button>();
  button.targetGraphic = Ref<Graphic>(bodyImage);
  return button;
}

}  // namespace

Sprite Picture(std::string_view nameOrAddress) {
  Library& library = Pictures();
  Assets* assets = Assets::Find();
  // Nothing is cached here, so the same name is tried again once Assets exists.
  if (!assets) return {};
  // Another content folder drops the borders along with the sprites, since both were read from the
  // old one.
  if (library.content != assets->ContentDirectory()) library = Library{.content = assets->ContentDirectory()};
  if (auto found = library.sprites.find(nameOrAddress); found != library.sprites.end()) return found->second;
  // A slash decides: "close" becomes "ui/close.png" and gets a border, while "icons/packs/20.png"
  // is loaded as given, without one.
  const bool isAddress = nameOrAddress.find('/') != std::string_view::npos;
  const std::string address = isAddress ? std::string(nameOrAddress) : "ui/" + std::string(nameOrAddress) + ".png";
  Sprite sprite;
  try {
    if (library.slices.is_null()) library.slices = *assets->LoadNow<Json>("ui/pictures.json");
    sprite = FromImage(assets->LoadNow<Image>(address));
    if (!isAddress) sprite.border = BorderOf(library.slices, nameOrAddress);
    sprite.pixelsPerUnit = isAddress ? 1 : kPixelsPerUnit;
  } catch (const std::exception& failure) {
    Log::Warning("AdOverlay: {}", failure.what());
  }
  // A failed picture is stored as well, so a missing file is read and warned about once rather
  // than at each use.
  library.sprites.emplace(std::string(nameOrAddress), sprite);
  return sprite;
}

Sprite FromImage(const std::shared_ptr<const Image>& image) {
  if (!image) return {};
  return {.texture = Texture::FromImage(*image, Texture::Filter::Mipmapped), .pixelsPerUnit = 1};
}

UiImage& AddImage(Object& parent, std::string name, Sprite sprite, Vec2 size, bool keepAspect) {
  UiImage& image = AddUiObject(parent, std::move(name)).Owner().Add<UiImage>(std::move(sprite));
  image.preserveAspect = keepAspect;
  image.raycastTarget = false;
  image.Rect().SetSizeDelta(size);
  return image;
}

UiImage& AddPanel(Object& parent, std::string name, Vec2 size, std::string title, bool withClose) {
  UiImage& panel = AddPart(parent, std::move(name), "panel", UiImage::Kind::Sliced);
  panel.raycastTarget = true;
  panel.Rect().SetSizeDelta(size);
  if (!title.empty()) {
    // Half the panel, but at least 420 and at most 120 less than the panel: 1000 gives 500, 700
    // gives 420. std::clamp needs its low bound not above the high one, so a titled panel must be
    // at least 540 wide.
    const float width = std::clamp(size.x * 0.5f, 420.f, size.x - 120);
    UiImage& ribbon = AddPart(panel.Owner(), "ribbon", "ribbon", UiImage::Kind::Sliced);
    ribbon.Rect().SetAnchors({0.5f, 1});
    ribbon.Rect().SetSizeDelta({width, 124});
    ribbon.Rect().SetAnchoredPosition({0, 6});
    Text& text = AddText(ribbon.Owner(), "titleTxt", std::move(title), 72, kWhite, true);
    // The bottom inset of 18 keeps the title above the ribbon's lip and drop shadow.
    Inset(text.Rect(), {36, kLip + kDrop + 4, 36, 8});
    text.wrap = false;
    OutlineOn(text, kPink);
  }
  if (withClose) {
    Button& close = AddRoundButton(panel.Owner(), "closeBtn", "close", kPink, 100);
    PlaceAt(*close.Owner().Get<UiRect>(), {1, 1}, {-14, -14});
  }
  return panel;
}

UiImage& AddCard(Object& parent, std::string name, Vec2 size) {
  UiImage& card = AddPart(parent, std::move(name), "card", UiImage::Kind::Sliced);
  card.raycastTarget = true;
  card.Rect().SetSizeDelta(size);
  return card;
}

Button& AddButton(Object& parent, std::string name, std::string label, Color color, Vec2 size, float fontSize) {
  Button& button = AddBody(parent, std::move(name), glm::max(size, Vec2(88)), color, "button_rim", "button",
                           UiImage::Kind::Sliced, {kRim, kRim + kDrop, kRim, kRim});
  // The label is a child of the body, so its insets count from the face, not from the rim; the
  // extra at the bottom centres it above the lip.
  Text& text = AddText(*button.Owner().Find("body"), "label", std::move(label), fontSize, kWhite);
  Inset(text.Rect(), {24, kLip + 4, 24, 4});
  text.wrap = false;
  OutlineOn(text, color);
  return button;
}

Button& AddRoundButton(Object& parent, std::string name, std::string_view icon, Color color, float diameter) {
  diameter = std::max(diameter, 88.f);
  Button& button = AddBody(parent, std::move(name), Vec2(diameter), color, "round_rim", "round", UiImage::Kind::Simple,
                           kRoundInset * diameter);
  UiImage& picture = AddImage(*button.Owner().Find("body"), "icon", Picture(icon), Vec2(diameter * 0.56f));
  // Raised by half the lip, 4 units, to sit in the middle of the face above it.
  picture.Rect().SetAnchoredPosition({0, kLip / 2});
  return button;
}

UiImage& AddPill(Object& parent, std::string name, Vec2 size, Color color, std::string text) {
  UiImage& pill = AddPart(parent, std::move(name), "pill", UiImage::Kind::Sliced, color);
  pill.Rect().SetSizeDelta(size);
  // The text follows the pill's height: 100 gives 52, and anything under about 54 gives the
  // minimum of 28.
  Text& label = AddText(pill.Owner(), "text", std::move(text), std::max(kMinText, size.y * 0.52f), kWhite);
  Inset(label.Rect(), {size.y * 0.4f, 2, size.y * 0.4f, 0});
  label.wrap = false;
  OutlineOn(label, color);
  return pill;
}

Text& AddText(Object& parent, std::string name, std::string text, float size, Color color, bool isTitle) {
  Text& label = AddUiObject(parent, std::move(name)).Owner().Add<Text>(std::move(text), std::max(size, kMinText));
  // The font has to be chosen before the text is measured below.
  if (Fonts* fonts = Fonts::Find()) label.font = isTitle ? fonts->Title() : fonts->Text();
  label.color = color;
  label.minSize = kMinText;
  label.bestFit = true;
  label.raycastTarget = false;
  // Without fonts, as in a simulation, there is no text to measure.
  if (Fonts::Find()) label.Rect().SetSizeDelta(label.PreferredSize() + Vec2(8));
  return label;
}

UiImage& AddDimmer(Object& parent, float alpha) {
  UiImage& dimmer = AddPart(parent, "dimmer", "dimmer", UiImage::Kind::Simple, Color(0.1f, 0.03f, 0.16f, alpha));
  dimmer.raycastTarget = true;
  dimmer.Rect().Fill();
  return dimmer;
}

// With the anchors on the parent's corners, the size delta is relative to the parent's size, hence
// negative, and the position shifts the centre by half the difference of opposite insets. Insets
// {5, 11, 5, 5} give a delta of (-10, -16) and a shift of (0, 3).
void Inset(UiRect& rect, Vec4 inset) {
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetSizeDelta({-inset.x - inset.z, -inset.y - inset.w});
  rect.SetAnchoredPosition({(inset.x - inset.z) / 2, (inset.y - inset.w) / 2});
}

void PlaceAt(UiRect& rect, Vec2 anchor, Vec2 offset) {
  rect.SetAnchors(anchor);
  rect.SetAnchoredPosition(offset);
}

}  // namespace sashay::look
