/*
 * Runs the mixer device and the voices that sources sound through. Step advances each running
 * source by the unscaled frame length, and the sources call back into Start, SetVolume, SetHeld,
 * HasEnded and End for their voices. Without a device a voice keeps channel -1 and its elapsed
 * time alone decides when it is over. Changes of pause, volume or switch reach voices already
 * sounding through RefreshSources.
 */
#include "engine/audio/audio.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace sashay {
namespace {

constexpr int kRate = 44100;
constexpr int kFrames = 1024;  // about 23 ms a buffer
constexpr int kFirstChannels = 16;

// Opens the device, or says in one line why there is none.
bool Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning("No sound device ({}): the game is silent", SDL_GetError());
    return false;
  }
  if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, kFrames) != 0) {
    Log::Warning("No sound device ({}): the game is silent", Mix_GetError());
    // Undone here, because the destructor returns early when no device opened.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

}  // namespace

Audio::Audio(Output output) {
  static std::uint64_t openings = 0;
  // Counts from 1, since session 0 marks a clip not yet converted for a device. A later Audio gets
  // a new number, so clips do not reuse chunks made for an earlier one.
  form_.session = ++openings;
  if (output == Output::Silent || !Open()) return;
  // The device may differ from what was asked, and ChunkFor converts to the form read here.
  Mix_QuerySpec(&form_.rate, &form_.format, &form_.channels);
  channelTaken_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kFirstChannels)), false);
  isOpen_ = true;
  Log::Info("Sound through {} at {} Hz, {} channels", SDL_GetCurrentAudioDriver(), form_.rate, form_.channels);
}

Audio::~Audio() {
  // Sources let go of their voices while the mixer is still open, as End halts channels.
  AudioSource::ForEachRunning([](AudioSource& source) { source.EndAll(); });
  if (!isOpen_) return;
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Audio::Step() {
  if (isPaused_) return;
  const float seconds = sashay::Time::UnscaledDelta();
  AudioSource::ForEachRunning([&](AudioSource& source) { source.Guard([&] { source.Advance(seconds); }); });
}

void Audio::SetPaused(bool isPaused) {
  if (std::exchange(isPaused_, isPaused) == isPaused) return;
  RefreshSources();
}

void Audio::SetMusicVolume(float volume) {
  musicVolume_ = std::clamp(volume, 0.f, 1.f);
  RefreshSources();
}

void Audio::SetSoundVolume(float volume) {
  soundVolume_ = std::clamp(volume, 0.f, 1.f);
  RefreshSources();
}

void Audio::SetMusicOn(bool isOn) {
  isMusicOn_ = isOn;
  RefreshSources();
}

void Audio::SetSoundOn(bool isOn) {
  isSoundOn_ = isOn;
  RefreshSources();
}

std::vector<Audio::Channel> Audio::Channels() const {
  std::vector<Channel> channels;
  for (int i = 0; i < std::ssize(channelTaken_); ++i) {
    const bool isPlaying = Mix_Playing(i) != 0;
    // A volume of -1 asks for the level without changing it; 64 of 128 reads as 0.5.
    channels.push_back({isPlaying, isPlaying && Mix_Paused(i) != 0, float(Mix_Volume(i, -1)) / MIX_MAX_VOLUME});
  }
  return channels;
}

float Audio::BusLevel(bool isMusic) const {
  if (isMusic) return isMusicOn_ ? musicVolume_ : 0;
  return isSoundOn_ ? soundVolume_ : 0;
}

void Audio::RefreshSources() {
  AudioSource::ForEachRunning([&](AudioSource& source) {
    // The two pauses are separate, so ending the game's pause leaves a source held that was paused
    // on its own.
    const bool isHeld = isPaused_ || source.isPaused_;
    if (source.main_) SetHeld(*source.main_, isHeld);
    for (const Voice& voice : source.oneShots_) SetHeld(voice, isHeld);
    source.RefreshVolumes();
  });
}

// Takes the lowest free channel and doubles the pool when none is left: with 16 taken it allocates
// 32 and returns channel 16.
int Audio::TakeChannel() {
  auto free = std::ranges::find(channelTaken_, false);
  if (free == channelTaken_.end()) {
    const std::size_t taken = channelTaken_.size();
    channelTaken_.resize(static_cast<std::size_t>(Mix_AllocateChannels(static_cast<int>(2 * taken))), false);
    // The resize invalidated `free`; the old size is the index of the first new channel.
    free = channelTaken_.begin() + static_cast<std::ptrdiff_t>(taken);
  }
  *free = true;
  return static_cast<int>(free - channelTaken_.begin());
}

// True means that the caller keeps the voice, even if it got no channel and only its clock runs.
bool Audio::Start(Voice& voice, float volume, bool isHeld) {
  if (voice.clip.Length() <= 0) return false;
  voice.elapsed = 0;
  voice.channel = -1;
  voice.mixerVolume = -1;
  if (!isOpen_) return true;

  // Comes before TakeChannel, since a throw from ChunkFor would leave a channel marked as taken.
  Mix_Chunk* chunk = voice.clip.ChunkFor(form_);
  const int channel = TakeChannel();
  // A held voice starts unheard, lest the mixer play a buffer of it before the pause arrives.
  Mix_Volume(channel, 0);
  if (Mix_PlayChannel(channel, chunk, voice.loops ? -1 : 0) < 0) {
    // The clock still plays it, silently.
    Log::Warning("A sound could not play: {}", Mix_GetError());
    channelTaken_[static_cast<std::size_t>(channel)] = false;
    return true;
  }
  voice.channel = channel;
  voice.mixerVolume = 0;
  if (isHeld) {
    Mix_Pause(channel);
  } else {
    SetVolume(voice, volume);
  }
  return true;
}

// A second call does nothing, as the channel is -1 by then.
void Audio::End(Voice& voice) {
  if (voice.channel < 0) return;
  Mix_HaltChannel(voice.channel);
  channelTaken_[static_cast<std::size_t>(voice.channel)] = false;
  voice.channel = -1;
}

bool Audio::HasEnded(const Voice& voice) const {
  // A device says when it has played the last sample; the clock speaks for a silent one.
  if (voice.channel >= 0) return Mix_Playing(voice.channel) == 0;
  // Frame lengths may add up to slightly less than the clip, hence the slack. By the clock a loop
  // never ends.
  return !voice.loops && voice.elapsed >= voice.clip.Length() - sashay::Time::kSlack;
}

void Audio::SetVolume(Voice& voice, float volume) {
  // Levels round to the mixer's steps: 0.5 and 0.501 both give 64, and the second makes no mixer
  // call.
  const int mixerVolume = static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
  if (mixerVolume == voice.mixerVolume) return;
  voice.mixerVolume = mixerVolume;
  if (voice.channel >= 0) Mix_Volume(voice.channel, mixerVolume);
}

void Audio::SetHeld(const Voice& voice, bool isHeld) {
  if (voice.channel < 0) return;
  isHeld ? Mix_Pause(voice.channel) : Mix_Resume(voice.channel);
}

}  // namespace sashay
