#pragma once

// Reads the fields of one JSON object into typed values and notes, per field, what could not be read, so that a
// bad record is reported by file, line and field instead of stopping the load.

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "catalog/category.h"
#include "engine/core/color.h"
#include "engine/core/json.h"
#include "engine/core/names.h"

namespace sashay {

class JsonFields {
 public:
  // Enumerations by member name, as authored content has them, or by number, as the save stores them.
  enum class Enums { ByName, ByNumber };

  JsonFields(const Json& object, Enums enums) : object_(object), enums_(enums) {}

  // Fills `into` from the key. A missing key is a problem only when `isRequired`; a value of the wrong kind
  // always is, and leaves `into` as it was.
  template <class T>
  bool Read(std::string_view key, T& into, bool isRequired = true) {
    const auto found = object_.find(key);
    if (found == object_.end() || (found->is_null() && !isRequired)) {
      if (isRequired) problems.push_back(fmt::format("{}: missing", key));
      return false;
    }
    std::string why;
    if (std::optional<T> value = Convert<T>(*found, why)) {
      into = std::move(*value);
      return true;
    }
    problems.push_back(fmt::format("{}: {}", key, why));
    return false;
  }

  // The same for a member's value that is itself an object or an array.
  const Json* Find(std::string_view key) const {
    const auto found = object_.find(key);
    return found == object_.end() ? nullptr : &*found;
  }

  template <class T>
  std::optional<T> Convert(const Json& value, std::string& why) const {
    if constexpr (std::same_as<T, bool>) {
      if (value.is_boolean()) return value.get<bool>();
      why = "must be true or false";
    } else if constexpr (std::same_as<T, std::string>) {
      if (value.is_string()) return value.get<std::string>();
      why = "must be a string";
    } else if constexpr (std::same_as<T, float>) {
      if (value.is_number()) return value.get<float>();
      why = "must be a number";
    } else if constexpr (std::same_as<T, int>) {
      if (const std::optional<int> number = WholeNumber(value)) return *number;
      why = "must be a whole number";
    } else if constexpr (std::same_as<T, Color>) {
      if (value.is_string())
        if (const auto color = ParseColor(value.get<std::string>())) return *color;
      if (value.is_object() && value.contains("r") && value.contains("g") && value.contains("b")) {
        const auto channel = [&](const char* name, float fallback) {
          const auto found = value.find(name);
          return found != value.end() && found->is_number() ? found->get<float>() : fallback;
        };
        return Color(channel("r", 0), channel("g", 0), channel("b", 0), channel("a", 1));
      }
      why = "must be \"#RRGGBB\" or an object of r, g, b and a";
    } else if constexpr (std::is_enum_v<T>) {
      if (enums_ == Enums::ByName && value.is_string()) {
        if (const auto member = ParseEnum<T>(value.get<std::string>())) return *member;
        why = fmt::format("\"{}\" names no {}", value.get<std::string>(), TypeName<T>());
      } else if (enums_ == Enums::ByNumber && value.is_number_integer()) {
        const std::optional<int> number = WholeNumber(value);
        if (number && !EnumName(static_cast<T>(*number)).empty()) return static_cast<T>(*number);
        why = fmt::format("{} is no {}", value.dump(), TypeName<T>());
      } else {
        why = enums_ == Enums::ByName ? fmt::format("must name a {}", TypeName<T>())
                                      : fmt::format("must be the number of a {}", TypeName<T>());
      }
    } else {
      static_assert(sizeof(T) == 0, "JsonFields reads bool, int, float, string, Color and enumerations");
    }
    return std::nullopt;
  }

  std::vector<std::string> problems;

 private:
  // An unsigned number is read as unsigned, so that a huge one does not wrap into range.
  static std::optional<int> WholeNumber(const Json& value) {
    if (value.is_number_unsigned()) {
      const std::uint64_t number = value.get<std::uint64_t>();
      return std::in_range<int>(number) ? std::optional<int>(static_cast<int>(number)) : std::nullopt;
    }
    if (!value.is_number_integer()) return std::nullopt;
    const std::int64_t number = value.get<std::int64_t>();
    return std::in_range<int>(number) ? std::optional<int>(static_cast<int>(number)) : std::nullopt;
  }

  const Json& object_;
  Enums enums_;
};

// The records of a text with one JSON object a line. Blank lines are skipped; a line that is no object is
// reported and skipped. `read` gets the object and its line number and returns its problems.
template <class Read>
void ForEachJsonLine(std::string_view text, Read&& read) {
  int number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++number;
    if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
    read(Json::parse(line, nullptr, false), number);
  }
}

}  // namespace sashay
