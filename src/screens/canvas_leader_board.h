#pragma once

// The ranking after the show: every figure by place with its stars and its coins for the place. It records the
// player's coins (granted later, by the podium) and stars, counts a win for the theme when the player is first, and
// hands over to the podium after 6 s or on its button.

#include <vector>

#include "engine/ui/text.h"
#include "screens/ui_canvas.h"

namespace sashay {

class CanvasLeaderBoard : public UICanvas {
 public:
  // Row i of each list is place i; `startList` shows the stars.
  std::vector<Ref<Text>> nameList, startList, coinList, placeList;

  static constexpr float kShowTime = 6;
  // The wins of one theme stop counting here.
  static constexpr int kMostWins = 3;
  static constexpr const char* kPlayerColor = "#e22ab5";
  static constexpr const char* kRowColor = "#000000";

  // The coins for place `rank` (0 first): the top1_reward ... top6_reward settings, the last for every place after.
  static int RewardForPlace(int rank);

  void OnOpen() override;
  void Setup();
  void OnClickNext();

 private:
  void Next();
};

}  // namespace sashay
