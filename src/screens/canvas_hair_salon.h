#pragma once

// The hair salon, opened when the player sits down at one: its buttons recolour the worn hair.

#include <string>

#include "screens/canvas_salon.h"

namespace sashay {

class CanvasHairSalon : public CanvasSalon {
 public:
  void OnClickClose();
  // Bound to each colour button with its colour, "#RRGGBB".
  void OnClickHairColor(const std::string& colorStr);
};

}  // namespace sashay
