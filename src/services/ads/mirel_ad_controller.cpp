#include "services/ads/mirel_ad_controller.h"

#include <malloc.h>

#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "framework/main_thread_dispatcher.h"
#include "platform/mediation_client.h"
#include "services/ads/admob_mediation.h"
#include "services/ads/ads_manager.h"
#include "services/ads/max_mediation.h"
#include "services/attribution/af_tracking_tag.h"
#include "services/attribution/apps_flyer_manager.h"
#include "services/consent/consent_flow.h"

namespace sashay {

using Orvik::Ads::AdmobMediation;
using Orvik::Ads::AdsManager;
using Orvik::Ads::AdUnitInfo;
using Orvik::Ads::MaxMediation;
using Orvik::AF::AFTrackingTag;
using Orvik::AF::AppsFlyerManager;

namespace {

// The unlock times count the fixed-step clock: scaled game time, standing still while the time scale is 0.
float Now() { return static_cast<float>(Time::FixedNow()); }

// Before a screen's full-screen ad, the heap hands back what the game has freed, so that the ad starts lean.
void CollectBeforeAd() { malloc_trim(0); }

const Orvik::GameSettings& SettingsOr(const Orvik::GameSettings* settings) {
  static const Orvik::GameSettings kDefaults;
  if (settings) return *settings;
  if (const Orvik::GameSettings* shared = Orvik::GameSettings::Instance()) return *shared;
  return kDefaults;
}

// The adapter of that type under the facade's object, inactive objects included.
template <class T>
T* FindAdapter() {
  return AdsManager::Instance().Owner().GetInChildren<T>();
}

}  // namespace

const Orvik::GameSettings& MirelAdController::Settings() const { return SettingsOr(settings); }

MirelAdController::MirelAdController() {
  const Ref<MirelAdController> self = this;
  updateInterAdShowTime_ = [self] {
    if (self && self->HasAdStack())
      AdsManager::SetTimeToUnlockInterAd(Now() + float(self->Settings().inter_ad_countdown));
  };
  updateAppOpenAdShowTime_ = [self] {
    if (self && self->HasAdStack())
      AdsManager::SetTimeToUnlockAppOpenAd(Now() + float(self->Settings().appopen_ad_countdown));
  };
}

bool MirelAdController::HasAdStack() {
  if (!facade_) facade_ = Scene::FindFirst<AdsManager>();
  return static_cast<bool>(facade_);
}

Routine MirelAdController::StartController() {
  // A scene without the ad stack (a screen's test, a tool) gets no unit ids, and so no ad is ever ready.
  if (!HasAdStack()) co_return;
  co_await AdController::StartController();
  // The queue is made here, on the main thread, before any worker can post to it.
  Orvik::Utilities::MainThreadDispatcher::Instance();
  // The stored remove-ads state holds from the start, also offline, before any network has answered.
  AdsManager::RemoveAdPackConfigure();
  OnRemoteConfigUpdated();
  co_await (showConsentFlowUI ? showConsentFlowUI() : Orvik::UMP::ConsentFlow::ShowConsentFlowUI());
  AdsManager::SetTimeToUnlockRewardedAd(0);
}

void MirelAdController::OnRemoteConfigUpdated() {
  const Orvik::GameSettings& remote = Settings();
  if (!remote.mrec_ad_id.empty()) current_.mrec = remote.mrec_ad_id;
  AdsManager::AddNewMRecAdUnitInfo(current_.mrec, AdUnitInfo(FindAdapter<MaxMediation>()));
  if (!remote.open_ad_id.empty()) current_.appOpen = remote.open_ad_id;
  AdsManager::AddNewAppOpenAdUnitInfo(current_.appOpen, AdUnitInfo(FindAdapter<AdmobMediation>()));
}

bool MirelAdController::ShowInterAd(const std::string& placement, Action preShowAction) {
  CollectBeforeAd();
  return ShowInterAd(placement, DefaultInterAdUnitId(), std::move(preShowAction));
}

bool MirelAdController::ShowInterAd(const std::string& placement, const std::string& adUnitId, Action preShowAction) {
  AppsFlyerManager::LogEvent(AFTrackingTag::AF_INTER_CALL);
  if (!Settings().enable_inter_ad) return false;
  // Before the start routine has set the ids there is no unit to ask, and so nothing available.
  if (DefaultInterAdUnitId().empty() || !AdsManager::CheckInterPassedCappingTime()) return false;
  AppsFlyerManager::LogEvent(AFTrackingTag::AF_INTER_PASS_CAPPING);
  // Availability is asked of the default unit, whichever unit was named.
  if (!AdsManager::CheckInterAvailable(DefaultInterAdUnitId())) return false;
  AppsFlyerManager::LogEvent(AFTrackingTag::AF_INTER_AVAILABLE);
  return AdsManager::ShowInterAd(placement, adUnitId, std::move(preShowAction));
}

bool MirelAdController::ShowRewardedAd(const std::string& placement, Action successAction, Action preShowAction) {
  CollectBeforeAd();
  return ShowRewardedAd(placement, DefaultRewardedAdUnitId(), std::move(successAction), std::move(preShowAction));
}

bool MirelAdController::ShowRewardedAd(const std::string& placement, const std::string& adUnitId, Action successAction,
                                       Action preShowAction) {
  AppsFlyerManager::LogEvent(AFTrackingTag::AF_RW_API_CALLED);
  // Readiness comes before the facade's removed-ads path: with none loaded nothing is granted, removed or not.
  if (!adUnitId.empty() && AdsManager::IsRewardedAdReady(adUnitId)) {
    AppsFlyerManager::LogEvent(AFTrackingTag::AF_RW_ELIGIBLE);
    return AdsManager::ShowRewardedAd(placement, adUnitId, std::move(successAction), std::move(preShowAction));
  }
  Log::Info("MirelAdController:ShowRewardedAd: no rewarded ad is ready for {}", placement);
  onNoVideo.Raise();
  return false;
}

void MirelAdController::ShowBannerAd(bool show, bool /*unused*/) {
  isBannerShown_ = show && Settings().enable_banner_ad;
  // Before the start routine there is no view to show or hide.
  if (!DefaultBannerAdUnitId().empty()) AdsManager::ShowBanner(DefaultBannerAdUnitId(), isBannerShown_);
}

void MirelAdController::ShowMRECAd(bool show) {
  if (!Settings().enable_mrec_ad) return;
  isMrecShown_ = show;
  if (!DefaultMRecAdUnitId().empty()) AdsManager::ShowMRec(DefaultMRecAdUnitId(), show);
}

void MirelAdController::SetTimeInterAd() { SetCustomTimeInterAd(Settings().inter_ad_countdown); }

void MirelAdController::SetCustomTimeInterAd(int seconds) {
  if (HasAdStack()) AdsManager::SetTimeToUnlockInterAd(Now() + float(seconds));
}

void MirelAdController::SkipNextAOA() {
  isSkipAsked_ = true;
  if (HasAdStack()) AdsManager::SkipAppOpenAdOnNextShowRequest();
}

bool MirelAdController::WillSkipNextAOA() {
  return HasAdStack() ? AdsManager::IsSkipAppOpenAdOnNextShowRequest() : isSkipAsked_;
}

void MirelAdController::UpdateInterAdShowTime() {
  Orvik::Utilities::MainThreadDispatcher::Instance().RunOnMainThread(updateInterAdShowTime_);
}

void MirelAdController::UpdateAppOpenAdShowTime() {
  Orvik::Utilities::MainThreadDispatcher::Instance().RunOnMainThread(updateAppOpenAdShowTime_);
}

void MirelAdController::OnInterAdClosed(const AdReportInfo& /*report*/) { UpdateInterAdShowTime(); }

void MirelAdController::OnRewardedAdReceivedReward(const AdReportInfo& /*report*/) {
  UpdateInterAdShowTime();
  UpdateAppOpenAdShowTime();
}

void MirelAdController::OnAppOpenAdClose(const AdReportInfo& /*report*/) {
  UpdateAppOpenAdShowTime();
  UpdateInterAdShowTime();
}

bool MirelAdController::ShowAppOpenAd(const std::string& adUnitId) {
  return Settings().enable_open_ad && !adUnitId.empty() && AdsManager::ShowAppOpenAd(adUnitId);
}

bool MirelAdController::CanShowAppOpenAd(const std::string& adUnitId) { return AdsManager::IsAppOpenAdReady(adUnitId); }

bool MirelAdController::CanShowInterAd(const std::string& adUnitId) { return AdsManager::IsInterAdReady(adUnitId); }

bool MirelAdController::CanShowRewardedAd(const std::string& /*adUnitId*/) { return true; }

void MirelAdController::OnAdsMediationReadyHandler(AdsMediation& mediation) {
  if (auto* max = dynamic_cast<MaxMediation*>(&mediation)) {
    Log::Info("MySimpleAdController: Load max ad");
    max->CreateBannerView(DefaultBannerAdUnitId(), Color{1, 1, 1, 0});
    max->CreateMRecView(DefaultMRecAdUnitId());
    AdsManager::LoadRewardedAd(DefaultRewardedAdUnitId());
    AdsManager::LoadInterAd(DefaultInterAdUnitId());
  } else if (dynamic_cast<AdmobMediation*>(&mediation)) {
    Log::Info("MySimpleAdController: Load admob ad");
    AdsManager::LoadAppOpenAd(DefaultAppOpenAdUnitId());
  }
}

void MirelAdController::LoadNativeAd(Ref<Orvik::Ads::NativeAdView> adView, Action onLoaded, Action onLoadFailed) {
  if (DefaultNativeAdUnitId().empty()) return;
  AdsManager::ShowNativeAd(std::move(adView), DefaultNativeAdUnitId(), std::move(onLoaded), std::move(onLoadFailed));
}

void MirelAdController::OnPause(bool isPaused) {
  Log::Info("MirelAdController: paused {}", isPaused);
  if (!isPaused) StartRoutine(ShowAppOpenAdOnResume());
}

// Coming back from another ad or from a clicked one finds the skip flag set, and the facade refuses once.
Routine MirelAdController::ShowAppOpenAdOnResume() {
  co_await Seconds{0.5f};
  ShowAppOpenAd(DefaultAppOpenAdUnitId());
}

void MirelAdLoadingController::ShowAOA() {
  if (Preferences::GetInt(kFirstTimeKey, 0) == 1) {
    Preferences::SetInt(kFirstTimeKey, 0);
    return;
  }
  MirelAdController& ads = MirelAdController::Instance();
  if (!SettingsOr(ads.settings).enable_open_ad || isShowAOA) return;
  isShowAOA = true;
  AdsManager::ShowAppOpenAd(ads.DefaultAppOpenAdUnitId());
}

void MirelAdLoadingController::OnCloseAOA() {
  Log::Info("Check close AOA");
  AdsManager::SetTimeToUnlockAppOpenAd(Now() +
                                       float(SettingsOr(MirelAdController::Instance().settings).appopen_ad_countdown));
}

void MirelAdLoadingController::ShowMRECAd(bool show) {
  MirelAdController& ads = MirelAdController::Instance();
  if (SettingsOr(ads.settings).enable_mrec_ad) AdsManager::ShowMRec(ads.DefaultMRecAdUnitId(), show);
}

void MirelAdLoadingController::SetTimeInterAdNow() { AdsManager::SetTimeToUnlockInterAd(Now()); }

bool MirelAdLoadingController::ShowAdmobInterAd(const std::string& placement, const std::string& adUnitId) {
  return AdsManager::ShowInterAd(placement, adUnitId);
}

void MirelAdLoadingController::ShowBannerAd(bool show) {
  MirelAdController& ads = MirelAdController::Instance();
  if (!SettingsOr(ads.settings).enable_banner_ad) return;
  Log::Info("show normal max banner");
  AdsManager::ShowBanner(ads.DefaultBannerAdUnitId(), show);
}

void MirelAdLoadingController::SetTimeScale(float value) {
  Log::Info("did set time scale");
  Time::SetScale(value);
}

void MirelAdLoadingController::UpdateMRECPos(AdViewPosition position) {
  if (MediationClient* client = MediationClient::Find())
    client->MoveMRec(MirelAdController::Instance().DefaultMRecAdUnitId(), position);
}

}  // namespace sashay
