#pragma once

#include <chrono>
#include <optional>

// The date and time of day. Any thread may read it.
namespace sashay::WallClock {

using Moment = std::chrono::sys_time<std::chrono::milliseconds>;

Moment Now();
// What a clock on the wall shows in the device's time zone.
std::chrono::local_time<std::chrono::milliseconds> LocalNow();
// Stops the clock at `moment`; none returns to the system's.
void Set(std::optional<Moment> moment);

}  // namespace sashay::WallClock
