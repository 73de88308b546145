/*
 * Keeps the notifications a game has scheduled, with their channels, in one JSON file, so that
 * they outlast the run. The constructor reads the file, and each change writes the whole state
 * back. A channel has to be registered before Send accepts a notification for it. Nothing here
 * puts a notification on screen: one whose time has come drops out of the pending list, and out of
 * the file at the next Send.
 */
#include "platform/desktop/desktop_notifications.h"

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace sashay {
namespace {

// The file holds whole milliseconds; anything finer in a fire time is cut off and does not come
// back at the next launch.
std::int64_t Milliseconds(WallClock::Moment moment) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(moment.time_since_epoch()).count();
}

WallClock::Moment FromMilliseconds(std::int64_t milliseconds) {
  return WallClock::Moment(
      std::chrono::duration_cast<WallClock::Moment::duration>(std::chrono::milliseconds(milliseconds)));
}

}  // namespace

DesktopNotifications::DesktopNotifications(const PlatformConfig& config, const Path& dataDirectory)
    : behaviour_(config.BehaviourOf("notifications")), file_(dataDirectory / kFileName) {
  if (!std::filesystem::exists(file_)) return;
  try {
    const nlohmann::json state = nlohmann::json::parse(ReadFile(file_));
    // A field read with at() is required, and its absence throws and gives up the whole file; one
    // read with value() falls back to a default.
    nextId_ = state.at("next_id").get<int>();
    for (const nlohmann::json& channel : state.at("channels")) {
      Channel read{.id = channel.at("id"),
                   .name = channel.value("name", ""),
                   .description = channel.value("description", ""),
                   .importance = channel.value("importance", 3)};
      channels_[read.id] = read;
    }
    for (const nlohmann::json& entry : state.at("pending")) {
      pending_.push_back({.id = entry.at("id"),
                          .channel = entry.at("channel"),
                          .notification = {.title = entry.at("title"),
                                           .text = entry.at("text"),
                                           .smallIcon = entry.value("small_icon", ""),
                                           .largeIcon = entry.value("large_icon", ""),
                                           .fireTime = FromMilliseconds(entry.at("fire_time"))}});
    }
  } catch (const std::exception& failure) {
    // Moved aside because the next Write would replace the unreadable file. The error code keeps a
    // failed rename from throwing out of the constructor.
    const Path aside = file_.string() + ".unreadable";
    std::error_code error;
    std::filesystem::rename(file_, aside, error);
    Log::Warning("Notifications: {} cannot be read ({}); it is kept as {}", file_.string(), failure.what(),
                 aside.string());
    // Reading may have stopped halfway, with some channels already in, so all three start afresh
    // rather than keep a part.
    channels_.clear();
    pending_.clear();
    nextId_ = 1;
  }
}

void DesktopNotifications::RegisterChannel(const Channel& channel) {
  // Registering an id again replaces its name, description and importance.
  channels_[channel.id] = channel;
  Write();
}

int DesktopNotifications::Send(const Notification& notification, const std::string& channelId) {
  if (behaviour_.isFailing || behaviour_.isSilent || !channels_.contains(channelId)) {
    if (!channels_.contains(channelId)) Log::Warning("Notifications: no channel \"{}\"", channelId);
    // 0 tells the caller that nothing was scheduled.
    return 0;
  }
  // Clears out what has fired before the write below, so that the list does not grow with every
  // notification ever sent.
  DropFired();
  // The counter is written with the rest, so an id is not given out again after a restart while an
  // older notification still holds it.
  const int id = nextId_++;
  pending_.push_back({.id = id, .channel = channelId, .notification = notification});
  Write();
  return id;
}

void DesktopNotifications::Cancel(int id) {
  const auto erased = std::erase_if(pending_, [&](const Pending& pending) { return pending.id == id; });
  // An unknown id changes nothing and costs no write.
  if (erased > 0) Write();
}

// Filters a copy and leaves pending_ as it is. The stable sort keeps the order of sending among
// equal times: A at 30, B at 10 and C at 10 come out as B, C, A.
std::vector<DesktopNotifications::Pending> DesktopNotifications::PendingNotifications() const {
  std::vector<Pending> due;
  const WallClock::Moment now = WallClock::Now();
  std::ranges::copy_if(pending_, std::back_inserter(due),
                       [&](const Pending& pending) { return pending.notification.fireTime > now; });
  std::ranges::stable_sort(due, {}, [](const Pending& pending) { return pending.notification.fireTime; });
  return due;
}

void DesktopNotifications::DropFired() {
  const WallClock::Moment now = WallClock::Now();
  // A time equal to now counts as fired, the exact counterpart of the test in
  // PendingNotifications. The file is left to the caller.
  std::erase_if(pending_, [&](const Pending& pending) { return pending.notification.fireTime <= now; });
}

void DesktopNotifications::Write() const {
  nlohmann::json channels = nlohmann::json::array(), pending = nlohmann::json::array();
  for (const auto& [id, channel] : channels_) {
    channels.push_back(
        {{"id", id}, {"name", channel.name}, {"description", channel.description}, {"importance", channel.importance}});
  }
  for (const Pending& entry : pending_) {
    pending.push_back({{"id", entry.id},
                       {"channel", entry.channel},
                       {"title", entry.notification.title},
                       {"text", entry.notification.text},
                       {"small_icon", entry.notification.smallIcon},
                       {"large_icon", entry.notification.largeIcon},
                       {"fire_time", Milliseconds(entry.notification.fireTime)}});
  }
  try {
    ReplaceFile(file_, nlohmann::json{{"next_id", nextId_}, {"channels", channels}, {"pending", pending}}.dump(2));
  } catch (const std::exception& failure) {
    // The state in memory stands after a failed write, and the next successful one carries it all.
    Log::Warning("Notifications: cannot write {}: {}", file_.string(), failure.what());
  }
}

}  // namespace sashay
