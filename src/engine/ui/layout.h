#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/ui_rect.h"

namespace sashay {

// Arranges the active children of its object, each of which needs a UiRect. The canvas runs the layouts before it
// places anything, the innermost first, so that a layout which fits its content is measured before the layout
// that holds it. An arranged child is pinned to its parent's bottom left corner and keeps its pivot.
class LayoutGroup : public Component {
 public:
  struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
  };

  Padding padding;
  // Where the block of children sits when it is smaller than the room inside the padding.
  Align childAlignment = Align::TopLeft;
  // Grows or shrinks the object to hold its children and the padding (both axes for a row, height for a grid
  // that fits as many columns as it can).
  bool fitContent = false;

  virtual void Arrange() = 0;

 protected:
  std::vector<UiRect*> ArrangedChildren() const;
  // The room inside the padding, in the parent's local rectangle.
  Area Room() const;
  // Puts a child's rectangle at `slot`, given in the object's local rectangle.
  static void PutAt(UiRect& child, const Area& slot);
};

// Children side by side, left to right, or top to bottom when vertical.
class RowLayout : public LayoutGroup {
 public:
  bool vertical = false;
  float spacing = 0;
  // Gives every child the whole room across the row.
  bool stretchAcross = false;

  void Arrange() override;
};

// Children in cells of one size, left to right and then top to bottom.
class GridLayout : public LayoutGroup {
 public:
  Vec2 cellSize{100};
  Vec2 spacing{0};
  // 0 fits as many columns as the width allows.
  int columns = 0;

  void Arrange() override;
  int ColumnCount() const;
};

}  // namespace sashay
