#pragma once

// What a level needs of the screens, and no more. The screen registry (UIManager) implements it and registers
// itself while it lives; level code reaches it through LevelScreens::Find(). Screens stand above the level in the
// build, so the level names them only by CanvasID and through these two interfaces.

#include <string>

#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "level/canvas_id.h"

namespace sashay {

// The catwalk's use of the rating screen: its star panel, its flash, and the pose the player picked.
class RatingPanel {
 public:
  // The star panel `rateTable`, shown during each opponent's walk.
  virtual void ShowRateTable(bool isShown) = 0;
  // The camera flash `whitePanel`.
  virtual void ShowWhitePanel(bool isShown) = 0;
  // Stars off, not rated, every pose clickable again: ready for the next walker.
  virtual void Setup() = 0;
  // The flash routine; the walker starts it on itself.
  virtual Routine ie_TakePhoto() = 0;
  // The running flash routine, which every walker stops and replaces.
  virtual RoutineHandle& PhotoCou() = 0;
  // The animator state of the pose the player picked; empty for none.
  virtual const std::string& ChosenAnim() const = 0;
  // Every pose button's `isClickable`.
  virtual void SetPosesClickable(bool isClickable) = 0;
  // While the skip button is interactable the catwalks have not been skipped.
  virtual bool IsSkipInteractable() const = 0;

 protected:
  ~RatingPanel() = default;
};

class LevelScreens {
 public:
  // The registry of the running game scene, or none (a test scene, or before the registry exists).
  static LevelScreens* Find() { return current_; }

  virtual void OpenCanvas(CanvasID id) = 0;
  virtual void CloseCanvas(CanvasID id) = 0;
  // Whether the screen exists in this scene and is shown now.
  virtual bool IsShown(CanvasID id) const = 0;

  // The toast, centred or shifted to the right.
  virtual void ShowMsg(const std::string& text) = 0;
  virtual void ShowRightMsg(const std::string& text) = 0;

  // The two stick objects that the screens show and hide together; none before they exist.
  virtual Object* MoveJoystick() const = 0;
  virtual Object* RotJoystick() const = 0;

  // The clock of the shopping HUD or, with `isDance`, of the dance HUD: seconds left, 0 when stopped.
  virtual float& HudTime(bool isDance) = 0;
  // Hides that HUD while keeping its clock, for a salon seat.
  virtual void HideHud(bool isDance) = 0;
  // Writes the balance into the coin labels of both HUDs.
  virtual void ShowHudGold(int coins) = 0;

  virtual RatingPanel& Rating() = 0;

  // Covers the screen with the fade and runs `underCover` while it is fully covered. A registry without a fade runs
  // it at once.
  virtual void CoverScreen(Action underCover) {
    if (underCover) underCover();
  }

  // The settings screen's switches; on while there is no settings screen.
  virtual bool IsSoundOn() const = 0;
  virtual bool IsMusicOn() const = 0;

  // The tutorial's step for the first shelf, when the tutorial is shown and waits for it.
  virtual void TutorialWearStep() = 0;
  // Refreshes the item shop after a level, when there is one.
  virtual void RefreshInventory() = 0;

 protected:
  LevelScreens() = default;
  ~LevelScreens() = default;
  static void Register(LevelScreens* screens) { current_ = screens; }
  static void Unregister(const LevelScreens* screens) {
    if (current_ == screens) current_ = nullptr;
  }

 private:
  static inline LevelScreens* current_ = nullptr;
};

}  // namespace sashay
