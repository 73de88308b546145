// The three mediation adapters, each on the client library of this platform: what every report of a network becomes
// in the callback bundles (and on which thread), and loads and shows through the desktop's house ads.

#include <mutex>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/wall_clock.h"
#include "engine/scene/scheduler.h"
#include "engine/ui/button.h"
#include "framework/main_thread_dispatcher.h"
#include "platform/desktop/ad_overlay.h"
#include "platform/desktop/desktop_ad_request_client.h"
#include "platform/desktop/desktop_mediation_client.h"
#include "platform/desktop/main_thread_queue.h"
#include "services/ads/admob_mediation.h"
#include "services/ads/ads_manager.h"
#include "services/ads/level_play_mediation.h"
#include "services/ads/max_mediation.h"
#include "support/world.h"

namespace sashay::Orvik::Ads {
namespace {

using Happening = MediationClient::Happening;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

// Every field of every bundle of an adapter, as "format field id [detail]" in the order heard.
class Heard {
 public:
  // The listeners capture this and stay on the adapter's bundles, so a Heard must keep its
  // address. Fixtures declare it after the adapter, whose bundles have to exist first.
  explicit Heard(AdsMediation& adapter) {
    const std::pair<const char*, AdEventCallbacks*> bundles[] = {
        {"app_open", &adapter.AppOpenCallbacks}, {"banner", &adapter.BannerCallbacks},
        {"inter", &adapter.InterCallbacks},      {"mrec", &adapter.MRecCallbacks},
        {"native", &adapter.NativeCallbacks},    {"rewarded", &adapter.RewardedAdCallbacks}};
    for (const auto& [name, bundle] : bundles) {
      // The lambdas outlive the loop, so they hold the format by value; the field names are
      // literals and can be kept as pointers.
      const std::string format = name;
      const auto plain = [this, format](const char* field) {
        return [this, format, field](const std::string& id) { Add(format + " " + field + " " + id); };
      };
      const auto failure = [this, format](const char* field) {
        return [this, format, field](const std::string& id, const AdErrorInfo& error) {
          Add(fmt::format("{} {} {} {}/{}/{}", format, field, id, error.Code, error.Message, error.AdLoadFailureInfo));
        };
      };
      bundle->_onAdLoadedEvent.AddListener(plain("loaded"));
      bundle->_onAdLoadFailedEvent.AddListener(failure("load_failed"));
      bundle->_onAdDisplayedEvent.AddListener(plain("displayed"));
      bundle->_onAdFailedToDisplayEvent.AddListener(failure("display_failed"));
      bundle->_onAdClickedEvent.AddListener(plain("clicked"));
      // The line carries the id alone; the revenue is kept aside in impressions for tests that
      // check its fields.
      bundle->_onAdImpressionEvent.AddListener([this, format](const std::string& id, const AdRevenueInfo& revenue) {
        impressions.push_back(revenue);
        Add(format + " impression " + id);
      });
      bundle->_onAdClosedEvent.AddListener(plain("closed"));
      bundle->_onAdReceivedRewardEvent.AddListener([this, format](const std::string& id, const AdReward& reward) {
        Add(fmt::format("{} reward {} {} {}", format, id, reward.Label, reward.Amount));
      });
      bundle->_onAdExpandedEvent.AddListener(plain("expanded"));
      bundle->_onAdCollapsedEvent.AddListener(plain("collapsed"));
    }
  }

  void Add(std::string line) {
    // The flag stays set once raised and Take() doesn't clear it, so one check at the end of a
    // test covers all lines heard before.
    if (std::this_thread::get_id() != main_) offMain = true;
    lines.push_back(std::move(line));
  }
  std::vector<std::string> Take() { return std::exchange(lines, {}); }

  std::vector<std::string> lines;
  std::vector<AdRevenueInfo> impressions;
  bool offMain = false;

 private:
  // The main thread is the one that builds this object, which for a fixture member is the thread
  // of the test.
  const std::thread::id main_ = std::this_thread::get_id();
};

// A mediation client that the test drives: it reports what the test tells it to, from a thread of its own.
class FakeMediationClient final : public MediationClient {
 public:
  void SetListener(Listener heard) override { listener = std::move(heard); }
  void SetKey(std::string secret) override { key = std::move(secret); }
  // The callback is stored and not called, so the start stays open until the test answers it
  // through StartFromWorker.
  void Initialize(std::function<void(bool)> done) override { initialized = std::move(done); }
  bool IsReady(AdFormat format, const std::string& unitId) override { return ready.contains({format, unitId}); }
  void Load(AdFormat format, const std::string& unitId) override { loads.emplace_back(format, unitId); }
  // A show is counted and nothing more: no report follows unless the test sends one.
  void Show(AdFormat, const std::string&, const std::string&, const std::string&) override { ++shows; }
  void CreateBanner(const std::string&, AdViewPosition) override {}
  void SetBannerBackground(const std::string&, Color) override {}
  void CreateMRec(const std::string&, AdViewPosition) override {}
  void CreateMRec(const std::string&, Vec2) override {}
  void MoveMRec(const std::string&, AdViewPosition) override {}
  void ShowView(AdFormat format, const std::string& unitId, bool isShown) override {
    views.push_back(fmt::format("{} {} {}", AdFormatName(format), unitId, isShown));
  }

  // As the library's own thread would.
  void ReportFromWorker(Report report) {
    // The join means that the adapter's listener has returned before the test goes on, so anything
    // still unheard is waiting for a frame and not for the thread.
    std::thread([this, report] { listener(report); }).join();
  }
  void StartFromWorker(bool isStarted) {
    // The adapter must have been activated before this, since Initialize is what fills the
    // callback, and calling an empty std::function throws.
    std::thread([this, isStarted] { initialized(isStarted); }).join();
  }

  Listener listener;
  std::string key;
  std::function<void(bool)> initialized;
  std::set<std::pair<AdFormat, std::string>> ready;
  std::vector<std::pair<AdFormat, std::string>> loads;
  std::vector<std::string> views;
  int shows = 0;
};

// The scene's ad objects: the facade, and under it an adapter on an inactive object, activated as the facade does.
class AdapterTest : public testing::Test, public test::World {
 protected:
  template <class T>
  T& AddAdapter(const char* name) {
    Object& object = facade_.Owner().AddChild(name);
    // The object is made inactive before the component is added, so the adapter doesn't start yet.
    // That leaves time to set its key and attach Heard before Activate().
    object.SetActive(false);
    return object.Add<T>();
  }
  void Activate(Component& adapter) {
    adapter.Owner().SetActive(true);
    Frame();
  }

  // World calls this in its frames; draining the queue here brings work posted from other threads
  // onto the test's thread.
  void BeforeFixedSteps() override { MainThreadQueue::Drain(); }

  std::vector<std::string> logs_;
  std::mutex logMutex_;
  Log::Listener listener_{[this](Log::Level, const std::string& line) {
    // Log lines may come from a client's own thread as well as from the test's, so the list is
    // guarded. It is declared, with the mutex, ahead of the listener that uses both.
    const std::scoped_lock lock(logMutex_);
    logs_.push_back(line);
  }};
  AdsManager& facade_ = AdsManager::Instance();
};

class MaxMediationTest : public AdapterTest {
 protected:
  // The key is set while the adapter is still inactive, because it is handed to the client when
  // the adapter starts.
  MaxMediationTest() { max_.SetSdkKey("max-key"); }

  FakeMediationClient client_;
  MaxMediation& max_ = AddAdapter<MaxMediation>("MaxMediation");
  Heard heard_{max_};
};

TEST_F(MaxMediationTest, EveryReportReachesItsBundleOnTheMainThreadAtTheNextFrame) {
  Activate(max_);
  EXPECT_EQ(client_.key, "max-key");
  client_.StartFromWorker(true);
  EXPECT_FALSE(max_.IsInitialized()) << "the start's answer waits for the main thread";
  Frame();
  ASSERT_TRUE(max_.IsInitialized());

  const AdNetworkError error{204, "No fill", "nothing to serve"};
  // The rows show that the same happening means different things by format. A loaded banner or
  // MRec also counts as displayed, and a failed banner load as a failed display, while an
  // interstitial reports the load failure alone. Hidden closes an interstitial but is silent for a
  // banner. Happenings that don't fit a format, such as Expanded for an interstitial, raise
  // nothing.
  struct Case {
    AdFormat format;
    Happening happening;
    std::vector<std::string> expected;
  } cases[] = {
      {AdFormat::Banner, Happening::Loaded, {"banner loaded u", "banner displayed u"}},
      {AdFormat::Banner,
       Happening::LoadFailed,
       {"banner load_failed u 204/No fill/nothing to serve", "banner display_failed u 204/No fill/nothing to serve"}},
      {AdFormat::MRec, Happening::Loaded, {"mrec loaded u", "mrec displayed u"}},
      {AdFormat::MRec, Happening::Expanded, {"mrec expanded u"}},
      {AdFormat::Banner, Happening::Collapsed, {"banner collapsed u"}},
      {AdFormat::Banner, Happening::Hidden, {}},
      {AdFormat::Interstitial, Happening::LoadFailed, {"inter load_failed u 204/No fill/nothing to serve"}},
      {AdFormat::Interstitial, Happening::DisplayFailed, {"inter display_failed u 204/No fill/nothing to serve"}},
      {AdFormat::Interstitial, Happening::Hidden, {"inter closed u"}},
      {AdFormat::Interstitial, Happening::Expanded, {}},
      {AdFormat::AppOpen, Happening::Displayed, {"app_open displayed u"}},
      {AdFormat::AppOpen, Happening::Clicked, {"app_open clicked u"}},
      {AdFormat::AppOpen, Happening::RewardReceived, {}},
      {AdFormat::Rewarded, Happening::RewardReceived, {"rewarded reward u coins 5"}},
      {AdFormat::Rewarded, Happening::RevenuePaid, {"rewarded impression u"}},
      {AdFormat::Native, Happening::Loaded, {}},
  };
  for (const Case& row : cases) {
    // Error, revenue and reward are filled in for every row, whether or not they belong to it, so
    // the happening alone must decide which of them is passed on.
    client_.ReportFromWorker({.format = row.format,
                              .happening = row.happening,
                              .unitId = "u",
                              .error = error,
                              .revenue = {.networkName = "House", .unitId = "u", .format = "REWARDED", .value = 0.02},
                              .reward = {.label = "coins", .amount = 5}});
    // The worker has finished by now, so an empty list shows that the report was put off until the
    // next frame.
    EXPECT_THAT(heard_.lines, IsEmpty());
    Frame();
    EXPECT_EQ(heard_.Take(), row.expected) << AdFormatName(row.format) << " " << int(row.happening);
  }
  EXPECT_FALSE(heard_.offMain);
  // One row of the table is a RevenuePaid, so one impression is expected from the whole run.
  ASSERT_EQ(heard_.impressions.size(), 1u);
  EXPECT_EQ(heard_.impressions[0].AdPlatform, "AppLovin");
  EXPECT_EQ(heard_.impressions[0].AdSource, "House");
  // The report's revenue is given no currency here; the adapter takes it from the facade.
  EXPECT_EQ(heard_.impressions[0].Currency, facade_.currencyCode);
}

TEST_F(MaxMediationTest, LoadsAskTheLibraryOnlyWithoutAReadyAdAndShowsOfARewardedAdNeedOne) {
  Activate(max_);
  client_.StartFromWorker(true);
  Frame();
  // The interstitial is marked ready and the rewarded ad isn't, so of the two loads below just the
  // rewarded one reaches the library.
  client_.ready.insert({AdFormat::Interstitial, "inter"});
  max_.StartRoutine(max_.LoadInterAd("inter"));
  max_.StartRoutine(max_.LoadRewardedAd("rewarded"));
  Frame();
  EXPECT_THAT(client_.loads, ElementsAre(std::pair{AdFormat::Rewarded, std::string("rewarded")}));

  max_.ShowRewardedAd("rewarded");
  EXPECT_EQ(client_.shows, 0) << "the library holds no rewarded ad, so nothing shows";
  max_.ShowInterAd("inter");
  EXPECT_EQ(client_.shows, 1);
}

TEST_F(MaxMediationTest, BeforeTheStartHidesGoThroughShowsWaitAndNativeRequestsFail) {
  Activate(max_);
  int failed = 0, loaded = 0;
  // A routine runs up to its first wait as soon as it is started, which is why the failure can be
  // counted without a frame in between.
  max_.StartRoutine(max_.LoadNativeAd(
      nullptr, "native", [&] { ++loaded; }, [&] { ++failed; }));
  EXPECT_EQ(failed, 1) << "at once, before the library has started";
  // Hiding doesn't wait for the start and reaches the client at once. Showing waits, so the banner
  // is missing from the views.
  max_.StartRoutine(max_.ShowMRec("mrec", false));
  max_.StartRoutine(max_.ShowBanner("banner", true));
  EXPECT_THAT(client_.views, ElementsAre("mrec mrec false"));

  // The failed start ends the wait of the banner's show, which then raises a load failure with
  // code 0 and the same text as message and as details.
  client_.StartFromWorker(false);
  Seconds(1.5);
  EXPECT_FALSE(max_.IsInitialized());
  EXPECT_EQ(max_.GetManagerStatus(), Utilities::ManagerStatus::Finished);
  EXPECT_THAT(client_.views, ElementsAre("mrec mrec false")) << "the waiting show failed instead";
  EXPECT_THAT(heard_.Take(),
              ElementsAre("banner load_failed banner 0/Ad mediation cant start/Ad mediation cant start"));
  EXPECT_EQ(loaded, 0);
  // Take() emptied the list just above, so a native line would have to have come after it, and the
  // exact match there rules out an earlier one.
  EXPECT_THAT(heard_.lines, IsEmpty()) << "no native field is raised";
}

// The whole way through the desktop's client and its overlay: a rewarded house ad pays after its five seconds.
class MaxOnDesktopTest : public AdapterTest {
 protected:
  MaxOnDesktopTest() { max_.SetSdkKey("max-key"); }

  bool HeardLine(const std::string& line) {
    // The client is drained before the search, so its pending reports are on their way when the
    // next frame comes. The lines are searched but not taken, which leaves the full sequence for a
    // check at the end.
    client_.DrainForTest();
    return std::ranges::find(heard_.lines, line) != heard_.lines.end();
  }

  // The one house ad serves the rewarded format alone, and the 5 here is the time the ad must run
  // before it pays.
  PlatformConfig config_{nlohmann::json{
      {"ads",
       {{"rewarded_seconds", 5},
        {"house", {{{"headline", "Beach Babe"}, {"picture", "icons/packs/20.png"}, {"formats", {"rewarded"}}}}}}}}};
  DesktopMediationClient client_{config_};
  MaxMediation& max_ = AddAdapter<MaxMediation>("MaxMediation");
  Heard heard_{max_};
};

TEST_F(MaxOnDesktopTest, ARewardedHouseAdLoadsShowsPaysAndCloses) {
  Activate(max_);
  ASSERT_TRUE(FramesUntil([&] {
    client_.DrainForTest();
    return max_.IsInitialized();
  }));
  max_.StartRoutine(max_.LoadRewardedAd("rewarded"));
  ASSERT_TRUE(FramesUntil([&] { return HeardLine("rewarded loaded rewarded"); }));
  EXPECT_TRUE(max_.IsRewardedAdReady("rewarded"));

  max_.ShowRewardedAd("rewarded");
  // A little more than the configured five seconds, so that the reward is due when the wait below
  // begins.
  Seconds(5.2);
  // The line reads format, field, unit id, label and amount: the unit is named "rewarded", and the
  // reward is 1 of the label "reward".
  ASSERT_TRUE(FramesUntil([&] { return HeardLine("rewarded reward rewarded reward 1"); }));
  // The ad stays open after paying; the closed report comes from pressing this button.
  AdOverlay::Find()->Owner().Find("closeBtn")->Get<Button>()->Press();
  ASSERT_TRUE(FramesUntil([&] { return HeardLine("rewarded closed rewarded"); }));
  EXPECT_THAT(heard_.lines,
              ElementsAre("rewarded loaded rewarded", "rewarded displayed rewarded", "rewarded impression rewarded",
                          "rewarded reward rewarded reward 1", "rewarded closed rewarded"));
  EXPECT_FALSE(heard_.offMain);
  EXPECT_FALSE(max_.IsRewardedAdReady("rewarded")) << "a shown ad is spent";
  for (const std::string& line : logs_) EXPECT_EQ(line.find("max-key"), std::string::npos) << line;
}

TEST_F(MaxOnDesktopTest, ReportsStillOnTheWayWhenTheAdapterGoesAreDropped) {
  Activate(max_);
  // After this and the next frame max_ refers to a destroyed component and must not be used. The
  // client and heard_ are members of the fixture and live on, so a late report would still be
  // noticed.
  max_.Owner().Destroy();
  Frame();
  client_.DrainForTest();  // The start's answer and any report arrive after the adapter is gone.
  Frame();
  EXPECT_THAT(heard_.lines, IsEmpty());
}

class AdmobMediationTest : public AdapterTest {
 protected:
  // The clock is pinned to a fixed moment, so the age of a loaded ad changes through MoveClock
  // alone. The destructor lifts the pin, or later tests would inherit it.
  AdmobMediationTest() { WallClock::Set(WallClock::Moment(std::chrono::hours(24 * 20'000 + 10))); }
  ~AdmobMediationTest() override { WallClock::Set(std::nullopt); }

  void Start() {
    Activate(admob_);
    // ASSERT_TRUE needs a function returning void, and a failure leaves Start() without ending the
    // test that called it.
    ASSERT_TRUE(FramesUntil([&] {
      client_->DrainForTest();
      return admob_.IsInitialized();
    }));
  }
  bool HeardLine(const std::string& line) {
    client_->DrainForTest();
    return std::ranges::find(heard_.lines, line) != heard_.lines.end();
  }
  // Moves add up, as each starts from the current pinned time: 239 minutes and then 1 make 240.
  void MoveClock(std::chrono::minutes by) { WallClock::Set(WallClock::Now() + by); }

  // Rewarded is left out of the house ad's formats. The ecpm is a price per thousand impressions,
  // so 1.5 pays 0.0015 for one.
  nlohmann::json ads_ = {{"ecpm", 1.5},
                         {"house",
                          {{{"headline", "Beach Babe"},
                            {"body", "A tankini and shades."},
                            {"call_to_action", "Get the pack"},
                            {"picture", "icons/packs/20.png"},
                            {"formats", {"app_open", "interstitial", "native"}}}}}};
  // Config and client are held by pointer so that a test can replace them before Start(). The
  // client is built from the config, so it comes second here and goes first when they are swapped.
  std::unique_ptr<PlatformConfig> config_ = std::make_unique<PlatformConfig>(nlohmann::json{{"ads", ads_}});
  std::unique_ptr<DesktopAdRequestClient> client_ = std::make_unique<DesktopAdRequestClient>(*config_);
  AdmobMediation& admob_ = AddAdapter<AdmobMediation>("AdmobMediation");
  Heard heard_{admob_};
};

TEST_F(AdmobMediationTest, AnAppOpenAdCountsAsReadyForFourHoursAndAReloadDropsItFirst) {
  Start();
  admob_.StartRoutine(admob_.LoadAppOpenAd("aoa"));
  ASSERT_TRUE(FramesUntil([&] { return HeardLine("app_open loaded aoa"); }));
  // The id plays no part in the answer: the adapter holds one app open ad and judges that.
  EXPECT_TRUE(admob_.IsAppOpenAdReady("any id"));
  MoveClock(std::chrono::minutes(4 * 60 - 1));
  EXPECT_TRUE(admob_.IsAppOpenAdReady("aoa"));
  // The limit itself is already too old: at 239 minutes the ad is ready, at exactly 240 it isn't.
  MoveClock(std::chrono::minutes(1));
  EXPECT_FALSE(admob_.IsAppOpenAdReady("aoa"));

  admob_.StartRoutine(admob_.LoadAppOpenAd("aoa"));
  // No frame has run since the load was started, so the drop happens in the routine's first step.
  // Until the new ad arrives there is none to show.
  EXPECT_FALSE(admob_._appOpenAd) << "the held ad goes before the new one loads";
  ASSERT_TRUE(FramesUntil([&] { return admob_.IsAppOpenAdReady("aoa"); }));
  EXPECT_FALSE(heard_.offMain);
}

TEST_F(AdmobMediationTest, AnInterstitialShowsPaysInMicroUnitsAndCloses) {
  Start();
  admob_.StartRoutine(admob_.LoadInterAd("inter"));
  ASSERT_TRUE(FramesUntil([&] { return admob_.IsInterAdReady("inter"); }));
  admob_.ShowInterAd("inter");
  ASSERT_TRUE(FramesUntil([&] { return HeardLine("inter impression inter"); }));
  AdOverlay::Find()->Owner().Find("closeBtn")->Get<Button>()->Press();
  ASSERT_TRUE(FramesUntil([&] { return HeardLine("inter closed inter"); }));
  EXPECT_THAT(heard_.lines, ElementsAre("inter loaded inter", "inter displayed inter", "inter impression inter",
                                        "inter closed inter"));
  ASSERT_EQ(heard_.impressions.size(), 1u);
  const AdRevenueInfo& paid = heard_.impressions[0];
  EXPECT_EQ(paid.AdPlatform, "admob");
  EXPECT_EQ(paid.AdSource, "ADMOB");
  EXPECT_EQ(paid.AdFormat, "INTER");
  // The client pays in millionths: an ecpm of 1.5 gives 1500 micro units, and 1500 / 1,000,000 is
  // 0.0015. RevenuePrecision holds the micro amount as text, not a kind of precision.
  EXPECT_DOUBLE_EQ(paid.Value, 0.0015);
  EXPECT_EQ(paid.RevenuePrecision, "1500");
  EXPECT_EQ(paid.Currency, "USD");
  EXPECT_EQ(paid.Placement, "");
  EXPECT_FALSE(admob_.IsInterAdReady("inter")) << "a shown ad is spent";
}

TEST_F(AdmobMediationTest, AFailedLoadReportsTheNetworksErrorAndFormatsNotServedThrow) {
  ads_["house"] = nlohmann::json::array();
  // The client is released before the config it was built from, and both are rebuilt from the
  // emptied house list. This has to come before Start(), while the adapter is still inactive.
  client_.reset();
  config_.reset();
  config_ = std::make_unique<PlatformConfig>(nlohmann::json{{"ads", ads_}});
  client_ = std::make_unique<DesktopAdRequestClient>(*config_);
  Start();
  admob_.StartRoutine(admob_.LoadInterAd("inter"));
  ASSERT_TRUE(FramesUntil([&] { return !heard_.lines.empty(); }));
  // The slashes part the code 3, the message "No fill" and the details, and the details repeat
  // code and message in the network's longer wording.
  EXPECT_THAT(heard_.lines,
              ElementsAre("inter load_failed inter 3/No fill/Code: 3, Message: No fill, Details: Code 3: no house "
                          "ad of the format"));
  // The exception comes straight out of the call, so a caller must not ask this adapter about
  // rewarded ads, not even whether one is ready.
  EXPECT_THROW(admob_.IsRewardedAdReady("r"), std::logic_error);
  EXPECT_THROW(admob_.ShowRewardedAd("r"), std::logic_error);
}

TEST(LevelPlayMediation, ItNeverStartsHoldsNothingAndFailsNativeRequestsAtOnce) {
  test::World world;
  AdsManager::Instance();
  Object& object = Object::Create("LevelPlayMediation");
  LevelPlayMediation& levelPlay = object.Add<LevelPlayMediation>();
  world.Frame();
  EXPECT_EQ(levelPlay.GetManagerStatus(), Utilities::ManagerStatus::Starting);
  EXPECT_FALSE(levelPlay.IsAppOpenAdReady("a") || levelPlay.IsInterAdReady("i") || levelPlay.IsRewardedAdReady("r"));

  int failed = 0;
  // The success callback is null, which this adapter allows because its native request goes
  // straight to the failure callback.
  levelPlay.StartRoutine(levelPlay.LoadNativeAd(nullptr, "n", nullptr, [&] { ++failed; }));
  EXPECT_EQ(failed, 1);
  // A handle turns false once its routine has ended. The hide is over at the check, while the show
  // and the load are still suspended after five seconds.
  const RoutineHandle hide = levelPlay.StartRoutine(levelPlay.ShowBanner("b", false));
  const RoutineHandle show = levelPlay.StartRoutine(levelPlay.ShowBanner("b", true));
  const RoutineHandle load = levelPlay.StartRoutine(levelPlay.LoadRewardedAd("r"));
  world.Seconds(5);
  EXPECT_FALSE(hide);
  EXPECT_TRUE(show && load) << "they wait for a start that never comes";
  EXPECT_EQ(levelPlay.GetManagerStatus(), Utilities::ManagerStatus::Starting);
}

}  // namespace
}  // namespace sashay::Orvik::Ads
