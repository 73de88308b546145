#pragma once

#include <cstdint>

#include "engine/core/files.h"
#include "platform/analytics.h"
#include "platform/desktop/jsonl_file.h"

namespace sashay {

// Analytics kept on the machine: one JSON line an event or user property in `analytics.jsonl` of the data
// directory, as {"time": MILLISECONDS_SINCE_1970, "event": NAME, "parameters": {...}} or
// {"time": ..., "user_property": NAME, "value": TEXT}, bounded as JsonlFile says (the older lines in
// `analytics.1.jsonl`). A failed write is logged, and the game goes on without that line.
class DesktopAnalytics final : public Analytics {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";
  static constexpr const char* kOlderFileName = "analytics.1.jsonl";
  static constexpr std::uintmax_t kDefaultLimit = 4 << 20;

  explicit DesktopAnalytics(const Path& dataDirectory, std::uintmax_t limitBytes = kDefaultLimit);

  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
  void SetUserProperty(const std::string& name, const std::string& value) override;

 private:
  JsonlFile file_;
};

}  // namespace sashay
