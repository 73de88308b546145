// expect_save and expect_event: what the game wrote down, read where it wrote it.

#include <fmt/ranges.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include "engine/core/preferences.h"
#include "playtest.h"

namespace sashay::playtest {
namespace {

using nlohmann::json;

constexpr const char* kSaveKey = "PLAYER_DATA";

// Which file a path names now, so that a file moved aside is told from its successor; 0 when there is none.
std::uintmax_t FileIdentity(const Path& file) {
  struct stat status {};
  return stat(file.c_str(), &status) == 0 ? status.st_ino : 0;
}

// The names of the events in the whole lines of `text` from `offset` on; `offset` moves past the last whole line.
void ReadEvents(const Path& file, std::uintmax_t& offset, std::vector<std::string>& names) {
  const std::string text = std::filesystem::exists(file) ? ReadFile(file) : "";
  if (offset > text.size()) offset = 0;
  for (std::size_t end; (end = text.find('\n', offset)) != std::string::npos; offset = end + 1) {
    const json line = json::parse(text.begin() + static_cast<std::ptrdiff_t>(offset),
                                  text.begin() + static_cast<std::ptrdiff_t>(end), nullptr, false);
    if (line.is_object() && line.contains("event") && line["event"].is_string()) names.push_back(line["event"]);
  }
}

}  // namespace

void Playtest::ExpectSave(const Step& step) const {
  const std::string text = Preferences::GetString(kSaveKey);
  if (text.empty()) throw Failure{fmt::format("there is no save yet ({})", kSaveKey)};
  const json save = json::parse(text, nullptr, false);
  if (!save.is_object()) throw Failure{fmt::format("the save ({}) is no JSON object: {}", kSaveKey, text)};
  if (!save.contains(step.path)) throw Failure{fmt::format("the save has no field {}", step.path)};
  const json& found = save[step.path];
  // A text compares as written or in quotes; anything else as the JSON that the script wrote, so 250 is 250.0.
  const bool isEqual =
      (found.is_string() && found.get<std::string>() == step.text) || found == json::parse(step.text, nullptr, false);
  if (!isEqual) throw Failure{fmt::format("the save's {} is {}, not {}", step.path, found.dump(), step.text)};
}

void Playtest::ExpectEvent(const std::string& name, int count) {
  const Path current = options_.data / DesktopAnalytics::kFileName;
  const Path older = options_.data / DesktopAnalytics::kOlderFileName;
  std::vector<std::string> names;
  const std::uintmax_t identity = FileIdentity(current);
  if (eventMark_.file != 0 && eventMark_.file != identity) {
    // The file that was read last has been moved aside; what it gained since is there.
    if (FileIdentity(older) == eventMark_.file) ReadEvents(older, eventMark_.offset, names);
    eventMark_.offset = 0;
  }
  eventMark_.file = identity;
  ReadEvents(current, eventMark_.offset, names);
  const auto found = std::ranges::count(names, name);
  const std::string logged = names.empty() ? "none" : fmt::format("{}", fmt::join(names, ", "));
  if (count < 0 && found == 0)
    throw Failure{fmt::format("no analytics event {} since the last expect_event; logged: {}", name, logged)};
  if (count >= 0 && found != count) {
    throw Failure{fmt::format("{} analytics events {} since the last expect_event, not {}; logged: {}", found, name,
                              count, logged)};
  }
}

}  // namespace sashay::playtest
