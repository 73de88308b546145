/*
 * Plays the part of an ad network with house ads. Full-screen ads go from Load through Fetch into
 * loaded_, and Show takes them out and hands them to the overlay. Banners and MRECs live in views_
 * instead: creating one starts LoadView, and Present brings the overlay in line with the view's
 * state whenever an ad arrives or the view is shown, hidden or moved. The overlay is driven from
 * the main thread, while loads and reports run on the worker; the mutex guards the state between
 * them and is released before any callback or overlay call.
 */
#include "platform/desktop/desktop_mediation_client.h"

#include "engine/core/log.h"
#include "platform/desktop/ad_overlay.h"
#include "platform/desktop/main_thread_queue.h"
#include "platform/reachability.h"

namespace sashay {
namespace {

// A failed view tries again after this long, as a network's view refreshes on its own.
constexpr auto kViewRetry = std::chrono::seconds(15);

// Without a reachability service the device counts as online.
bool IsOnline() {
  Reachability* reachability = Reachability::Find();
  return !reachability || reachability->IsNetworkUp();
}

// Views stay on screen and fill themselves through LoadView; the other formats are loaded and
// shown one at a time.
bool IsView(AdFormat format) { return format == AdFormat::Banner || format == AdFormat::MRec; }

}  // namespace

DesktopMediationClient::DesktopMediationClient(const PlatformConfig& config)
    : behaviour_(config.BehaviourOf("mediation")),
      houseAds_(config.Root().value(nlohmann::json::json_pointer("/ads/house"), nlohmann::json::array())),
      rewardSeconds_(config.Number("/ads/rewarded_seconds", 5)),
      ecpm_(config.Number("/ads/ecpm", 0)) {}

void DesktopMediationClient::SetListener(Listener listener) {
  const std::scoped_lock lock(mutex_);
  listener_ = std::move(listener);
}

void DesktopMediationClient::SetKey(std::string key) {
  const std::scoped_lock lock(mutex_);
  key_ = std::move(key);
}

bool DesktopMediationClient::IsStarted() const {
  const std::scoped_lock lock(mutex_);
  return isStarted_;
}

void DesktopMediationClient::Initialize(std::function<void(bool)> done) {
  {
    const std::scoped_lock lock(mutex_);
    // isStarting_ covers the time between this call and the worker's turn, when isStarted_ is
    // still false and a second call would otherwise slip through.
    if (isStarted_ || isStarting_) {
      Log::Warning("MediationClient: it starts only once");
      return;
    }
    isStarting_ = true;
  }
  // isStarting_ stays set here, so a later call is turned away as well.
  if (behaviour_.isSilent) {
    Log::Info("MediationClient: configured to stay silent; it never reports its start");
    return;
  }
  worker_.Post(
      [this, done = std::move(done)] {
        bool isStarted = false;
        {
          const std::scoped_lock lock(mutex_);
          // The key is read after the delay, so one set while the start is pending still counts. A
          // failed start clears isStarting_ below, which lets the caller set a key and try again.
          isStarted = !behaviour_.isFailing && !key_.empty();
          if (key_.empty()) Log::Warning("MediationClient: no key was set; it cannot start");
          isStarted_ = isStarted;
          isStarting_ = false;
        }
        // Called with the lock released, since the callback may well call this client again and
        // the mutex is not recursive.
        if (done) done(isStarted);
      },
      behaviour_.delay);
}

bool DesktopMediationClient::IsReady(AdFormat format, const std::string& unitId) {
  const std::scoped_lock lock(mutex_);
  return loaded_.contains({format, unitId});
}

// Copies the listener under the lock and calls the copy outside it, so that a listener can call
// IsReady or Load without a deadlock.
void DesktopMediationClient::Report(MediationClient::Report report) {
  Listener listener;
  {
    const std::scoped_lock lock(mutex_);
    listener = listener_;
  }
  if (listener) listener(report);
}

void DesktopMediationClient::Fetch(AdFormat format, const std::string& unitId,
                                   std::function<void(std::optional<HouseAd>)> done) {
  if (behaviour_.isSilent) return;
  // The network is looked at when the load is asked for, but the start is checked only after the
  // delay, so a load made while the client is still starting can succeed.
  const bool isOnline = IsOnline();
  worker_.Post(
      [this, format, unitId, isOnline, done = std::move(done)] {
        // The causes are ranked: a client that has not started says so even when it is also
        // offline or configured to fail.
        if (!IsStarted() || behaviour_.isFailing || !isOnline) {
          const AdNetworkError error = !IsStarted() ? AdNetworkError{-1, "Not started", "the client has not started"}
                                       : behaviour_.isFailing
                                           ? AdNetworkError{204, "No fill", "configured to fail"}
                                           : AdNetworkError{-1009, "No network", "the device is offline"};
          Report({.format = format, .happening = Happening::LoadFailed, .unitId = unitId, .error = error});
          done(std::nullopt);
          return;
        }
        // houseAds_ is used only here, on the worker, and so needs no lock.
        std::optional<HouseAd> ad = houseAds_.Next(format);
        if (!ad) {
          Report({.format = format,
                  .happening = Happening::LoadFailed,
                  .unitId = unitId,
                  .error = {204, "No fill", std::string("no house ad for the format ") + AdFormatName(format)}});
        }
        // The ad is stored before Loaded is reported, so a listener that asks IsReady at once gets
        // true.
        done(ad);
        if (ad) Report({.format = format, .happening = Happening::Loaded, .unitId = unitId});
      },
      behaviour_.delay);
}

void DesktopMediationClient::Load(AdFormat format, const std::string& unitId) {
  if (IsView(format) || format == AdFormat::Native) {
    Log::Warning("MediationClient: {} ads are not loaded one by one", AdFormatName(format));
    return;
  }
  Fetch(format, unitId, [this, unit = Unit{format, unitId}](std::optional<HouseAd> ad) {
    if (!ad) return;
    const std::scoped_lock lock(mutex_);
    // A second load of the same unit replaces the ad that was waiting; a unit holds one ad at
    // most.
    loaded_.insert_or_assign(unit, std::move(*ad));
  });
}

MediationClient::Revenue DesktopMediationClient::RevenueOf(AdFormat format, const std::string& unitId,
                                                           const std::string& placement) const {
  // The eCPM is the price of a thousand showings, so one showing earns a thousandth of it: with
  // "/ads/ecpm" at 5 the value is 0.005.
  return {.networkName = "House",
          .unitId = unitId,
          .format = AdFormatName(format),
          .placement = placement,
          .precision = "exact",
          .value = ecpm_ / 1000};
}

void DesktopMediationClient::Show(AdFormat format, const std::string& unitId, const std::string& placement,
                                  const std::string& /*customData*/) {
  std::optional<HouseAd> ad;
  {
    const std::scoped_lock lock(mutex_);
    // Taking the ad out makes each load good for one try. The unit must be loaded again even if
    // the overlay then turns the ad down.
    if (const auto found = loaded_.find({format, unitId}); found != loaded_.end()) {
      ad = std::move(found->second);
      loaded_.erase(found);
    }
  }
  // Hands the report to the worker, since Show and the overlay's callbacks run on other threads
  // than the one the listener expects. The captures are copies because they outlive this call.
  const auto post = [this, format, unitId](Happening happening, AdNetworkError error = {}) {
    worker_.Post([this, report = MediationClient::Report{
                            .format = format, .happening = happening, .unitId = unitId, .error = std::move(error)}] {
      Report(report);
    });
  };
  if (!ad) {
    post(Happening::DisplayFailed, {-23, "Ad not ready", "no ad of the unit is loaded"});
    return;
  }
  AdOverlay& overlay = AdOverlay::Ensure();
  const Revenue revenue = RevenueOf(format, unitId, placement);
  const bool isShown = overlay.ShowFullScreen(
      format, *ad, rewardSeconds_,
      {.onDisplayed =
           [this, post, format, unitId, revenue] {
             // Posted before the revenue, so the two reports queue in that order.
             post(Happening::Displayed);
             worker_.Post([this, format, unitId, revenue] {
               Report({.format = format, .happening = Happening::RevenuePaid, .unitId = unitId, .revenue = revenue});
             });
           },
       .onClicked = [post] { post(Happening::Clicked); },
       .onRewarded =
           [this, format, unitId] {
             worker_.Post([this, format, unitId] {
               Report({.format = format,
                       .happening = Happening::RewardReceived,
                       .unitId = unitId,
                       .reward = {.label = "reward", .amount = 1}});
             });
           },
       .onClosed = [post] { post(Happening::Hidden); }});
  // The overlay refused because another ad is up, and the caller hears of it through the listener,
  // as Show returns nothing.
  if (!isShown) post(Happening::DisplayFailed, {-24, "Already showing", "another full-screen ad is up"});
}

void DesktopMediationClient::CreateBanner(const std::string& unitId, AdViewPosition position) {
  if (position != AdViewPosition::BottomCenter)
    Log::Info("MediationClient: the banner stands at the bottom centre of a desktop's screen");
  {
    const std::scoped_lock lock(mutex_);
    // A repeated call leaves the view as it is, with its ad, and starts no second load.
    if (views_.contains({AdFormat::Banner, unitId})) return;
    views_[{AdFormat::Banner, unitId}] = {};
  }
  AdOverlay::Ensure();
  LoadView({AdFormat::Banner, unitId});
}

void DesktopMediationClient::SetBannerBackground(const std::string& /*unitId*/, Color /*color*/) {
  // The house banner is a card of its own; a background behind it would only show at its rounded corners.
}

void DesktopMediationClient::CreateMRec(const std::string& unitId, AdViewPosition position) {
  if (position != AdViewPosition::CenterLeft)
    Log::Info("MediationClient: the MREC stands at the left of a desktop's screen, halfway up");
  {
    const std::scoped_lock lock(mutex_);
    if (views_.contains({AdFormat::MRec, unitId})) return;
    views_[{AdFormat::MRec, unitId}] = {};
  }
  AdOverlay::Ensure();
  LoadView({AdFormat::MRec, unitId});
}

// The point is kept in the view and passed to the overlay at each Present, until MoveMRec clears
// it.
void DesktopMediationClient::CreateMRec(const std::string& unitId, Vec2 point) {
  {
    const std::scoped_lock lock(mutex_);
    if (views_.contains({AdFormat::MRec, unitId})) return;
    views_[{AdFormat::MRec, unitId}] = {.point = point};
  }
  AdOverlay::Ensure();
  LoadView({AdFormat::MRec, unitId});
}

// The position itself is not used: dropping the point sends the view back to the overlay's own
// place for it.
void DesktopMediationClient::MoveMRec(const std::string& unitId, AdViewPosition /*position*/) {
  {
    const std::scoped_lock lock(mutex_);
    const auto found = views_.find({AdFormat::MRec, unitId});
    if (found == views_.end()) return;
    found->second.point.reset();
  }
  Present({AdFormat::MRec, unitId});
}

void DesktopMediationClient::LoadView(const Unit& unit) {
  {
    const std::scoped_lock lock(mutex_);
    View& view = views_[unit];
    // Keeps one load in flight for a view.
    if (view.isLoading) return;
    view.isLoading = true;
  }
  Fetch(unit.first, unit.second, [this, unit](std::optional<HouseAd> ad) {
    {
      const std::scoped_lock lock(mutex_);
      View& view = views_[unit];
      view.isLoading = false;
      if (ad) {
        view.ad = std::move(ad);
        // Payment goes by ad, not by view, so a new ad may earn once more.
        view.hasPaid = false;
      }
    }
    // A view shows on the main thread; a failed one tries again later.
    if (ad) {
      // This callback runs on the worker, and the overlay belongs to the main thread.
      MainThreadQueue::Post([this, unit] { Present(unit); });
    } else {
      // The worker serves as the timer for the retry, and the load then starts from the main
      // thread like the first one. This repeats until an ad comes.
      worker_.Post([this, unit] { MainThreadQueue::Post([this, unit] { LoadView(unit); }); }, kViewRetry);
    }
  });
}

void DesktopMediationClient::ShowView(AdFormat format, const std::string& unitId, bool isShown) {
  {
    const std::scoped_lock lock(mutex_);
    const auto found = views_.find({format, unitId});
    if (found == views_.end()) {
      Log::Warning("MediationClient: the {} unit has no view", AdFormatName(format));
      return;
    }
    // Only the wish is kept if no ad has arrived yet; the Present that follows the load then shows
    // the view.
    found->second.isShown = isShown;
  }
  Present({format, unitId});
}

void DesktopMediationClient::Present(const Unit& unit) {
  AdOverlay* overlay = AdOverlay::Find();
  // Leaves before hasPaid is touched, so no revenue is marked as paid for an ad that never came on
  // screen.
  if (!overlay) return;
  std::optional<HouseAd> ad;
  std::optional<Vec2> point;
  bool isShown = false, isFirstShow = false;
  {
    const std::scoped_lock lock(mutex_);
    View& view = views_[unit];
    // A view is on screen only when it is wanted and has an ad; in every other case the overlay is
    // told to hide it.
    isShown = view.isShown && view.ad;
    ad = view.ad;
    point = view.point;
    // An ad pays at its first showing only: show, hide and show again gives one RevenuePaid
    // report, as hasPaid stays set through the hiding.
    isFirstShow = isShown && !view.hasPaid;
    if (isShown) view.hasPaid = true;
  }
  const auto [format, unitId] = unit;
  const Action onClicked = [this, format, unitId] {
    worker_.Post(
        [this, format, unitId] { Report({.format = format, .happening = Happening::Clicked, .unitId = unitId}); });
  };
  if (format == AdFormat::Banner) {
    if (isShown)
      overlay->ShowBanner(*ad, onClicked);
    else
      overlay->HideBanner();
  } else {
    if (isShown)
      overlay->ShowMRec(*ad, point, onClicked);
    else
      overlay->HideMRec();
  }
  if (isFirstShow) {
    // Views have no placement, hence the empty one.
    worker_.Post([this, format, unitId, revenue = RevenueOf(format, unitId, "")] {
      Report({.format = format, .happening = Happening::RevenuePaid, .unitId = unitId, .revenue = revenue});
    });
  }
}

}  // namespace sashay
