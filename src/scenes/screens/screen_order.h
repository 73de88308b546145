#pragma once

// The order in which the game's screen canvases draw and take touches, from the bottom up. A screen's layout gives
// its Canvas the sort order of its rank here.

namespace sashay::screen_order {

inline constexpr int kSticks = 0;
inline constexpr int kHome = 10;  // Home, the HUDs, the fitting room, the salons and the rating screen.
inline constexpr int kLeaderBoard = 20;
inline constexpr int kCurtain = 30;
inline constexpr int kResults = 40;
inline constexpr int kGiftBox = 50;
inline constexpr int kPopups = 60;  // Popups and offers.
inline constexpr int kNoVideo = 70;
inline constexpr int kTutorial = 80;
inline constexpr int kNoConnection = 90;
inline constexpr int kToast = 100;
inline constexpr int kFade = 110;
inline constexpr int kAds = 120;

}  // namespace sashay::screen_order
