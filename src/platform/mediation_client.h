#pragma once

// The client of the mediation network that serves most of the game's ads: it keeps the loaded ads and the banner and
// MREC views itself, addressed by unit id, and reports every happening of every unit to one listener.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/core/sole.h"
#include "platform/ad_records.h"

namespace sashay {

class MediationClient : public Sole<MediationClient> {
 public:
  enum class Happening {
    Loaded,
    LoadFailed,  // `error` set.
    Displayed,
    DisplayFailed,  // `error` set.
    Clicked,
    RevenuePaid,     // `revenue` set.
    Hidden,          // A full-screen ad was closed.
    RewardReceived,  // `reward` set.
    Expanded,
    Collapsed,
  };
  // The revenue of one paid impression, as the network reports it.
  struct Revenue {
    std::string networkName;  // The network that served the ad.
    std::string unitId;
    std::string format;  // The network's own name of the format.
    std::string placement;
    std::string precision;
    double value = 0;
  };
  struct Report {
    AdFormat format = AdFormat::Banner;
    Happening happening = Happening::Loaded;
    std::string unitId;
    AdNetworkError error;
    Revenue revenue;
    AdRewardGrant reward;
  };
  using Listener = std::function<void(const Report&)>;

  virtual ~MediationClient() = default;

  // Set before Initialize: the listener hears every report from then on, on the client's own worker thread, in the
  // order the happenings occurred; never on the main thread.
  virtual void SetListener(Listener listener) = 0;
  // The account key; required before Initialize. Never logged.
  virtual void SetKey(std::string key) = 0;
  // Starts the client once; `done` hears whether it did, on the worker thread.
  virtual void Initialize(std::function<void(bool isStarted)> done) = 0;

  // Full-screen formats (app-open, interstitial, rewarded). Main thread.
  virtual bool IsReady(AdFormat format, const std::string& unitId) = 0;
  // Asks for one ad of the unit; the result is a Loaded or LoadFailed report.
  virtual void Load(AdFormat format, const std::string& unitId) = 0;
  // Shows the loaded ad of the unit; with none, a DisplayFailed report. The ad covers the game until it is closed.
  virtual void Show(AdFormat format, const std::string& unitId, const std::string& placement = {},
                    const std::string& customData = {}) = 0;

  // Views (banner, MREC), created once per unit; each loads and refreshes on its own and reports Loaded or
  // LoadFailed for every attempt. A new view is hidden. Main thread.
  virtual void CreateBanner(const std::string& unitId, AdViewPosition position) = 0;
  virtual void SetBannerBackground(const std::string& unitId, Color color) = 0;
  virtual void CreateMRec(const std::string& unitId, AdViewPosition position) = 0;
  // At a point of the screen, in the client's units for custom positions (canvas units from the top left here).
  virtual void CreateMRec(const std::string& unitId, Vec2 point) = 0;
  virtual void MoveMRec(const std::string& unitId, AdViewPosition position) = 0;
  // Shows or hides the view of a banner or MREC unit; a unit without a view is logged and ignored.
  virtual void ShowView(AdFormat format, const std::string& unitId, bool isShown) = 0;

 protected:
  MediationClient() = default;
};

}  // namespace sashay
