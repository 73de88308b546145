#pragma once

#include <map>

#include "engine/core/files.h"
#include "platform/notifications.h"
#include "platform/platform_config.h"

namespace sashay {

// Local notifications kept in `notifications.json` of the data directory: the channels, the next id and the pending
// notifications, rewritten safely after each change; cancelling removes one, and those whose time has passed are
// dropped as fired. An unreadable file is set aside and a new schedule begins. Configured to fail
// ("/services/notifications"), the device refuses every notification.
class DesktopNotifications final : public Notifications {
 public:
  static constexpr const char* kFileName = "notifications.json";

  DesktopNotifications(const PlatformConfig& config, const Path& dataDirectory);

  void RegisterChannel(const Channel& channel) override;
  int Send(const Notification& notification, const std::string& channelId) override;
  void Cancel(int id) override;
  std::vector<Pending> PendingNotifications() const override;

 private:
  void DropFired();
  void Write() const;

  const PlatformConfig::Behaviour behaviour_;
  const Path file_;
  std::map<std::string, Channel> channels_;
  std::vector<Pending> pending_;
  int nextId_ = 1;
};

}  // namespace sashay
