#pragma once

// The fitting room, opened by the HUD's cabin button: it grades every worn item against the level's theme, half a
// second after it opens, while it runs the hidden HUD's clock. It leaves back to the HUD.

#include <array>
#include <string_view>

#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "screens/hud_cover.h"

namespace sashay {

class CanvasCabin : public HudCover {
 public:
  // The outfit check's rows, one per category.
  enum class Row : int { Hat, Shirt, Dress, Skirt, Shoe, Hair, Wing, Glass, Neck, Bag, Emotion };
  static constexpr int kRowCount = 11;
  // The stems of the rows' field names: "hat" for hatPerfect, hatNotBad, hatEmpty and groupHat.
  static constexpr std::array<std::string_view, kRowCount> kRowNames{
      "hat", "shirt", "dress", "skirt", "shoe", "hair", "wing", "glass", "neck", "bag", "emotion"};

  // A row's three grade markers: a good choice for the theme, a poor one, nothing worn.
  struct Marks {
    Ref<Object> perfect, notBad, empty;
  };

  // Set by the home screen: the dressing phase is that of a dance show.
  static inline bool isIdolMode = false;

  // The shopping level's header.
  Ref<Object> HeaderTimer;
  Ref<Text> goldTxt, titleTxt, timerText;
  Ref<UiImage> iconTheme;
  // The dance show's header.
  Ref<Object> HeaderTimeridol;
  Ref<Text> titleTxtIdol, timerTextIdol;
  Ref<UiImage> iconThemeIdol;
  // hatPerfect ... emotionEmpty, and groupHat ... groupEmotion, by Row.
  std::array<Marks, kRowCount> marks;
  std::array<Ref<Object>, kRowCount> groups;

  static constexpr float kGradeDelay = 0.5f;
  // The least theme score that makes an item, or a dress, a good choice.
  static constexpr int kPerfectScore = 3, kPerfectDressScore = 5;

  Marks& MarksOf(Row row) { return marks[static_cast<std::size_t>(row)]; }
  Ref<Object>& GroupOf(Row row) { return groups[static_cast<std::size_t>(row)]; }

  void OnOpen() override;
  void OnClose() override;
  void Setup();
  // Shows the grade of every worn item; the opening runs it after kGradeDelay.
  void Grade();
  void OnExitClick();
  void OnClickSetting();
  void OnClickNoAds();

  void Update() override;
};

}  // namespace sashay
