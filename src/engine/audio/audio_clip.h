#pragma once

#include <cstdint>
#include <memory>

#include "engine/assets/sound_data.h"

struct Mix_Chunk;

namespace sashay {

// A sound that sources play. Copies share the decoded samples, and the form the mixer plays, which is made the
// first time the clip sounds on a device (silent play never makes it). Main thread only.
class AudioClip {
 public:
  // No sound: playing it does nothing.
  AudioClip() = default;
  // A null `data` makes no sound either. Throws std::invalid_argument for samples that no device could play:
  // a rate that is not positive, no channels, or a count of samples that the channels do not divide.
  explicit AudioClip(std::shared_ptr<const SoundData> data);

  explicit operator bool() const { return shared_ != nullptr; }
  // In seconds; 0 for no sound.
  float Length() const;
  // Copies of one clip are equal.
  bool operator==(const AudioClip& other) const { return shared_ == other.shared_; }

 private:
  friend class Audio;

  // What an open device plays; `session` tells one opening from the next.
  struct DeviceForm {
    std::uint64_t session = 0;
    int rate = 0;
    std::uint16_t format = 0;
    int channels = 0;
  };

  // The clip converted for that device, made on first use and kept until another device asks. Null for no sound.
  // Throws std::runtime_error when the samples cannot be converted.
  Mix_Chunk* ChunkFor(const DeviceForm& form) const;

  struct Shared;
  std::shared_ptr<Shared> shared_;
};

}  // namespace sashay
