#pragma once

#include "engine/ui/button.h"

namespace sashay {

// A value between min and max that a finger sets by pressing or dragging along the slider's rectangle. The fill
// stretches from the start to the value, and the handle stands at the value.
class Slider : public Selectable, public DragHandler {
 public:
  Event<float> onValueChanged;
  Ref<UiRect> fillRect, handleRect;
  float minValue = 0, maxValue = 1;
  bool wholeNumbers = false;
  bool vertical = false;  // Bottom to top; otherwise left to right.

  float Value() const { return value_; }
  // Clamped, and rounded when wholeNumbers; raises onValueChanged when the value changes and `notify` is set.
  void SetValue(float value, bool notify = true);
  float NormalizedValue() const;
  void SetNormalizedValue(float fraction, bool notify = true);

  void OnBeginDrag(const PointerEvent& event) override { FollowFinger(event); }
  void OnDrag(const PointerEvent& event) override { FollowFinger(event); }
  bool DragsAtOnce() const override { return true; }
  void OnCreate() override { ShowValue(); }

 private:
  void FollowFinger(const PointerEvent& event);
  void ShowValue() const;

  float value_ = 0;
};

}  // namespace sashay
