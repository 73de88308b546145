/*
 * Turns the frame's touches into calls on widgets. Dispatch lays out the canvases first, so that
 * hit tests use current rectangles, then handles the touches in order. Down stores in fingers_ the
 * objects that take the press and the drag; Move and Up go to those stored objects, whatever lies
 * under the finger by then, and Up removes the entry. The wheel keeps no entry and goes straight
 * to what is under it.
 */
#include "engine/ui/ui_events.h"

#include <cmath>
#include <ranges>

#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"

namespace sashay {
namespace {

// The first running component with the role T at `object` or above it.
template <class T>
std::pair<Object*, T*> FindHandler(Object* object) {
  for (; object; object = object->Parent()) {
    T* found = nullptr;
    object->ForEach<T>([&](T& handler) {
      if (!found && dynamic_cast<const Component&>(handler).IsRunning()) found = &handler;
    });
    if (found) return {object, found};
  }
  return {nullptr, nullptr};
}

// Calls a role's method on the object that held it, if it still does; an exception is logged.
template <class T, class Call>
void Tell(const Ref<Object>& object, Call&& call) {
  // Handlers run earlier may have destroyed the object or stopped its component, so the role is
  // looked up afresh. If the search ends at a parent instead, the call is dropped: the parent
  // never took this touch.
  if (!object) return;
  auto [holder, handler] = FindHandler<T>(object.Get());
  if (holder != object.Get()) return;
  dynamic_cast<const Component&>(*handler).Guard([&] { call(*handler); });
}

// A press handler and a click handler may sit on different objects; only the nearer one holds the
// press, so a button inside a pressable panel does not press the panel too.
Object* PressHolder(Object* hit) {
  Object* press = FindHandler<PressHandler>(hit).first;
  Object* click = FindHandler<ClickHandler>(hit).first;
  if (!press || !click) return press ? press : click;
  return click->IsWithin(*press) ? click : press;  // The nearer of the two.
}

}  // namespace

void UiEvents::RefreshCanvases() {
  // A nested canvas places itself within the rectangle that its parent canvas has now.
  for (Canvas* canvas : Canvas::ScreenCanvases()) canvas->Refresh();
  for (Canvas* canvas : Canvas::WorldCanvases()) canvas->Refresh();
}

void UiEvents::Dispatch() {
  RefreshCanvases();
  for (const Touch& touch : Input::Touches()) {
    switch (touch.phase) {
      case Touch::Phase::Down: Down(touch); break;
      case Touch::Phase::Move: Move(touch); break;
      case Touch::Phase::Up: Up(touch, false); break;
      case Touch::Phase::Wheel: Wheel(touch); break;
      case Touch::Phase::Cancel:
        // A cancel ends every finger, not just the one it names. Each Up erases its entry, which
        // is what ends the loop, and uses the finger's own last position.
        while (!fingers_.empty()) {
          Touch ended = touch;
          ended.finger = fingers_.begin()->first;
          ended.position = fingers_.begin()->second.last;
          Up(ended, true);
        }
        break;
    }
  }
}

Object* UiEvents::HitTest(Vec2 point) {
  for (Canvas* canvas : Canvas::ScreenCanvases() | std::views::reverse) {
    if (Object* hit = canvas->Raycast(point)) return hit;
  }
  // Then world canvases, nearest first, as the main camera sees them.
  const Camera* camera = Camera::Main();
  // Only a camera that draws to the screen can turn a screen point into a ray, so one with a
  // render target gives no hit.
  if (!camera || camera->target || !Screen::Find()) return nullptr;
  const Ray ray = camera->ScreenPointToRay(point * Screen::PixelsPerUnit());
  Object* nearest = nullptr;
  float nearestDistance = kInfinity;
  for (Canvas* canvas : Canvas::WorldCanvases()) {
    if (!canvas->Owner().IsInLayers(camera->cullingMask)) continue;
    const Mat4 toCanvas = canvas->WorldToCanvas();
    const Vec3 origin = TransformPoint(toCanvas, ray.origin);
    // The w of 0 keeps the canvas's translation out of the direction. It is not normalised
    // afterwards, so `along` means the same on the ray in both spaces: an origin z of -10 and a
    // direction z of 2 give 5, and five world directions from the ray's origin is the distance
    // compared below.
    const Vec3 direction = Vec3(toCanvas * Vec4(ray.direction, 0));
    if (std::abs(direction.z) < 1e-6f) continue;
    const float along = -origin.z / direction.z;
    if (along <= 0) continue;
    const float distance = glm::length(ray.direction * along);
    // A canvas farther than the best hit is skipped before its raycast; one that is nearer but has
    // nothing at the point leaves the best hit as it was.
    if (distance >= nearestDistance) continue;
    if (Object* hit = canvas->Raycast(Vec2(origin + direction * along))) {
      nearest = hit;
      nearestDistance = distance;
    }
  }
  return nearest;
}

bool UiEvents::IsShown(const Object& object) {
  if (!object.IsActiveInHierarchy()) return false;
  bool inScreenCanvas = false;
  for (const Object* at = &object; at; at = at->Parent()) {
    if (const Canvas* canvas = at->Get<Canvas>()) {
      if (!canvas->IsRunning()) return false;
      // Overwritten at each canvas on the way up, so the outermost one decides, while a stopped
      // canvas anywhere hides the object.
      inScreenCanvas = canvas->space == Canvas::Space::Screen;
    }
  }
  return inScreenCanvas && GroupsAbove(object).alpha > 0.001f;
}

std::optional<Vec2> UiEvents::CanvasPointOf(const Object& object) {
  const UiRect* rect = object.Get<UiRect>();
  if (!rect || !IsShown(object)) return std::nullopt;
  return rect->WorldCenter();
}

PointerEvent UiEvents::EventFor(const Touch& touch, const Finger& finger) const {
  return {touch.finger, touch.position,         finger.pressPosition, touch.position - finger.last,
          touch.wheel,  HitTest(touch.position)};
}

void UiEvents::Down(const Touch& touch) {
  // A second press without a release ends the first as cancelled, so its handlers still get their
  // release and no click.
  if (fingers_.contains(touch.finger)) Up(touch, true);
  Object* hit = HitTest(touch.position);
  if (!hit) return;
  Finger finger{PressHolder(hit), FindHandler<DragHandler>(hit).first, touch.position, touch.position};
  if (!finger.press && !finger.drag) return;
  fingers_[touch.finger] = finger;
  const PointerEvent event = EventFor(touch, finger);
  Tell<PressHandler>(finger.press, [&](PressHandler& handler) { handler.OnPress(event); });
  // Looked up again, since OnPress may have changed the object.
  auto [holder, drag] = FindHandler<DragHandler>(finger.drag.Get());
  if (drag && holder == finger.drag.Get() && drag->DragsAtOnce()) {
    // Set on the stored entry, because `finger` is a copy.
    fingers_[touch.finger].dragging = true;
    Tell<DragHandler>(finger.drag, [&](DragHandler& handler) { handler.OnBeginDrag(event); });
  }
}

void UiEvents::Move(const Touch& touch) {
  const auto found = fingers_.find(touch.finger);
  if (found == fingers_.end()) return;
  Finger& finger = found->second;
  // Built before `last` moves on; afterwards the delta would be zero.
  const PointerEvent event = EventFor(touch, finger);
  finger.last = touch.position;
  if (!finger.dragging) {
    // Measured from the press, not the last event, so slow movement adds up: steps of 5 start the
    // drag at the third, 15 units away.
    if (!finger.drag || glm::distance(touch.position, finger.pressPosition) < kDragThreshold) return;
    finger.dragging = true;
    if (finger.press && !(finger.press == finger.drag)) {
      // The drag belongs to another object (a list under a button): the press ends without a click.
      Tell<PressHandler>(std::exchange(finger.press, nullptr),
                         [&](PressHandler& handler) { handler.OnRelease(event); });
      finger.mayClick = false;
    }
    Tell<DragHandler>(finger.drag, [&](DragHandler& handler) { handler.OnBeginDrag(event); });
  }
  Tell<DragHandler>(finger.drag, [&](DragHandler& handler) { handler.OnDrag(event); });
}

void UiEvents::Up(const Touch& touch, bool cancelled) {
  const auto found = fingers_.find(touch.finger);
  if (found == fingers_.end()) return;
  // Copied and erased before any handler runs, so that IsPressing is already false inside them.
  const Finger finger = found->second;
  fingers_.erase(found);
  const PointerEvent event = EventFor(touch, finger);
  Tell<PressHandler>(finger.press, [&](PressHandler& handler) { handler.OnRelease(event); });
  // The hit may be a different child from the one pressed; a click needs only that both lead to
  // the same holder.
  if (!cancelled && finger.mayClick && finger.press && PressHolder(event.hit.Get()) == finger.press.Get()) {
    Tell<ClickHandler>(finger.press, [&](ClickHandler& handler) { handler.OnClick(event); });
  }
  if (finger.dragging) Tell<DragHandler>(finger.drag, [&](DragHandler& handler) { handler.OnEndDrag(event); });
}

void UiEvents::Wheel(const Touch& touch) {
  auto [holder, handler] = FindHandler<WheelHandler>(HitTest(touch.position));
  if (!handler) return;
  const PointerEvent event{touch.finger, touch.position, touch.position, Vec2(0), touch.wheel, holder};
  dynamic_cast<const Component&>(*handler).Guard([&] { handler->OnWheel(event); });
}

}  // namespace sashay
