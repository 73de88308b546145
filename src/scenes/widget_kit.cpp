#include "scenes/widget_kit.h"

#include <algorithm>
#include <array>
#include <map>

#include "engine/assets/assets.h"
#include "engine/core/log.h"

namespace sashay::kit {
namespace {

// Every picture the bake makes for the kit, as ui/<name>.png, drawn at twice its size on screen.
// clang-format off
constexpr auto kPictureNames = std::to_array<std::string_view>({
    // The parts of the widgets, and the boot screen's sky and bubbles.
    "button", "button_rim", "round", "round_rim", "panel", "ribbon", "card", "pill", "dot", "dimmer", "bar_track",
    "bar_fill", "sky", "bubble",
    // Icons.
    "coin", "star", "star_off", "ad", "clock", "gear", "close", "lock", "check", "trophy", "crown", "camera",
    "arrow_left", "arrow_right",
    // One per item category.
    "icon_Hat", "icon_Skirt", "icon_Shirt", "icon_Shoe", "icon_Emotion", "icon_Hair", "icon_FullDress", "icon_Glass",
    "icon_Bag", "icon_Wing", "icon_Neck",
    // The faces that rise over the stars after a rating.
    "fun1", "fun2", "fun3", "sad1", "sad2", "sad3",
    // The instant rating's badges.
    "perfect", "good",
    // One per level theme, and the card of a theme yet to be drawn.
    "theme_Modern", "theme_School", "theme_Universe", "theme_Ancient", "theme_Summer", "theme_Sport", "theme_Holiday",
    "theme_Beach", "theme_random",
    // The shop floor's art, which the 3D scene shows as textures.
    "circle_white", "circle_pink", "ring", "mark_coin", "mark_ad", "joystick_base", "joystick_handle",
    // The podium.
    "dial", "arrow", "curtain_left", "curtain_right", "stage_light",
    // The gift box, the light it opens in, and the bonus show's disco ball.
    "gift_box", "burst", "disco_ball",
    // The dance show: the songs' tiles, the reaction bubble with its middle face, and the verdict faces.
    "song_1", "song_2", "song_3", "song_4", "song_5", "song_6", "song_7", "emo_bubble", "emo_neutral", "verdict_best",
    "verdict_good", "verdict_sad",
});
// clang-format on

constexpr float kPixelsPerUnit = 2;

// The pictures read so far, for the content folder they came from: a test may run the kit against another.
struct Library {
  Path content;
  Json slices;  // The bake's ui/pictures.json: nine-slice borders by name.
  std::map<std::string, Sprite, std::less<>> sprites;
};

Library& Pictures() {
  static Library library;
  return library;
}

Vec4 BorderOf(const Json& slices, std::string_view name) {
  const auto found = slices.find(name);
  if (found == slices.end() || !found->contains("border")) return Vec4(0);
  const Json& border = (*found)["border"];
  return {border.at(0).get<float>(), border.at(1).get<float>(), border.at(2).get<float>(), border.at(3).get<float>()};
}

Sprite Load(Library& library, std::string_view name) {
  const std::string address = "ui/" + std::string(name) + ".png";
  try {
    if (library.slices.is_null()) library.slices = *Assets::Get().LoadNow<Json>("ui/pictures.json");
    auto image = Assets::Get().LoadNow<Image>(address);
    return {.texture = Texture::FromImage(*image, Texture::Filter::Mipmapped),
            .border = BorderOf(library.slices, name),
            .pixelsPerUnit = kPixelsPerUnit};
  } catch (const std::exception& failure) {
    Log::Error("widget kit: {}", failure.what());
    return {};
  }
}

Color Darker(Color color, float share) { return {Vec3(color) * share, color.a}; }
// The body's face is a light grey under its gloss, so that the gloss shows: brightening the tint as much as its
// brightest channel allows brings the face back towards the colour asked for, in the same hue.
Color BodyTint(Color color) {
  const float brightest = std::max({color.r, color.g, color.b, 1e-3f});
  return {Vec3(color) * std::min(1.16f, 1 / brightest), color.a};
}

UiImage& AddImage(Object& parent, std::string name, std::string_view picture,
                  UiImage::Kind kind = UiImage::Kind::Simple, Color color = kWhite) {
  UiImage& image = AddUiObject(parent, std::move(name)).Owner().Add<UiImage>(Picture(picture), kind);
  image.color = color;
  image.raycastTarget = false;
  return image;
}

Text& AddText(Object& parent, std::string name, std::string content, float size, const FontPtr& font) {
  Text& text = AddUiObject(parent, std::move(name)).Owner().Add<Text>(std::move(content), std::max(size, kMinText));
  text.font = font;
  text.minSize = kMinText;
  text.raycastTarget = false;
  return text;
}

// White text with a rim in a deep shade of the colour under it, and a soft drop below, as on every button.
void OutlineOn(Text& text, Color under) {
  text.color = kWhite;
  text.outlineColor = Darker(under, 0.62f);
  text.outlineWidth = std::max(3.f, text.fontSize * 0.09f);
  text.shadowColor = Color(Vec3(Darker(under, 0.45f)), 0.45f);
  text.shadowOffset = {0, -text.fontSize * 0.07f};
}

// Stretches `rect` over its parent, less the insets (left, bottom, right, top).
void Inset(UiRect& rect, Vec4 inset) {
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetSizeDelta({-inset.x - inset.z, -inset.y - inset.w});
  rect.SetAnchoredPosition({(inset.x - inset.z) / 2, (inset.y - inset.w) / 2});
}

// Where the face of a button sits within its rim picture: the rim all round and the drop shadow below. Units.
constexpr float kRim = 5, kDrop = 6;
constexpr Vec4 kBodyInset{kRim, kRim + kDrop, kRim, kRim};
// The round rim's disc is raised within its square picture (104 units across) to leave room for its shadow; the
// body sits on the disc, inside its rim. Fractions of the diameter.
constexpr Vec4 kRoundInset = Vec4{9, 12, 9, 6} / 104.f;
// The darker lip along the body's bottom, which the face's content stays above.
constexpr float kLip = 8;

// A rim and a tinted glossy body; the button dips, the body darkens while held.
Button& AddBody(Object& parent, std::string name, Vec2 size, Color color, std::string_view rim, std::string_view body,
                UiImage::Kind kind, Vec4 inset) {
  UiImage& rimImage = AddImage(parent, std::move(name), rim, kind);
  rimImage.raycastTarget = true;
  rimImage.Rect().SetSizeDelta(size);
  UiImage& bodyImage = AddImage(rimImage.Owner(), "body", body, kind, BodyTint(color));
  Inset(bodyImage.Rect(), inset);
  Button& button = rimImage.Owner().Add<Button>();
  button.targetGraphic = Ref<Graphic>(bodyImage);
  return button;
}

// Stretches a bar's fill from the track's left end to its fillAmount, so that the fill keeps its round ends at any
// amount: the image is drawn sliced, and its fillAmount is only read here.
class BarFill final : public Component {
 public:
  explicit BarFill(float inset) : inset_(inset) {}

  void OnEnable() override { Follow(); }
  void LateUpdate() override { Follow(); }

 private:
  void Follow() {
    const float amount = std::clamp(Owner().Get<UiImage>()->fillAmount, 0.f, 1.f);
    if (amount == shown_) return;
    shown_ = amount;
    UiRect& rect = *Owner().Get<UiRect>();
    rect.SetPivot({0, 0.5f});
    rect.SetAnchors({0, 0}, {amount, 1});
    rect.SetSizeDelta({-2 * inset_ * amount, -2 * inset_});
    rect.SetAnchoredPosition({inset_, 0});
  }

  float inset_;
  float shown_ = -1;
};

}  // namespace

std::span<const std::string_view> PictureNames() { return kPictureNames; }

Sprite Picture(std::string_view name) {
  if (std::find(kPictureNames.begin(), kPictureNames.end(), name) == kPictureNames.end()) {
    Log::Error("widget kit: no picture \"{}\"", name);
    return {};
  }
  Library& library = Pictures();
  if (Assets* assets = Assets::Find(); !assets) {
    Log::Error("widget kit: the picture \"{}\" needs the asset loader", name);
    return {};
  } else if (library.content != assets->ContentDirectory()) {
    library = Library{.content = assets->ContentDirectory()};
  }
  auto found = library.sprites.find(name);
  if (found == library.sprites.end()) found = library.sprites.emplace(std::string(name), Load(library, name)).first;
  return found->second;
}

Button& AddButton(Object& parent, std::string name, const ButtonLook& look) {
  Button& button = AddBody(parent, std::move(name), glm::max(look.size, Vec2(kMinTarget)), look.color, "button_rim",
                           "button", UiImage::Kind::Sliced, kBodyInset);
  Object& body = *button.Owner().Find("body");
  // The content sits on the face, above the lip, with room for the rounded corners at the ends.
  UiRect& face = AddUiObject(body, "face");
  Inset(face, {24, kLip + 4, 24, 4});
  const float height = button.Owner().Get<UiRect>()->Size().y - kBodyInset.y - kBodyInset.w - kLip - 8;
  const float iconSize = std::min(height * 0.82f, look.label.empty() ? height * 0.82f : look.fontSize * 1.5f);
  if (!look.icon.empty()) {
    UiImage& icon = AddPicture(face.Owner(), "icon", look.icon, Vec2(iconSize));
    if (!look.label.empty()) {
      icon.Rect().SetAnchors({0, 0.5f});
      icon.Rect().SetAnchoredPosition({iconSize / 2, 0});
    }
  }
  if (!look.label.empty()) {
    Text& label = AddText(face.Owner(), "label", look.label, look.fontSize, Fonts::Text());
    Inset(label.Rect(), {look.icon.empty() ? 0 : iconSize + 8, 0, 0, 0});
    label.wrap = false;
    label.bestFit = true;
    OutlineOn(label, look.color);
  }
  return button;
}

Button& AddRoundButton(Object& parent, std::string name, std::string_view icon, Color color, float diameter) {
  diameter = std::max(diameter, kMinTarget);
  Button& button = AddBody(parent, std::move(name), Vec2(diameter), color, "round_rim", "round", UiImage::Kind::Simple,
                           kRoundInset * diameter);
  UiImage& picture = AddPicture(*button.Owner().Find("body"), "icon", icon, Vec2(diameter * 0.56f));
  picture.Rect().SetAnchoredPosition({0, kLip / 2});
  return button;
}

void SetButtonColor(Button& button, Color color) {
  if (Object* body = button.Owner().Find("body"))
    if (UiImage* image = body->Get<UiImage>()) image->color = BodyTint(color);
  if (Object* label = button.Owner().Find("label"))
    if (Text* text = label->Get<Text>()) OutlineOn(*text, color);
}

UiImage& AddPanel(Object& parent, std::string name, Vec2 size, std::string title, bool withClose) {
  UiImage& panel = AddImage(parent, std::move(name), "panel", UiImage::Kind::Sliced);
  panel.raycastTarget = true;  // A panel is solid: what lies under it takes no touch through it.
  panel.Rect().SetSizeDelta(size);
  if (!title.empty()) {
    const float width = std::clamp(size.x * 0.5f, 420.f, size.x - 120);
    UiImage& ribbon = AddImage(panel.Owner(), "ribbon", "ribbon", UiImage::Kind::Sliced);
    ribbon.Rect().SetAnchors({0.5f, 1});
    ribbon.Rect().SetSizeDelta({width, 124});
    ribbon.Rect().SetAnchoredPosition({0, 6});
    Text& text = AddText(ribbon.Owner(), "titleTxt", std::move(title), 72, Fonts::Title());
    Inset(text.Rect(), {36, kLip + kDrop + 4, 36, 8});
    text.wrap = false;
    text.bestFit = true;
    OutlineOn(text, kPink);
  }
  if (withClose) {
    Button& close = AddRoundButton(panel.Owner(), "closeBtn", "close", kPink, 100);
    close.Owner().Get<UiRect>()->SetAnchors({1, 1});
    close.Owner().Get<UiRect>()->SetAnchoredPosition({-14, -14});
  }
  return panel;
}

UiImage& AddCard(Object& parent, std::string name, Vec2 size) {
  UiImage& card = AddImage(parent, std::move(name), "card", UiImage::Kind::Sliced);
  card.raycastTarget = true;
  card.Rect().SetSizeDelta(size);
  return card;
}

UiImage& AddPill(Object& parent, std::string name, Vec2 size, Color color, std::string text) {
  UiImage& pill = AddImage(parent, std::move(name), "pill", UiImage::Kind::Sliced, color);
  pill.Rect().SetSizeDelta(glm::max(size, Vec2(kMinText * 1.6f)));
  Text& label = AddText(pill.Owner(), "text", std::move(text), std::max(kMinText, size.y * 0.52f), Fonts::Text());
  Inset(label.Rect(), {size.y * 0.4f, 2, size.y * 0.4f, 0});
  label.wrap = false;
  label.bestFit = true;
  OutlineOn(label, color);
  return pill;
}

UiImage& AddDot(Object& parent, std::string name, float diameter) {
  UiImage& dot = AddImage(parent, std::move(name), "dot");
  dot.Rect().SetSizeDelta(Vec2(diameter));
  return dot;
}

Text& AddCoinPill(Object& parent, std::string name, float width) {
  constexpr float kHeight = 76;
  UiImage& pill = AddPill(parent, std::move(name), {width, kHeight}, Color(Vec3(kInk), 0.82f));
  Text& balance = *pill.Owner().Find("text")->Get<Text>();
  Inset(balance.Rect(), {kHeight + 8, 2, 24, 0});
  balance.fontSize = 44;
  balance.alignment = Align::Right;
  balance.outlineWidth = 0;
  balance.shadowOffset = {0, 0};
  // The coin sits on the pill's left end, a little larger than the pill.
  UiImage& coin = AddPicture(pill.Owner(), "coin", "coin", Vec2(kHeight + 18));
  coin.Rect().SetAnchors({0, 0.5f});
  coin.Rect().SetAnchoredPosition({kHeight / 2 - 4, 0});
  return balance;
}

UiImage& AddDimmer(Object& parent, std::string name, float alpha) {
  UiImage& dimmer =
      AddImage(parent, std::move(name), "dimmer", UiImage::Kind::Simple, Color(0.1f, 0.03f, 0.16f, alpha));
  dimmer.raycastTarget = true;
  dimmer.Rect().Fill();
  return dimmer;
}

UiImage& AddBar(Object& parent, std::string name, Vec2 size, std::string fillName) {
  UiImage& track = AddImage(parent, std::move(name), "bar_track", UiImage::Kind::Sliced);
  track.Rect().SetSizeDelta(size);
  UiImage& fill = AddImage(track.Owner(), std::move(fillName), "bar_fill", UiImage::Kind::Sliced);
  fill.fill = UiImage::Fill::Horizontal;
  fill.fillOrigin = UiImage::Origin::Left;
  fill.Owner().Add<BarFill>(std::round(size.y * 0.16f));
  return fill;
}

Text& AddLabel(Object& parent, std::string name, std::string text, float size, Color color) {
  Text& label = AddText(parent, std::move(name), std::move(text), size, Fonts::Text());
  label.color = color;
  label.Rect().SetSizeDelta(label.PreferredSize() + Vec2(8));
  return label;
}

Text& AddTitle(Object& parent, std::string name, std::string text, float size) {
  Text& title = AddText(parent, std::move(name), std::move(text), size, Fonts::Title());
  title.color = kPink;
  title.outlineColor = kWhite;
  title.outlineWidth = std::max(4.f, title.fontSize * 0.07f);
  title.shadowColor = Color(Vec3(kViolet), 0.35f);
  title.shadowOffset = {title.fontSize * 0.03f, -title.fontSize * 0.045f};
  title.Rect().SetSizeDelta(title.PreferredSize() + Vec2(2 * title.outlineWidth + 8));
  return title;
}

UiImage& AddPicture(Object& parent, std::string name, std::string_view picture, Vec2 size) {
  UiImage& image = AddImage(parent, std::move(name), picture);
  image.preserveAspect = true;
  image.Rect().SetSizeDelta(size);
  return image;
}

}  // namespace sashay::kit
