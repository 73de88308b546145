#pragma once

#include <cstdint>

#include "engine/core/sole.h"

namespace sashay {

// The game's three clocks, in seconds since launch: scaled, unscaled and fixed-step.
class Time : public Sole<Time> {
 public:
  static constexpr double kFixedStep = 0.02;
  static constexpr double kLongestFrame = 1.0 / 3;
  // Forgives the rounding of float durations, so that 0.05 s is three frames of 1/60 s and not four.
  static constexpr double kSlack = 1e-5;

  // The scaled length of this frame, or of the fixed step while one runs.
  static float Delta() { return static_cast<float>(Get().isInFixedStep_ ? kFixedStep : Get().delta_); }
  static float UnscaledDelta() { return static_cast<float>(Get().unscaledDelta_); }
  static double Now() { return Get().now_; }
  static double UnscaledNow() { return Get().unscaledNow_; }
  static double FixedNow() { return static_cast<double>(Get().fixedSteps_) * kFixedStep; }
  static std::int64_t Frame() { return Get().frame_; }
  // Whether the scaled clock has run up to `moment`. Nothing falls due while it stands still.
  static bool HasReached(double moment) { return Get().delta_ > 0 && Now() >= moment - kSlack; }

  static float Scale() { return Get().scale_; }
  // Takes effect with the next frame.
  static void SetScale(float scale);

  void BeginFrame(double seconds);
  // Begins another fixed step if the scaled clock is that far ahead.
  bool NextFixedStep();

 private:
  double now_ = 0, delta_ = 0;
  double unscaledNow_ = 0, unscaledDelta_ = 0;
  std::int64_t frame_ = 0, fixedSteps_ = 0;
  float scale_ = 1;
  bool isInFixedStep_ = false;
};

}  // namespace sashay
