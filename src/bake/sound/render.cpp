/*
 * Plays a score into samples and encodes them. Synthesize mixes the noise voices straight into the
 * result, turns the notes into a sorted list of presses and releases, renders them through
 * FluidSynth into a second buffer and adds the two. RenderScore masters that sound once, then
 * encodes, decodes and measures it, turning it down and trying again while its peak is too high.
 */
#include "bake/sound/render.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <stdexcept>

#include <fluidsynth.h>
#include <fmt/core.h>

#include "bake/sound/master.h"
#include "bake/sound/noise_voices.h"
#include "bake/sound/ogg_writer.h"
#include "engine/assets/sound_data.h"

namespace sashay::bake {

namespace {

struct MidiAction {
  std::size_t frame;
  int order;  // Set-up first, then releases, then new notes, so that a note struck again sounds again.
  int channel, key, velocity;
};

// FluidSynth reports through a global function; the bake says what went wrong itself.
void QuietSynthesizer() {
  // The log functions belong to the whole process, so they are set once however many threads
  // render.
  static std::once_flag once;
  std::call_once(once, [] {
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
      fluid_set_log_function(level, nullptr, nullptr);
  });
}

// Hashes the text byte by byte (FNV-1a) and mixes in the index. The multiplier is odd, so
// different 32-bit indices in one score give different seeds. A new file name, or an event added
// earlier in the list, changes the noise.
std::uint32_t Seed(const std::string& text, std::size_t index) {
  std::uint32_t hash = 2166136261u;
  for (char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return hash ^ std::uint32_t(index * 2654435761u);
}

}  // namespace

Audio Synthesize(const Score& score, const std::filesystem::path& soundFont) {
  QuietSynthesizer();
  // Declared before the synthesizer so that it is destroyed after it: the synthesizer uses its
  // settings while it lives.
  std::unique_ptr<fluid_settings_t, void (*)(fluid_settings_t*)> settings(new_fluid_settings(), delete_fluid_settings);
  fluid_settings_setnum(settings.get(), "synth.sample-rate", kSampleRate);
  fluid_settings_setnum(settings.get(), "synth.gain", 0.3);
  fluid_settings_setint(settings.get(), "synth.polyphony", 512);
  fluid_settings_setint(settings.get(), "synth.cpu-cores", 1);
  // Only the samples of the instruments a score plays are read from the font, not all of it on every worker.
  fluid_settings_setint(settings.get(), "synth.dynamic-sample-loading", 1);
  fluid_settings_setint(settings.get(), "synth.reverb.active", 1);
  fluid_settings_setint(settings.get(), "synth.chorus.active", 1);
  std::unique_ptr<fluid_synth_t, void (*)(fluid_synth_t*)> synth(new_fluid_synth(settings.get()), delete_fluid_synth);
  if (!synth) throw std::runtime_error("the synthesizer could not be made");
  if (!std::filesystem::exists(soundFont) || fluid_synth_sfload(synth.get(), soundFont.c_str(), 1) == FLUID_FAILED)
    throw std::runtime_error(fmt::format("{}: no sound font could be read there", soundFont.string()));
  // Group -1 sets the value for all effect groups.
  fluid_synth_set_reverb_group_roomsize(synth.get(), -1, 0.55);
  fluid_synth_set_reverb_group_damp(synth.get(), -1, 0.4);
  fluid_synth_set_reverb_group_width(synth.get(), -1, 0.9);
  fluid_synth_set_reverb_group_level(synth.get(), -1, 0.7);

  Audio audio;
  double spb = score.SecondsPerBeat(), start = score.StartSeconds();
  auto frameAt = [&](double seconds) { return std::size_t(std::llround(std::max(0.0, seconds) * kSampleRate)); };
  std::size_t frames = frameAt(score.EndSeconds() + score.tail);
  audio.samples.assign(2 * frames, 0.f);

  std::vector<MidiAction> actions;
  for (const ScoreTrack& track : score.tracks) {
    if (track.kind == TrackKind::Noise) continue;
    // Bank 128 holds the drum kits. The bank is chosen first, since it takes effect with the
    // program change that follows.
    fluid_synth_bank_select(synth.get(), track.channel, track.kind == TrackKind::Drums ? 128 : 0);
    fluid_synth_program_change(synth.get(), track.channel, track.program);
    fluid_synth_cc(synth.get(), track.channel, 7, track.volume);
    fluid_synth_cc(synth.get(), track.channel, 10, track.pan);
    fluid_synth_cc(synth.get(), track.channel, 91, track.reverb);
    fluid_synth_cc(synth.get(), track.channel, 93, track.chorus);
  }
  for (std::size_t i = 0; i < score.events.size(); ++i) {
    const ScoreEvent& event = score.events[i];
    const ScoreTrack& track = score.tracks[std::size_t(event.track)];
    double at = start + event.beat * spb;
    if (at < -1e-9) continue;  // Before the piece begins: the downbeat cut it off.
    if (track.kind == TrackKind::Noise) {
      float volume = float(track.volume) / 127.f;
      // The track's volume counts squared: 64 of 127 gives about a quarter of the gain, not half.
      AddNoiseVoice(event.voice, event.beats * spb, 0.25f * volume * volume * float(event.velocity) / 127.f,
                    float(track.pan) / 127.f, Seed(score.file, i), kSampleRate, audio.samples, frameAt(at));
      continue;
    }
    actions.push_back({frameAt(at), 2, track.channel, event.key, event.velocity});
    // Velocity 0 marks a release for the loop below; parsed notes have at least 1.
    actions.push_back({frameAt(at + event.beats * spb), 1, track.channel, event.key, 0});
  }
  std::stable_sort(actions.begin(), actions.end(), [](const MidiAction& a, const MidiAction& b) {
    return a.frame != b.frame ? a.frame < b.frame : a.order < b.order;
  });

  // fluid_synth_write_float overwrites its buffer, so the notes get their own and the noise
  // already in audio.samples survives.
  std::vector<float> rendered(2 * frames, 0.f);
  std::size_t done = 0;
  auto renderTo = [&](std::size_t frame) {
    frame = std::min(frame, frames);
    while (done < frame) {
      int count = int(std::min<std::size_t>(frame - done, 4096));
      float* at = rendered.data() + 2 * done;
      // Left starts at offset 0 and right at offset 1, both in steps of 2, which interleaves them.
      fluid_synth_write_float(synth.get(), count, at, 0, 2, at, 1, 2);
      done += std::size_t(count);
    }
  };
  for (const MidiAction& action : actions) {
    // The sound up to this frame is rendered before the synthesizer's state changes, so each
    // action takes effect at its place in time.
    renderTo(action.frame);
    if (action.velocity > 0)
      fluid_synth_noteon(synth.get(), action.channel, action.key, action.velocity);
    else
      fluid_synth_noteoff(synth.get(), action.channel, action.key);
  }
  renderTo(frames);
  if (audio.samples.size() < rendered.size()) audio.samples.resize(rendered.size(), 0.f);
  for (std::size_t i = 0; i < rendered.size(); ++i) audio.samples[i] += rendered[i];
  return audio;
}

std::string RenderScore(const Score& score, const std::filesystem::path& soundFont) {
  Audio audio = Synthesize(score, soundFont);
  Master(score, audio);
  // The encoder's rounding can lift a peak a little past where the master left it: measure the decoded sound,
  // and bring it down again until it keeps its margin.
  constexpr float kCeiling = 0.891f * 32767.f;  // -1 dB of full scale.
  // At most five encodings: four may be followed by a gain change, and the fifth throws if it is
  // still too loud.
  for (int attempt = 0;; ++attempt) {
    std::string bytes = EncodeOgg(audio);
    SoundData decoded = DecodeOgg(bytes, score.file);
    int peak = 0;
    for (std::int16_t sample : decoded.samples) peak = std::max(peak, std::abs(int(sample)));
    if (float(peak) < kCeiling) return bytes;
    if (attempt == 4) throw std::runtime_error(fmt::format("{}: its peak stays at or above -1 dB", score.file));
    // Aims 2% under the ceiling: a peak of 30000 against about 29195 gives a gain of about 0.954.
    // The gain is applied to the mastered samples, not the decoded ones, so encoding losses do not
    // pile up.
    float gain = 0.98f * kCeiling / float(peak);
    for (float& sample : audio.samples) sample *= gain;
  }
}

}  // namespace sashay::bake
