/*
 * Draws pictures into their rectangles as one quad, a nine-part grid or a partial fill. Sprite
 * supplies the size and the texture area, and UiImage::Paint picks the method by `kind`. Positions
 * run upwards while v runs down the picture, so texture areas are kept with their v ends swapped,
 * and Lerp maps fractions of the drawn rectangle onto them without a special case. RawImage skips
 * sprites and swaps v itself, depending on the texture.
 */
#include "engine/ui/ui_image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace sashay {
namespace {

Vec2 Lerp(const Area& area, Vec2 fraction) { return area.min + (area.max - area.min) * fraction; }

// The point where a ray from the centre at `degrees` leaves a rectangle of half size `half`.
Vec2 EdgeAt(float degrees, Vec2 half) {
  const float radians = degrees * std::numbers::pi_v<float> / 180;
  const Vec2 direction{std::cos(radians), std::sin(radians)};
  // The nearer side stops the ray, and an infinite distance leaves the choice to the other axis.
  // With a half size of (50, 20) at 45 degrees, tx is about 70.7 and ty 28.3, so the point is (20,
  // 20).
  const float tx = std::abs(direction.x) > 1e-6f ? half.x / std::abs(direction.x) : kInfinity;
  const float ty = std::abs(direction.y) > 1e-6f ? half.y / std::abs(direction.y) : kInfinity;
  return direction * std::min(tx, ty);
}

}  // namespace

Vec2 Sprite::PixelSize() const {
  if (!region.IsEmpty()) return region.Size();
  return texture ? Vec2(texture->Size()) : Vec2(1);
}

Area Sprite::Uv() const {
  if (!texture) return {{0, 0}, {1, 1}};
  const Vec2 size(texture->Size());
  const Area pixels = region.IsEmpty() ? Area{Vec2(0), size} : region;
  // Pictures go up top row first, so v runs down the picture.
  return {{pixels.min.x / size.x, pixels.max.y / size.y}, {pixels.max.x / size.x, pixels.min.y / size.y}};
}

void UiImage::SetNativeSize() { Rect().SetSize(sprite.Size()); }

Area UiImage::DrawnRect(const Area& rect) const {
  if (!preserveAspect) return rect;
  const Vec2 natural = sprite.PixelSize();
  // The smaller ratio fits both sides: a 100 by 50 picture in a 200 by 200 rectangle scales by 2,
  // not 4, and is drawn 200 by 100 about the centre.
  const float scale = std::min(rect.Size().x / natural.x, rect.Size().y / natural.y);
  return Area::Around(rect.Center(), natural * scale);
}

void UiImage::Paint(UiPainter& painter, const Area& rect) const {
  switch (kind) {
    case Kind::Simple: painter.Rect(DrawnRect(rect), sprite.Uv(), color, {sprite.texture.get()}); break;
    case Kind::Sliced: PaintSliced(painter, rect); break;
    case Kind::Filled: PaintFilled(painter, rect); break;
  }
}

void UiImage::PaintSliced(UiPainter& painter, const Area& rect) const {
  const Vec2 pixels = sprite.PixelSize();
  Vec4 border = sprite.border / sprite.pixelsPerUnit;  // Left, bottom, right, top in units.
  // Borders wider than the rectangle shrink together, so the corners stay round.
  const Vec2 size = rect.Size();
  // Borders of 30 and 30 in a width of 40 scale by 40/60 to 20 each, leaving no middle column.
  // Each axis shrinks on its own.
  const float shrinkX = border.x + border.z > size.x ? size.x / (border.x + border.z) : 1;
  const float shrinkY = border.y + border.w > size.y ? size.y / (border.y + border.w) : 1;
  border *= Vec4(shrinkX, shrinkY, shrinkX, shrinkY);
  const std::array<float, 4> xs{rect.min.x, rect.min.x + border.x, rect.max.x - border.z, rect.max.x};
  const std::array<float, 4> ys{rect.min.y, rect.min.y + border.y, rect.max.y - border.w, rect.max.y};
  const Area uv = sprite.Uv();
  // Taken from the unshrunk borders in pixels, so a shrunk corner still shows its whole piece of
  // the picture.
  const std::array<float, 4> us{0, sprite.border.x / pixels.x, 1 - sprite.border.z / pixels.x, 1};
  const std::array<float, 4> vs{0, sprite.border.y / pixels.y, 1 - sprite.border.w / pixels.y, 1};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      if (row == 1 && column == 1 && !fillCenter) continue;
      const Area part{{xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}};
      const Area partUv{Lerp(uv, {us[column], vs[row]}), Lerp(uv, {us[column + 1], vs[row + 1]})};
      // Zero borders, or borders that meet, leave parts without area, which are not drawn.
      if (part.Size().x > 0 && part.Size().y > 0) painter.Rect(part, partUv, color, {sprite.texture.get()});
    }
  }
}

void UiImage::PaintFilled(UiPainter& painter, const Area& rect) const {
  const float amount = std::clamp(fillAmount, 0.f, 1.f);
  if (amount <= 0) return;
  const Area drawn = DrawnRect(rect);
  const Area uv = sprite.Uv();
  const UiTexture texture{sprite.texture.get()};
  const auto uvAt = [&](Vec2 point) { return Lerp(uv, (point - drawn.min) / drawn.Size()); };

  if (fill != Fill::Radial360) {
    Area part = drawn;
    const int axis = fill == Fill::Horizontal ? 0 : 1;
    const float length = drawn.Size()[axis] * amount;
    // Right and Top grow from the far end of the axis, the other origins from the near end. A
    // quarter of a 200 wide rectangle covers the last or the first 50 units, and the picture is
    // cut there rather than squeezed.
    const bool fromMax = fillOrigin == Origin::Right || fillOrigin == Origin::Top;
    if (fromMax) {
      part.min[axis] = drawn.max[axis] - length;
    } else {
      part.max[axis] = drawn.min[axis] + length;
    }
    painter.Rect(part, {uvAt(part.min), uvAt(part.max)}, color, texture);
    return;
  }
  // At a full turn the sweep would end on its starting point, so the whole rectangle is drawn
  // instead.
  if (amount >= 1) {
    painter.Rect(drawn, uv, color, texture);
    return;
  }
  // A fan from the centre: the edge point where the sweep starts, the corners it passes, and where it ends.
  static constexpr std::array<float, 4> kStart{-90, 0, 90, 180};  // Bottom, right, top, left.
  const float start = kStart.at(static_cast<std::size_t>(fillOrigin));
  // Angles grow counter-clockwise, so a clockwise fill sweeps through negative ones.
  const float sweep = 360 * amount * (fillClockwise ? -1.f : 1.f);
  const Vec2 center = drawn.Center(), half = drawn.Size() / 2.f;
  std::vector<float> cornerAngles;
  for (const Vec2& corner :
       {Vec2(half.x, half.y), Vec2(-half.x, half.y), Vec2(-half.x, -half.y), Vec2(half.x, -half.y)}) {
    float angle = std::atan2(corner.y, corner.x) * 180 / std::numbers::pi_v<float>;
    // Measured from the start, in the direction of the sweep.
    float along = std::fmod((angle - start) * (fillClockwise ? -1.f : 1.f) + 720, 360.f);
    // Adding 720 keeps fmod's argument positive. From the left (180), counter-clockwise, the
    // bottom left corner of a square at -135 gives -315 + 720 = 405, so 45 along. Corners at or
    // past either end of the sweep are left out, as the edge points cover those.
    if (along > 0 && along < std::abs(sweep)) cornerAngles.push_back(along);
  }
  // The corners are listed from the top right, whatever the start; the outline must meet them in
  // sweep order.
  std::ranges::sort(cornerAngles);
  std::vector<Vec2> corners{center, center + EdgeAt(start, half)};
  for (const float along : cornerAngles)
    corners.push_back(center + EdgeAt(start + along * (fillClockwise ? -1.f : 1.f), half));
  // Half a square filled counter-clockwise from the bottom gives five points: the centre, the
  // bottom middle, the two right corners and the top middle.
  corners.push_back(center + EdgeAt(start + sweep, half));
  std::vector<Vec2> uvs;
  for (const Vec2& corner : corners) uvs.push_back(uvAt(corner));
  painter.Polygon(corners, uvs, color, texture);
}

void RawImage::Paint(UiPainter& painter, const Area& rect) const {
  Area uv = uvRect;
  // A picture's v runs down it; a render target's runs up.
  if (texture && !texture->IsRenderTarget()) uv = {{uv.min.x, 1 - uv.min.y}, {uv.max.x, 1 - uv.max.y}};
  painter.Rect(rect, uv, color, {texture.get()});
}

}  // namespace sashay
