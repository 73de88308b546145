/*
 * Moves content behind a viewport by drag, wheel and glide, and brings it back when it passes an
 * end. Offset says how far a planned move would miss the bounds, and MoveContentTo applies the
 * result on the scrolled axes and raises the change event. While a drag lasts, LateUpdate
 * estimates the velocity from the content's movement; afterwards it spends that velocity on
 * gliding or springing back.
 */
#include "engine/ui/scroll_view.h"

#include <cmath>

#include "engine/core/time.h"

namespace sashay {
namespace {

// How far an overstretch of `overshoot` shows: less and less as it grows, never the whole view.
float RubberDelta(float overshoot, float viewSize) {
  // An overshoot of 100 in a view of 400 shows as about 48. The sign of the overshoot is kept.
  return (1 - 1 / (std::abs(overshoot) * 0.55f / viewSize + 1)) * viewSize * (overshoot < 0 ? -1.f : 1.f);
}

}  // namespace

UiRect& ScrollView::View() const { return viewport ? *viewport : *Owner().Get<UiRect>(); }

Vec2 ScrollView::Offset(Vec2 delta) const {
  Vec2 offset(0);
  if (!content) return offset;
  const Area view = View().WorldRect();
  Area bounds = content->WorldRect();
  bounds.min += delta;
  bounds.max += delta;
  // For content larger than the view, a gap at either end gives the distance that closes it: a
  // view starting at 0 and content starting at 30 give -30. Without a gap the result stays 0.
  for (int axis = 0; axis < 2; ++axis) {
    if (Axes()[axis] == 0) continue;
    if (bounds.Size()[axis] <= view.Size()[axis]) {
      // Content that fits sits at the top, or at the left.
      offset[axis] = axis == 1 ? view.max.y - bounds.max.y : view.min.x - bounds.min.x;
    } else if (bounds.min[axis] > view.min[axis]) {
      offset[axis] = view.min[axis] - bounds.min[axis];
    } else if (bounds.max[axis] < view.max[axis]) {
      offset[axis] = view.max[axis] - bounds.max[axis];
    }
  }
  return offset;
}

void ScrollView::MoveContentTo(Vec2 anchoredPosition) {
  const Vec2 now = content->AnchoredPosition();
  // The axes are 0 or 1, so the mix takes the new position on scrolled axes and keeps the old one
  // on the rest.
  const Vec2 target = glm::mix(now, anchoredPosition, Axes());
  if (target == now) return;
  content->SetAnchoredPosition(target);
  onValueChanged.Raise(NormalizedPosition());
}

Vec2 ScrollView::NormalizedPosition() const {
  if (!content) return Vec2(0);
  const Area view = View().WorldRect(), bounds = content->WorldRect();
  Vec2 position(0);
  for (int axis = 0; axis < 2; ++axis) {
    const float excess = bounds.Size()[axis] - view.Size()[axis];
    if (excess > 0.001f) position[axis] = (view.min[axis] - bounds.min[axis]) / excess;
  }
  return position;
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
  if (!content) return;
  const Area view = View().WorldRect(), bounds = content->WorldRect();
  Vec2 delta(0);
  for (int axis = 0; axis < 2; ++axis) {
    const float excess = bounds.Size()[axis] - view.Size()[axis];
    // The inverse of NormalizedPosition: with the view starting at 0 and an excess of 600, a
    // position of 0.5 puts the content's start at -300.
    if (excess > 0) delta[axis] = (view.min[axis] - position[axis] * excess) - bounds.min[axis];
  }
  MoveContentTo(content->AnchoredPosition() + delta);
  velocity_ = Vec2(0);
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
  if (!content) return;
  isDragging_ = true;
  velocity_ = Vec2(0);
  pointerStart_ = event.position;
  contentStart_ = previous_ = content->AnchoredPosition();
}

void ScrollView::OnDrag(const PointerEvent& event) {
  if (!content || !isDragging_) return;
  // Measured from where the drag began rather than from the last event, so the elastic damping
  // does not build up from one event to the next.
  Vec2 position = contentStart_ + (event.position - pointerStart_) * Axes();
  const Vec2 offset = Offset(position - content->AnchoredPosition());
  position += offset;
  if (elastic) {
    const Vec2 viewSize = View().WorldRect().Size();
    for (int axis = 0; axis < 2; ++axis) {
      // The position already stands at the end here, and the damped overshoot is added back:
      // pulled 100 past it, the offset is -100 and the content shows about 48 past.
      if (offset[axis] != 0) position[axis] -= RubberDelta(offset[axis], viewSize[axis]);
    }
  }
  MoveContentTo(position);
}

void ScrollView::OnEndDrag(const PointerEvent& /*event*/) { isDragging_ = false; }

void ScrollView::OnWheel(const PointerEvent& event) {
  if (!content) return;
  Vec2 delta(0);
  if (vertical) {
    delta.y = -event.wheel * wheelStep;
  } else {
    delta.x = event.wheel * wheelStep;
  }
  // The offset is added in full, so the wheel stops at the ends even when the view is elastic.
  MoveContentTo(content->AnchoredPosition() + delta + Offset(delta));
  velocity_ = Vec2(0);
}

void ScrollView::OnDisable() {
  isDragging_ = false;
  velocity_ = Vec2(0);
  Component::OnDisable();
}

void ScrollView::LateUpdate() {
  if (!content) return;
  const float delta = Time::Find() ? Time::UnscaledDelta() : 1.f / 60;
  if (delta <= 0) return;
  const Vec2 offset = Offset(Vec2(0));
  if (!isDragging_ && (offset != Vec2(0) || velocity_ != Vec2(0))) {
    Vec2 position = content->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      if (Axes()[axis] == 0) {
        velocity_[axis] = 0;
      } else if (elastic && offset[axis] != 0) {
        float speed = velocity_[axis];
        position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, delta);
        // Speeds below 1 unit a second are cut to 0, which lets the settling step below take
        // effect.
        velocity_[axis] = std::abs(speed) < 1 ? 0 : speed;
        // Close enough: settle exactly on the end.
        if (std::abs(offset[axis]) < 0.05f && velocity_[axis] == 0) position[axis] += offset[axis];
      } else if (inertia) {
        // The power of the frame time makes the slowing independent of the frame rate: at 0.135 a
        // second, about 0.37 of the speed is left after half a second.
        velocity_[axis] *= std::pow(decelerationRate, delta);
        if (std::abs(velocity_[axis]) < 1) velocity_[axis] = 0;
        position[axis] += velocity_[axis] * delta;
      } else {
        velocity_[axis] = 0;
      }
    }
    if (!elastic) position += Offset(position - content->AnchoredPosition());
    MoveContentTo(position);
  }
  if (isDragging_ && inertia) {
    const Vec2 speed = (content->AnchoredPosition() - previous_) / delta;
    // Blends towards the latest speed, by about a sixth at 60 frames a second, so a single uneven
    // frame does not decide the glide.
    velocity_ = glm::mix(velocity_, speed, std::min(1.f, delta * 10));
  }
  previous_ = content->AnchoredPosition();
}

}  // namespace sashay
