#include "bake/sound/noise_voices.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace sashay::bake {

namespace {

// A small generator of its own, so that the noise is the same on every machine.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {}
  float Next() {  // In [-1, 1).
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return float(state_ >> 8) / float(1 << 23) - 1.f;
  }
  float Between(float low, float high) { return low + (high - low) * (Next() * 0.5f + 0.5f); }

 private:
  std::uint32_t state_;
};

// A band-pass of constant peak gain (a biquad), which gives noise the colour of what is struck.
class BandPass {
 public:
  BandPass(float centre, float q, int rate) {
    float w = 2 * std::numbers::pi_v<float> * centre / float(rate), alpha = std::sin(w) / (2 * q);
    float a0 = 1 + alpha;
    b0_ = alpha / a0;
    b2_ = -alpha / a0;
    a1_ = -2 * std::cos(w) / a0;
    a2_ = (1 - alpha) / a0;
  }
  float operator()(float x) {
    float y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  float b0_, b2_, a1_, a2_;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

class Mix {
 public:
  Mix(std::vector<float>& samples, std::size_t at, int rate, float gain, float pan)
      : samples_(samples), at_(at), rate_(rate) {
    float angle = std::clamp(pan, 0.f, 1.f) * std::numbers::pi_v<float> / 2;
    left_ = gain * std::cos(angle);
    right_ = gain * std::sin(angle);
  }
  int Rate() const { return rate_; }
  std::size_t Frames(double seconds) const { return std::size_t(std::max(0.0, seconds) * rate_); }
  // Adds a mono sample at `frame` frames past the start, turned `pan` further (-1 to 1) than the voice.
  void Add(std::size_t frame, float value, float pan = 0) {
    std::size_t index = 2 * (at_ + frame);
    if (index + 1 >= samples_.size()) samples_.resize(index + 2, 0.f);
    samples_[index] += value * left_ * (1 - pan);
    samples_[index + 1] += value * right_ * (1 + pan);
  }

 private:
  std::vector<float>& samples_;
  std::size_t at_;
  int rate_;
  float left_, right_;
};

// A burst of coloured noise that dies away with time constant `tau`.
void Burst(Mix& mix, std::size_t from, Noise& noise, float centre, float q, float tau, float gain, float pan = 0) {
  BandPass filter(centre, q, mix.Rate());
  std::size_t frames = mix.Frames(tau * 7);
  for (std::size_t i = 0; i < frames; ++i) {
    float t = float(i) / float(mix.Rate());
    float attack = std::min(1.f, t / 0.0004f);  // Half a millisecond: sharp but no click.
    mix.Add(from + i, gain * attack * std::exp(-t / tau) * filter(noise.Next()), pan);
  }
}

void Clap(Mix& mix, std::size_t from, Noise& noise, float pan = 0, float centre = 1150) {
  // Palms meet in a few quick slaps, and the last rings in the room.
  constexpr std::array<float, 4> kAt{0.f, 0.008f, 0.017f, 0.027f};
  for (std::size_t i = 0; i < kAt.size(); ++i)
    Burst(mix, from + mix.Frames(kAt[i]), noise, centre, 1.1f, i + 1 < kAt.size() ? 0.0028f : 0.032f,
          i + 1 < kAt.size() ? 2.2f : 2.8f, pan);
}

void Applause(Mix& mix, Noise& noise, double seconds) {
  double length = std::max(0.6, seconds), rise = 0.25, fall = length * 0.4;
  auto swell = [&](double t) {
    if (t < rise) return t / rise;
    if (t > length - fall) return std::max(0.0, (length - t) / fall);
    return 1.0;
  };
  // Hands, each at its own time and pitch, over a hundred in a second at the height.
  for (double t = 0; t < length;) {
    t += -std::log(std::max(1e-4f, noise.Between(0, 1))) / 110.0;
    double level = swell(t);
    if (t >= length || level <= 0) break;
    if (noise.Between(0, 1) > level) continue;
    Burst(mix, mix.Frames(t), noise, noise.Between(650, 2600), 1.4f, noise.Between(0.004f, 0.011f),
          noise.Between(0.35f, 0.9f), noise.Between(-0.7f, 0.7f));
  }
  // The hiss of the crowd under the hands.
  BandPass bed(1400, 0.5f, mix.Rate());
  for (std::size_t i = 0, frames = mix.Frames(length); i < frames; ++i)
    mix.Add(i, float(0.22 * swell(double(i) / mix.Rate())) * bed(noise.Next()));
}

void Thunk(Mix& mix, std::size_t from, float hertz, float tau, float gain) {
  for (std::size_t i = 0, frames = mix.Frames(tau * 7); i < frames; ++i) {
    float t = float(i) / float(mix.Rate());
    mix.Add(from + i, gain * std::min(1.f, t / 0.0005f) * std::exp(-t / tau) *
                          std::sin(2 * std::numbers::pi_v<float> * hertz * t));
  }
}

void Shutter(Mix& mix, Noise& noise) {
  Burst(mix, 0, noise, 5200, 0.8f, 0.0012f, 2.5f);  // The blade opens.
  Thunk(mix, 0, 190, 0.007f, 0.5f);
  Burst(mix, mix.Frames(0.055), noise, 2600, 1.6f, 0.006f, 2.4f);  // The mirror slaps up.
  Thunk(mix, mix.Frames(0.055), 150, 0.012f, 0.6f);
  Burst(mix, mix.Frames(0.115), noise, 3400, 1.2f, 0.004f, 1.4f);  // And settles back.
  Thunk(mix, mix.Frames(0.115), 210, 0.006f, 0.3f);
}

void Click(Mix& mix, Noise& noise) {
  Burst(mix, 0, noise, 6000, 0.9f, 0.0009f, 1.2f);
  for (std::size_t i = 0, frames = mix.Frames(0.06); i < frames; ++i) {
    float t = float(i) / float(mix.Rate()), two = 2 * std::numbers::pi_v<float> * t;
    mix.Add(i, std::min(1.f, t / 0.0004f) * std::exp(-t / 0.009f) *
                   (0.6f * std::sin(two * 1850) + 0.3f * std::sin(two * 2930)));
  }
}

}  // namespace

bool IsNoiseVoice(std::string_view name) {
  return name == "clap" || name == "applause" || name == "shutter" || name == "click";
}

void AddNoiseVoice(std::string_view name, double seconds, float gain, float pan, std::uint32_t seed, int rate,
                   std::vector<float>& samples, std::size_t at) {
  Noise noise(seed);
  Mix mix(samples, at, rate, gain, pan);
  if (name == "clap")
    Clap(mix, 0, noise);
  else if (name == "applause")
    Applause(mix, noise, seconds);
  else if (name == "shutter")
    Shutter(mix, noise);
  else if (name == "click")
    Click(mix, noise);
}

}  // namespace sashay::bake
