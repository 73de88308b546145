#pragma once

#include <string_view>

namespace sashay {

// The screens by number. Each screen's object is named after its identifier, so that a playtest finds it.
enum class CanvasID : int {
  None = 0,
  CanvasGameplay = 1,
  CanvasCabin = 2,
  CanvasRatePerformance = 3,
  CanvasStart = 4,
  CanvasSetting = 5,
  CanvasHairSalon = 6,
  CanvasCurtain = 7,
  CanvasLeaderBoard = 8,
  CanvasEnd = 9,
  CanvasSkinSalon = 10,
  CanvasTutorial = 11,
  CanvasLoading = 12,
  CanvasInventory = 13,
  CanvasDailyReward = 14,
  CanvasOnlineReward = 15,
  CanvasStylish = 16,
  CanvasCustomize = 17,
  CanvasSuggest = 18,
  CanvasRmvAdIAP = 19,
  CanvasGoldIAP = 20,
  CanvasOfferItem = 21,
  CanvasEvent = 22,
  CanvasAchievement = 23,
  CanvasInternet = 24,
  CanvasPopupBounsGame = 25,
  CanvasNewConcept = 26,
  CanvasEndDance = 27,
  CanvasOfferGold = 28,
  CanvasNoVideo = 29,
  CanvasLoadProcess = 30,
};

inline constexpr int kCanvasCount = 31;

// "CanvasGameplay" and so on; "None" for None and for a number outside the list.
std::string_view CanvasName(CanvasID id);

}  // namespace sashay
