/*
 * Turns colour text into a Color: "#FF000080" gives full red with alpha 128/255.
 */
#include "engine/core/color.h"

#include <charconv>

namespace sashay {

std::optional<Color> ParseColor(std::string_view text) {
  if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) return std::nullopt;
  std::uint32_t hex = 0;
  const char* end = text.data() + text.size();
  // Parsing stops short of the end at a character that is no hex digit.
  if (std::from_chars(text.data() + 1, end, hex, 16).ptr != end) return std::nullopt;
  return text.size() == 7 ? Rgb(hex) : Rgb(hex >> 8, (hex & 255) / 255.f);
}

}  // namespace sashay
