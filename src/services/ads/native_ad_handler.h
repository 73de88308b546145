#pragma once

// The driver of the home screen's native-ad panel: it asks for a native ad when it starts, retries a failed load
// after a growing delay (4, 8, 16, 32, 32, ... seconds), replaces a shown ad every 30 seconds, and shows the panel's
// content once an ad has come. The popups that cover the home screen read `nativeAdParentObject` and
// `isShowNative`: they hide the root when they open and show it again when they close, if an ad was ever shown.
// The delays count scaled game time. Main thread only.

#include "engine/core/ref.h"
#include "framework/game_settings.h"
#include "framework/singletons.h"
#include "services/ads/native_ad_view.h"

namespace sashay {

class NativeAdHandler : public SingletonComponent<NativeAdHandler> {
 public:
  static constexpr int kFirstRetryDelay = 2;
  static constexpr int kLongestRetryDelay = 32;
  static constexpr float kRefreshSeconds = 30;

  Ref<Object> nativeAdParentObject;  // The panel's root; the screens own its visibility.
  Ref<Object> nativeAdObject;        // The ad's content, hidden until an ad has loaded.
  Ref<Object> AdLoaded;              // Shown as well once an ad has loaded.
  Ref<MirelNativeAdView> adView;
  bool isShowNative = false;  // An ad has loaded at least once; never cleared.
  int retryDelay = kFirstRetryDelay;
  // Where `enable_native_ad` is read; the defaults hold without it. Set by the scene.
  const Orvik::GameSettings* settings = nullptr;

  void Start() override;
  void RequestNativeAd();
  void HandleNativeAdLoaded();
  void HandleAdFailedToLoad();
  // Doubles the delay while it is below the longest, and returns it.
  int GetRetryDelay();
};

}  // namespace sashay
