/*
 * Collects touches and key presses in next_ until BeginFrame makes them the current frame's.
 */
#include "engine/core/input.h"

#include <utility>

namespace sashay {

void Input::ReportKey(char key, bool isDown) {
  if (!isDown) {
    held_.erase(key);
  } else if (held_.insert(key).second) {
    // A key already held inserts nothing, so its repeats are no new presses.
    next_.pressed.insert(key);
  }
}

void Input::ReleaseAll() {
  held_.clear();
  ReportTouch({.phase = Touch::Phase::Cancel, .position = pointer_});
}

void Input::BeginFrame() {
  frame_ = std::exchange(next_, {});
  if (!frame_.touches.empty()) pointer_ = frame_.touches.back().position;
}

}  // namespace sashay
