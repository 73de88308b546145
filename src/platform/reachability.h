#pragma once

#include "engine/core/sole.h"

namespace sashay {

// The device's network, as far as the game needs to know it. The host constructs the back end of its
// platform; the game reaches it through this class. Main thread only.
class Reachability : public Sole<Reachability> {
 public:
  virtual ~Reachability() = default;

  // Whether some network other than loopback is up. Sends nothing over it.
  virtual bool IsNetworkUp() = 0;
  // Shows the system's own network settings, where the player can join a network.
  virtual void OpenNetworkSettings() = 0;

 protected:
  Reachability() = default;
};

}  // namespace sashay
