#pragma once

#include <optional>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/scene/component.h"

namespace sashay {

// Plays clips on its object's behalf while the object is active; deactivating or destroying the object stops it.
// Playing needs the running Audio. A source counts as music or as a sound, for the master volumes and switches.
//
// Its level is `volume` times a fade level in [0, 1] that `FadeIn` and `FadeOut` move, so that code may set
// `volume` during a fade. Fades and play time run in unscaled seconds and hold while the game is paused.
class AudioSource : public Listed<AudioSource> {
 public:
  enum class AfterFade { Keep, Pause, Stop };

  AudioClip clip;
  float volume = 1;   // in [0, 1]; read every frame
  bool loop = false;  // read when `Play` starts the clip; a loop is seamless
  bool playOnEnable = false;
  bool isMusic = false;

  // Starts `clip` from its beginning, replacing the clip this source played before. A clip without sound stops
  // that one and plays nothing; an inactive object refuses with a warning.
  void Play();
  // Plays `sound` once more, over whatever this source plays, at `volumeScale` times the source's level. It never
  // loops and does not count as playing.
  void PlayOneShot(const AudioClip& sound, float volumeScale = 1);
  // Ends every sound of this source, and any fade: the fade level is 1 again.
  void Stop();
  // Holds every sound of this source where it is. `Play` would start afresh; `UnPause` goes on.
  void Pause();
  void UnPause();

  // The clip that `Play` started sounds, neither over nor paused by `Pause` (the game's pause leaves it playing).
  bool IsPlaying() const { return main_.has_value() && !isPaused_; }
  bool IsPaused() const { return isPaused_; }
  // Seconds into the clip that `Play` started (within the loop, for a loop); 0 when there is none.
  float Time() const;
  // One-shots still sounding.
  int OneShotCount() const { return static_cast<int>(oneShots_.size()); }

  // Raises the fade level to 1 over `seconds`: from where it is if the source sounds, from 0 otherwise. A paused
  // source goes on, and one that is not playing plays `clip`.
  void FadeIn(float seconds);
  // Lowers the fade level to 0 over `seconds`, then keeps playing unheard, pauses, or stops. On an inactive
  // object neither fade runs (and `FadeIn` warns, as `Play` does).
  void FadeOut(float seconds, AfterFade then = AfterFade::Stop);
  float FadeLevel() const { return fadeLevel_; }
  bool IsFading() const { return fade_.has_value(); }

  // The level that the mixer gets for the clip that `Play` started: own volume, fade, master volume and switch.
  float HeardVolume() const;

  ~AudioSource() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Audio;

  struct Fade {
    float from, to, seconds, elapsed = 0;
    AfterFade then;
  };

  // One frame of `seconds`: play time, fades, the end of what is over, and the mixer's volumes.
  void Advance(float seconds);
  void RefreshVolumes();
  void EndAll();
  void StartFade(float to, float seconds, AfterFade then);

  std::optional<Audio::Voice> main_;
  std::vector<Audio::Voice> oneShots_;
  std::optional<Fade> fade_;
  float fadeLevel_ = 1;
  bool isPaused_ = false;
};

}  // namespace sashay
