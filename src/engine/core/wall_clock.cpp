/*
 * Tells the time from the system clock, or from a fixed moment while one is set.
 */
#include "engine/core/wall_clock.h"

#include <atomic>
#include <ctime>

namespace sashay::WallClock {
namespace {

// Marks a running clock, so this one value cannot be set as a time.
constexpr Moment kUnset = Moment::min();
std::atomic<Moment> stoppedAt{kUnset};

}  // namespace

Moment Now() {
  // Read once, so that a Set from another thread cannot slip in between the test and the return.
  const Moment moment = stoppedAt;
  return moment != kUnset ? moment : std::chrono::floor<Moment::duration>(std::chrono::system_clock::now());
}

std::chrono::local_time<std::chrono::milliseconds> LocalNow() {
  const Moment now = Now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  // The offset is in seconds east of UTC: two hours ahead adds 7200.
  return std::chrono::local_time<Moment::duration>(now.time_since_epoch() + std::chrono::seconds(local.tm_gmtoff));
}

void Set(std::optional<Moment> moment) { stoppedAt = moment.value_or(kUnset); }

}  // namespace sashay::WallClock
