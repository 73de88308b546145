#pragma once

#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace sashay {

// A part of a texture to draw in UI, with borders for nine-slice drawing. The region and the borders are in the
// texture's pixels, the region measured from the picture's top left. `pixelsPerUnit` says how many of them make
// one canvas unit, so a sprite baked at twice the size stays sharp on a HiDPI screen.
struct Sprite {
  TexturePtr texture;  // None draws plain white.
  Area region;         // Empty: the whole texture.
  Vec4 border{0};      // Left, bottom, right, top.
  float pixelsPerUnit = 1;

  Vec2 PixelSize() const;
  // Its natural size in canvas units.
  Vec2 Size() const { return PixelSize() / pixelsPerUnit; }
  // Texture coordinates at its bottom left (min) and its top right (max) corner.
  Area Uv() const;
};

// Draws a sprite in its rectangle: stretched, nine-sliced, or filled part way.
class UiImage : public Graphic {
 public:
  enum class Kind { Simple, Sliced, Filled };
  enum class Fill { Horizontal, Vertical, Radial360 };
  // Where a fill starts: Horizontal uses Left or Right, Vertical Bottom or Top, Radial360 any of the four.
  enum class Origin { Bottom, Right, Top, Left };

  UiImage() = default;
  explicit UiImage(Sprite image, Kind drawn = Kind::Simple) : sprite(std::move(image)), kind(drawn) {}

  Sprite sprite;
  Kind kind = Kind::Simple;
  // Simple and filled: the sprite keeps its proportions, centred in the rectangle.
  bool preserveAspect = false;
  // Sliced: whether the middle part is drawn.
  bool fillCenter = true;
  Fill fill = Fill::Horizontal;
  Origin fillOrigin = Origin::Left;
  float fillAmount = 1;  // 0 to 1.
  bool fillClockwise = true;

  // The rectangle at the sprite's natural size.
  void SetNativeSize();

  void Paint(UiPainter& painter, const Area& rect) const override;

 private:
  Area DrawnRect(const Area& rect) const;
  void PaintSliced(UiPainter& painter, const Area& rect) const;
  void PaintFilled(UiPainter& painter, const Area& rect) const;
};

// Draws any texture, such as the target of a camera, stretched over its rectangle.
class RawImage : public Graphic {
 public:
  RawImage() = default;
  explicit RawImage(TexturePtr picture) : texture(std::move(picture)) {}

  TexturePtr texture;
  // The part shown, as fractions of the texture from its bottom left.
  Area uvRect{{0, 0}, {1, 1}};

  void Paint(UiPainter& painter, const Area& rect) const override;
};

}  // namespace sashay
