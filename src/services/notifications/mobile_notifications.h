#pragma once

// Local notifications and push messages. A brand-new player gets six welcome notifications, one a day; every launch
// replaces the twelve reminders, so that a player who comes back daily never sees one, and one who stops sees them
// 1 to 30 days after the last launch. The welcome notifications' ids are not kept, so the game never cancels them.
// Push messages, once the player has answered the consent question, are only logged; the device's token is never
// written anywhere.

#include <string_view>

#include "catalog/player_data.h"
#include "engine/scene/component.h"
#include "platform/messaging.h"
#include "platform/notifications.h"

namespace sashay {

class MobileNotificationManagerAndroid : public Component {
 public:
  struct Text {
    int day;
    std::string_view title, text;
  };
  static const Notifications::Channel defaultNotificationChannel;
  static const Text kWelcome[6];
  static const Text kReminders[12];
  // Seconds after the start before anything is scheduled or cancelled.
  static constexpr float kStartDelay = 4;

  // The save whose `playTime` and `listRemindNoti` are read and changed; nothing is scheduled without it.
  Ref<DataManager> data;

  void Start() override;

 private:
  Routine ie_Start();
  void SetupDailyNoti(Notifications& notifications, const PlayerData& save);
  void SetupRemindNoti(Notifications& notifications, PlayerData& save);
};

class FirebasePushNoti : public Component {
 public:
  void Start() override;

  static void OnTokenReceived(const std::string& token);
  static void OnMessageReceived(const Messaging::Message& message);
};

}  // namespace sashay
