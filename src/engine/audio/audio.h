#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/sole.h"

namespace sashay {

class AudioSource;

// Plays the game's sound through the mixer, or plays it silently. Silent play keeps every rule: sources start, loop,
// fade and end on the clock exactly as they would be heard, so the simulation does not care whether anyone listens.
// Time runs unscaled (time scale does not slow sound) and stands still while the game is paused.
//
// Each source sound (the clip that `Play` started, and each one-shot) holds a mixer channel of its own while it
// sounds; there are as many channels as the loudest moment needs. Music and sounds have a master volume and a
// switch each: a switched-off source goes on playing unheard, so switching it back on finds it where it would be.
class Audio : public Sole<Audio> {
 public:
  enum class Output {
    Device,  // the default device of SDL's audio driver (SDL_AUDIODRIVER chooses it); silent if none opens
    Silent,  // no device at all: for tests, the playtest driver and a --silent launch
  };

  // Opening no device is no error: the game goes on silent, and one warning line says why.
  explicit Audio(Output output = Output::Device);
  ~Audio();

  // True when nothing can be heard: asked for, or no device opened.
  bool IsSilent() const { return !isOpen_; }

  // Once a frame: advances the sources by the frame's unscaled length, runs fades and ends what has finished.
  void Step();

  // The game's pause (the window losing focus, a full-screen ad): every source holds, and resumes as it was.
  void SetPaused(bool isPaused);
  bool IsPaused() const { return isPaused_; }

  // Master volumes in [0, 1] and the settings screen's switches. They take effect at once.
  float MusicVolume() const { return musicVolume_; }
  float SoundVolume() const { return soundVolume_; }
  void SetMusicVolume(float volume);
  void SetSoundVolume(float volume);
  bool IsMusicOn() const { return isMusicOn_; }
  bool IsSoundOn() const { return isSoundOn_; }
  void SetMusicOn(bool isOn);
  void SetSoundOn(bool isOn);

  // What the mixer is doing, channel by channel; empty when silent. For tests and diagnostics.
  struct Channel {
    bool isPlaying = false, isPaused = false;
    float volume = 0;  // as the mixer has it, in [0, 1]
  };
  std::vector<Channel> Channels() const;

 private:
  friend class AudioSource;

  // One clip sounding on behalf of a source.
  struct Voice {
    AudioClip clip;
    float scale = 1;  // a one-shot's own volume
    bool loops = false;
    double elapsed = 0;  // seconds played, loops included
    int channel = -1;    // none when silent
    int mixerVolume = -1;
  };

  // The audible level of a source of that kind before its own volume.
  float BusLevel(bool isMusic) const;
  // Gives the voice a channel and starts it at `volume`, or held. False for a clip without sound.
  bool Start(Voice& voice, float volume, bool isHeld);
  void End(Voice& voice);
  // Whether a voice that has played `voice.elapsed` seconds is over.
  bool HasEnded(const Voice& voice) const;
  void SetVolume(Voice& voice, float volume);
  void SetHeld(const Voice& voice, bool isHeld);
  void RefreshSources();
  int TakeChannel();

  bool isOpen_ = false, isPaused_ = false;
  AudioClip::DeviceForm form_;
  std::vector<bool> channelTaken_;
  float musicVolume_ = 1, soundVolume_ = 1;
  bool isMusicOn_ = true, isSoundOn_ = true;
};

}  // namespace sashay
