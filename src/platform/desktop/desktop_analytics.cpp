#include "platform/desktop/desktop_analytics.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/wall_clock.h"

namespace sashay {
namespace {

nlohmann::json Stamped() { return {{"time", WallClock::Now().time_since_epoch().count()}}; }

}  // namespace

DesktopAnalytics::DesktopAnalytics(Path dataDirectory, std::uintmax_t limitBytes)
    : file_(dataDirectory / kFileName), olderFile_(dataDirectory / kOlderFileName), limit_(limitBytes) {}

void DesktopAnalytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  nlohmann::json line = Stamped();
  line["event"] = name;
  nlohmann::json& values = line["parameters"] = nlohmann::json::object();
  for (const AnalyticsParameter& parameter : parameters) {
    std::visit([&](const auto& value) { values[parameter.name] = value; }, parameter.value);
  }
  Append(line.dump());
}

void DesktopAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
  nlohmann::json line = Stamped();
  line["user_property"] = name;
  line["value"] = value;
  Append(line.dump());
}

void DesktopAnalytics::Append(std::string line) {
  line += '\n';
  const std::scoped_lock lock(mutex_);
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file_, error);
  if (!error && size > 0 && size + line.size() > limit_) {
    std::filesystem::rename(file_, olderFile_, error);
    if (error) Log::Warning("Analytics: cannot move {} aside: {}", file_.string(), error.message());
  }
  std::filesystem::create_directories(file_.parent_path(), error);
  const std::unique_ptr<std::FILE, decltype(&std::fclose)> out(std::fopen(file_.c_str(), "ab"), std::fclose);
  // A short write leaves a torn line at the end at worst; a reader skips what it cannot parse.
  if (!out || std::fwrite(line.data(), 1, line.size(), out.get()) != line.size() || std::fflush(out.get()) != 0) {
    Log::Warning("Analytics: cannot write {}: {}", file_.string(), std::strerror(errno));
  }
}

}  // namespace sashay
