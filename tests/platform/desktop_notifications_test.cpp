/*
 * Checks that scheduled notifications are kept in a file and survive from one DesktopNotifications
 * object to the next, each object standing for a launch of the game. The pinned clock decides
 * which of them count as pending.
 */
#include "platform/desktop/desktop_notifications.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/test_folder.h"

namespace sashay {
namespace {

using namespace std::chrono_literals;

class DesktopNotificationsTest : public testing::Test {
 protected:
  DesktopNotificationsTest() { WallClock::Set(kStart); }
  ~DesktopNotificationsTest() override { WallClock::Set(std::nullopt); }

  static constexpr WallClock::Moment kStart{std::chrono::milliseconds(1'700'000'000'000)};
  test::TestFolder folder_{"notifications", {}};
  const PlatformConfig config_{nlohmann::json::object()};
};

TEST_F(DesktopNotificationsTest, TheScheduleOutlivesTheLaunchAndCancellingRemovesFromIt) {
  int first = 0, second = 0;
  {
    // The block ends this object's life, so the next one can know the schedule only from the file.
    DesktopNotifications notifications(config_, folder_.Root());
    EXPECT_EQ(notifications.Send({.title = "Early", .fireTime = kStart + 24h}, "default_channel"), 0)
        << "no channel yet";
    notifications.RegisterChannel({.id = "default_channel", .name = "Default Channel"});
    // Sent with the later one first, so the order found below comes from sorting by time and not
    // from sending.
    first = notifications.Send({.title = "Day 2", .text = "b", .fireTime = kStart + 48h}, "default_channel");
    second = notifications.Send({.title = "Day 1", .text = "a", .fireTime = kStart + 24h}, "default_channel");
    EXPECT_NE(first, second);
  }
  {
    DesktopNotifications again(config_, folder_.Root());
    const std::vector<Notifications::Pending> pending = again.PendingNotifications();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].notification.title, "Day 1") << "soonest first";
    EXPECT_EQ(pending[1].notification.fireTime, kStart + 48h);
    again.Cancel(second);
    // An id that was never given out is ignored and removes nothing.
    again.Cancel(12345);
    // One hour past the remaining notification's 48 h.
    WallClock::Set(kStart + 49h);
    EXPECT_TRUE(again.PendingNotifications().empty()) << "a notification whose time has passed has fired";
  }
  // Turning the clock back makes it pending again: listing had only hidden it, while the cancelled
  // one stays gone.
  WallClock::Set(kStart);
  const std::vector<Notifications::Pending> kept = DesktopNotifications(config_, folder_.Root()).PendingNotifications();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].id, first);
}

TEST_F(DesktopNotificationsTest, AnUnreadableFileIsSetAside) {
  ReplaceFile(folder_.Root() / DesktopNotifications::kFileName, "{ not json");
  DesktopNotifications notifications(config_, folder_.Root());
  EXPECT_TRUE(notifications.PendingNotifications().empty());
  // The bad content is kept under a new name, and the schedule starts empty.
  EXPECT_TRUE(std::filesystem::exists(folder_.Root() / "notifications.json.unreadable"));
}

}  // namespace
}  // namespace sashay
