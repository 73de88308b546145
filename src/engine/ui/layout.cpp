/*
 * Places child rectangles in rows, columns or grids. Both layouts work in the same order: measure
 * the children, resize the object if it fits its content, then read the room inside the padding
 * and give each child a slot through PutAt. Resizing has to come before the room is read, or the
 * slots would follow the old size.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/object.h"

namespace sashay {

std::vector<UiRect*> LayoutGroup::ArrangedChildren() const {
  std::vector<UiRect*> children;
  for (Object& child : Owner().Children()) {
    if (!child.IsActiveSelf()) continue;
    if (UiRect* rect = child.Get<UiRect>()) children.push_back(rect);
  }
  return children;
}

Area LayoutGroup::Room() const {
  const Area rect = Owner().Get<UiRect>()->LocalRect();
  return {rect.min + Vec2(padding.left, padding.bottom), rect.max - Vec2(padding.right, padding.top)};
}

// With both anchors at the corner, the size delta is the size itself and the position is that of
// the pivot. A slot 100 by 40 whose corner is at (10, 20) from the parent's puts a centred pivot
// at (60, 40). The setters are called only for values that differ.
void LayoutGroup::PutAt(UiRect& child, const Area& slot) {
  UiRect& parent = *child.ParentRect();
  const Vec2 fromCorner = slot.min - parent.LocalRect().min;
  const Vec2 size = slot.Size();
  if (child.AnchorMin() != Vec2(0) || child.AnchorMax() != Vec2(0)) child.SetAnchors(Vec2(0));
  if (child.SizeDelta() != size) child.SetSizeDelta(size);
  const Vec2 position = fromCorner + child.Pivot() * size;
  if (child.AnchoredPosition() != position) child.SetAnchoredPosition(position);
}

void RowLayout::Arrange() {
  UiRect& self = *Owner().Get<UiRect>();
  const std::vector<UiRect*> children = ArrangedChildren();
  // Indices into a Vec2: 0 is x and 1 is y, so one body serves both directions.
  const int main = vertical ? 1 : 0, across = 1 - main;

  std::vector<Vec2> sizes;
  float length = 0, thickness = 0;
  for (UiRect* child : children) {
    sizes.push_back(child->Size());
    length += sizes.back()[main];
    thickness = std::max(thickness, sizes.back()[across]);
  }
  // The check matters because the size is unsigned, and 0 - 1 would wrap to a huge number.
  if (!children.empty()) length += spacing * static_cast<float>(children.size() - 1);

  if (fitContent) {
    Vec2 size = self.Size();
    size[main] = length + (vertical ? padding.top + padding.bottom : padding.left + padding.right);
    if (!stretchAcross)
      size[across] = thickness + (vertical ? padding.left + padding.right : padding.top + padding.bottom);
    self.SetSize(size);
  }

  const Area room = Room();
  const Vec2 align = AlignFraction(childAlignment);
  // Along the row: from the left, or from the top down.
  float cursor = vertical ? room.max.y - (room.Size().y - length) * (1 - align.y)
                          : room.min.x + (room.Size().x - length) * align.x;
  for (std::size_t i = 0; i < children.size(); ++i) {
    Vec2 size = sizes[i];
    if (stretchAcross) size[across] = room.Size()[across];
    Vec2 min;
    min[across] = room.min[across] + (room.Size()[across] - size[across]) * align[across];
    // Y points up, so a vertical row hangs each slot below the cursor and moves the cursor down.
    if (vertical) {
      min.y = cursor - size.y;
      cursor -= size.y + spacing;
    } else {
      min.x = cursor;
      cursor += size.x + spacing;
    }
    PutAt(*children[i], {min, min + size});
  }
}

int GridLayout::ColumnCount() const {
  if (columns > 0) return columns;
  const float width = Room().Size().x;
  // n cells take n - 1 gaps, so one gap is added to the width before dividing: 320 wide with cells
  // of 100 and gaps of 10 gives 330 / 110 = 3. At least 1, because Arrange divides by the result.
  return std::max(1, static_cast<int>(std::floor((width + spacing.x) / (cellSize.x + spacing.x))));
}

void GridLayout::Arrange() {
  UiRect& self = *Owner().Get<UiRect>();
  const std::vector<UiRect*> children = ArrangedChildren();
  const int count = static_cast<int>(children.size());
  const int columnCount = ColumnCount();
  // Rounds up: 7 children in 3 columns give 9 / 3 = 3 rows.
  const int rows = (count + columnCount - 1) / columnCount;
  const int usedColumns = std::min(count, columnCount);
  const auto span = [](int cells, float cell, float gap) {
    return cells > 0 ? static_cast<float>(cells) * cell + static_cast<float>(cells - 1) * gap : 0.f;
  };
  const Vec2 block{span(usedColumns, cellSize.x, spacing.x), span(rows, cellSize.y, spacing.y)};

  if (fitContent) {
    Vec2 size = self.Size();
    size.y = block.y + padding.top + padding.bottom;
    // The width is fitted only when the number of columns is set; otherwise that number itself
    // comes from the width. Every set column counts, even with too few children to fill them.
    if (columns > 0) size.x = span(columns, cellSize.x, spacing.x) + padding.left + padding.right;
    self.SetSize(size);
  }

  const Area room = Room();
  const Vec2 align = AlignFraction(childAlignment);
  const Vec2 topLeft{room.min.x + (room.Size().x - block.x) * align.x,
                     room.max.y - (room.Size().y - block.y) * (1 - align.y)};
  for (int i = 0; i < count; ++i) {
    // In 3 columns, child 4 lands in column 1 of row 1, both counted from 0 at the top left.
    const Vec2 cell{static_cast<float>(i % columnCount), static_cast<float>(i / columnCount)};
    const Vec2 min{topLeft.x + cell.x * (cellSize.x + spacing.x),
                   topLeft.y - cell.y * (cellSize.y + spacing.y) - cellSize.y};
    PutAt(*children[static_cast<std::size_t>(i)], {min, min + cellSize});
  }
}

}  // namespace sashay
