#pragma once

// Local notifications: channels, and notifications that fire at a moment of the local clock while the game need
// not run. Main thread.

#include <string>
#include <vector>

#include "engine/core/sole.h"
#include "engine/core/wall_clock.h"

namespace sashay {

class Notifications : public Sole<Notifications> {
 public:
  struct Channel {
    std::string id, name, description;
    int importance = 3;  // 0 (none) to 5 (high); 3 the default.
    bool canBypassDnd = false, canShowBadge = false, enableLights = false, enableVibration = false;
    int lockScreenVisibility = 0;  // -1 secret, 0 private, 1 public.
  };
  struct Notification {
    std::string title, text, smallIcon, largeIcon;
    WallClock::Moment fireTime{};
  };
  struct Pending {
    int id = 0;
    std::string channel;
    Notification notification;
  };

  virtual ~Notifications() = default;
  virtual void RegisterChannel(const Channel& channel) = 0;
  // The id to cancel it by; 0 when the channel is unknown or the device refused.
  virtual int Send(const Notification& notification, const std::string& channelId) = 0;
  // An unknown id is harmless.
  virtual void Cancel(int id) = 0;
  // Those not yet fired, soonest first.
  virtual std::vector<Pending> PendingNotifications() const = 0;

 protected:
  Notifications() = default;
};

}  // namespace sashay
