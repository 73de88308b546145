#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/core.h>

namespace sashay {

struct AudioClip::Shared {
  std::shared_ptr<const SoundData> data;
  DeviceForm form;                      // what `chunk` was made for; session 0 before the first
  std::vector<std::uint8_t> converted;  // empty when the device takes the samples as they are
  Mix_Chunk chunk{};
};

AudioClip::AudioClip(std::shared_ptr<const SoundData> data) {
  if (!data) return;
  if (data->rate <= 0) throw std::invalid_argument(fmt::format("a sound at {} samples a second", data->rate));
  if (data->channels < 1 || data->channels > 8)
    throw std::invalid_argument(fmt::format("a sound with {} channels", data->channels));
  if (data->samples.size() % static_cast<std::size_t>(data->channels) != 0)
    throw std::invalid_argument(
        fmt::format("{} samples do not divide into {} channels", data->samples.size(), data->channels));
  shared_ = std::make_shared<Shared>();
  shared_->data = std::move(data);
}

float AudioClip::Length() const { return shared_ ? shared_->data->Length() : 0; }

Mix_Chunk* AudioClip::ChunkFor(const DeviceForm& form) const {
  if (!shared_ || shared_->data->samples.empty()) return nullptr;
  Shared& shared = *shared_;
  if (shared.form.session == form.session) return &shared.chunk;

  const SoundData& data = *shared.data;
  const std::size_t bytes = data.samples.size() * sizeof(std::int16_t);
  SDL_AudioCVT conversion;
  const int needed = SDL_BuildAudioCVT(&conversion, AUDIO_S16SYS, static_cast<Uint8>(data.channels), data.rate,
                                       form.format, static_cast<Uint8>(form.channels), form.rate);
  if (needed < 0) throw std::runtime_error(fmt::format("a sound cannot be converted: {}", SDL_GetError()));
  // Sizes beyond what the mixer counts in are refused rather than cut.
  if (bytes * static_cast<std::size_t>(std::max(conversion.len_mult, 1)) > std::numeric_limits<int>::max())
    throw std::runtime_error(fmt::format("a sound of {:.0f} s is too long to play", data.Length()));

  shared.converted.clear();
  // The mixer only reads the buffer, so a sound in the device's own form plays from the decoded samples.
  auto* buffer = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(data.samples.data()));
  Uint32 length = static_cast<Uint32>(bytes);
  if (needed > 0) {
    shared.converted.resize(bytes * static_cast<std::size_t>(conversion.len_mult));
    std::memcpy(shared.converted.data(), data.samples.data(), bytes);
    conversion.buf = shared.converted.data();
    conversion.len = static_cast<int>(bytes);
    if (SDL_ConvertAudio(&conversion) != 0)
      throw std::runtime_error(fmt::format("a sound cannot be converted: {}", SDL_GetError()));
    buffer = shared.converted.data();
    length = static_cast<Uint32>(conversion.len_cvt);
  }
  // Not allocated by the mixer, so the mixer never frees it.
  shared.chunk = Mix_Chunk{0, buffer, length, MIX_MAX_VOLUME};
  shared.form = form;
  return &shared.chunk;
}

}  // namespace sashay
