// The facade's start, unit tables, loading, readiness and remove-ads state.

#include "services/ads/ads_manager.h"

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <typeinfo>

#include <cxxabi.h>

#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "framework/main_thread_dispatcher.h"

namespace sashay::Orvik::Ads {

namespace {

// The format's word in the facade's operation names: GetInterAdUnitInfo, Internal_LoadRewardedAd, ...
const char* Word(AdFormat format) {
  // The switch has no default, so a compiler that checks enum switches can point out a new format
  // left unhandled here.
  switch (format) {
    case AdFormat::AppOpen: return "AppOpen";
    case AdFormat::Banner: return "Banner";
    case AdFormat::Interstitial: return "Inter";
    case AdFormat::MRec: return "MRec";
    case AdFormat::Native: return "Native";
    case AdFormat::Rewarded: break;
  }
  return "Rewarded";
}

// The class name with its namespaces, as the compiler's run-time type information has it.
std::string FullTypeName(const AdsMediation& mediation) {
  int status = 0;
  // __cxa_demangle returns a malloc'ed buffer that the caller must release with free, hence the
  // deleter. On failure it returns null with a non-zero status, and the mangled name is used
  // instead.
  std::unique_ptr<char, decltype(&std::free)> name(
      abi::__cxa_demangle(typeid(mediation).name(), nullptr, nullptr, &status), &std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(typeid(mediation).name());
}

}  // namespace

// Takes the constructing thread as the main thread. Report compares against this id to choose
// between handling at once and queueing, so the facade must be built on the thread that drains the
// dispatcher.
AdsManager::AdsManager() : mainThread_(std::this_thread::get_id()) {}

void AdsManager::OnCreate() {
  SingletonServiceManager::OnCreate();
  // Made here, on the main thread, so that an adapter's worker can queue through it.
  Utilities::MainThreadDispatcher::Instance();
}

const GameSettings& AdsManager::Settings() const {
  static const GameSettings kDefaults;
  if (settings) return *settings;
  // An assigned `settings` wins over the shipped instance. The lookup is repeated on every call,
  // so a GameSettings that appears later replaces the defaults from then on.
  const GameSettings* shipped = GameSettings::Instance();
  return shipped ? *shipped : kDefaults;
}

Routine AdsManager::StartService() {
  co_await SingletonServiceManager::StartService();
  waitInterval = RealSeconds{readyCheckInterval};
  if (adsMediations.empty()) {
    Log::Error("AdsManager: adsMediations is empty");
    co_return;
  }
  // The listeners go in before any adapter object is activated below, so a report made during an
  // adapter's start already finds its handler.
  for (AdFormat format : {AdFormat::AppOpen, AdFormat::Banner, AdFormat::Interstitial, AdFormat::MRec, AdFormat::Native,
                          AdFormat::Rewarded}) {
    SetupAdsEvents(format);
  }
  if (!waitConsentFlowComplete) {
    Log::Error("AdsManager: no consent flow to wait for; no ad network starts");
    co_return;
  }
  co_await waitConsentFlowComplete();
  for (const Ref<AdsMediation>& mediation : adsMediations) {
    // Activation comes after the consent wait. Returning early above leaves the adapters' objects
    // untouched, so they stay inactive.
    if (mediation) mediation->Owner().SetActive(true);
  }
}

void AdsManager::OnAdsMediationReady(AdsMediation& mediation) {
  Log::Info("{}:OnAdsMediationReady: {} init succeed", "AdsManager", FullTypeName(mediation));
  Instance().onAdsMediationReady.Raise(mediation);
}

AdUnitInfo& AdsManager::GetAdUnitInfo(AdFormat format, const std::string& adUnitId) {
  AdUnitTable& table = AdUnitList(format);
  const auto found = table.find(adUnitId);
  if (found == table.end()) {
    // For an interstitial id "x" the text reads: AdsManager:GetInterAdUnitInfo: AdUnit "x" not
    // found.
    throw std::out_of_range(fmt::format("AdsManager:Get{}AdUnitInfo: AdUnit \"{}\" not found", Word(format), adUnitId));
  }
  return found->second;
}

void AdsManager::AddNewAdUnitInfo(AdFormat format, const std::string& adUnitId, AdUnitInfo info) {
  AdUnitTable& table = Instance().AdUnitList(format);
  // Replacing a unit drops its whole record, including the loading mark and the retry count, and
  // ends any reference got from GetAdUnitInfo. An empty id adds nothing.
  table.erase(adUnitId);
  if (!adUnitId.empty()) table.emplace(adUnitId, std::move(info));
}

void AdsManager::LoadAppOpenAd(const std::string& adUnitId) { LoadAd(AdFormat::AppOpen, adUnitId); }
void AdsManager::LoadInterAd(const std::string& adUnitId) { LoadAd(AdFormat::Interstitial, adUnitId); }
void AdsManager::LoadRewardedAd(const std::string& adUnitId) { LoadAd(AdFormat::Rewarded, adUnitId); }

void AdsManager::LoadAd(AdFormat format, const std::string& adUnitId) {
  AdsManager& self = Instance();
  // Internal_LoadAd is a member coroutine, so it is started on the same object whose tables it
  // reads. The caller gets no result; the outcome arrives later through the adapter's events.
  self.StartRoutine(self.Internal_LoadAd(format, adUnitId));
}

bool AdsManager::IsAdapterReady(AdFormat format, const std::string& adUnitId) {
  // A missing unit throws here, before the adapter is asked anything.
  AdsMediation& mediation = *GetAdUnitInfo(format, adUnitId).adsMediation;
  switch (format) {
    case AdFormat::AppOpen: return mediation.IsAppOpenAdReady(adUnitId);
    case AdFormat::Interstitial: return mediation.IsInterAdReady(adUnitId);
    case AdFormat::Rewarded: return mediation.IsRewardedAdReady(adUnitId);
    default: throw std::logic_error("AdsManager: only full-screen formats hold ready ads");
  }
}

// The id is taken by value because the coroutine outlives the call to LoadAd. A reference
// parameter could dangle once the routine is suspended in the back-off.
Routine AdsManager::Internal_LoadAd(AdFormat format, std::string adUnitId) {
  const std::string name = fmt::format("AdsManager:Internal_Load{}Ad", Word(format));
  AdUnitInfo& unit = GetAdUnitInfo(format, adUnitId);
  // A load that reaches the adapter leaves this mark set. OnAdEvent clears it when the adapter
  // reports success or failure, and until then further requests end here.
  if (unit.isLoading) {
    Log::Warning("{}: Ad \"{}\" on loading", name, adUnitId);
    co_return;
  }
  // Set before the first wait, so that two requests in one frame start one load.
  unit.isLoading = true;
  if (IsRemoved(format)) {
    Log::Info("{}: ads removed", name);
    // Every early exit after the mark is set must clear it, since no adapter report will follow to
    // do so and later loads of the unit would be turned away.
    unit.isLoading = false;
    co_return;
  }
  if (adUnitId.empty()) {
    if (format == AdFormat::Rewarded) {
      Log::Warning("{}: ad unit id is null or empty", name);
    } else {
      Log::Error("{}: ad unit id is null or empty", name);
    }
    unit.isLoading = false;
    co_return;
  }
  if (format != AdFormat::AppOpen) Log::Info("{}: start to load", name);
  if (IsAdapterReady(format, adUnitId)) {
    unit.isLoading = false;
    co_return;
  }
  // The unit may be replaced while the back-off runs; only its adapter is needed after it.
  const Ref<AdsMediation> mediation = unit.adsMediation;
  // The delay is computed from the unit before the routine suspends, so `unit` is not touched
  // after the wait. OnAdEvent raises the retry count on a failed load and resets it on success.
  co_await Seconds{static_cast<float>(unit.GetAdRetryDelay())};
  Log::Info("{}: loading {}{}", name, format == AdFormat::Interstitial ? "$" : "", adUnitId);
  switch (format) {
    case AdFormat::AppOpen: co_await mediation->LoadAppOpenAd(adUnitId); break;
    case AdFormat::Interstitial: co_await mediation->LoadInterAd(adUnitId); break;
    // Of the formats without a case, just Rewarded gets this far: IsAdapterReady has already
    // thrown for banners, MRECs and native ads.
    default: co_await mediation->LoadRewardedAd(adUnitId); break;
  }
}

bool AdsManager::IsReady(AdFormat format, const std::string& adUnitId) {
  if (adUnitId.empty()) {
    Log::Warning("AdsManager:Is{}AdReady: ad unit id is null or empty", Word(format));
    return false;
  }
  AdsManager& self = Instance();
  // Called for its exception alone. Without it, an unknown id of a removed format would return
  // false, because the removed test below would skip the adapter lookup.
  self.GetAdUnitInfo(format, adUnitId);
  // The unlock times are single-precision values of the fixed-step clock; compare them at that precision.
  const auto now = static_cast<float>(Time::FixedNow());
  switch (format) {
    case AdFormat::AppOpen:
      // App-open opens at the unlock time itself, the other two strictly after it. With an unlock
      // time of 30 and a clock of 30, app-open passes while interstitial and rewarded still wait.
      return !self.IsRemoved(format) && self.IsAdapterReady(format, adUnitId) && now >= self.timeToUnlockAppOpenAd &&
             !self.skipAppOpenAdOnNextShowRequest;
    case AdFormat::Interstitial:
      return !self.IsRemoved(format) && self.IsAdapterReady(format, adUnitId) && now > self.timeToUnlockInterAd;
    default: return self.IsAdapterReady(format, adUnitId) && now > self.timeToUnlockRewardedAd;
  }
}

bool AdsManager::IsAppOpenAdReady(const std::string& adUnitId) { return IsReady(AdFormat::AppOpen, adUnitId); }
bool AdsManager::IsInterAdReady(const std::string& adUnitId) { return IsReady(AdFormat::Interstitial, adUnitId); }
bool AdsManager::IsRewardedAdReady(const std::string& adUnitId) { return IsReady(AdFormat::Rewarded, adUnitId); }

bool AdsManager::CheckInterPassedCappingTime() {
  const AdsManager& self = Instance();
  // Uses the same strict, single-precision comparison as IsReady, so both answers change at the
  // same tick.
  return !self.IsInterAdsRemoved() && static_cast<float>(Time::FixedNow()) > self.timeToUnlockInterAd;
}

bool AdsManager::CheckInterAvailable(const std::string& adUnitId) {
  AdsManager& self = Instance();
  // As in IsReady, makes an unknown id throw even when interstitials are removed.
  self.GetAdUnitInfo(AdFormat::Interstitial, adUnitId);
  return !self.IsInterAdsRemoved() && self.IsAdapterReady(AdFormat::Interstitial, adUnitId);
}

bool AdsManager::IsRemoved(AdFormat format) const {
  // Without the pack no format counts as removed, whatever the remote switches say. With it, a
  // format is removed when its own switch is on.
  if (!isRemoveAdsPackActive) return false;
  const GameSettings& switches = Settings();
  switch (format) {
    case AdFormat::AppOpen: return switches.remove_ads_app_open;
    case AdFormat::Banner: return switches.remove_ads_banner;
    case AdFormat::Interstitial: return switches.remove_ads_inter;
    case AdFormat::MRec: return switches.remove_ads_mrec;
    case AdFormat::Native: return switches.remove_ads_native;
    case AdFormat::Rewarded: break;
  }
  return switches.remove_ads_rewarded;
}

void AdsManager::LoadRemoveAdsPackStatus() {
  // A key that was never stored reads as 0, so the pack is inactive; any other number means
  // active.
  isRemoveAdsPackActive = Preferences::GetInt(AdsManagerRemoveAdsPack, 0) != 0;
}

void AdsManager::RemoveAdPackConfigure() {
  AdsManager& self = Instance();
  // The stored value overwrites the flag in memory, so whoever turns the pack on must store it
  // before calling this.
  self.LoadRemoveAdsPackStatus();
  if (!self.isRemoveAdsPackActive) return;
  if (self.IsBannerAdsRemoved()) {
    for (const auto& [id, unit] : self.bannerAdUnitList) ShowBanner(id, false);
  }
  if (self.IsMRecAdsRemoved()) {
    for (const auto& [id, unit] : self.mRecAdUnitList) ShowMRec(id, false);
  }
  // Raised on every call while the pack is active, after a purchase as well as after a remote
  // configuration update, so listeners must cope with repeats.
  self.onRemoveAdsAvailable.Raise();
}

void AdsManager::ActiveRemoveAdsPack() {
  Instance().isRemoveAdsPackActive = true;
  // Must precede RemoveAdPackConfigure, which reads the preference back and would otherwise reset
  // the flag just set.
  Preferences::SetInt(AdsManagerRemoveAdsPack, 1);
  Preferences::Save();
  RemoveAdPackConfigure();
}

}  // namespace sashay::Orvik::Ads
