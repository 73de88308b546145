/*
 * Schedules local notifications at game start and subscribes to push messages after consent. After
 * a short delay the first component asks for permission if needed, registers the channel,
 * schedules the welcome set for a player with no play time, and renews the reminder set. Reminder
 * ids live in the player record, which is how a later start finds and cancels the earlier set.
 * FirebasePushNoti works separately and shares no state with it.
 */
#include "services/notifications/mobile_notifications.h"

#include <chrono>

#include "engine/core/log.h"
#include "engine/core/wall_clock.h"
#include "platform/permissions.h"
#include "services/consent/consent_flow.h"

namespace sashay {
namespace {

constexpr auto kDay = std::chrono::seconds(86400);

// The fire time counts blocks of 24 hours from now, not calendar dates: an entry with day 2 made
// at 18:00 is due 172800 seconds later.
Notifications::Notification Make(const MobileNotificationManagerAndroid::Text& text, WallClock::Moment now) {
  return {.title = std::string(text.title),
          .text = std::string(text.text),
          .smallIcon = "default",
          .largeIcon = "default",
          .fireTime = now + text.day * kDay};
}

}  // namespace

const Notifications::Channel MobileNotificationManagerAndroid::defaultNotificationChannel{
    .id = "default_channel",
    .name = "Default Channel",
    .description = "For Generic notifications",
    .importance = 3,
    .lockScreenVisibility = 0};

const MobileNotificationManagerAndroid::Text MobileNotificationManagerAndroid::kWelcome[6] = {
    {1, "Are you a FASHIONISTA?", "Prepare for the coming fashion show now"},
    {2, "Aww, So attractive", "Open now or you\u2019re gonna miss this reward"},
    {3, "Heyy hot hot hot", "Claim new items and become a queen"},
    {4, "Oh, a fashion queen", "Did you claim rewards today? Do it now"},
    {5, "Wonderful", "Let\u2019s play to get more rewards"},
    {6, "Woww Greattt", "Many beautiful items. Open to claim now"},
};

const MobileNotificationManagerAndroid::Text MobileNotificationManagerAndroid::kReminders[12] = {
    {1, "Victory is yours!", "Let\u2019s play and increase your winnings"},
    {2, "Are you a FASHIONISTA? ", "Prepare for the coming fashion show now"},
    {4, "I know you\u2019re a fashion queen", "Show us your gorgeous outfit"},
    {6, "Do you wanna be famous?", "Open app  and become a celebrity in this game"},
    {8, "Hey, YOU. Don\u2019t give up", "I know you\u2019re a potential fashion icon. Prove yourself now!"},
    {10, "You\u2019re so close!", "Time\u2019s running out! Finish your dream of being a fashion icon"},
    {12, "A winner never stops trying", "Open app and beat other players. Ready?"},
    {15, "Your friends are playing now", "Open app and beat them all to become the first fashion queen."},
    {18, "You\u2019ve received challenges from other users", "Play now and become the Fashion champion"},
    {22, "Enjoy your day with perfect outfits", "Are you ready to become a Fashion pro?"},
    {26, "OMG, you have good fashion sense", "Show us your favorite outfits now"},
    {30, "Long time no see! The boutique misses you", "Let\u2019s play and show us your upgraded skills."},
};

void MobileNotificationManagerAndroid::Start() { StartRoutine(ie_Start()); }

Routine MobileNotificationManagerAndroid::ie_Start() {
  co_await Seconds{kStartDelay};
  Notifications* notifications = Notifications::Find();
  // Without a notification client or a player record, the routine ends before it asks for
  // permission or schedules anything.
  if (!notifications || !data || !data->playerData) co_return;
  // A phone shows nothing without the permission; the schedule is kept either way.
  if (Permissions* permissions = Permissions::Find();
      permissions && !permissions->IsGranted(Permissions::kPostNotifications))
    permissions->Request(Permissions::kPostNotifications, nullptr);
  // Android needs the channel to exist before a notification can show on it, so this comes before
  // the sends.
  notifications->RegisterChannel(defaultNotificationChannel);
  SetupDailyNoti(*notifications, *data->playerData);
  SetupRemindNoti(*notifications, *data->playerData);
}

// Runs only while the save has no play time. The returned ids are not stored, so SetupRemindNoti
// does not cancel these.
void MobileNotificationManagerAndroid::SetupDailyNoti(Notifications& notifications, const PlayerData& save) {
  if (save.playTime != 0) return;
  const WallClock::Moment now = WallClock::Now();
  for (const Text& text : kWelcome) notifications.Send(Make(text, now), defaultNotificationChannel.id);
}

// Restarts the whole reminder series from this start. If the player returns on day 3, the entries
// due on days 4 to 30 are cancelled and twelve new ones are counted from now. The old ids are
// cleared after cancelling, so the list holds just the current set.
void MobileNotificationManagerAndroid::SetupRemindNoti(Notifications& notifications, PlayerData& save) {
  for (const int id : save.listRemindNoti) notifications.Cancel(id);
  save.listRemindNoti.clear();
  const WallClock::Moment now = WallClock::Now();
  // Saved with the next save of the player record.
  for (const Text& text : kReminders)
    save.listRemindNoti.push_back(notifications.Send(Make(text, now), defaultNotificationChannel.id));
}

void FirebasePushNoti::Start() {
  // Push messaging reaches the network: it waits for the player's consent.
  Orvik::UMP::ConsentFlow::WhenCompleted(*this, [] {
    // The client is looked up when consent completes, not at Start, and nothing happens if there
    // is none. Both handlers are static, so the subscription holds no pointer to this component.
    if (Messaging* messaging = Messaging::Find())
      messaging->Subscribe({.onToken = &OnTokenReceived, .onMessage = &OnMessageReceived});
  });
}

// Both come on the client's worker thread: they only log.
void FirebasePushNoti::OnTokenReceived(const std::string& /*token*/) {
  Log::Info("FirebasePushNoti: a registration token arrived");
}

void FirebasePushNoti::OnMessageReceived(const Messaging::Message& message) {
  Log::Info("Received a new message from: {}", message.from);
}

}  // namespace sashay
