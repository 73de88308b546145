#pragma once

// What the ad networks' clients hand the game: the formats, and the records of errors, rewards and paid
// impressions as a network reports them. They are plain values, built once and passed whole between threads.

#include <cstdint>
#include <string>

namespace sashay {

enum class AdFormat { AppOpen, Banner, Interstitial, MRec, Native, Rewarded };

// "app_open", "banner", "interstitial", "mrec", "native" or "rewarded".
const char* AdFormatName(AdFormat format);

// A failure as the network tells it: its code, its message, and its fuller text.
struct AdNetworkError {
  int code = 0;
  std::string message;
  std::string details;
};

// What a rewarded ad grants, in the network's own terms.
struct AdRewardGrant {
  std::string label;
  int amount = 0;
};

// Where a network places a view that it draws itself.
enum class AdViewPosition {
  TopLeft,
  TopCenter,
  TopRight,
  CenterLeft,
  Centered,
  CenterRight,
  BottomLeft,
  BottomCenter,
  BottomRight
};

}  // namespace sashay
