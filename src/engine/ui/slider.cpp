/*
 * Keeps a value within two limits and shows it through the anchors of the fill and the handle. A
 * finger's position becomes a fraction of the rectangle, and both setters end in SetValue, which
 * stores and shows the value before raising the event.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

namespace sashay {

void Slider::SetValue(float value, bool notify) {
  // The limits are sorted first because clamp needs the lower one first; a minimum above the
  // maximum reverses the slider.
  value = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
  if (wholeNumbers) value = std::round(value);
  // Compared after rounding, so dragging within one whole number raises nothing.
  const bool changed = value != value_;
  value_ = value;
  ShowValue();
  if (changed && notify) onValueChanged.Raise(value_);
}

float Slider::NormalizedValue() const {
  // Equal limits would divide by zero.
  return maxValue == minValue ? 0 : std::clamp((value_ - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::SetNormalizedValue(float fraction, bool notify) {
  SetValue(minValue + (maxValue - minValue) * std::clamp(fraction, 0.f, 1.f), notify);
}

void Slider::FollowFinger(const PointerEvent& event) {
  if (!IsInteractable()) return;
  const UiRect& rect = *Owner().Get<UiRect>();
  const Area local = rect.LocalRect();
  const int axis = vertical ? 1 : 0;
  const float along = (rect.ToLocal(event.position)[axis] - local.min[axis]) / local.Size()[axis];
  SetNormalizedValue(along);
}

void Slider::ShowValue() const {
  const float fraction = NormalizedValue();
  const int axis = vertical ? 1 : 0;
  if (fillRect) {
    Vec2 max = fillRect->AnchorMax();
    // Only the far anchor moves, so the fill grows from its start.
    max[axis] = fraction;
    fillRect->SetAnchors(fillRect->AnchorMin(), max);
  }
  if (handleRect) {
    Vec2 min = handleRect->AnchorMin(), max = handleRect->AnchorMax();
    min[axis] = max[axis] = fraction;
    handleRect->SetAnchors(min, max);
  }
}

}  // namespace sashay
