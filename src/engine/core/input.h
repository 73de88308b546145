#pragma once

#include <set>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/sole.h"

namespace sashay {

// What a finger, or the mouse in its place, has done.
struct Touch {
  // Cancel ends the touches of all fingers, without a click.
  enum class Phase { Down, Move, Up, Cancel, Wheel };

  Phase phase = Phase::Move;
  int finger = 0;
  Vec2 position{0};  // Canvas units.
  float wheel = 0;   // Notches; positive is away from the user.
};

// Touches and keys. The host reports them at any time, and the next frame sees them.
class Input : public Sole<Input> {
 public:
  // Keys are named by their capital letter or digit.
  static bool IsKeyHeld(char key) { return Get().held_.contains(key); }
  static bool WasKeyPressed(char key) { return Get().frame_.pressed.contains(key); }
  static const std::vector<Touch>& Touches() { return Get().frame_.touches; }
  // Where the mouse is, or where a finger was last.
  static Vec2 PointerPosition() { return Get().pointer_; }

  void ReportTouch(const Touch& touch) { next_.touches.push_back(touch); }
  void ReportKey(char key, bool isDown);
  // Lets go of every key and cancels every touch: their ends would go to another window.
  void ReleaseAll();
  void BeginFrame();

 private:
  struct Changes {
    std::vector<Touch> touches;
    std::set<char> pressed;
  };

  Changes frame_, next_;
  std::set<char> held_;
  Vec2 pointer_{-1};
};

}  // namespace sashay
