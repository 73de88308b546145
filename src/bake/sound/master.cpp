#include "bake/sound/master.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <numbers>

namespace sashay::bake {

namespace {

constexpr float kLimit = 0.8414f;  // -1.5 dB of full scale, leaving room for the encoder.

float FramePeak(const std::vector<float>& samples, std::size_t frame) {
  return std::max(std::abs(samples[2 * frame]), std::abs(samples[2 * frame + 1]));
}

// What rings past the loop's end belongs to its start, as it would when the loop plays again.
void FoldLoop(Audio& audio, std::size_t length) {
  std::vector<float> loop(2 * length, 0.f);
  for (std::size_t i = 0; i < audio.samples.size(); ++i) loop[i % loop.size()] += audio.samples[i];
  audio.samples = std::move(loop);
}

// Ends the sound where it has died to -66 dB below its peak, and starts a short sound at its first sound.
void Trim(Audio& audio, bool isStartKept) {
  float peak = 0;
  for (float sample : audio.samples) peak = std::max(peak, std::abs(sample));
  if (peak <= 0) return;
  std::size_t frames = audio.Frames(), last = frames, first = 0;
  while (last > 0 && FramePeak(audio.samples, last - 1) < peak * 5e-4f) --last;
  if (!isStartKept)
    while (first < last && FramePeak(audio.samples, first) < peak * 3e-3f) ++first;
  std::size_t pad = std::size_t(0.001 * audio.rate);  // A millisecond before the first sound.
  first = first > pad ? first - pad : 0;
  last = std::min(frames, last + std::size_t(0.05 * audio.rate));
  audio.samples = std::vector<float>(audio.samples.begin() + std::ptrdiff_t(2 * first),
                                     audio.samples.begin() + std::ptrdiff_t(2 * last));
}

void Fade(Audio& audio, double inSeconds, double outSeconds) {
  std::size_t frames = audio.Frames();
  auto ramp = [](double x) { return float(0.5 - 0.5 * std::cos(std::numbers::pi * std::clamp(x, 0.0, 1.0))); };
  std::size_t in = std::min(frames, std::size_t(inSeconds * audio.rate));
  std::size_t out = std::min(frames, std::size_t(outSeconds * audio.rate));
  for (std::size_t i = 0; i < in; ++i)
    for (int c = 0; c < 2; ++c) audio.samples[2 * i + std::size_t(c)] *= ramp(double(i) / double(in));
  for (std::size_t i = 0; i < out; ++i)
    for (int c = 0; c < 2; ++c) audio.samples[2 * (frames - 1 - i) + std::size_t(c)] *= ramp(double(i) / double(out));
}

// A look-ahead limiter: the gain falls smoothly before a peak would pass the limit, and rises again slowly.
void Limit(Audio& audio, bool isLoop) {
  std::size_t frames = audio.Frames(), reach = std::size_t(0.003 * audio.rate);
  if (frames == 0) return;
  auto wanted = [&](std::size_t frame) {
    float peak = FramePeak(audio.samples, frame);
    return peak > kLimit ? kLimit / peak : 1.f;
  };
  // A loop is limited as it plays, round and round: indices run past the end onto its start.
  auto at = [&](std::ptrdiff_t i) {
    std::ptrdiff_t n = std::ptrdiff_t(frames);
    if (isLoop) return std::size_t(((i % n) + n) % n);
    return std::size_t(std::clamp<std::ptrdiff_t>(i, 0, n - 1));
  };
  // The least wanted gain within `reach` on either side, by a sliding window.
  std::vector<float> floor(frames);
  std::deque<std::pair<std::ptrdiff_t, float>> window;
  std::ptrdiff_t r = std::ptrdiff_t(reach);
  for (std::ptrdiff_t i = -r; i < std::ptrdiff_t(frames) + r; ++i) {
    float gain = wanted(at(i));
    while (!window.empty() && window.back().second >= gain) window.pop_back();
    window.emplace_back(i, gain);
    std::ptrdiff_t centre = i - r;
    while (window.front().first < centre - r) window.pop_front();
    if (centre >= 0 && centre < std::ptrdiff_t(frames)) floor[std::size_t(centre)] = window.front().second;
  }
  // Averaged over the same reach, the gain stays under every wanted gain it covers, and has no corner.
  std::vector<float> gains(frames);
  double sum = 0;
  std::ptrdiff_t width = 2 * r + 1;
  auto floorAt = [&](std::ptrdiff_t i) { return double(floor[at(i)]); };
  for (std::ptrdiff_t i = -r; i <= r; ++i) sum += floorAt(i);
  for (std::size_t i = 0; i < frames; ++i) {
    gains[i] = float(sum / double(width));
    sum += floorAt(std::ptrdiff_t(i) + r + 1) - floorAt(std::ptrdiff_t(i) - r);
  }
  float release = float(1.0 - std::exp(-1.0 / (0.08 * audio.rate))), gain = gains[0];
  for (std::size_t i = 0; i < frames; ++i) {
    gain = std::min(gains[i], gain + (1.f - gain) * release);
    audio.samples[2 * i] *= std::min(gain, gains[i]);
    audio.samples[2 * i + 1] *= std::min(gain, gains[i]);
  }
}

}  // namespace

double Loudness(const std::vector<float>& samples, int rate) {
  std::size_t frames = samples.size() / 2, block = std::size_t(0.4 * rate), step = std::size_t(0.1 * rate);
  std::vector<double> powers;
  auto power = [&](std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = 2 * from; i < 2 * to; ++i) sum += double(samples[i]) * samples[i];
    return sum / double(std::max<std::size_t>(1, 2 * (to - from)));
  };
  if (frames <= block)
    powers.push_back(power(0, frames));
  else
    for (std::size_t from = 0; from + block <= frames; from += step) powers.push_back(power(from, from + block));
  double loudest = *std::max_element(powers.begin(), powers.end());
  if (loudest <= 1e-12) return -120;
  double sum = 0;
  int count = 0;
  for (double p : powers)
    if (p >= loudest * 0.1) {  // Within 10 dB of the loudest block.
      sum += p;
      ++count;
    }
  return 10 * std::log10(sum / count);
}

void Master(const Score& score, Audio& audio) {
  if (score.isLoop) {
    FoldLoop(audio, std::size_t(std::llround(score.EndSeconds() * audio.rate)));
  } else {
    Trim(audio, score.downbeat.has_value());
  }
  double loudness = Loudness(audio.samples, audio.rate);
  if (loudness > -120) {
    float gain = float(std::pow(10.0, (score.level - loudness) / 20));
    for (float& sample : audio.samples) sample *= gain;
  }
  Limit(audio, score.isLoop);
  if (!score.isLoop) Fade(audio, score.downbeat ? 0.0 : 0.001, 0.03);
}

}  // namespace sashay::bake
