/*
 * Stands in for an analytics service by appending each event and user property to a file as a JSON
 * record, told apart by its first key.
 */
#include "platform/desktop/desktop_analytics.h"

#include <nlohmann/json.hpp>

namespace sashay {

DesktopAnalytics::DesktopAnalytics(const Path& dataDirectory, std::uintmax_t limitBytes)
    : file_(dataDirectory / kFileName, dataDirectory / kOlderFileName, limitBytes) {}

void DesktopAnalytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  // Starts as an object so that an event without parameters is written with {} and not null.
  nlohmann::json values = nlohmann::json::object();
  for (const AnalyticsParameter& parameter : parameters) {
    // Keeps the value's own type, so numbers stay numbers. If a name comes twice, the later value
    // wins.
    std::visit([&](const auto& value) { values[parameter.name] = value; }, parameter.value);
  }
  file_.Append({{"event", name}, {"parameters", std::move(values)}});
}

void DesktopAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
  file_.Append({{"user_property", name}, {"value", value}});
}

}  // namespace sashay
