#pragma once

// The gift box that follows every result screen. It fills by a third per finished level; every third result
// opens it, and out slide the gift of the list (its item, or coins when the item is already owned) and 100 coins.
// After a shopping level a tap hands over to the bonus show's popup; after a dance show it leads home.
//
// A gift is granted once, and durably: when the result screen counts the level that earns it (CountLevel), the
// item or its coins and the 100 coins are granted and saved together with the counter, so that a pause or a quit
// before the box opens loses nothing. The box only shows what was granted; opened for a gift that this run has
// not granted (no result counted it), it grants it then.

#include <string>
#include <vector>

#include "engine/anim/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/frame_art.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "screens/ui_canvas.h"

namespace sashay {

struct PlayerData;

// One gift of the list: the item id given and its icon.
struct LoadProcessRw {
  int id = 0;
  Sprite icon;
};

// A prize that slides out of the opened box: the item's icon or a coin picture.
class LPItem : public Component {
 public:
  Ref<UiImage> icon;
  Ref<Object> gold;
  Ref<UiRect> rect;
};

class CanvasLoadProcess : public UICanvas {
 public:
  std::vector<LoadProcessRw> listRw;  // In the order given; the last is never given.
  Ref<Text> countTxt;
  Ref<Button> bgBtn;  // The full-screen continue button, bound to OnClickClose where the box is laid out.
  Ref<Object> taptxt;
  Ref<LPItem> leftItem, rightItem;  // The gift, and the 100 coins.
  Ref<UiImage> bar;
  Ref<UiImage> box;
  // The opening: "Open" plays once, then "Shine" loops until the box closes.
  Ref<FrameArt> eff;
  Tween fillTw;

  static constexpr int kLevelsPerGift = 3;
  static constexpr int kGiftCoins = 100;
  static constexpr float kThird = 0.33f, kLastThird = 0.667f;
  static constexpr float kFillTime = 3, kOpenDelay = 0.5f, kSlideTime = 1, kSlideX = 150;
  // What the popup's progress moves by after a shopping level.
  static constexpr float kBonusStep = 33;

  // How far the counter of finished levels goes: one short of the last gift.
  int CounterLimit() const { return kLevelsPerGift * static_cast<int>(listRw.size()) - 1; }

  // The result screens' count of a finished level: the counter rises up to its limit and, when it reaches a gift,
  // the gift is granted; either way the save is written.
  void CountLevel();

  void OnOpen() override;
  void OnClose() override;
  void Setup();
  // Opens the box on gift `count`.
  void MoHopQua(int count);
  // Shows gift `count` on the prizes.
  void SetupGift(int count);
  void OnClickClose();

 private:
  struct Grant {
    int count = -1;  // The gift granted in this run, or none.
    bool wasOwned = false;
  };
  // Grants gift `count` and its 100 coins, and saves.
  void GrantGift(PlayerData& save, int count);

  Grant granted_;
};

}  // namespace sashay
