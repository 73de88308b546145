#pragma once

// The few steps that every screen layout takes: the screen's own object and canvas, and pinning a widget.

#include <string>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "level/canvas_id.h"
#include "scenes/widget_kit.h"

namespace sashay::layout {

// Centres the rectangle at `position` units from the point `anchor` of its parent (fractions, from the bottom
// left), and sizes it when `size` is given.
inline UiRect& Pin(UiRect& rect, Vec2 anchor, Vec2 position, Vec2 size = Vec2(0)) {
  rect.SetAnchors(anchor);
  rect.SetAnchoredPosition(position);
  if (size != Vec2(0)) rect.SetSizeDelta(size);
  return rect;
}
template <std::derived_from<Component> T>
T& Pin(T& part, Vec2 anchor, Vec2 position, Vec2 size = Vec2(0)) {
  Pin(*part.Owner().template Get<UiRect>(), anchor, position, size);
  return part;
}

// A screen's object, named after its identifier (or `name`), with a screen canvas of that sort order over the
// whole window, inactive: screens start hidden.
inline Object& AddScreen(Object& parent, std::string name, int sortOrder) {
  Object& screen = Object::Create(std::move(name), &parent);
  screen.SetActive(false);
  screen.Add<Canvas>(Canvas::Space::Screen, sortOrder);
  return screen;
}
inline Object& AddScreen(Object& parent, CanvasID id, int sortOrder) {
  return AddScreen(parent, std::string(CanvasName(id)), sortOrder);
}

// A white plate in a pink rim, for a theme, a clock or a title at the top of a screen. Returns the white part,
// which the caller fills; the rim is its parent, named `name`.
inline UiImage& AddPlate(Object& parent, std::string name, Vec2 size) {
  constexpr float kRim = 8;
  UiImage& rim = kit::AddPill(parent, std::move(name), size, kit::kPink);
  rim.Owner().Find("text")->SetActive(false);
  UiImage& plate = kit::AddPill(rim.Owner(), "plate", size - Vec2(2 * kRim), kWhite);
  plate.Owner().Find("text")->SetActive(false);
  return plate;
}

}  // namespace sashay::layout
