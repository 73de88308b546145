#pragma once

// The client of the ad network whose every load hands back an ad object: app-open and interstitial ads that the game
// holds, shows and destroys, and native ads that the game draws with its own layout, each from a loader of its own.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/image.h"
#include "engine/core/sole.h"
#include "platform/ad_records.h"

namespace sashay {

class Object;

// The value of one paid impression: micro-units of the currency (1,000,000 make one).
struct AdPaidValue {
  std::int64_t micros = 0;
  std::string currencyCode;
};

// A loaded full-screen ad (app-open or interstitial). Its handlers are called on the thread the client was told to
// deliver on (see AdRequestClient::Options). Destroying it drops its handlers; a destroyed ad cannot show.
class FullScreenAd {
 public:
  struct Handlers {
    std::function<void(const AdPaidValue&)> onPaid;
    std::function<void()> onImpression, onClicked, onOpened, onClosed;
    std::function<void(const AdNetworkError&)> onFailedToShow;
  };

  virtual ~FullScreenAd() = default;
  virtual void SetHandlers(Handlers handlers) = 0;
  virtual bool CanShow() const = 0;
  // Covers the game until closed; a failure comes as onFailedToShow.
  virtual void Show() = 0;
  virtual void Destroy() = 0;
};

// What a native ad says, for the game to lay out. Images may be empty.
struct NativeAdContent {
  std::string headline, body, callToAction, advertiser, store, price;
  std::optional<double> starRating;
  std::shared_ptr<const Image> icon, choicesLogo;
};

// A loaded native ad. The game draws its parts and registers each object that shows one, so that a touch on it
// counts as a click on the ad; the client refuses an object that cannot take touches.
class NativeAd {
 public:
  enum class Part { Icon, Headline, ChoicesLogo, CallToAction, Advertiser, Body, Store, Price, Image };

  virtual ~NativeAd() = default;
  virtual const NativeAdContent& Content() const = 0;
  // False when the client refuses the object. Main thread.
  virtual bool Register(Part part, Object& object) = 0;
  virtual void SetPaidHandler(std::function<void(const AdPaidValue&)> onPaid) = 0;
  virtual void Destroy() = 0;
};

// Loads native ads for one unit, one at a time.
class NativeAdLoader {
 public:
  struct Handlers {
    std::function<void(std::shared_ptr<NativeAd>)> onLoaded;
    std::function<void(const AdNetworkError&)> onFailed;
    std::function<void()> onClicked;
  };

  virtual ~NativeAdLoader() = default;
  virtual const std::string& UnitId() const = 0;
  virtual void SetHandlers(Handlers handlers) = 0;
  virtual void Load() = 0;
};

class AdRequestClient : public Sole<AdRequestClient> {
 public:
  struct Options {
    // Deliver every ad's handlers on the main thread (at the next frame); otherwise on the client's worker thread.
    bool eventsOnMainThread = true;
    // Kept for the platforms that pause the game by themselves while an ad is up.
    bool pauseOnBackground = true;
  };
  // The client's start: for each of its sub-networks, its name and state; none when the start failed.
  struct StartStatus {
    std::map<std::string, std::string> networks;
  };
  using LoadDone = std::function<void(std::shared_ptr<FullScreenAd> ad, std::optional<AdNetworkError> error)>;

  virtual ~AdRequestClient() = default;

  // Starts once; `done` comes on the main thread.
  virtual void Initialize(Options options, std::function<void(std::optional<StartStatus>)> done) = 0;
  // `format` is AppOpen or Interstitial. `done` gets the ad or an error (in principle both or neither), on the
  // delivery thread. Main thread.
  virtual void Load(AdFormat format, const std::string& unitId, LoadDone done) = 0;
  virtual std::shared_ptr<NativeAdLoader> MakeNativeLoader(const std::string& unitId) = 0;

 protected:
  AdRequestClient() = default;
};

}  // namespace sashay
