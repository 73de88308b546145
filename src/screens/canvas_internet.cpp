#include "screens/canvas_internet.h"

#include "framework/game_helper.h"

namespace sashay {

void CanvasInternet::OnClickClose() {
  if (!Utility::CheckInternetReal()) {
    Utility::OpenWiFiSettings();
    return;
  }
  OnClose();
  // The watchdog may show the screen again.
  if (interCheck) interCheck->popupShowing = false;
}

}  // namespace sashay
