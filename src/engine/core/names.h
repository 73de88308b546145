#pragma once

// The names of types and enumerators, read out of the compiler's own function signatures.

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <string_view>
#include <utility>

namespace sashay {
namespace detail {

constexpr std::string_view LastIdentifier(std::string_view signature) {
  signature.remove_suffix(1);  // The closing bracket of "[T = sashay::Name]".
  const std::string_view name = signature.substr(signature.find_last_of(": )") + 1);
  return name[0] >= '0' && name[0] <= '9' ? std::string_view() : name;
}

template <auto Value>
constexpr auto EnumeratorName() {
  return LastIdentifier(__PRETTY_FUNCTION__);
}

template <class E, std::size_t... Values>
constexpr auto EnumeratorNames(std::index_sequence<Values...>) {
  return std::array{EnumeratorName<static_cast<E>(Values)>()...};
}

template <class E>
inline constexpr auto kEnumeratorNames = EnumeratorNames<E>(std::make_index_sequence<256>());

}  // namespace detail

inline bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// The name of a class that is no template, without its namespace.
template <class T>
constexpr auto TypeName() {
  return detail::LastIdentifier(__PRETTY_FUNCTION__);
}

// The name of an `enum class` member whose value lies in 0..255; empty for any other value.
template <class E>
constexpr std::string_view EnumName(E value) {
  const auto index = static_cast<std::size_t>(value);
  return index < detail::kEnumeratorNames<E>.size() ? detail::kEnumeratorNames<E>[index] : "";
}

// The member of that name, ignoring case.
template <class E>
std::optional<E> ParseEnum(std::string_view name) {
  const auto& names = detail::kEnumeratorNames<E>;
  const auto found = std::ranges::find_if(names, [&](auto other) { return EqualIgnoringCase(name, other); });
  if (name.empty() || found == names.end()) return std::nullopt;
  return static_cast<E>(found - names.begin());
}

}  // namespace sashay
