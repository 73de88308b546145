/*
 * Runs the native-ad panel as a loop: each request ends in the loaded or the failed callback, and
 * either one schedules the next request under the same timer name. Only the wait differs between
 * the two, and the first load also reveals the content.
 */
#include "services/ads/native_ad_handler.h"

#include "engine/core/log.h"
#include "services/ads/mirel_ad_controller.h"

namespace sashay {
namespace {

constexpr const char* kRequest = "RequestNativeAd";

void SetShown(const Ref<Object>& object, bool isShown) {
  if (Object* found = object.Get()) found->SetActive(isShown);
}

}  // namespace

void NativeAdHandler::Start() {
  SetShown(nativeAdObject, false);
  SetShown(AdLoaded, false);
  const Orvik::GameSettings defaults;
  if ((settings ? *settings : defaults).enable_native_ad) RequestNativeAd();
}

void NativeAdHandler::RequestNativeAd() {
  // The ad can come after this panel is gone.
  const Ref<NativeAdHandler> self(this);
  MirelAdController::Instance().LoadNativeAd(
      Ref<Orvik::Ads::NativeAdView>(adView.Get()),
      [self] {
        if (self) self->HandleNativeAdLoaded();
      },
      [self] {
        if (self) self->HandleAdFailedToLoad();
      });
}

int NativeAdHandler::GetRetryDelay() {
  // The doubled value is the one returned, so the field starts at half the first wait: 2 gives 4,
  // while 32 is no longer below the limit and stays.
  if (retryDelay < kLongestRetryDelay) retryDelay *= 2;
  return retryDelay;
}

void NativeAdHandler::HandleAdFailedToLoad() {
  CallAfter(kRequest, static_cast<float>(GetRetryDelay()), [this] { RequestNativeAd(); });
}

void NativeAdHandler::HandleNativeAdLoaded() {
  Log::Info("Native ad loaded.");
  // Forgets earlier failures: the next failed load waits 4 seconds again, however long the last
  // wait was.
  retryDelay = kFirstRetryDelay;
  CallAfter(kRequest, kRefreshSeconds, [this] { RequestNativeAd(); });
  isShowNative = true;
  SetShown(nativeAdObject, true);
  SetShown(AdLoaded, true);
}

}  // namespace sashay
