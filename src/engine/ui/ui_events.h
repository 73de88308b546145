#pragma once

#include <map>
#include <optional>

#include "engine/core/input.h"
#include "engine/core/ref.h"
#include "engine/core/sole.h"
#include "engine/scene/object.h"

namespace sashay {

// What a widget hears of a finger. Positions are in canvas units.
struct PointerEvent {
  int finger = 0;
  Vec2 position{0};
  Vec2 pressPosition{0};
  Vec2 delta{0};    // Since the finger's last event.
  float wheel = 0;  // Notches; positive is away from the user.
  Ref<Object> hit;  // The raycast target under the finger now, if any.
};

// The roles a component can take in a touch. The dispatcher looks for each role from the touched object up its
// parents, and picks the first running component that has it. Interfaces, to mix into a Component.
class PressHandler {
 public:
  virtual void OnPress(const PointerEvent& event) = 0;
  // The finger lifted or was cancelled, or a drag went to another object.
  virtual void OnRelease(const PointerEvent& /*event*/) {}

 protected:
  ~PressHandler() = default;
};

// A press and a release on the same object, without a drag taken by another in between.
class ClickHandler {
 public:
  virtual void OnClick(const PointerEvent& event) = 0;

 protected:
  ~ClickHandler() = default;
};

class DragHandler {
 public:
  virtual void OnBeginDrag(const PointerEvent& /*event*/) {}
  virtual void OnDrag(const PointerEvent& event) = 0;
  virtual void OnEndDrag(const PointerEvent& /*event*/) {}
  // A stick or a slider follows the finger from the press on; others wait until it has moved a little.
  virtual bool DragsAtOnce() const { return false; }

 protected:
  ~DragHandler() = default;
};

class WheelHandler {
 public:
  virtual void OnWheel(const PointerEvent& event) = 0;

 protected:
  ~WheelHandler() = default;
};

// Routes the frame's touches to the widgets of the canvases: each finger on its own, the top-most raycast
// target under it taking it. A drag that moves farther than kDragThreshold goes to the nearest drag handler, and a
// press on another object then ends without a click.
class UiEvents : public Sole<UiEvents> {
 public:
  static constexpr float kDragThreshold = 12;

  UiEvents() = default;

  // A step of the frame: lays out the canvases and hands on Input::Touches().
  void Dispatch();

  // The top-most raycast target under a canvas point of the screen, as of the last layout, or none. Screen
  // canvases come first; then world canvases, the nearest first, through the main camera.
  static Object* HitTest(Vec2 point);
  // Whether the object is active, below a running screen canvas, and not faded out by its groups.
  static bool IsShown(const Object& object);
  // The centre of a shown object's rectangle in canvas units, if it is shown.
  static std::optional<Vec2> CanvasPointOf(const Object& object);
  // Whether a finger is pressing on something right now.
  bool IsPressing(int finger) const { return fingers_.contains(finger); }

  // Lays out every running canvas. Dispatch does this first.
  static void RefreshCanvases();

 private:
  struct Finger {
    Ref<Object> press;  // The object that holds the press or click handler.
    Ref<Object> drag;
    Vec2 pressPosition{0}, last{0};
    bool dragging = false;
    bool mayClick = true;
  };

  void Down(const Touch& touch);
  void Move(const Touch& touch);
  void Up(const Touch& touch, bool cancelled);
  static void Wheel(const Touch& touch);
  PointerEvent EventFor(const Touch& touch, const Finger& finger) const;

  std::map<int, Finger> fingers_;
};

}  // namespace sashay
