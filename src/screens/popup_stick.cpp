/*
 * Hides the movement stick under a popup and gives it back when the popup closes, keeping the
 * stick's earlier state between the two calls.
 */
#include "screens/popup_stick.h"

#include "level/player_controller.h"
#include "screens/level_links.h"

namespace sashay {
namespace {

Object* MoveStick() {
  const PlayerController* player = PlayerController::ins();
  return player && player->joystick ? &player->joystick->Owner() : nullptr;
}

}  // namespace

void PopupStick::Hide() {
  Object* stick = MoveStick();
  // Read before the stick is hidden; on a second Hide it would read false and the stick would not
  // come back.
  if (!isHidden_) wasShown_ = stick && stick->IsActiveInHierarchy();
  isHidden_ = true;
  if (stick) stick->SetActive(false);
}

void PopupStick::Restore() {
  const bool wasShown = isHidden_ && wasShown_;
  // Cleared even when the stick stays hidden, so a second Restore does nothing.
  isHidden_ = wasShown_ = false;
  if (!wasShown || !IsPlayerFree()) return;
  if (Object* stick = MoveStick()) stick->SetActive(true);
}

bool PopupStick::IsPlayerFree() {
  for (CanvasID holder : {CanvasID::CanvasCabin, CanvasID::CanvasHairSalon, CanvasID::CanvasSkinSalon,
                          CanvasID::CanvasRatePerformance, CanvasID::CanvasEndDance})
    if (links::IsShown(holder)) return false;
  const PlayerController* player = PlayerController::ins();
  return !player || !player->isPerforming;
}

}  // namespace sashay
