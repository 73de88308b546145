/*
 * Turns a screen's number into the text name its object carries, by a direct lookup in a fixed
 * table. The number is the table index, so the table and the enum have to change together. The
 * lookup cannot fail: a number that fits no entry gives the name of entry 0.
 */
#include "level/canvas_id.h"

#include <array>

namespace sashay {

std::string_view CanvasName(CanvasID id) {
  // Position is the only link to the enum: entry 6 is "CanvasHairSalon" because CanvasHairSalon is
  // 6. A name put in the middle shifts the ones after it, and a raised kCanvasCount without a new
  // name compiles but leaves an empty name at the end. The names are literals in static storage,
  // so the returned view stays valid for the whole run.
  static constexpr std::array<std::string_view, kCanvasCount> kNames = {"None",
                                                                        "CanvasGameplay",
                                                                        "CanvasCabin",
                                                                        "CanvasRatePerformance",
                                                                        "CanvasStart",
                                                                        "CanvasSetting",
                                                                        "CanvasHairSalon",
                                                                        "CanvasCurtain",
                                                                        "CanvasLeaderBoard",
                                                                        "CanvasEnd",
                                                                        "CanvasSkinSalon",
                                                                        "CanvasTutorial",
                                                                        "CanvasLoading",
                                                                        "CanvasInventory",
                                                                        "CanvasDailyReward",
                                                                        "CanvasOnlineReward",
                                                                        "CanvasStylish",
                                                                        "CanvasCustomize",
                                                                        "CanvasSuggest",
                                                                        "CanvasRmvAdIAP",
                                                                        "CanvasGoldIAP",
                                                                        "CanvasOfferItem",
                                                                        "CanvasEvent",
                                                                        "CanvasAchievement",
                                                                        "CanvasInternet",
                                                                        "CanvasPopupBounsGame",
                                                                        "CanvasNewConcept",
                                                                        "CanvasEndDance",
                                                                        "CanvasOfferGold",
                                                                        "CanvasNoVideo",
                                                                        "CanvasLoadProcess"};
  const int index = static_cast<int>(id);
  // An enum with a fixed int base can hold any int, for instance one cast from stored data, hence
  // both bounds. 30 gives "CanvasLoadProcess", while 31 and -1 give "None".
  return index >= 0 && index < kCanvasCount ? kNames[index] : kNames[0];
}

}  // namespace sashay
