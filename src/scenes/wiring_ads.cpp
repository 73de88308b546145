// The ad facade in the game scene. The remove-ads state that a purchase stored is applied as soon as the facade
// starts, so that it holds without a network; the remote configuration applies it again once it has fetched.

#include "scenes/wiring.h"
#include "services/ads/ads_manager.h"

namespace sashay {

void WireAdsFacade() {
  using Orvik::Ads::AdsManager;
  AdsManager::Instance().OnInitStartEvent().Wire([] { AdsManager::RemoveAdPackConfigure(); });
}

}  // namespace sashay
