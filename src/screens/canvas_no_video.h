#pragma once

#include "screens/ui_canvas.h"

namespace sashay {

// The notice that no rewarded ad is ready right now; it only closes.
class CanvasNoVideo : public UICanvas {
 public:
  void OnClickClose();
};

}  // namespace sashay
