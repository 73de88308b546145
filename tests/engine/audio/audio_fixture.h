/*
 * Gives the audio tests a generated tone and a small world to play it in. Source puts an
 * AudioSource on a new object, and Frames then drives time, audio and the removal of destroyed
 * objects by hand, so a test decides exactly how much game time passes.
 */
#pragma once

#include <cmath>
#include <memory>
#include <numbers>

#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "engine/scene/scheduler.h"

namespace sashay {

// A sine tone of `seconds`.
inline AudioClip Sine(float seconds, int rate = 44100, int channels = 2) {
  auto sound = std::make_shared<SoundData>();
  sound->rate = rate;
  sound->channels = channels;
  // Rounded rather than cut off, since a float such as 0.3f is not exact and could lose a frame.
  const int frames = static_cast<int>(std::lround(seconds * static_cast<float>(rate)));
  for (int frame = 0; frame < frames; ++frame) {
    const double wave = std::sin(2 * std::numbers::pi * 440 * frame / rate);
    // Samples are interleaved: one for each channel, then the next frame.
    for (int channel = 0; channel < channels; ++channel) sound->samples.push_back(std::int16_t(8000 * wave));
  }
  return AudioClip(std::move(sound));
}

// A scene with the running Audio, stepped at 60 frames a second.
class AudioTest {
 public:
  explicit AudioTest(Audio::Output output) : audio(output) {}

  AudioSource& Source(const char* name, AudioClip clip, bool isMusic = false) {
    auto& source = Object::Create(name).Add<AudioSource>();
    source.clip = std::move(clip);
    source.isMusic = isMusic;
    return source;
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      // Time moves first so that the audio step sees the new frame's length; doomed objects go
      // last.
      time.BeginFrame(1.0 / 60);
      audio.Step();
      scene.DestroyDoomed();
    }
  }
  void PlayFor(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60))); }

  // Members are destroyed in reverse order, so audio goes before the scene that holds its sources.
  Time time;
  Scheduler scheduler;
  Scene scene{{}};
  Audio audio;
};

}  // namespace sashay
