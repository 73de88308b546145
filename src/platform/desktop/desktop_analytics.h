#pragma once

#include <cstdint>
#include <mutex>

#include "engine/core/files.h"
#include "platform/analytics.h"

namespace sashay {

// Analytics kept on the machine: one JSON line an event or user property in `analytics.jsonl` of the data
// directory, as {"time": MILLISECONDS_SINCE_1970, "event": NAME, "parameters": {...}} or
// {"time": ..., "user_property": NAME, "value": TEXT}. The file stays bounded: a line that would take it past
// the limit first moves it to `analytics.1.jsonl`, replacing the older one. A failed write is logged, and the
// game goes on without that line.
class DesktopAnalytics final : public Analytics {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";
  static constexpr const char* kOlderFileName = "analytics.1.jsonl";
  static constexpr std::uintmax_t kDefaultLimit = 4 << 20;

  explicit DesktopAnalytics(Path dataDirectory, std::uintmax_t limitBytes = kDefaultLimit);

  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
  void SetUserProperty(const std::string& name, const std::string& value) override;

 private:
  void Append(std::string line);

  const Path file_, olderFile_;
  const std::uintmax_t limit_;
  std::mutex mutex_;  // One line at a time, whichever thread logs.
};

}  // namespace sashay
