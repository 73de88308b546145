#pragma once

// The two result screens, one piece of code: the podium (CanvasEnd) after a shopping level and the dance result
// (CanvasEndDance) after a bonus dance show. Each shows the plain reward and, under a moving arrow, the reward
// multiplied by 1.5, 2 or 3 for a rewarded ad; a claim pays, counts the coins up and hands over to the gift box
// 2 s later. They differ in the arrow (the podium's swings, the dance result's slides), in where the plain reward
// comes from (the leaderboard's place, or the dance show's points), and in what surrounds the claim.
//
// A result pays once, whatever the order of its two buttons and of a reward that arrives late: the first claim
// of each showing of the buttons (SetupUI) pays, and a reward asked for in an earlier showing pays nothing.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "screens/ui_canvas.h"

namespace sashay {

class CanvasResult : public UICanvas {
 public:
  Ref<UiRect> arrow;
  Ref<Text> rwTxt;       // The plain reward.
  Ref<Text> bonusRwTxt;  // The multiplied reward under the arrow.
  Ref<Text> goldTxt;
  Ref<Button> noTksBtn, bonusBtn;
  Ref<Object> main;  // The result panel.
  float range;       // The arrow's amplitude.
  bool isStop = false;
  float multiTime = 0;

  // The no-thanks button shows this long after the buttons; the gift box opens this long after a claim.
  static constexpr float kNoThanksDelay = 3, kHandOverDelay = 2;
  // The arrow swings at 3 radians a second: once every 2.09 s.
  static constexpr float kSwingSpeed = 3;
  static constexpr const char* kNoThanksPlacement = "click_notks";
  static constexpr const char* kNoInternet = "No internet connection";

  // The buttons shown for a new claim.
  virtual void SetupUI() = 0;
  // The multiplier under the arrow now.
  virtual float GetXRewardCount() const = 0;

  void OnClickBonus();
  void OnClickNoTks();
  // The bonus's reward as the ad layer hands it over: the multiplied reward, unless this showing has paid.
  void OnBonusReward();
  // Grants `value` coins and saves at once, then counts the label up.
  Routine ie_GetGold(int value);

  // The ad facade's "no rewarded ad" event: the toast, while this screen is shown.
  void OnRewardedAdNotAvailable(const std::string& placement);
  // Where the ad facade's event is handed in. Its listeners are never removed, so this adds one once, which acts
  // only while the screen is shown; a second call adds none.
  void ListenForNoRewardedAd(Event<std::string>& notAvailable);
  // Hands in the scene's ad facade, when it has one.
  void OnEnable() override;

  // Whether this showing of the buttons has paid.
  bool HasPaid() const { return hasPaid_; }

  void Update() override;

 protected:
  // What tells the two apart in a claim.
  struct Rules {
    const char* bonusEvent;
    const char* bonusPlacement;
    bool endsDanceShow;  // A claim ends the dance show (`GameManager.isPlayDancing`).
  };

  CanvasResult(float swingRange, Rules rules) : range(swingRange), rules_(rules) {}

  // The reward without the multiplier.
  virtual int BaseReward() const = 0;
  // Puts the arrow at `swing`, from -range to range.
  virtual void PlaceArrow(float swing) = 0;
  // The gift box's turn, kHandOverDelay after the claim.
  virtual void HandOver() = 0;

  // The finished level counts towards the gift box (which grants the gift it earns); a scene without the gift box
  // counts nothing.
  void CountLevel();
  // What both SetupUI do: the panel and the ad, the arrow moving, both buttons usable, no-thanks a little later.
  void ShowButtons();

 private:
  void Claim(const Ref<Object>& from, int value);
  int MultipliedReward() const;

  Rules rules_;
  int showing_ = 0;  // SetupUI calls so far: a reward pays only in the showing that asked for it.
  bool hasPaid_ = false;
  bool isListening_ = false;
};

// The podium after a shopping level: the first three figures on the stands, the curtains drawn open, and the
// leaderboard's coins for the player's place.
class CanvasEnd : public CanvasResult {
 public:
  std::vector<Ref<Object>> standList;  // Ranks 1, 2, 3.
  Ref<Object> curtainLeft, curtainRight;

  // Where the curtains start, and how far each slides open.
  static constexpr Vec3 kCurtainStart{0, 0, -0.385f};
  static constexpr float kCurtainOpen = 0.15f;
  static constexpr float kCurtainDelay = 0.5f, kCurtainTime = 1;
  // Lifts a worn dress just off the body while it stands on the podium.
  static constexpr Vec3 kDressLift{0, 0, 0.001f};

  CanvasEnd() : CanvasResult(90, {"bonus_coin", "bonus_coin", false}) {}

  // The multiplier for the arrow's local z angle, as the engine reports it (0 to 360).
  static float MultiplierAtAngle(float z);

  void OnOpen() override;
  void OnClose() override;
  // The ceremony: the podium shown, the figures on the stands, the camera on its way (it calls SetupUI on arrival).
  void SetupGameplay();
  void SetupUI() override;
  float GetXRewardCount() const override;

 protected:
  int BaseReward() const override;
  void PlaceArrow(float swing) override;
  void HandOver() override;
};

// The result of a bonus dance show: the reward follows the show's points (its director's `totalPoint`; none without
// a director), and so does the grade shown.
class CanvasEndDance : public CanvasResult {
 public:
  Ref<UiImage> iconPoint;
  std::vector<Sprite> icons;  // The best, middle and lowest grade.
  int rewardCoin = 0;

  // The grades' least points (more than these) and the reward: 3 coins a point, and 100.
  static constexpr int kBestPoints = 15, kMiddlePoints = 6;
  static constexpr int kCoinsPerPoint = 3, kBaseCoins = 100;

  CanvasEndDance() : CanvasResult(320, {"click_gold_bouns_game", "reward_gold_bonus_game", true}) {}

  // The multiplier for the arrow's anchored x with the slide amplitude `range`.
  static float MultiplierAtOffset(float x, float range);

  void OnOpen() override;
  void OnClose() override;
  void SetupUI() override;
  float GetXRewardCount() const override;

  // Binds its own two buttons.
  void Start() override;

 protected:
  int BaseReward() const override { return rewardCoin; }
  void PlaceArrow(float swing) override;
  void HandOver() override;
};

}  // namespace sashay
