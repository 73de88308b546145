/*
 * Encodes interleaved stereo floats into Ogg Vorbis bytes in memory. EncodeOgg hands libsndfile
 * five callbacks that treat a Memory as a file, feeds it the sound in blocks and closes it, which
 * writes out the last pages. FixSerial then walks the finished pages, so it has to come after the
 * close.
 */
#include "bake/sound/ogg_writer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>

#include <fmt/core.h>
#include <sndfile.h>

namespace sashay::bake {

namespace {

// Stands in for a file: `at` is the read and write position, and a seek may leave it past the end
// of `bytes`.
struct Memory {
  std::string bytes;
  sf_count_t at = 0;
};

sf_count_t Length(void* data) { return sf_count_t(static_cast<Memory*>(data)->bytes.size()); }

sf_count_t Seek(sf_count_t offset, int whence, void* data) {
  Memory& memory = *static_cast<Memory*>(data);
  sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? memory.at : sf_count_t(memory.bytes.size());
  memory.at = std::max<sf_count_t>(0, base + offset);
  return memory.at;
}

sf_count_t Read(void* into, sf_count_t count, void* data) {
  Memory& memory = *static_cast<Memory*>(data);
  sf_count_t left = std::max<sf_count_t>(0, sf_count_t(memory.bytes.size()) - memory.at);
  count = std::min(count, left);
  std::memcpy(into, memory.bytes.data() + memory.at, std::size_t(count));
  memory.at += count;
  return count;
}

sf_count_t Write(const void* from, sf_count_t count, void* data) {
  Memory& memory = *static_cast<Memory*>(data);
  // Writing inside the bytes replaces them, and writing past the end grows them: with 10 bytes, a
  // position of 8 and a count of 4, the size becomes 12.
  std::size_t end = std::size_t(memory.at + count);
  if (memory.bytes.size() < end) memory.bytes.resize(end);
  std::memcpy(memory.bytes.data() + memory.at, from, std::size_t(count));
  memory.at += count;
  return count;
}

sf_count_t Tell(void* data) { return static_cast<Memory*>(data)->at; }

// The checksum of an Ogg page: CRC-32 with the polynomial 0x04C11DB7, not reflected, starting from 0.
std::uint32_t PageCrc(const unsigned char* page, std::size_t size) {
  static const std::array<std::uint32_t, 256> kTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t r = i << 24;
      for (int bit = 0; bit < 8; ++bit) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
      table[i] = r;
    }
    return table;
  }();
  std::uint32_t crc = 0;
  for (std::size_t i = 0; i < size; ++i) crc = (crc << 8) ^ kTable[((crc >> 24) ^ page[i]) & 0xFF];
  return crc;
}

void FixSerial(std::string& bytes) {
  constexpr std::uint32_t kSerial = 0x53534831;
  auto* data = reinterpret_cast<unsigned char*>(bytes.data());
  std::size_t at = 0;
  while (at + 27 <= bytes.size()) {
    if (std::memcmp(data + at, "OggS", 4) != 0) throw std::runtime_error("the encoder wrote no Ogg page");
    // A page is a 27-byte header, a table of segment lengths and the segments. With two segments
    // of 255 and 10 bytes the size is 27 + 2 + 255 + 10 = 294.
    std::size_t segments = data[at + 26], size = 27 + segments;
    if (at + size > bytes.size()) break;
    for (std::size_t i = 0; i < segments; ++i) size += data[at + 27 + i];
    if (at + size > bytes.size()) throw std::runtime_error("the encoder wrote a short Ogg page");
    // The serial and the checksum are stored low byte first. The checksum covers its own four
    // bytes as zeros, so they are cleared before PageCrc runs.
    for (int i = 0; i < 4; ++i) {
      data[at + 14 + std::size_t(i)] = static_cast<unsigned char>(kSerial >> (8 * i));
      data[at + 22 + std::size_t(i)] = 0;
    }
    std::uint32_t crc = PageCrc(data + at, size);
    for (int i = 0; i < 4; ++i) data[at + 22 + std::size_t(i)] = static_cast<unsigned char>(crc >> (8 * i));
    at += size;
  }
}

}  // namespace

std::string EncodeOgg(const Audio& audio, double quality) {
  Memory memory;
  // libsndfile keeps the pointer to `memory` and calls back through it, so `memory` must live
  // until sf_close.
  SF_VIRTUAL_IO io{Length, Seek, Read, Write, Tell};
  SF_INFO info{};
  info.samplerate = audio.rate;
  info.channels = 2;
  info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
  SNDFILE* file = sf_open_virtual(&io, SFM_WRITE, &info, &memory);
  if (!file) throw std::runtime_error(fmt::format("the Ogg Vorbis encoder refused: {}", sf_strerror(nullptr)));
  // The quality has to be set before the first samples are written.
  sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
  // In blocks: the encoder takes its input a page at a time, and a whole song at once overruns it.
  sf_count_t frames = sf_count_t(audio.Frames()), written = 0;
  while (written < frames) {
    sf_count_t count = std::min<sf_count_t>(4096, frames - written);
    if (sf_writef_float(file, audio.samples.data() + 2 * written, count) != count) break;
    written += count;
  }
  // The message is read before sf_close, because the handle is gone afterwards.
  std::string problem = written == frames ? "" : sf_strerror(file);
  sf_close(file);
  if (!problem.empty()) throw std::runtime_error(fmt::format("the Ogg Vorbis encoder failed: {}", problem));
  FixSerial(memory.bytes);
  return memory.bytes;
}

}  // namespace sashay::bake
