/*
 * Answers ad requests with house ads, imitating a network's delays and failures. Both Load methods
 * settle the outcome at once on the calling thread, then pass the finished result to
 * Core::Deliver, which waits out the delay on the worker and calls the handler there or through
 * MainThreadQueue. Full-screen ads are shown by AdOverlay, whose callbacks take the same way back.
 * Initialize has to finish first, as loads are refused until the worker has set isStarted.
 */
#include "platform/desktop/desktop_ad_request_client.h"

#include <cmath>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "platform/desktop/ad_overlay.h"
#include "platform/desktop/main_thread_queue.h"
#include "platform/reachability.h"

namespace sashay {
namespace {

using Core = DesktopAdRequestClient::Core;

// With no Reachability around, the device counts as online, so loads are not refused for want of
// it.
bool IsOnline() {
  Reachability* reachability = Reachability::Find();
  return !reachability || reachability->IsNetworkUp();
}

// Why a load fails now, if it does.
std::optional<AdNetworkError> Refusal(const Core& core, bool isOnline) {
  // Initialize sets this on the worker after the delay, so a load made right after calling
  // Initialize, without waiting for its answer, ends here.
  if (!core.isStarted) return AdNetworkError{0, "Not initialized", "the client has not started"};
  if (core.behaviour.isFailing) return AdNetworkError{3, "No fill", "Code 3: No fill (configured to fail)"};
  if (!isOnline) return AdNetworkError{2, "Network error", "Code 2: the device is offline"};
  return std::nullopt;
}

// Ads and loaders hold the client weakly: one that outlives it delivers nothing, and none of them keeps the client's
// worker alive on that worker's own thread.
void DeliverVia(const std::weak_ptr<Core>& weak, std::function<void()> call, Worker::Clock::duration delay = {}) {
  // The strong reference lasts just for this call. The posted task does not carry it.
  if (const std::shared_ptr<Core> core = weak.lock()) core->Deliver(std::move(call), delay);
}

AdPaidValue PaidValue(const Core& core) {
  // Takes ecpm as the price of a thousand showings and converts one showing to millionths of a
  // dollar: 2.5 gives 0.0025 dollars, or 2500 micros.
  return {.micros = std::llround(core.ecpm / 1000 * 1'000'000), .currencyCode = "USD"};
}

// Null stands for "no picture": no Assets, an empty address or a load that throws. The failure is
// logged and goes no further, so the ad is still delivered without its image.
std::shared_ptr<const Image> LoadImage(const std::string& address) {
  Assets* assets = Assets::Find();
  if (!assets || address.empty()) return nullptr;
  try {
    return assets->LoadNow<Image>(address);
  } catch (const std::exception& failure) {
    Log::Warning("AdRequestClient: {}", failure.what());
    return nullptr;
  }
}

// An ad for one showing: once Show has been accepted or the ad destroyed, CanShow stays false and
// a new ad must be loaded.
class HouseFullScreenAd final : public FullScreenAd, public std::enable_shared_from_this<HouseFullScreenAd> {
 public:
  HouseFullScreenAd(std::weak_ptr<Core> core, AdFormat format, HouseAd ad, AdPaidValue paid)
      : core_(std::move(core)), format_(format), ad_(std::move(ad)), paid_(std::move(paid)) {}

  // Makes a new set instead of changing the old one, so events already under way keep the handlers
  // they started with.
  void SetHandlers(Handlers handlers) override { handlers_ = std::make_shared<Handlers>(std::move(handlers)); }
  bool CanShow() const override { return !isDestroyed_ && !hasShown_; }

  void Show() override {
    // Fixes the handlers for this showing. The callbacks below capture this pointer and the weak
    // core but not the ad itself, so the ad may be released while its card is still up.
    const std::shared_ptr<Handlers> handlers = handlers_;
    if (!CanShow()) {
      DeliverVia(core_, [handlers] {
        if (handlers->onFailedToShow) handlers->onFailedToShow({1, "Ad not ready", "the ad was shown or destroyed"});
      });
      return;
    }
    // Stays set even if the overlay then refuses the card, so a second Show on this ad reports
    // code 1 and not code 4.
    hasShown_ = true;
    const std::weak_ptr<Core> core = core_;
    const AdPaidValue paid = paid_;
    // Runs on the main thread and needs a scene, as Ensure does. The 0 is the reward time, which
    // has no effect here: Load makes these ads for the app-open and interstitial formats alone.
    const bool isShown = AdOverlay::Ensure().ShowFullScreen(format_, ad_, 0,
                                                            {.onDisplayed =
                                                                 [core, handlers, paid] {
                                                                   // One task for all three events, so they reach the
                                                                   // handlers in this order with no other delivery
                                                                   // between them.
                                                                   DeliverVia(core, [handlers, paid] {
                                                                     if (handlers->onOpened) handlers->onOpened();
                                                                     if (handlers->onImpression)
                                                                       handlers->onImpression();
                                                                     if (handlers->onPaid) handlers->onPaid(paid);
                                                                   });
                                                                 },
                                                             .onClicked =
                                                                 [core, handlers] {
                                                                   DeliverVia(core, [handlers] {
                                                                     if (handlers->onClicked) handlers->onClicked();
                                                                   });
                                                                 },
                                                             .onClosed =
                                                                 [core, handlers] {
                                                                   DeliverVia(core, [handlers] {
                                                                     if (handlers->onClosed) handlers->onClosed();
                                                                   });
                                                                 }});
    // The overlay called none of the callbacks in this case, so the failure is the only event the
    // handlers get.
    if (!isShown) {
      DeliverVia(core_, [handlers] {
        if (handlers->onFailedToShow) handlers->onFailedToShow({4, "Already showing", "another full-screen ad is up"});
      });
    }
  }

  // Leaves an empty set rather than null, as Show uses the pointer unchecked. A card already up is
  // not closed, and it still reports its click and close to the set it captured.
  void Destroy() override {
    isDestroyed_ = true;
    handlers_ = std::make_shared<Handlers>();
  }

 private:
  std::weak_ptr<Core> core_;
  const AdFormat format_;
  const HouseAd ad_;
  const AdPaidValue paid_;
  std::shared_ptr<Handlers> handlers_ = std::make_shared<Handlers>();
  bool isDestroyed_ = false, hasShown_ = false;
};

class HouseNativeAd final : public NativeAd {
 public:
  HouseNativeAd(std::weak_ptr<Core> core, NativeAdContent content, AdPaidValue paid, std::function<void()> onClicked)
      : core_(std::move(core)),
        content_(std::move(content)),
        paid_(std::move(paid)),
        onClicked_(std::move(onClicked)) {}

  const NativeAdContent& Content() const override { return content_; }

  // Makes one of the game's own objects press through to the ad. It refuses a destroyed ad or an
  // object without a UiRect. Each call adds a listener, so an object should be registered once per
  // ad, or a single press would count twice.
  bool Register(Part part, Object& object) override {
    if (isDestroyed_ || !object.Get<UiRect>()) return false;
    Button* button = object.Get<Button>();
    if (!button) {
      // An object that had no button may have a graphic that ignores presses, so that is turned on
      // before the button is added.
      if (Graphic* graphic = object.Get<Graphic>()) graphic->raycastTarget = true;
      button = &object.Add<Button>();
    }
    // The listener lives on the game's object and may outlast the ad, so it captures a shared flag
    // and not `this`. After Destroy the flag silences it, though the button itself remains.
    button->onClick.AddListener([core = core_, onClicked = onClicked_, destroyed = destroyed_] {
      if (*destroyed || !onClicked) return;
      DeliverVia(core, onClicked);
    });
    // The ad counts as seen once its call to action is on screen.
    if (part == Part::CallToAction && !hasPaid_ && onPaid_) {
      // Marked at once and not on delivery, so registering the call to action again does not pay
      // twice.
      hasPaid_ = true;
      DeliverVia(core_, [onPaid = onPaid_, paid = paid_] { onPaid(paid); });
    }
    return true;
  }

  // Must be called before the call to action is registered, since Register sends the payment only
  // if a handler is there at that moment.
  void SetPaidHandler(std::function<void(const AdPaidValue&)> onPaid) override { onPaid_ = std::move(onPaid); }
  void Destroy() override {
    isDestroyed_ = true;
    *destroyed_ = true;
  }

 private:
  std::weak_ptr<Core> core_;
  NativeAdContent content_;
  const AdPaidValue paid_;
  std::function<void()> onClicked_;
  std::function<void(const AdPaidValue&)> onPaid_;
  std::shared_ptr<bool> destroyed_ = std::make_shared<bool>(false);
  bool isDestroyed_ = false, hasPaid_ = false;
};

class HouseNativeLoader final : public NativeAdLoader {
 public:
  HouseNativeLoader(std::weak_ptr<Core> core, std::string unitId)
      : core_(std::move(core)), unitId_(std::move(unitId)) {}

  const std::string& UnitId() const override { return unitId_; }
  void SetHandlers(Handlers handlers) override { handlers_ = std::make_shared<Handlers>(std::move(handlers)); }

  void Load() override {
    // Holds the core for the length of this method, since the client may be gone while the game
    // keeps its loader.
    const std::shared_ptr<Core> core = core_.lock();
    if (!core || core->behaviour.isSilent) return;
    // The handlers of this load are those set now; a later SetHandlers affects later loads. They
    // are captured without the loader, which may be released before the answer comes.
    const std::shared_ptr<Handlers> handlers = handlers_;
    const std::optional<AdNetworkError> refusal = Refusal(*core, IsOnline());
    // Asks for a house ad only when nothing refuses the load. An empty result then means that
    // there is no native one.
    const std::optional<HouseAd> ad = refusal ? std::nullopt : core->houseAds.Next(AdFormat::Native);
    if (refusal || !ad) {
      const AdNetworkError error = refusal.value_or(AdNetworkError{3, "No fill", "Code 3: no house ad is native"});
      core->Deliver(
          [handlers, error] {
            if (handlers->onFailed) handlers->onFailed(error);
          },
          core->behaviour.delay);
      return;
    }
    // Built here and not in the delivery, so the images are loaded on the calling thread and the
    // worker never touches Assets.
    NativeAdContent content{.headline = ad->headline,
                            .body = ad->body,
                            .callToAction = ad->callToAction,
                            .advertiser = "Sashay",
                            .store = "Sashay Boutique",
                            .price = "Free",
                            .starRating = 4.8,
                            .icon = LoadImage(ad->picture),
                            .choicesLogo = LoadImage("ui/ad.png")};
    // Calls the handler directly, because Register already sends the click through DeliverVia to
    // the right thread.
    auto native = std::make_shared<HouseNativeAd>(core_, std::move(content), PaidValue(*core), [handlers] {
      if (handlers->onClicked) handlers->onClicked();
    });
    core->Deliver(
        [handlers, native] {
          if (handlers->onLoaded) handlers->onLoaded(native);
        },
        core->behaviour.delay);
  }

 private:
  std::weak_ptr<Core> core_;
  std::string unitId_;
  std::shared_ptr<Handlers> handlers_ = std::make_shared<Handlers>();
};

}  // namespace

// Without "/ads/house" the list is empty and loads end in "No fill"; without "/ads/ecpm" the paid
// value is 0.
DesktopAdRequestClient::Core::Core(const PlatformConfig& config)
    : behaviour(config.BehaviourOf("ad_requests")),
      houseAds(config.Root().value(nlohmann::json::json_pointer("/ads/house"), nlohmann::json::array())),
      ecpm(config.Number("/ads/ecpm", 0)) {}

void DesktopAdRequestClient::Core::Deliver(std::function<void()> call, Worker::Clock::duration delay) {
  // Read when the call is posted, so a later change of the option does not affect deliveries
  // already waiting.
  const bool onMain = eventsOnMainThread;
  worker.Post(
      [this, onMain, call = std::move(call)] {
        // Checked after the delay, so whatever was still waiting on the worker when the client
        // went away is dropped. `this` is captured plain because a shared pointer here could let
        // the worker's own thread release the last reference and destroy the worker.
        if (!isAlive) return;
        if (onMain)
          MainThreadQueue::Post(call);
        else
          call();
      },
      delay);
}

DesktopAdRequestClient::DesktopAdRequestClient(const PlatformConfig& config) : core_(std::make_shared<Core>(config)) {}

// Ends deliveries explicitly, as others may hold the core for a moment longer.
DesktopAdRequestClient::~DesktopAdRequestClient() { core_->isAlive = false; }

// When configured silent, `done` never comes and the client stays unstarted. When failing, `done`
// gets no status. It comes through MainThreadQueue whatever the options say about events.
void DesktopAdRequestClient::Initialize(Options options, std::function<void(std::optional<StartStatus>)> done) {
  core_->eventsOnMainThread = options.eventsOnMainThread;
  if (core_->behaviour.isSilent) return;
  StartStatus status{.networks = {{"HouseAds", "Ready"}}};
  const bool isFailing = core_->behaviour.isFailing;
  core_->worker.Post(
      [core = core_.get(), status, isFailing, done = std::move(done)] {
        // Set before `done` is queued, so a load made from inside `done` is already accepted.
        core->isStarted = !isFailing;
        MainThreadQueue::Post([status, isFailing, done] {
          if (done) done(isFailing ? std::nullopt : std::optional(status));
        });
      },
      core_->behaviour.delay);
}

// A silent client or a format other than app-open and interstitial gets no call of `done` at all,
// so the caller must not wait for one. The unit id serves only the log line; the format alone
// chooses the house ad.
void DesktopAdRequestClient::Load(AdFormat format, const std::string& unitId, LoadDone done) {
  if (core_->behaviour.isSilent) return;
  if (format != AdFormat::AppOpen && format != AdFormat::Interstitial) {
    Log::Warning("AdRequestClient: {} ads are not loaded this way ({})", AdFormatName(format), unitId);
    return;
  }
  const std::optional<AdNetworkError> refusal = Refusal(*core_, IsOnline());
  const std::optional<HouseAd> ad = refusal ? std::nullopt : core_->houseAds.Next(format);
  std::shared_ptr<FullScreenAd> loaded =
      ad ? std::make_shared<HouseFullScreenAd>(core_, format, *ad, PaidValue(*core_)) : nullptr;
  // Exactly one of `loaded` and `error` is set. The refusal is used if there was one; otherwise
  // the house ads had none of this format.
  const std::optional<AdNetworkError> error =
      loaded ? std::nullopt
             : std::optional(refusal.value_or(AdNetworkError{3, "No fill", "Code 3: no house ad of the format"}));
  core_->Deliver(
      [done = std::move(done), loaded, error] {
        if (done) done(loaded, error);
      },
      core_->behaviour.delay);
}

std::shared_ptr<NativeAdLoader> DesktopAdRequestClient::MakeNativeLoader(const std::string& unitId) {
  // The loader keeps the core weakly, so holding on to a loader does not keep the client's worker
  // running.
  return std::make_shared<HouseNativeLoader>(core_, unitId);
}

}  // namespace sashay
