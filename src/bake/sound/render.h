#pragma once

// Turns a score into sound: its notes played by FluidSynth from a General MIDI sound font, its noise voices made
// in code, then mastered (master.h) and written as Ogg Vorbis (ogg_writer.h).

#include <filesystem>
#include <string>
#include <vector>

#include "bake/sound/score.h"

namespace sashay::bake {

inline constexpr int kSampleRate = 44100;
inline const std::filesystem::path kSoundFont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";

// Interleaved stereo.
struct Audio {
  int rate = kSampleRate;
  std::vector<float> samples;

  std::size_t Frames() const { return samples.size() / 2; }
};

// Every note and hit from second 0 to the end of the form and its tail, as the synthesizer gives them. Throws
// std::runtime_error when the sound font cannot be read.
Audio Synthesize(const Score& score, const std::filesystem::path& soundFont = kSoundFont);

// The Ogg Vorbis bytes of the score, mastered; the same score gives the same bytes. Its decoded samples stay below
// -1 dB of full scale.
std::string RenderScore(const Score& score, const std::filesystem::path& soundFont = kSoundFont);

}  // namespace sashay::bake
