#include "engine/assets/image.h"

#include <stdexcept>
#include <string>

#include <fmt/core.h>
#include <png.h>

namespace sashay {
namespace {

// Larger pictures are more likely a corrupt header than art, and would ask for gigabytes.
constexpr png_uint_32 kLargestSide = 16384;

// Frees libpng's state on every way out.
struct PngState {
  png_image image{};

  PngState() { image.version = PNG_IMAGE_VERSION; }
  PngState(const PngState&) = delete;
  PngState& operator=(const PngState&) = delete;
  ~PngState() { png_image_free(&image); }
};

}  // namespace

// libpng's simplified interface turns every colour type and bit depth into 8-bit RGBA and reports errors
// through its message instead of a long jump, which would skip C++ destructors.
Image DecodePng(std::string_view bytes, std::string_view what) {
  PngState state;
  if (!png_image_begin_read_from_memory(&state.image, bytes.data(), bytes.size()))
    throw std::runtime_error(fmt::format("{}: not a PNG picture ({})", what, state.image.message));
  if (state.image.width == 0 || state.image.height == 0 || state.image.width > kLargestSide ||
      state.image.height > kLargestSide)
    throw std::runtime_error(fmt::format("{}: a PNG picture of {} x {} pixels is out of range", what, state.image.width,
                                         state.image.height));

  state.image.format = PNG_FORMAT_RGBA;
  Image result;
  result.size = Int2(int(state.image.width), int(state.image.height));
  result.pixels.resize(PNG_IMAGE_SIZE(state.image));
  if (!png_image_finish_read(&state.image, nullptr, result.pixels.data(), 0, nullptr))
    throw std::runtime_error(fmt::format("{}: broken PNG picture ({})", what, state.image.message));
  return result;
}

std::string EncodePng(const Image& image) {
  if (image.IsEmpty() || image.pixels.size() != std::size_t(image.size.x) * std::size_t(image.size.y) * 4)
    throw std::invalid_argument(fmt::format("EncodePng: {} bytes do not make a {} x {} picture", image.pixels.size(),
                                            image.size.x, image.size.y));
  PngState state;
  state.image.width = png_uint_32(image.size.x);
  state.image.height = png_uint_32(image.size.y);
  state.image.format = PNG_FORMAT_RGBA;

  png_alloc_size_t length = 0;
  if (!png_image_write_to_memory(&state.image, nullptr, &length, 0, image.pixels.data(), 0, nullptr))
    throw std::runtime_error(fmt::format("EncodePng: {}", state.image.message));
  std::string bytes(length, '\0');
  if (!png_image_write_to_memory(&state.image, bytes.data(), &length, 0, image.pixels.data(), 0, nullptr))
    throw std::runtime_error(fmt::format("EncodePng: {}", state.image.message));
  bytes.resize(length);
  return bytes;
}

}  // namespace sashay
