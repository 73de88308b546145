#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_events.h"
#include "engine/ui/ui_rect.h"

namespace sashay {

// Moves a content rectangle behind a viewport, which should carry a RectMask so that it clips. A drag moves the
// content and lets it glide on when released, slowing down; pulled past an end it stretches elastically and
// springs back. The wheel scrolls it too. Runs in unscaled time, so it works under a paused game.
// The viewport and the content lie unscaled in one canvas.
class ScrollView : public Component, public DragHandler, public WheelHandler {
 public:
  Ref<UiRect> viewport;  // None: this object's own rectangle.
  Ref<UiRect> content;
  bool horizontal = false, vertical = true;
  bool elastic = true;      // Otherwise the content stops at its ends.
  float elasticity = 0.1f;  // Seconds that a spring back takes, about.
  bool inertia = true;
  float decelerationRate = 0.135f;  // The share of the speed left after a second.
  float wheelStep = 60;             // Units a notch of the wheel scrolls.

  Event<Vec2> onValueChanged;

  // 0 at the left and the bottom, 1 at the right and the top; 0 on an axis where the content fits.
  Vec2 NormalizedPosition() const;
  void SetNormalizedPosition(Vec2 position);
  Vec2 Velocity() const { return velocity_; }
  void StopMovement() { velocity_ = Vec2(0); }
  bool IsDragging() const { return isDragging_; }

  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  void OnWheel(const PointerEvent& event) override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  UiRect& View() const;
  // How far the content must move, if moved by `delta` first, to stand within its bounds.
  Vec2 Offset(Vec2 delta) const;
  Vec2 Axes() const { return {horizontal ? 1 : 0, vertical ? 1 : 0}; }
  void MoveContentTo(Vec2 anchoredPosition);

  Vec2 velocity_{0};
  Vec2 pointerStart_{0}, contentStart_{0}, previous_{0};
  bool isDragging_ = false;
};

}  // namespace sashay
