#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <utility>

#include "platform/desktop/house_ads.h"
#include "platform/desktop/worker.h"
#include "platform/mediation_client.h"
#include "platform/platform_config.h"

namespace sashay {

// The mediation network of a desktop: it serves our own house ads, drawn by AdOverlay. Loads take the configured
// delay ("/services/mediation"), fail when so configured or when the device is offline, and stay unanswered when
// silent. Every report reaches the listener on this client's worker thread, as a phone's client delivers them.
// A rewarded ad pays "/ads/rewarded_seconds" (5) after it came on screen; closing it earlier pays nothing.
class DesktopMediationClient final : public MediationClient {
 public:
  explicit DesktopMediationClient(const PlatformConfig& config);

  void SetListener(Listener listener) override;
  void SetKey(std::string key) override;
  void Initialize(std::function<void(bool isStarted)> done) override;
  bool IsReady(AdFormat format, const std::string& unitId) override;
  void Load(AdFormat format, const std::string& unitId) override;
  void Show(AdFormat format, const std::string& unitId, const std::string& placement,
            const std::string& customData) override;
  void CreateBanner(const std::string& unitId, AdViewPosition position) override;
  void SetBannerBackground(const std::string& unitId, Color color) override;
  void CreateMRec(const std::string& unitId, AdViewPosition position) override;
  void CreateMRec(const std::string& unitId, Vec2 point) override;
  void MoveMRec(const std::string& unitId, AdViewPosition position) override;
  void ShowView(AdFormat format, const std::string& unitId, bool isShown) override;

  // Waits until the worker has delivered what is due; for tests.
  void DrainForTest() { worker_.Drain(); }

 private:
  using Unit = std::pair<AdFormat, std::string>;
  struct View {
    std::optional<HouseAd> ad;
    std::optional<Vec2> point;
    bool isShown = false, isLoading = false, hasPaid = false;
  };

  void Report(Report report);
  // Asks for a house ad of the format, after the configured delay; `done` gets it on the worker, or none.
  void Fetch(AdFormat format, const std::string& unitId, std::function<void(std::optional<HouseAd>)> done);
  void LoadView(const Unit& unit);
  void Present(const Unit& unit);
  bool IsStarted() const;
  Revenue RevenueOf(AdFormat format, const std::string& unitId, const std::string& placement) const;

  const PlatformConfig::Behaviour behaviour_;
  HouseAds houseAds_;
  const double rewardSeconds_, ecpm_;
  mutable std::mutex mutex_;  // Guards what follows: the main thread and the worker share it.
  Listener listener_;
  std::string key_;
  bool isStarted_ = false, isStarting_ = false;
  std::map<Unit, HouseAd> loaded_;
  std::map<Unit, View> views_;
  Worker worker_{"MediationClient"};  // Last: it goes first, with the calls that use the rest.
};

}  // namespace sashay
