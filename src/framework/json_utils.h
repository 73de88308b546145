#pragma once

// Settings objects as JSON files. A settings class lists its public fields for this, once:
//
//   template <class Self, class Visitor>
//   static void Fields(Self& self, Visitor&& field) {
//     SASHAY_FIELD(gameplay_countdown);  // field("gameplay_countdown", self.gameplay_countdown)
//   }
//
// Fields may be int, bool, float, std::string or an enumeration.

#include <concepts>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/names.h"

#define SASHAY_FIELD(name) field(#name, self.name)

namespace sashay::Orvik::Utilities {
namespace detail {

// The object in `text`, or none after an error that names `file`.
std::optional<Json> ParseObject(std::string_view text, const Path& file);
// The member named `name`, or else the first whose name differs only in case.
const Json* FindMember(const Json& object, std::string_view name);
void ReportWrongKind(const Path& file, std::string_view key, const Json& value, std::string_view kind);

template <class F>
std::optional<F> Convert(const Json& value) {
  if constexpr (std::same_as<F, bool>) {
    if (value.is_boolean()) return value.get<bool>();
  } else if constexpr (std::same_as<F, std::string>) {
    if (value.is_string()) return value.get<std::string>();
  } else if constexpr (std::floating_point<F>) {
    if (value.is_number()) return value.get<F>();
  } else if constexpr (std::integral<F>) {
    if (value.is_number_unsigned()) {
      const auto number = value.get<std::uint64_t>();
      if (number <= static_cast<std::uint64_t>(std::numeric_limits<F>::max())) return static_cast<F>(number);
    } else if (value.is_number_integer()) {
      const auto number = value.get<std::int64_t>();
      if (std::in_range<F>(number)) return static_cast<F>(number);
    }
  } else if constexpr (std::is_enum_v<F>) {
    // By name, or by number as older files have it.
    if (value.is_string()) return ParseEnum<F>(value.get<std::string>());
    if (const auto number = Convert<std::underlying_type_t<F>>(value)) return static_cast<F>(*number);
  }
  return std::nullopt;
}

template <class F>
constexpr std::string_view KindName() {
  if constexpr (std::same_as<F, bool>) return "true or false";
  if constexpr (std::same_as<F, std::string>) return "a string";
  if constexpr (std::floating_point<F>) return "a number";
  if constexpr (std::integral<F>) return "a whole number in range";
  if constexpr (std::is_enum_v<F>) return "one of the names of its kind";
}

template <class F>
Json ToJson(const F& value) {
  if constexpr (std::is_enum_v<F>) {
    const std::string_view name = EnumName(value);
    return name.empty() ? Json(static_cast<std::underlying_type_t<F>>(value)) : Json(name);
  } else {
    return Json(value);
  }
}

}  // namespace detail

class JsonUtils {
 public:
  // Fills `object` from the JSON object in `text`: every key that names a field (exactly, or else ignoring
  // case) sets it; other fields keep their values, and other keys are ignored. Text that is no JSON object, or
  // a value of the wrong kind, is logged as an error that names `file` and the key; what cannot be read keeps
  // its value, and the rest is read.
  template <class T>
  static void Populate(T& object, std::string_view text, const Path& file) {
    const std::optional<Json> parsed = detail::ParseObject(text, file);
    if (!parsed) return;
    T::Fields(object, [&]<class F>(std::string_view name, F& field) {
      const Json* value = detail::FindMember(*parsed, name);
      if (!value) return;
      if (std::optional<F> converted = detail::Convert<F>(*value)) {
        field = std::move(*converted);
      } else {
        detail::ReportWrongKind(file, name, *value, detail::KindName<F>());
      }
    });
  }

  // Every field, in the order listed.
  template <class T>
  static Json ToJson(const T& object) {
    Json written = Json::object();
    T::Fields(object, [&](std::string_view name, const auto& field) { written[name] = detail::ToJson(field); });
    return written;
  }

  // From the file of that name in the data directory. A missing file leaves the object as it is, and so does
  // one that cannot be read (logged).
  template <class T>
  static void LoadFromPersistentData(T& object, const std::string& fileName) {
    const Path file = PersistentFile(fileName);
    if (const std::optional<std::string> text = ReadPersistentFile(file)) Populate(object, *text, file);
  }

  // Replaces the file of that name in the data directory as a whole, compact. A failed write throws
  // std::system_error and leaves the old file.
  template <class T>
  static void SaveToPersistentData(const T& object, const std::string& fileName) {
    WritePersistentFile(PersistentFile(fileName), ToJson(object));
  }

 private:
  static Path PersistentFile(const std::string& fileName) { return Application::Get().dataDirectory / fileName; }
  static std::optional<std::string> ReadPersistentFile(const Path& file);
  static void WritePersistentFile(const Path& file, const Json& content);
};

}  // namespace sashay::Orvik::Utilities
