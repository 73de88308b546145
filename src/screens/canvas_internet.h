#pragma once

// The blocking no-connection screen that the connectivity watchdog opens and closes. Its button sends an offline
// player to the network settings and leaves the screen up; online, it closes the screen.

#include "screens/ui_canvas.h"
#include "services/connectivity/internet_check.h"

namespace sashay {

class CanvasInternet : public UICanvas {
 public:
  // The watchdog that opened it.
  Ref<InternetCheck> interCheck;

  void OnClickClose();
};

}  // namespace sashay
