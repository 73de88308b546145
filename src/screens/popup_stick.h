#pragma once

// A popup over a level hides the player's movement stick while it is up. Closing it gives the stick back only to a
// player who could walk when it opened and still can: not in the fitting room, seated in a salon, on the catwalk or
// dancing, where the stick belongs to that screen or that show.

namespace sashay {

class PopupStick {
 public:
  // Remembers whether the stick was up; a second hide while hidden keeps the first answer.
  void Hide();
  void Restore();

  // Whether the player stands free on the shop floor: no fitting room, salon seat, catwalk or dance holds them.
  static bool IsPlayerFree();

 private:
  bool isHidden_ = false, wasShown_ = false;
};

}  // namespace sashay
