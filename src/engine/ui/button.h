#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_events.h"

namespace sashay {

// The base of widgets that a finger presses. It shades its target graphic (the graphic on its own object unless
// set) while held and while not interactable; it reacts only while it and the groups above it are interactable.
class Selectable : public Component, public PressHandler {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;
  Color pressedTint{0.82f, 0.82f, 0.82f, 1};
  Color disabledTint{0.72f, 0.72f, 0.72f, 0.75f};

  bool IsInteractable() const;
  bool IsHeld() const { return held_; }

  void OnPress(const PointerEvent& event) override;
  void OnRelease(const PointerEvent& event) override;
  void OnDisable() override;
  void Update() override;

 protected:
  Graphic* Target() const;
  // How far the press has gone, 0 to 1; it eases in and out over a tenth of a second.
  float Dip() const { return dip_; }
  virtual void ShowDip(float /*dip*/) {}

 private:
  bool held_ = false;
  float dip_ = 0;
};

// A widget that raises onClick when tapped. A press dips it: it shrinks to 95 % about its pivot and darkens,
// and comes back when the finger lifts.
class Button : public Selectable, public ClickHandler {
 public:
  static constexpr float kPressedScale = 0.95f;

  Event<> onClick;

  void OnClick(const PointerEvent& event) override;
  // Clicks as a tap would, if interactable.
  void Press();

 protected:
  void ShowDip(float dip) override;

 private:
  float shownScale_ = 1;  // The share of the object's scale that the dip put there.
};

}  // namespace sashay
