/*
 * BeginFrame advances the clocks; NextFixedStep must then be called until it returns false, which
 * also makes Delta report the frame's length again.
 */
#include "engine/core/time.h"

#include <algorithm>

namespace sashay {

void Time::SetScale(float scale) { Get().scale_ = std::max(0.f, scale); }

void Time::BeginFrame(double seconds) {
  // A stall of 2 s counts as a third of a second.
  unscaledDelta_ = std::clamp(seconds, 0.0, kLongestFrame);
  unscaledNow_ += unscaledDelta_;
  delta_ = unscaledDelta_ * scale_;
  now_ += delta_;
  ++frame_;
}

bool Time::NextFixedStep() {
  isInFixedStep_ = HasReached(FixedNow() + kFixedStep);
  if (isInFixedStep_) ++fixedSteps_;
  return isInFixedStep_;
}

}  // namespace sashay
