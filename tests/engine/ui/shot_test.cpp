// Draws a small screen with a real, hidden GL context, writes it to shots/ui.png beside the test program's
// folder, and checks a few of its pixels.

#include <cmath>
#include <fstream>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "support/gl_suite.h"
#include "ui_world.h"

namespace sashay {
namespace {

// A rounded rectangle that fades from `top` to `bottom`, with a rim and a darker lip along its bottom edge: the
// art of a glossy button or a panel, as the game's baked sprites are. Nine-slice borders of `radius` + `rim`.
Sprite RoundedSprite(int width, int height, float radius, Color top, Color bottom, float rim, Color rimColor, float lip,
                     Color lipColor) {
  Image image{{width, height}, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4))};
  const Vec2 half = Vec2(width, height) / 2.f;
  const auto distance = [&](Vec2 point, float inset) {
    // Signed distance to the rounded rectangle shrunk by `inset`.
    const Vec2 q = glm::abs(point - half) - (half - Vec2(radius + inset)) + 0.f;
    return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.f) - radius;
  };
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Vec2 point(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      const float outer = distance(point, 0);
      const float fraction = point.y / static_cast<float>(height);  // 0 at the top row.
      Color color = glm::mix(top, bottom, fraction);
      // A gloss band on the upper half.
      if (fraction < 0.45f) color = glm::mix(color, kWhite, 0.25f * (1 - fraction / 0.45f));
      if (point.y > static_cast<float>(height) - lip - rim) color = lipColor;
      if (distance(point, rim) > 0) color = rimColor;
      color.a = std::clamp(0.5f - outer, 0.f, 1.f);
      for (int c = 0; c < 4; ++c) {
        image.pixels[static_cast<std::size_t>((y * width + x) * 4 + c)] =
            static_cast<std::uint8_t>(std::round(color[c] * 255));
      }
    }
  }
  const float border = radius + rim + lip;
  return {Texture::FromImage(std::move(image)), {}, Vec4(border), 1};
}

class ShotTest : public testing::UiGlSuite<1280, 720> {
 protected:
  static Color At(const Image& image, Vec2 canvasPoint) {
    const Int2 pixel = glm::clamp(Int2(canvasPoint * Screen::PixelsPerUnit()), Int2(0), image.size - 1);
    const std::size_t offset = (static_cast<std::size_t>(image.size.y - 1 - pixel.y) * image.size.x + pixel.x) * 4;
    return Color(image.pixels[offset], image.pixels[offset + 1], image.pixels[offset + 2], image.pixels[offset + 3]) /
           255.f;
  }

  Fonts fonts{testing::ContentDirectory()};
};

TEST_F(ShotTest, APanelAButtonAndOutlinedTextWithEmoji) {
  Object& cameraObject = Object::Create("Camera");
  cameraObject.Add<Camera>().clearColor = Rgb(0xB9A6F7);

  Canvas& canvas = testing::UiWorld::NewCanvas("CanvasShot");
  // A cream panel with a pink rim, nine-sliced from a small sprite.
  UiRect& panel = AddUiObject(canvas.Owner(), "panel");
  panel.SetSizeDelta({1100, 640});
  panel.SetAnchoredPosition({0, -60});
  panel.Owner().Add<UiImage>(RoundedSprite(96, 96, 30, Rgb(0xFFF8EC), Rgb(0xFFF1DD), 8, Rgb(0xF5359B), 0, kWhite),
                             UiImage::Kind::Sliced);

  // A title ribbon across its top edge.
  UiRect& ribbon = AddUiObject(panel.Owner(), "ribbon");
  ribbon.SetAnchors({0.5f, 1});
  ribbon.SetSizeDelta({560, 120});
  panel.Owner().name = "panel";
  ribbon.Owner().Add<UiImage>(RoundedSprite(128, 120, 52, Rgb(0xFF74BF), Rgb(0xE8228A), 6, kWhite, 10, Rgb(0xB8126A)),
                              UiImage::Kind::Sliced);
  UiRect& title = AddUiObject(ribbon.Owner(), "titleTxt");
  title.Fill(10);
  Text& titleText = title.Owner().Add<Text>("Popup title", 72);
  titleText.font = Fonts::Title();
  titleText.outlineColor = Rgb(0x9E0F5C);
  titleText.outlineWidth = 4;
  titleText.shadowOffset = {0, -5};

  // A line of outlined text with an emoji, and a green button that is held down.
  UiRect& line = AddUiObject(panel.Owner(), "rewardTxt");
  line.SetSizeDelta({1000, 120});
  line.SetAnchoredPosition({0, 90});
  Text& reward = line.Owner().Add<Text>("Daily gift 🎁 <color=#FFB020>+250</color> coins!", 64);
  reward.color = Rgb(0x8257F0);
  reward.outlineColor = kWhite;
  reward.outlineWidth = 6;
  reward.shadowOffset = {0, -4};
  reward.shadowColor = Rgb(0x4A2160, 0.4f);

  UiRect& start = AddUiObject(panel.Owner(), "startBtn");
  start.SetSizeDelta({440, 150});
  start.SetAnchoredPosition({0, -150});
  start.Owner().Add<UiImage>(RoundedSprite(128, 128, 44, Rgb(0x7CE35A), Rgb(0x3DBE3A), 7, kWhite, 12, Rgb(0x23862A)),
                             UiImage::Kind::Sliced);
  start.Owner().Add<Button>();
  UiRect& label = AddUiObject(start.Owner(), "label");
  label.Fill(16);
  label.SetAnchoredPosition({0, 6});
  Text& labelText = label.Owner().Add<Text>("START", 80);
  labelText.outlineColor = Rgb(0x1F6E22);
  labelText.outlineWidth = 5;

  // A coin pill with a radial timer in the corner.
  UiRect& timer = AddUiObject(canvas.Owner(), "timer");
  timer.SetAnchors({0, 1});
  timer.SetSizeDelta({140, 140});
  timer.SetAnchoredPosition({120, -120});
  UiImage& ring =
      timer.Owner().Add<UiImage>(RoundedSprite(64, 64, 32, Rgb(0x2FA8F0), Rgb(0x1C7FC4), 4, kWhite, 0, kWhite));
  ring.kind = UiImage::Kind::Filled;
  ring.fill = UiImage::Fill::Radial360;
  ring.fillOrigin = UiImage::Origin::Top;
  ring.fillAmount = 0.7f;

  // What a second camera sees, shown in an image: here only its clear colour.
  Object& previewCamera = Object::Create("previewCamera");
  Camera& preview = previewCamera.Add<Camera>();
  preview.clearColor = Rgb(0xFFB020);
  preview.target = Texture::RenderTarget({128, 128});
  UiRect& portrait = AddUiObject(canvas.Owner(), "portrait");
  portrait.SetAnchors({1, 1});
  portrait.SetSizeDelta({200, 200});
  portrait.SetAnchoredPosition({-140, -140});
  portrait.Owner().Add<RawImage>(preview.target);

  world.Frame();
  world.Report(Touch::Phase::Down, start.WorldCenter());
  world.Frames(10);
  renderer->Draw();
  const Image shot = renderer->Shot();

  const Path folder = testing::ContentDirectory().parent_path() / "shots";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "ui.png", std::ios::binary) << EncodePng(shot);

  // Cream inside the panel, its pink rim, the green button darkened by the press, white outlines round the text.
  const Vec2 center = Screen::CanvasSize() / 2.f;
  const Area panelRect = panel.WorldRect();
  EXPECT_LT(glm::distance(Vec3(At(shot, {panelRect.min.x + 60, center.y - 60})), Vec3(Rgb(0xFFF6E8))), 0.05f);
  EXPECT_LT(glm::distance(Vec3(At(shot, {panelRect.min.x + 4, center.y - 60})), Vec3(Rgb(0xF5359B))), 0.1f);
  const Color button = At(shot, start.WorldCenter() + Vec2(190, -20));
  EXPECT_GT(button.g, button.r + 0.2f);
  EXPECT_LT(button.g, Rgb(0x3DBE3A).g * 0.9f + 0.05f);
  int white = 0, violet = 0;
  const Area lineRect = line.WorldRect();
  for (float x = lineRect.min.x; x < lineRect.max.x; x += 2) {
    const Color pixel = At(shot, {x, lineRect.Center().y});
    white += pixel.r > 0.95f && pixel.g > 0.95f && pixel.b > 0.95f;
    violet += glm::distance(Vec3(pixel), Vec3(Rgb(0x8257F0))) < 0.1f;
  }
  EXPECT_GT(white, 20);
  EXPECT_GT(violet, 20);
  EXPECT_LT(glm::distance(Vec3(At(shot, portrait.WorldCenter())), Vec3(Rgb(0xFFB020))), 0.02f);
  EXPECT_GT(renderer->LastFrame().drawCalls, 0);
}

}  // namespace
}  // namespace sashay
