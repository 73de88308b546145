#pragma once

// The twin HUDs of the dressing phase: CanvasGameplay in a shopping level, CanvasNewConcept in the dressing phase
// of a bonus dance show. One piece of code, LevelHud, runs both; the two differ only in what the theme label shows
// and in how the phase hands over at time-up (the catwalk, or the dance show).
//
// The clock: `currentTime` is the seconds left, 0 when stopped. While the HUD is shown it runs its own clock;
// while the fitting room or a salon covers it (the HUD hidden through OnHide), that screen calls RunClock each
// frame instead, so that the level time keeps running. However the clock is run, the phase ends once, in
// EndDressing: a second end (Yes pressed after time-up, a clock that lands on exactly 0) changes nothing.

#include <functional>
#include <string>

#include "catalog/game_config.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "screens/ui_canvas.h"

namespace sashay {

class LevelHud : public UICanvas {
 public:
  // Which screen the player looks at while the clock runs: the HUD itself, or the fitting room or a salon
  // that covers it. At time-up a covering screen gets no toast; in a dance show it closes (`screen`).
  struct Cover {
    UICanvas* screen = nullptr;  // None: the HUD itself.
  };

  Ref<Text> timerText;
  Ref<Text> goldTxt;
  Ref<Text> themeTxt;
  float startTime = 0;
  Ref<Object> showcaseBtn;
  Ref<Object> cabinBtn;
  Ref<UiImage> iconTheme;
  float currentTime = 0;
  bool isSetup = false;
  float timePlayed = 0;
  RoutineHandle offerRou;

  // Seconds before the showcase button shows, and before the cabin button shows on the first level.
  static constexpr float kShowcaseDelay = 60;
  static constexpr float kCabinDelay = 30;
  // What Yes leaves on the clock, and what the A key sets it to.
  static constexpr float kYesTime = 0.1f;
  static constexpr float kKeyTime = 2;
  // Seconds into the level at which each stage backdrop starts to load in the background, by StageMap.
  static constexpr float kStageMapDelays[] = {35, 40, 45, 50, 52.5f};

  bool IsDance() const { return isDance_; }

  void OnOpen() override;
  // Returns the HUD to fresh: the next opening starts a new clock.
  void OnClose() override;
  // Hides the HUD and keeps its clock, for the cabin and the salons.
  void OnHide();

  // One step of the clock: `seconds` of scaled frame time off `currentTime`, its whole seconds into `label`
  // (none: no label), and the end of the phase when it runs out. Nothing while the clock is stopped.
  void RunClock(float seconds, Text* label, Cover cover);
  // Ends the dressing phase, once per level: the time-up sound, the music off, the hand-over, the toast (on the
  // HUD itself), the offer routine stopped, the clock at 0, and in a dance show the covering screen closed.
  void EndDressing(Cover cover);
  // Whether this level's dressing phase has ended.
  bool HasEnded() const { return hasEnded_; }

  void OnCabinClick();
  void OnClickSetting();
  void OnClickShowcase();
  void OnClickYesNo(bool isYes);
  void OnClickNoAds();

  void Update() override;

 protected:
  explicit LevelHud(bool isDance) : isDance_(isDance) {}

  // What the twins differ in: the question of ending the dressing phase now, what the theme label shows, and
  // whom the phase hands over to at time-up.
  virtual Object* Question() const = 0;
  virtual void ShowTheme() = 0;
  virtual void HandOver() = 0;

 private:
  void Setup();
  Routine ie_OfferITem();
  Routine ie_LoadStageMap(StageMap map);

  bool isDance_;
  bool hasEnded_ = false;
  // The showcase and cabin buttons' delays, which run on the registry so that the cabin cannot stop them.
  RoutineHandle showcaseRou_, cabinRou_;
};

// The shopping level's HUD. Its buttons are bound where it is laid out. Time-up hands over to the catwalk.
class CanvasGameplay : public LevelHud {
 public:
  Ref<Object> showcasePopup;

  CanvasGameplay() : LevelHud(false) {}

 protected:
  Object* Question() const override { return showcasePopup.Get(); }
  // The theme of the level.
  void ShowTheme() override;
  // The shop floor's stage change.
  void HandOver() override;
};

// The dance show's HUD. It binds its own five buttons when first created. It shows the song of the show, and
// time-up hands over to the dance show: both through the show's director, when there is one.
class CanvasNewConcept : public LevelHud {
 public:
  Ref<Button> btnSetting, btnShowCase, btnCabin, btnYes, btnNo;
  Ref<Object> popupNotifi;

  CanvasNewConcept() : LevelHud(true) {}

  // The show's song: its name into `label`, its picture into `icon`. Before a song is chosen the name is empty and
  // the picture stays.
  static void ShowSong(Text* label, UiImage* icon);

  void OnCreate() override;

 protected:
  Object* Question() const override { return popupNotifi.Get(); }
  void ShowTheme() override;
  void HandOver() override;
};

}  // namespace sashay
