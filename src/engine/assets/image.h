#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace sashay {

// A picture in memory: rows from the top, four bytes a pixel (r, g, b, a), colours as on screen (sRGB) and
// not premultiplied.
struct Image {
  Int2 size{0};
  std::vector<std::uint8_t> pixels;

  bool IsEmpty() const { return size.x <= 0 || size.y <= 0; }
};

// Throws std::runtime_error naming `what` when the bytes are not a whole PNG file.
Image DecodePng(std::string_view bytes, std::string_view what);
std::string EncodePng(const Image& image);

}  // namespace sashay
