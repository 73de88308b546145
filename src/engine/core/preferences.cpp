/*
 * Keeps the preferences in memory and mirrors them to one JSON file. The constructor loads the
 * file; getters and setters then touch only the map, and Set marks it as changed for a later save.
 * An unreadable file is renamed before anything is written in its place, and as long as that
 * fails, saving fails too.
 */
#include "engine/core/preferences.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/json.h"
#include "engine/core/log.h"

namespace sashay {

Preferences::Preferences(Path file) : file_(std::move(file)) {
  isFileUnreadable_ = !Log::Failures("The preferences in " + file_.string() + " are unreadable", [&] { Load(); });
  // If the rename fails, the flag stays set and Save tries again.
  Log::Failures("The preferences cannot be set aside", [&] { SetUnreadableFileAside(); });
}

void Preferences::Load() {
  // A missing file is a normal first start, with an empty map.
  if (!std::filesystem::exists(file_)) return;
  const Json stored = Json::parse(ReadFile(file_));
  // All or nothing: a file that is unreadable in part is set aside whole, and none of it is taken.
  std::map<std::string, Value> values;
  // Throws if the top level is not an object, which makes the file unreadable.
  for (const auto& [key, value] : stored.get_ref<const Json::object_t&>()) {
    if (value.is_number()) {
      // This writer never stores a number that does not fit; a file that holds one was made elsewhere.
      const double number = value.get<double>();
      // The written form decides the kind: 3 loads as an int and 3.0 as a float. Whole floats are
      // written with their ".0", so they keep their kind across a save.
      const bool isInt = value.is_number_integer();
      if (isInt ? number < INT_MIN || number > INT_MAX : std::abs(number) > FLT_MAX) {
        throw std::out_of_range(fmt::format("\"{}\" holds {}, which is too large", key, value.dump()));
      }
      if (isInt) {
        values[key] = value.get<int>();
      } else {
        values[key] = static_cast<float>(number);
      }
    } else {
      // Throws for booleans, nulls, arrays and objects, which have no place in Value.
      values[key] = value.get<std::string>();
    }
  }
  values_ = std::move(values);
}

void Preferences::SetUnreadableFileAside() {
  // Tries 1, 2, 3 and so on until a name is free, so earlier set-aside files survive. Does nothing
  // when the flag is clear.
  for (int number = 1; isFileUnreadable_; ++number) {
    const Path aside = Path(file_) += fmt::format(".unreadable-{}", number);
    if (std::filesystem::exists(aside)) continue;
    std::filesystem::rename(file_, aside);
    Log::Warning("The unreadable preferences are kept as {}", aside.string());
    // Reached only after the rename, which throws on failure.
    isFileUnreadable_ = false;
  }
}

template <class T>
T Preferences::Read(const std::string& key, T fallback) const {
  const auto found = values_.find(key);
  // Null when the key holds another kind: there is no conversion, so a key set with SetInt gives
  // GetFloat its fallback.
  const T* value = found == values_.end() ? nullptr : std::get_if<T>(&found->second);
  return value ? *value : fallback;
}

int Preferences::GetInt(const std::string& key, int fallback) { return Get().Read(key, fallback); }

float Preferences::GetFloat(const std::string& key, float fallback) { return Get().Read(key, fallback); }

std::string Preferences::GetString(const std::string& key, std::string fallback) {
  return Get().Read(key, std::move(fallback));
}

void Preferences::SetFloat(const std::string& key, float value) {
  // JSON has no way to write the others, and the whole file would become unreadable.
  Get().Set(key, std::isnan(value) ? 0 : std::clamp(value, -FLT_MAX, FLT_MAX));
}

void Preferences::Set(const std::string& key, Value value) {
  // Setting an equal value leaves the state alone, so code may set the same value in every frame
  // without causing writes.
  if (const auto old = values_.find(key); old != values_.end() && old->second == value) return;
  values_[key] = std::move(value);
  state_ = State::Changed;
}

void Preferences::Save() {
  Preferences& self = Get();
  if (self.state_ == State::Saved) return;
  const bool isWritten = Log::Failures("The preferences were not saved", [&] {
    // Must come before the write: if it throws, the unreadable file is not overwritten.
    self.SetUnreadableFileAside();
    Json stored = Json::object();
    for (const auto& [key, value] : self.values_) {
      stored[key] = std::visit([](const auto& held) { return Json(held); }, value);
    }
    ReplaceFile(self.file_, ToText(stored));
  });
  // After a failure SaveChanges holds back, but a direct Save tries again, and so does SaveChanges
  // once Set has marked a new change.
  self.state_ = isWritten ? State::Saved : State::WriteFailed;
}

void Preferences::SaveChanges() {
  if (Get().state_ == State::Changed) Save();
}

}  // namespace sashay
