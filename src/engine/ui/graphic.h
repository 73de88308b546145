#pragma once

#include "engine/core/color.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_mesh.h"
#include "engine/ui/ui_rect.h"

namespace sashay {

// Something a canvas draws in the rectangle of its object's UiRect, which it needs. Its colour tints it and its
// alpha fades it; a raycast target takes the touches that land on it, drawn or not (alpha 0 included).
class Graphic : public Component, public Tinted {
 public:
  bool raycastTarget = true;
  // Multiplies the colour; widgets set it to show their state, such as a button that is held down.
  Color stateTint = kWhite;

  // Adds its triangles, in its own space, within `rect` (its UiRect's local rectangle).
  virtual void Paint(UiPainter& painter, const Area& rect) const = 0;
  // Whether a point in its own space takes a touch.
  virtual bool Hits(Vec2 localPoint, const Area& rect) const { return rect.Contains(localPoint); }

  // Throws when the object has no UiRect.
  UiRect& Rect() const;
};

}  // namespace sashay
