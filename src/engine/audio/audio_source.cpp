/*
 * Holds one main voice and a list of one-shots, and scales them all by a fade level. Audio::Step
 * calls Advance, which moves the fade first, then ends finished voices and sends the new volumes
 * to the mixer. The public calls act on the voices at once and do not wait for a frame.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/scene/object.h"

namespace sashay {

AudioSource::~AudioSource() { EndAll(); }

void AudioSource::OnEnable() {
  Listed::OnEnable();
  if (playOnEnable) Play();
}

void AudioSource::OnDisable() {
  Stop();
  Listed::OnDisable();
}

void AudioSource::Play() {
  if (!IsRunning()) {
    Log::Warning("{}: a sound cannot play on an inactive object", Owner().name);
    return;
  }
  Audio& audio = Audio::Get();
  // Clears the source's own pause, so one-shots that it held go on too.
  UnPause();
  // The old voice gives back its channel before Start looks for a free one.
  if (main_) audio.End(*main_);
  main_.reset();
  Audio::Voice voice{.clip = clip, .loops = loop};
  if (audio.Start(voice, HeardVolume(), audio.IsPaused())) main_ = std::move(voice);
}

void AudioSource::PlayOneShot(const AudioClip& sound, float volumeScale) {
  if (!IsRunning()) {
    Log::Warning("{}: a sound cannot play on an inactive object", Owner().name);
    return;
  }
  Audio& audio = Audio::Get();
  Audio::Voice voice{.clip = sound, .scale = std::max(volumeScale, 0.f)};
  if (audio.Start(voice, HeardVolume() * voice.scale, isPaused_ || audio.IsPaused()))
    oneShots_.push_back(std::move(voice));
}

void AudioSource::Stop() {
  // The voices end before the fade level returns to 1, so the jump is not heard.
  EndAll();
  fade_.reset();
  fadeLevel_ = 1;
  isPaused_ = false;
}

void AudioSource::Pause() {
  if (std::exchange(isPaused_, true)) return;
  Audio& audio = Audio::Get();
  if (main_) audio.SetHeld(*main_, true);
  for (const Audio::Voice& voice : oneShots_) audio.SetHeld(voice, true);
}

void AudioSource::UnPause() {
  if (!std::exchange(isPaused_, false)) return;
  Audio& audio = Audio::Get();
  // Releasing the source's own pause does not override the game's.
  if (main_) audio.SetHeld(*main_, audio.IsPaused());
  for (const Audio::Voice& voice : oneShots_) audio.SetHeld(voice, audio.IsPaused());
  RefreshVolumes();
}

float AudioSource::Time() const {
  if (!main_) return 0;
  const double length = main_->clip.Length();
  // A loop's elapsed time keeps growing, so 7 s into a 3 s loop reads as 1 s.
  return static_cast<float>(main_->loops ? std::fmod(main_->elapsed, length) : std::min(main_->elapsed, length));
}

void AudioSource::FadeIn(float seconds) {
  if (isPaused_) {
    UnPause();
  } else if (!main_ && oneShots_.empty()) {
    // Play starts the voice at HeardVolume, so the level must be 0 by then.
    fadeLevel_ = 0;
    Play();
  }
  StartFade(1, seconds, AfterFade::Keep);
}

void AudioSource::FadeOut(float seconds, AfterFade then) { StartFade(0, seconds, then); }

void AudioSource::StartFade(float to, float seconds, AfterFade then) {
  // Nothing sounds on an inactive object, and enabling it starts afresh.
  if (!IsRunning()) return;
  fade_ = Fade{.from = fadeLevel_, .to = to, .seconds = std::max(seconds, 0.f), .then = then};
  // A fade of no length is over at once.
  if (seconds <= 0) Advance(0);
}

float AudioSource::HeardVolume() const {
  return std::clamp(volume, 0.f, 1.f) * fadeLevel_ * Audio::Get().BusLevel(isMusic);
}

void AudioSource::Advance(float seconds) {
  Audio& audio = Audio::Get();
  // Holds the fade as well as the play time.
  if (isPaused_) return;
  if (fade_) {
    fade_->elapsed += seconds;
    // Frames of float length add up to a hair less than the whole.
    const bool isOver = fade_->elapsed >= fade_->seconds - sashay::Time::kSlack;
    // Fading from 1 to 0 over 2 s, the level after 0.5 s is 0.75.
    fadeLevel_ = isOver ? fade_->to : std::lerp(fade_->from, fade_->to, fade_->elapsed / fade_->seconds);
    if (isOver) {
      // Copied before the reset destroys it. The fade goes before Pause, or it would still be
      // there after UnPause and pause the source again.
      const AfterFade then = fade_->then;
      fade_.reset();
      if (then == AfterFade::Pause) Pause();
      if (then == AfterFade::Stop) Stop();
    }
  }
  const auto played = [&](Audio::Voice& voice) {
    voice.elapsed += seconds;
    if (!audio.HasEnded(voice)) return false;
    audio.End(voice);
    return true;
  };
  if (main_ && played(*main_)) main_.reset();
  std::erase_if(oneShots_, played);
  RefreshVolumes();
}

void AudioSource::RefreshVolumes() {
  // HeardVolume needs a running Audio, so the check comes first.
  Audio* audio = Audio::Find();
  if (!audio) return;
  const float level = HeardVolume();
  if (main_) audio->SetVolume(*main_, level);
  for (Audio::Voice& voice : oneShots_) audio->SetVolume(voice, level * voice.scale);
}

// The destructor calls this too, perhaps with no Audio left; the voices are dropped either way.
void AudioSource::EndAll() {
  if (Audio* audio = Audio::Find()) {
    if (main_) audio->End(*main_);
    for (Audio::Voice& voice : oneShots_) audio->End(voice);
  }
  main_.reset();
  oneShots_.clear();
}

}  // namespace sashay
