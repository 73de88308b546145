/*
 * Checks the PNG encoder and decoder against each other and against pictures that libpng wrote
 * directly. WriteAs goes round EncodePng to produce layouts other than 8-bit RGBA, so DecodePng
 * also meets input from a second writer. Broken input has to raise a runtime_error that carries
 * the name the caller passed in, while a malformed Image given to the encoder raises
 * invalid_argument.
 */
#include "engine/assets/image.h"

#include <stdexcept>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <png.h>

namespace sashay {
namespace {

using ::testing::HasSubstr;

// Writes a 2 x 1 picture in another of PNG's layouts, so that decoding has to convert it.
std::string WriteAs(png_uint_32 format, const void* pixels) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = 2;
  image.height = 1;
  image.format = format;
  // Goes in as the room in the buffer and comes back as the number of bytes written, so the resize
  // below drops the unused tail.
  png_alloc_size_t length = 1 << 16;
  std::string bytes(length, '\0');
  EXPECT_TRUE(png_image_write_to_memory(&image, bytes.data(), &length, 0, pixels, 0, nullptr)) << image.message;
  bytes.resize(length);
  return bytes;
}

TEST(Png, RoundTripKeepsEveryByte) {
  Image image{{3, 2}, {}};
  // The last value is 23 * 11 = 253, so nothing wraps round and all 24 bytes differ, which shows
  // up a swapped channel, pixel or row.
  for (int i = 0; i < 3 * 2 * 4; ++i) image.pixels.push_back(std::uint8_t(i * 11));
  Image back = DecodePng(EncodePng(image), "round.png");
  EXPECT_EQ(back.size, image.size);
  EXPECT_EQ(back.pixels, image.pixels);
}

TEST(Png, OtherLayoutsBecomeEightBitRgba) {
  const std::uint8_t gray[] = {0, 200};
  const std::uint8_t rgb[] = {10, 20, 30, 40, 50, 60};
  const std::uint16_t gray16[] = {0, 65535};  // Linear 16-bit, written as a 16-bit grey PNG.
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::uint8_t> pixels;
  };
  const Case cases[] = {
      {"grey", WriteAs(PNG_FORMAT_GRAY, gray), {0, 0, 0, 255, 200, 200, 200, 255}},
      {"rgb", WriteAs(PNG_FORMAT_RGB, rgb), {10, 20, 30, 255, 40, 50, 60, 255}},
      {"grey 16", WriteAs(PNG_FORMAT_LINEAR_Y, gray16), {0, 0, 0, 255, 255, 255, 255, 255}},
  };
  for (const Case& test : cases) {
    Image image = DecodePng(test.bytes, test.name);
    EXPECT_EQ(image.size, Int2(2, 1)) << test.name;
    EXPECT_EQ(image.pixels, test.pixels) << test.name;
  }
}

TEST(Png, BadBytesNameTheFile) {
  Image image{{4, 4}, std::vector<std::uint8_t>(64, 128)};
  std::string whole = EncodePng(image);
  for (std::string bytes : {std::string(), std::string("not a picture at all"), whole.substr(0, whole.size() / 2)}) {
    try {
      DecodePng(bytes, "icons/broken.png");
      ADD_FAILURE() << "decoded " << bytes.size() << " bytes";
    } catch (const std::runtime_error& error) {
      EXPECT_THAT(error.what(), HasSubstr("icons/broken.png"));
    }
  }
  // 4 x 4 RGBA needs 64 bytes, so 10 cannot fill the picture.
  EXPECT_THROW(EncodePng(Image{{4, 4}, std::vector<std::uint8_t>(10)}), std::invalid_argument);
}

}  // namespace
}  // namespace sashay
