#pragma once

// The sounds that a synthesizer of notes does not make well, made in code from shaped noise:
//   clap      a hand clap: a few quick bursts and a short room
//   applause  many hands for as long as the hit lasts, rising and dying away
//   shutter   a camera shutter: the blade's click, the mirror's clack and its return
//   click     a short clean tick for buttons
// Each voice is the same for the same seed.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace sashay::bake {

bool IsNoiseVoice(std::string_view name);

// Mixes the voice into `samples` (interleaved stereo at `rate`) from frame `at`, growing them as needed. `pan` is
// 0 for the left, 1 for the right; `seconds` is how long the hit is held.
void AddNoiseVoice(std::string_view name, double seconds, float gain, float pan, std::uint32_t seed, int rate,
                   std::vector<float>& samples, std::size_t at);

}  // namespace sashay::bake
