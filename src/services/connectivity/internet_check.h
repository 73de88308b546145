#pragma once

// The connectivity watchdog: every few seconds of game time it asks whether the device has a network. When the
// remote settings require one and there is none, it opens the blocking no-connection screen and hides the MREC;
// once the network is back, the next check closes the screen. Main thread only.

#include <functional>
#include <string>

#include "engine/scene/component.h"
#include "framework/game_settings.h"

namespace sashay {

class InternetCheck : public Component {
 public:
  static constexpr const char* kCheckName = "ConnectionCheck";
  static constexpr float kFirstCheck = 1;

  // Seconds between checks, read once at the start.
  float countdown = 5;
  // What the web reachability request asks for.
  std::string uri;
  // The last result. Only the web request sets it.
  bool hasConnection = false;
  // The no-connection screen is up by this watchdog's doing; the screen clears it too, when closed online.
  bool popupShowing = false;

  // The remote settings (`is_require_internet`); their defaults without them.
  const Orvik::GameSettings* settings = nullptr;
  // The screen registry's open and close of the no-connection screen; a scene without a registry leaves them empty.
  std::function<void()> openScreen, closeScreen;

  void Start() override;

  // One check of the device's network; it sends nothing.
  void ConnectionCheck();
  // A web request to `uri`, which tells for sure; nothing starts it on its own.
  Routine Ping();

 private:
  void OnNoConnection();
};

}  // namespace sashay
