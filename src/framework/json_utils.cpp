/*
 * Holds the parts of settings storage that do not depend on the settings type. A load passes from
 * ReadPersistentFile to ParseObject, and then to FindMember for each field. Unreadable input is
 * logged and comes back as an empty result, so the caller's fields stay as they were.
 */
#include "framework/json_utils.h"

#include <filesystem>
#include <system_error>

#include "engine/core/files.h"

namespace sashay::Orvik::Utilities {
namespace detail {

std::optional<Json> ParseObject(std::string_view text, const Path& file) {
  try {
    Json parsed = Json::parse(text);
    // Valid JSON can also be an array or a bare number, which has no named members to look up.
    if (parsed.is_object()) return parsed;
    Log::Error("{} holds no JSON object; its settings are not read", file.string());
  } catch (const Json::exception& error) {
    Log::Error("{} is not valid JSON ({}); its settings are not read", file.string(), error.what());
  }
  return std::nullopt;
}

// The pointer leads into `object` and lasts only as long as it does. The exact match goes first,
// so with both "Gold" and "gold" present each name finds its own value.
const Json* FindMember(const Json& object, std::string_view name) {
  if (const auto exact = object.find(name); exact != object.end()) return &*exact;
  for (const auto& [key, value] : object.items()) {
    if (EqualIgnoringCase(key, name)) return &value;
  }
  return nullptr;
}

void ReportWrongKind(const Path& file, std::string_view key, const Json& value, std::string_view kind) {
  Log::Error("{}: \"{}\" should be {}, not {}; it keeps its value", file.string(), key, kind, ToText(value));
}

}  // namespace detail

std::optional<std::string> JsonUtils::ReadPersistentFile(const Path& file) {
  Log::Info("LoadFromPersistentData: Load file \"{}\"", file.string());
  std::error_code error;
  if (!std::filesystem::exists(file, error)) {
    Log::Info("LoadFromPersistentData: File not found ");
    return std::nullopt;
  }
  try {
    std::string text = ReadFile(file);
    Log::Info("LoadFromPersistentData: File content: {}", text);
    // The file can vanish or be locked after the check above, so the read needs its own guard.
    return text;
  } catch (const std::system_error& failure) {
    Log::Error("LoadFromPersistentData: {}; the settings keep their values", failure.what());
    return std::nullopt;
  }
}

void JsonUtils::WritePersistentFile(const Path& file, const Json& content) {
  Log::Info("SaveToPersistentData: Save to file \"{}\"", file.string());
  const std::string text = ToText(content);
  Log::Info("SaveToPersistentData: File content: {}", text);
  ReplaceFile(file, text);
}

}  // namespace sashay::Orvik::Utilities
