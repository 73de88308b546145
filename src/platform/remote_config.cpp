/*
 * Converts a value's text on demand, without throwing: text that cannot be read as a number gives
 * 0, and text not listed as true gives false.
 */
#include "platform/remote_config.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace sashay {

double RemoteConfig::Value::AsDouble() const {
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // strtod stops at the first character it cannot use, so "12px" gives 12; end stays at the start
  // only when nothing was read.
  return end == text.c_str() ? 0 : value;
}

std::int64_t RemoteConfig::Value::AsInteger() const {
  const double value = AsDouble();
  if (!std::isfinite(value)) return 0;
  // A whole number keeps all its digits; a fraction is cut towards zero.
  char* end = nullptr;
  const long long whole = std::strtoll(text.c_str(), &end, 10);
  if (end != text.c_str() && *end == '\0') return whole;
  // As a double the maximum rounds up to 2^63, so >= also catches the first value the cast could
  // not hold.
  if (value >= static_cast<double>(std::numeric_limits<std::int64_t>::max()))
    return std::numeric_limits<std::int64_t>::max();
  if (value <= static_cast<double>(std::numeric_limits<std::int64_t>::min()))
    return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(value);
}

bool RemoteConfig::Value::AsBool() const {
  std::string lower = text;
  std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower == "true" || lower == "1" || lower == "yes" || lower == "on";
}

}  // namespace sashay
