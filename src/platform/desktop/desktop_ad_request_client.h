#pragma once

#include <memory>

#include "platform/ad_request_client.h"
#include "platform/desktop/house_ads.h"
#include "platform/desktop/worker.h"
#include "platform/platform_config.h"

namespace sashay {

// The ad network of a desktop whose loads hand back ad objects: house ads again, app-open and interstitial cards on
// AdOverlay and native ads with real content (the house ad's picture as the icon). Loads take the configured delay
// ("/services/ad_requests"), fail when so configured or offline, and stay unanswered when silent. Handlers come on
// the main thread or on this client's worker, as Initialize was told.
class DesktopAdRequestClient final : public AdRequestClient {
 public:
  explicit DesktopAdRequestClient(const PlatformConfig& config);
  ~DesktopAdRequestClient() override;

  void Initialize(Options options, std::function<void(std::optional<StartStatus>)> done) override;
  void Load(AdFormat format, const std::string& unitId, LoadDone done) override;
  std::shared_ptr<NativeAdLoader> MakeNativeLoader(const std::string& unitId) override;

  void DrainForTest() { core_->worker.Drain(); }

  // What the ads and loaders share with the client; they may outlive it, and then deliver nothing.
  struct Core {
    explicit Core(const PlatformConfig& config);
    void Deliver(std::function<void()> call, Worker::Clock::duration delay = {});

    const PlatformConfig::Behaviour behaviour;
    HouseAds houseAds;
    const double ecpm;
    std::atomic<bool> eventsOnMainThread = true, isStarted = false, isAlive = true;
    Worker worker{"AdRequestClient"};
  };

 private:
  std::shared_ptr<Core> core_;
};

}  // namespace sashay
