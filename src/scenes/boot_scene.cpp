#include "scenes/boot_scene.h"

#include <algorithm>
#include <cmath>

#include "engine/core/color.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace sashay {
namespace {

constexpr Color kPink = Rgb(0xF5359B);
constexpr Color kViolet = Rgb(0x8257F0);
constexpr Color kInk = Rgb(0x4A2160);

std::uint8_t Byte(float value) { return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.f, 1.f) * 255)); }

// A picture of `size` whose every pixel `paint` colours, from the top row down.
template <class Paint>
TexturePtr Painted(Int2 size, Paint paint) {
  Image image{.size = size, .pixels = std::vector<std::uint8_t>(4 * size.x * size.y)};
  for (int y = 0; y < size.y; ++y) {
    for (int x = 0; x < size.x; ++x) {
      const Color color = paint(Vec2(x + 0.5f, y + 0.5f));
      std::uint8_t* pixel = &image.pixels[4 * (y * size.x + x)];
      for (int channel = 0; channel < 4; ++channel) pixel[channel] = Byte(color[channel]);
    }
  }
  return Texture::FromImage(std::move(image), Texture::Filter::Linear);
}

// The sky: lavender at the top, through pink, to a warm peach at the bottom.
Sprite Sky() {
  constexpr Color kTop = Rgb(0xD9CCFF), kMiddle = Rgb(0xFFD6EC), kBottom = Rgb(0xFFE7D1);
  return {.texture = Painted({2, 256}, [&](Vec2 at) {
            const float t = at.y / 256;
            return t < 0.55f ? glm::mix(kTop, kMiddle, t / 0.55f) : glm::mix(kMiddle, kBottom, (t - 0.55f) / 0.45f);
          })};
}

// A white disc with a soft edge, for bubbles and the ends of the bar.
Sprite Disc(float softness) {
  constexpr int kSize = 128;
  return {.texture = Painted({kSize, kSize},
                             [&](Vec2 at) {
                               const float distance = glm::length(at - Vec2(kSize / 2.f)) / (kSize / 2.f);
                               return Color(1, 1, 1, std::clamp((1 - distance) / softness, 0.f, 1.f));
                             }),
          .border = Vec4(kSize / 2.f - 1),
          .pixelsPerUnit = 2};
}

// A pill of white that lightens towards the top, so that it looks glossy under a tint.
Sprite GlossyPill() {
  constexpr int kSize = 96;
  return {.texture = Painted({kSize, kSize},
                             [&](Vec2 at) {
                               const float distance = glm::length(at - Vec2(kSize / 2.f)) / (kSize / 2.f);
                               const float shade = at.y < kSize * 0.45f ? 1.f : 0.93f + 0.07f * (1 - at.y / kSize);
                               return Color(shade, shade, shade, std::clamp((1 - distance) * kSize / 3, 0.f, 1.f));
                             }),
          .border = Vec4(kSize / 2.f - 1),
          .pixelsPerUnit = 2};
}

UiImage& AddImage(Object& parent, std::string name, Sprite sprite, Color color, UiImage::Kind kind) {
  UiImage& image = AddUiObject(parent, std::move(name)).Owner().Add<UiImage>(std::move(sprite), kind);
  image.color = color;
  image.raycastTarget = false;
  return image;
}

void AddBubbles(Object& parent) {
  struct Bubble {
    Vec2 anchor, position;
    float size;
    Color color;
  };
  const Bubble kBubbles[] = {
      {{0, 1}, {180, -170}, 260, Rgb(0xFFFFFF, 0.45f)}, {{0, 1}, {420, -90}, 90, Rgb(0xF9B8DC, 0.6f)},
      {{1, 1}, {-260, -220}, 340, Rgb(0xFFFFFF, 0.4f)}, {{1, 1}, {-560, -120}, 70, Rgb(0xC9B6FF, 0.7f)},
      {{0, 0}, {260, 200}, 300, Rgb(0xFFFFFF, 0.35f)},  {{0, 0}, {560, 120}, 110, Rgb(0xFFC6A8, 0.6f)},
      {{1, 0}, {-200, 240}, 200, Rgb(0xF9B8DC, 0.5f)},  {{1, 0}, {-470, 110}, 60, Rgb(0xFFFFFF, 0.7f)},
  };
  int number = 0;
  for (const Bubble& bubble : kBubbles) {
    UiImage& image =
        AddImage(parent, "bubble" + std::to_string(number++), Disc(0.35f), bubble.color, UiImage::Kind::Simple);
    UiRect& rect = image.Rect();
    rect.SetAnchors(bubble.anchor);
    rect.SetAnchoredPosition(bubble.position);
    rect.SetSizeDelta(Vec2(bubble.size));
  }
}

// The bar's fill at twice its size on screen: a pink-to-violet pill with a gloss along its top.
Sprite BarFill(Vec2 size) {
  const Int2 pixels(2.f * size);
  const float radius = pixels.y / 2.f;
  return {.texture = Painted(pixels,
                             [&](Vec2 at) {
                               const Vec2 nearest(std::clamp(at.x, radius, pixels.x - radius), radius);
                               const float edge = std::clamp(radius - glm::distance(at, nearest), 0.f, 1.f);
                               Color color = glm::mix(kPink, kViolet, at.x / pixels.x);
                               const float gloss = at.y < pixels.y * 0.42f ? 0.28f : 0;
                               return Color(glm::mix(Vec3(color), Vec3(1), gloss), edge);
                             }),
          .pixelsPerUnit = 2};
}

// The bar: a cream track with a white rim, and the pink-to-violet fill that the boot routine drives.
void AddLoadingBar(Object& parent) {
  UiImage& rim = AddImage(parent, "loadingBar", GlossyPill(), kWhite, UiImage::Kind::Sliced);
  rim.Rect().SetAnchors({0.5f, 0.22f});
  rim.Rect().SetSizeDelta({920, 76});  // Leaves 6 units of rim and 6 of track around the fill.

  UiImage& track = AddImage(rim.Owner(), "track", GlossyPill(), Rgb(0xFFF4FA), UiImage::Kind::Sliced);
  track.Rect().Fill(6);

  constexpr Vec2 kFillSize{896, 52};
  UiImage& fill = AddImage(track.Owner(), "fillImg", BarFill(kFillSize), kWhite, UiImage::Kind::Filled);
  fill.Rect().SetSizeDelta(kFillSize);
  fill.fill = UiImage::Fill::Horizontal;
  fill.fillOrigin = UiImage::Origin::Left;
  fill.fillAmount = 0.25f;
}

Text& AddText(Object& parent, std::string name, std::string content, float size, const FontPtr& font) {
  Text& text = AddUiObject(parent, std::move(name)).Owner().Add<Text>(std::move(content), size);
  text.font = font;
  text.raycastTarget = false;
  return text;
}

// The name in the title font, pink with a thick white rim and a soft violet shadow, over a line in ink.
void AddTitle(Object& parent) {
  Text& title = AddText(parent, "title", "Sashay", 300, Fonts::Title());
  title.Rect().SetAnchors({0.5f, 0.6f});
  title.Rect().SetSizeDelta({1400, 420});
  title.color = kPink;
  title.outlineColor = kWhite;
  title.outlineWidth = 12;
  title.shadowColor = Color(Vec3(kViolet), 0.35f);
  title.shadowOffset = {8, -12};

  Text& motto = AddText(parent, "motto", "Dress up. Strike a pose. Steal the show.", 44, Fonts::Text());
  motto.Rect().SetAnchors({0.5f, 0.38f});
  motto.Rect().SetSizeDelta({1400, 80});
  motto.color = kInk;
}

}  // namespace

void BuildBootScene() {
  Object& screen = Object::Create("FirstLoading");
  screen.Add<Canvas>();

  AddImage(screen, "sky", Sky(), kWhite, UiImage::Kind::Simple).Rect().Fill();
  AddBubbles(screen);
  AddTitle(screen);
  AddLoadingBar(screen);

  Text& loading = AddText(screen, "loadingTxt", "Loading...", 36, Fonts::Text());
  loading.Rect().SetAnchors({0.5f, 0.22f});
  loading.Rect().SetAnchoredPosition({0, -80});
  loading.Rect().SetSizeDelta({600, 60});
  loading.color = Color(Vec3(kInk), 0.8f);
}

}  // namespace sashay
