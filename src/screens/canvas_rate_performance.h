#pragma once

// The catwalk's screen. While an opponent walks the player gives it one to five stars; before the player's own
// walk the player may pick a pose; a camera flash blinks during each walk; from the second level on a skip button
// ends the opponents' walks at once. The walking figures drive it through RatingPanel (level/level_screens.h).

#include <array>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "level/level_screens.h"
#include "screens/ui_canvas.h"

namespace sashay {

// A pose button: its highlight, and whether it still takes a pick (the player's walk clears that once it poses).
class AnimItem : public Component {
 public:
  Ref<Object> bg;
  bool isClickable = true;

  // Picks the pose for the screen that holds this button.
  void OnClickAnim(const std::string& str);
};

class CanvasRatePerformance : public UICanvas, public RatingPanel {
 public:
  Ref<Object> selectedImg;  // Art only.
  Ref<Object> animTable;    // The pose picker.
  Ref<Object> rateTable;    // The star panel.
  Ref<Button> animTabBtn;   // Art only.
  std::vector<Ref<AnimItem>> listAnim;
  Ref<Text> goldTxt;
  Ref<Text> themeTxt;
  Ref<UiImage> iconTheme;
  Ref<Button> skipBtn;
  Ref<Object> whitePanel;  // The camera flash.
  Ref<Object> spawnEmoPos;
  RoutineHandle photoCou;
  std::string chosenAnim;
  std::array<Ref<Object>, 5> starOns;
  bool isRated = false;
  int photoInterval = 3;

  static constexpr float kPhotoTick = 0.05f;

  void OnOpen() override;
  void OnClose() override;

  // Stars 0..4 are bound with temp 0..4.
  void OnBtnClickStar(int temp);
  void OnClickAnimTab();
  void OnClickCancel();
  void OnClickSetting();
  void OnClickSkip();

  // RatingPanel.
  void ShowRateTable(bool isShown) override;
  void ShowWhitePanel(bool isShown) override;
  void Setup() override;
  Routine ie_TakePhoto() override;
  RoutineHandle& PhotoCou() override { return photoCou; }
  const std::string& ChosenAnim() const override { return chosenAnim; }
  void SetPosesClickable(bool isClickable) override;
  bool IsSkipInteractable() const override;
};

}  // namespace sashay
