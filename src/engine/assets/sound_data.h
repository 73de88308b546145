#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace sashay {

// Decoded sound: interleaved 16-bit samples.
struct SoundData {
  int rate = 44100;
  int channels = 2;
  std::vector<std::int16_t> samples;

  float Length() const { return samples.empty() ? 0 : float(samples.size()) / float(channels * rate); }
};

// Throws std::runtime_error naming `what` when the bytes are no whole Ogg Vorbis stream.
SoundData DecodeOgg(std::string_view bytes, std::string_view what);

}  // namespace sashay
