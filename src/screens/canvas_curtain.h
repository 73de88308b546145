#pragma once

// The curtain that closes the show: a drum and the curtain falling, the judging, the leaderboard opened behind it,
// and the curtain lifting again. Its steps run on the screen, so hiding it drops them.

#include "engine/ui/frame_art.h"
#include "screens/ui_canvas.h"

namespace sashay {

class CanvasCurtain : public UICanvas {
 public:
  Ref<FrameArt> sklAnim;  // With the animations "animation2" (falling) and "animation3" (lifting).
  Ref<Object> waitTxt;

  // The waits of the timeline, from the opening: the label at 1 s, the leaderboard at 1.5 s, the lift at 3 s, and
  // the curtain gone at 5 s.
  static constexpr float kWaitLabel = 1, kLeaderBoard = 1.5f, kLift = 1.5f, kGone = 2;

  void OnOpen() override;

 private:
  Routine ie_Hide();
};

}  // namespace sashay
