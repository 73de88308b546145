/*
 * Turns an Ogg Vorbis stream held in memory into interleaved 16-bit samples, or throws
 * std::runtime_error with the caller's label in front. The container's pages are walked first,
 * then vorbisfile reads the same bytes through callbacks that share one cursor, and decoded blocks
 * are appended until the stream ends. The input is viewed rather than copied, so it must stay
 * alive for the whole call.
 */
#include "engine/assets/sound_data.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include <fmt/core.h>
#include <vorbis/vorbisfile.h>

namespace sashay {
namespace {

// vorbisfile reads through these, so that the stream never has to be a file.
struct Cursor {
  std::string_view bytes;
  std::size_t offset = 0;
};

// Works like fread: copies what is left, up to the request, and returns whole items. With 10 bytes
// left and a request for 4096 items of size 1, it copies 10 and returns 10; at the end it returns
// 0. The subtraction cannot wrap, because neither this function nor Seek moves the offset past the
// end.
std::size_t Read(void* into, std::size_t size, std::size_t count, void* source) {
  auto& cursor = *static_cast<Cursor*>(source);
  std::size_t length = std::min(size * count, cursor.bytes.size() - cursor.offset);
  std::memcpy(into, cursor.bytes.data() + cursor.offset, length);
  cursor.offset += length;
  return size == 0 ? 0 : length / size;
}

int Seek(void* source, ogg_int64_t offset, int whence) {
  auto& cursor = *static_cast<Cursor*>(source);
  auto base = whence == SEEK_SET   ? ogg_int64_t(0)
              : whence == SEEK_CUR ? ogg_int64_t(cursor.offset)
                                   : ogg_int64_t(cursor.bytes.size());
  // The end itself is a valid target, since seeking there and calling Tell is how the stream's
  // length is found. A refused seek leaves the offset as it was.
  if (base + offset < 0 || base + offset > ogg_int64_t(cursor.bytes.size())) return -1;
  cursor.offset = std::size_t(base + offset);
  return 0;
}

long Tell(void* source) { return long(static_cast<Cursor*>(source)->offset); }

// vorbisfile decodes a stream cut at a page boundary without complaint, so the pages are walked first: each
// must be whole, and the last must close the stream.
void CheckPages(std::string_view bytes, std::string_view what) {
  std::size_t offset = 0;
  bool isClosed = false;
  while (offset < bytes.size()) {
    constexpr std::size_t kHeader = 27;
    if (bytes.size() - offset < kHeader || bytes.substr(offset, 4) != "OggS")
      throw std::runtime_error(fmt::format("{}: not an Ogg stream at byte {}", what, offset));
    auto flags = std::uint8_t(bytes[offset + 5]);
    std::size_t segments = std::uint8_t(bytes[offset + 26]);
    // The segment table must lie within the bytes before the loop below reads it.
    if (bytes.size() - offset < kHeader + segments)
      throw std::runtime_error(fmt::format("{}: the Ogg stream is cut short", what));
    std::size_t body = 0;
    for (std::size_t i = 0; i < segments; ++i) body += std::uint8_t(bytes[offset + kHeader + i]);
    // Segments of 255 and 10 bytes make a page of 27 + 2 + 265 = 294 bytes.
    std::size_t length = kHeader + segments + body;
    if (bytes.size() - offset < length) throw std::runtime_error(fmt::format("{}: the Ogg stream is cut short", what));
    // Overwritten by each page, so only the last one's end-of-stream flag counts. Empty input
    // leaves it false and is rejected.
    isClosed = (flags & 4) != 0;
    offset += length;
  }
  if (!isClosed) throw std::runtime_error(fmt::format("{}: the Ogg stream is cut short", what));
}

struct OpenStream {
  OggVorbis_File file{};
  OpenStream() = default;
  OpenStream(const OpenStream&) = delete;
  OpenStream& operator=(const OpenStream&) = delete;
  ~OpenStream() { ov_clear(&file); }
};

}  // namespace

SoundData DecodeOgg(std::string_view bytes, std::string_view what) {
  CheckPages(bytes, what);
  Cursor cursor{bytes};
  // Declared after the cursor, so it is cleared while the cursor it points to still exists.
  OpenStream stream;
  ov_callbacks callbacks{Read, Seek, nullptr, Tell};
  if (int code = ov_open_callbacks(&cursor, &stream.file, nullptr, 0, callbacks); code < 0) {
    // ov_clear on a file that failed to open is safe: ov_open_callbacks leaves it cleared.
    throw std::runtime_error(fmt::format("{}: not an Ogg Vorbis stream (error {})", what, code));
  }
  const vorbis_info* info = ov_info(&stream.file, -1);
  if (!info || info->channels < 1 || info->rate < 1)
    throw std::runtime_error(fmt::format("{}: the Ogg Vorbis stream has no sound format", what));

  SoundData sound;
  sound.rate = int(info->rate);
  sound.channels = info->channels;
  // The total counts samples per channel, hence the product. It is negative on failure, and then
  // the vector simply grows as needed.
  if (auto total = ov_pcm_total(&stream.file, -1); total > 0)
    sound.samples.reserve(std::size_t(total) * std::size_t(sound.channels));

  char buffer[16384];
  for (;;) {
    int section = 0;
    // Asks for signed 16-bit samples, low byte first. The result is a byte count over all
    // channels: 4096 bytes add 2048 samples, or 1024 moments of stereo.
    long length = ov_read(&stream.file, buffer, sizeof buffer, 0, 2, 1, &section);
    if (length == 0) break;
    if (length < 0) throw std::runtime_error(fmt::format("{}: broken Ogg Vorbis data (error {})", what, length));
    const vorbis_info* part = ov_info(&stream.file, section);
    // A chained stream may switch format between sections, but the result has one rate and channel
    // count for all samples.
    if (!part || part->channels != sound.channels || part->rate != sound.rate)
      throw std::runtime_error(fmt::format("{}: the sound format changes within the stream", what));
    auto first = sound.samples.size();
    sound.samples.resize(first + std::size_t(length) / 2);
    std::memcpy(sound.samples.data() + first, buffer, std::size_t(length) / 2 * 2);
  }
  if (sound.samples.empty()) throw std::runtime_error(fmt::format("{}: the Ogg Vorbis stream holds no sound", what));
  return sound;
}

}  // namespace sashay
