/*
 * Drives the ads facade frame by frame against an adapter that the test controls. Calls go in
 * through AdsManager's static methods, and what gets as far as the adapter is recorded in its
 * requests and shows. The network's answers are raised by hand on the adapter's callback bundles
 * and come back as listener calls, retries and payments. Consent has to come first, then the
 * adapter's start, and only then do loads go out. Shows and payments wait for the next frame, so
 * tests run one between acting and checking.
 */
#include "services/ads/ads_manager.h"

#include <map>
#include <set>
#include <thread>

#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "framework/frame_fixture.h"

namespace sashay {
namespace {

using Orvik::GameSettings;
using Orvik::Ads::AdErrorInfo;
using Orvik::Ads::AdReportInfo;
using Orvik::Ads::AdRevenueInfo;
using Orvik::Ads::AdReward;
using Orvik::Ads::AdsManager;
using Orvik::Ads::AdsMediation;
using Orvik::Ads::AdUnitInfo;
using Orvik::Utilities::ManagerStatus;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// An adapter whose network is the test: it starts when told, holds the ads the test says it holds, and records
// what the facade asks of it.
class FakeMediation : public AdsMediation {
 public:
  // Identifiers of the ads held, by format. Looking up a format that was not filled in creates an
  // empty set, so the answer is then simply "not ready".
  std::map<AdFormat, std::set<std::string>> ready;
  std::vector<std::string> requests, shows;

  // Ends the adapter's start, one way or the other, by calling the base class's own handlers.
  void Succeed() { OnInitSucceedHandler(); }
  void Fail() { OnInitFailedHandler(); }

  // Nothing to hook up: the tests raise the callback events themselves.
  void SetupAppOpenAds() override {}
  void SetupBannerAds() override {}
  void SetupInterAds() override {}
  void SetupMRecAds() override {}
  void SetupNativeAds() override {}
  void SetupRewardedAds() override {}
  bool IsAppOpenAdReady(const std::string& id) override { return ready[AdFormat::AppOpen].contains(id); }
  bool IsInterAdReady(const std::string& id) override { return ready[AdFormat::Interstitial].contains(id); }
  bool IsRewardedAdReady(const std::string& id) override { return ready[AdFormat::Rewarded].contains(id); }
  void ShowAppOpenAd(const std::string& id) override { shows.push_back("app_open " + id); }
  void ShowInterAd(const std::string& id) override { shows.push_back("inter " + id); }
  void ShowRewardedAd(const std::string& id) override { shows.push_back("rewarded " + id); }

  // The base routine is awaited first because it holds the wait for the adapter's start. The
  // request is therefore noted when it would really go out, and is not noted at all if the start
  // failed. The identifier is taken by value, since the coroutine can resume long after the
  // caller's string is gone.
  Routine LoadAppOpenAd(std::string id) override {
    co_await AdsMediation::LoadAppOpenAd(id);
    requests.push_back("app_open " + id);
  }
  Routine LoadInterAd(std::string id) override {
    co_await AdsMediation::LoadInterAd(id);
    requests.push_back("inter " + id);
  }
  Routine LoadRewardedAd(std::string id) override {
    co_await AdsMediation::LoadRewardedAd(id);
    requests.push_back("rewarded " + id);
  }
  // Records showing and hiding under different words, because a hide gets through even after a
  // failed start while a show does not.
  Routine ShowBanner(std::string id, bool isShow) override {
    co_await AdsMediation::ShowBanner(id, isShow);
    requests.push_back(std::string(isShow ? "show banner " : "hide banner ") + id);
  }
};

// Waits until the flag turns true. The pointer is a parameter and so is copied into the
// coroutine's own frame; the flag itself must outlive the wait.
Routine WaitFor(const bool* flag) {
  co_await Until{[flag] { return *flag; }};
}

// A facade with one adapter serving the unit "unit" of every format, waiting for the test's consent.
class AdsManagerTest : public FrameTest {
 protected:
  AdsManagerTest() {
    Object& root = Object::Create("AdsManager");
    ads_ = &root.Add<AdsManager>();
    Object& child = root.AddChild("Max");
    // Switched off before the adapter is added, so that a test can tell whether anything was
    // activated before consent.
    child.SetActive(false);
    max_ = &child.Add<FakeMediation>();
    ads_->adsMediations = {max_};
    ads_->settings = &settings_;
    // Runs no coroutine of its own but returns WaitFor's, so nothing in the wait depends on this
    // lambda's capture staying alive.
    ads_->waitConsentFlowComplete = [this] { return WaitFor(&consented_); };
    for (AdFormat format : {AdFormat::AppOpen, AdFormat::Banner, AdFormat::Interstitial, AdFormat::MRec,
                            AdFormat::Native, AdFormat::Rewarded}) {
      AdsManager::AddNewAdUnitInfo(format, "unit", AdUnitInfo(max_));
    }
  }

  // Consent, and the adapter's start with the given result.
  void StartAdapter(bool isStarted = true) {
    // The consent wait has to notice the flag before the adapter can begin, and two frames are
    // enough for that. The start's result is reported only once the status is Starting. A failed
    // ASSERT here leaves this helper, not the test that called it.
    consented_ = true;
    RunFrame();
    RunFrame();
    ASSERT_EQ(max_->GetManagerStatus(), ManagerStatus::Starting);
    isStarted ? max_->Succeed() : max_->Fail();
  }

  // What a test queued for the main thread runs here, and not in the next test.
  ~AdsManagerTest() override { RunFrame(); }

  // The live record, so a test sees the retry count and loading flag as they change. An unknown
  // unit would throw.
  AdUnitInfo& Unit(AdFormat format) { return ads_->AdUnitList(format).at("unit"); }

  // The facade and the consent wait keep pointers to these members. They are still alive during
  // the frame run by the destructor's body, because members are destroyed after it.
  GameSettings settings_;
  AdsManager* ads_ = nullptr;
  FakeMediation* max_ = nullptr;
  bool consented_ = false;
};

TEST(AdRecordsTest, RetryDelayDoublesUpToItsCapAndConversionsKeepTheNetworksValues) {
  AdUnitInfo unit;
  // The delay is two to the power of the failures: 1 gives 2 and 5 gives 32. No failures give 0
  // and not 1, and 9 still gives 32, so the default cap is five doublings.
  for (const auto& [failures, seconds] : std::vector<std::pair<int, int>>{{0, 0}, {1, 2}, {2, 4}, {5, 32}, {9, 32}}) {
    unit.currentNumberOfRetries = failures;
    EXPECT_EQ(unit.GetAdRetryDelay(), seconds) << failures << " failures";
  }
  // With the cap at 3, six failures count as three: 2 * 2 * 2 = 8.
  unit.maximumNumberOfRetries = 3;
  unit.currentNumberOfRetries = 6;
  EXPECT_EQ(unit.GetAdRetryDelay(), 8);

  // The two records order their fields differently: the amount is last in the network's and fifth
  // in the facade's. The currency is not in the network's record and comes from the argument.
  const MediationClient::Revenue paid{"house", "unit-7", "REWARDED", "shop", "exact", 0.0125};
  const AdRevenueInfo revenue = AdRevenueInfo::FromMediationRevenue(paid, "EUR");
  EXPECT_EQ(revenue, (AdRevenueInfo{"AppLovin", "house", "unit-7", "REWARDED", 0.0125, "EUR", "shop", "exact"}));
  EXPECT_EQ(AdReward::FromMediationReward({"coin", 10}).Amount, 10.0);
  const AdNetworkError error{3, "No fill", "waterfall empty"};
  EXPECT_EQ(AdErrorInfo::FromMediationError(error), (AdErrorInfo{3, "No fill", "waterfall empty"}));
  EXPECT_EQ(AdErrorInfo::FromAdRequestError(error).AdLoadFailureInfo,
            "Code: 3, Message: No fill, Details: waterfall empty");
}

TEST_F(AdsManagerTest, AdaptersStartOnlyAfterConsentAndAWaitingLoadGoesOutOnceTheyHave) {
  std::vector<std::string> ready;
  AdsManager::AddAdsMediationReadyListener([&](AdsMediation& mediation) { ready.push_back(mediation.Owner().name); });
  RunFrame();
  // Asked for before consent. The load is neither refused nor lost; it waits until the adapter has
  // started.
  AdsManager::LoadInterAd("unit");
  RunSeconds(3);
  EXPECT_FALSE(max_->Owner().IsActiveSelf()) << "no network starts before consent";
  EXPECT_EQ(max_->GetManagerStatus(), ManagerStatus::Idle);

  StartAdapter();
  EXPECT_THAT(ready, ElementsAre("Max"));
  // The class lives in an unnamed namespace, which compilers spell differently, so the line is
  // matched by its two ends.
  EXPECT_THAT(Lines(), Contains(AllOf(HasSubstr("AdsManager:OnAdsMediationReady: sashay::"),
                                      HasSubstr("FakeMediation init succeed"))));
  EXPECT_THAT(max_->requests, IsEmpty()) << "the start wait polls once a second";
  // One whole poll interval and a little more, so a poll falls inside it wherever the start
  // landed.
  RunSeconds(1.1);
  EXPECT_THAT(max_->requests, ElementsAre("inter unit"));
}

TEST_F(AdsManagerTest, OneLoadPerUnitIsInFlightAndFailuresBackOffExponentially) {
  StartAdapter();
  AdsManager::LoadInterAd("unit");
  // Refused with a warning, since the first load has marked the unit as loading.
  AdsManager::LoadInterAd("unit");
  RunFrame();
  EXPECT_THAT(max_->requests, ElementsAre("inter unit"));
  EXPECT_THAT(Lines(Log::Level::Warning), Contains("AdsManager:Internal_LoadInterAd: Ad \"unit\" on loading"));

  std::vector<std::string> failures;
  AdsManager::AddInterAdLoadFailedListener([&](AdReportInfo report) { failures.push_back(report.errorInfo.Message); });
  // Each failure reloads by itself, after 2, 4, then 8 seconds.
  for (const double backOff : {2.0, 4.0, 8.0}) {
    const std::size_t before = max_->requests.size();
    // The failure raises the retry count first and then waits by it, so the first round waits 2 s
    // and not 0. The two runs that follow stop 0.1 s before and 0.1 s after the reload is due.
    max_->InterCallbacks._onAdLoadFailedEvent.Raise("unit", AdErrorInfo{204, "No fill", ""});
    RunSeconds(backOff - 0.1);
    EXPECT_EQ(max_->requests.size(), before) << "before the " << backOff << " s back-off ends";
    RunSeconds(0.2);
    EXPECT_EQ(max_->requests.size(), before + 1) << "once the " << backOff << " s back-off ends";
  }
  EXPECT_THAT(failures, ElementsAre("No fill", "No fill", "No fill"));
  EXPECT_EQ(Unit(AdFormat::Interstitial).currentNumberOfRetries, 3);

  // Raised on the main thread, the event is handled within the call, so the record can be checked
  // without running a frame.
  max_->InterCallbacks._onAdLoadedEvent.Raise("unit");
  EXPECT_EQ(Unit(AdFormat::Interstitial).currentNumberOfRetries, 0);
  EXPECT_FALSE(Unit(AdFormat::Interstitial).isLoading);
  AdsManager::LoadInterAd("unit");
  RunFrame();
  // One first load, three reloads and this one make five. One frame is enough because the success
  // reset the count, and with it the delay, to zero.
  EXPECT_EQ(max_->requests.size(), 5u) << "after a success the next load waits one frame";

  // An ad already held asks for nothing and leaves the unit idle.
  max_->InterCallbacks._onAdLoadedEvent.Raise("unit");
  max_->ready[AdFormat::Interstitial] = {"unit"};
  AdsManager::LoadInterAd("unit");
  RunFrame();
  EXPECT_EQ(max_->requests.size(), 5u);
  EXPECT_FALSE(Unit(AdFormat::Interstitial).isLoading);
}

TEST_F(AdsManagerTest, AnAdapterThatFailedToStartReportsOnTheFormatsBundleAndIsRetried) {
  // Three formats share one list, so a failure announced on the wrong format's bundle would show
  // up in it.
  std::vector<std::string> heard;
  AdsManager::AddRewardedAdLoadFailedListener(
      [&](AdReportInfo r) { heard.push_back("rewarded " + r.errorInfo.Message); });
  AdsManager::AddBannerAdLoadFailedListener([&](AdReportInfo r) { heard.push_back("banner " + r.errorInfo.Message); });
  AdsManager::AddInterAdLoadFailedListener([&](AdReportInfo r) { heard.push_back("inter " + r.errorInfo.Message); });
  StartAdapter(false);

  AdsManager::ShowBanner("unit", false);
  AdsManager::LoadRewardedAd("unit");
  RunFrame();
  EXPECT_THAT(heard, ElementsAre("rewarded Ad mediation cant start")) << "a hide neither waits nor fails";
  EXPECT_THAT(max_->requests, ElementsAre("hide banner unit"));
  EXPECT_THAT(Lines(Log::Level::Error),
              Contains(HasSubstr("AdsMediation:LoadRewardedAd: Mediation cant start. Action canceled")));
  // The first failure set a 2 s back-off. The retry fails in the same way, which brings the count
  // to 2 and puts the next attempt 4 s away, outside the rest of this test.
  RunSeconds(2.1);
  EXPECT_THAT(heard, ElementsAre("rewarded Ad mediation cant start", "rewarded Ad mediation cant start"));
  EXPECT_EQ(Unit(AdFormat::Rewarded).currentNumberOfRetries, 2);

  heard.clear();
  AdsManager::ShowBanner("unit", true);
  RunFrame();
  EXPECT_THAT(heard, ElementsAre("banner Ad mediation cant start"));
}

TEST_F(AdsManagerTest, ReadinessFollowsTheClocksTheSkipFlagAndTheIds) {
  StartAdapter();
  max_->ready = {{AdFormat::AppOpen, {"unit"}}, {AdFormat::Interstitial, {"unit"}}};
  RunFrame();
  // Both unlock times are set to the present moment and no frame runs before the checks, so they
  // meet the exact boundary, where the two formats differ.
  const auto now = static_cast<float>(Time::FixedNow());
  AdsManager::SetTimeToUnlockAppOpenAd(now);
  AdsManager::SetTimeToUnlockInterAd(now);
  EXPECT_TRUE(AdsManager::IsAppOpenAdReady("unit")) << "app-open: now >= unlock";
  EXPECT_FALSE(AdsManager::IsInterAdReady("unit")) << "interstitial: now > unlock";

  // Refused by the clock alone: no load. Refused for want of an ad: one.
  EXPECT_FALSE(AdsManager::ShowInterAd("level_end", "unit"));
  // A load would reach the adapter in this frame, so an empty list afterwards shows that none was
  // asked for.
  RunFrame();
  EXPECT_THAT(max_->requests, IsEmpty());
  max_->ready[AdFormat::Interstitial].clear();
  EXPECT_FALSE(AdsManager::ShowInterAd("level_end", "unit"));
  RunFrame();
  EXPECT_THAT(max_->requests, ElementsAre("inter unit"));

  AdsManager::SkipAppOpenAdOnNextShowRequest();
  EXPECT_FALSE(AdsManager::IsAppOpenAdReady("unit"));
  // Looking at readiness leaves the skip in place; a show request uses it up, which is why the
  // same call succeeds on the next line.
  EXPECT_FALSE(AdsManager::ShowAppOpenAd("unit")) << "the skip costs one request";
  EXPECT_TRUE(AdsManager::ShowAppOpenAd("unit"));
  max_->BannerCallbacks._onAdClickedEvent.Raise("unit");
  EXPECT_TRUE(AdsManager::IsSkipAppOpenAdOnNextShowRequest()) << "a banner click skips the next app-open";

  EXPECT_FALSE(AdsManager::IsInterAdReady(""));
  EXPECT_THAT(Lines(Log::Level::Warning), Contains("AdsManager:IsInterAdReady: ad unit id is null or empty"));
  // Caught by hand so that the message can be checked as well as the type. An empty identifier
  // gives a warning and false, while an unknown one throws.
  try {
    AdsManager::IsInterAdReady("other");
    ADD_FAILURE() << "a missing id is an error";
  } catch (const std::out_of_range& error) {
    EXPECT_STREQ(error.what(), "AdsManager:GetInterAdUnitInfo: AdUnit \"other\" not found");
  }
  // An empty identifier is not entered in the table.
  AdsManager::AddNewMRecAdUnitInfo("", AdUnitInfo(max_));
  EXPECT_FALSE(ads_->mRecAdUnitList.contains(""));
}

TEST_F(AdsManagerTest, ARewardedShowPaysOnceAtTheDrainHoweverManyRewardsItReports) {
  StartAdapter();
  max_->ready[AdFormat::Rewarded] = {"unit"};
  RunFrame();
  std::vector<std::string> order, calls;
  int rewardEvents = 0;
  AdsManager::AddRewardedAdCallListener([&](std::string placement) { calls.push_back(placement); });
  AdsManager::AddRewardedAdReceivedRewardListener([&](AdReportInfo) { ++rewardEvents; });

  // True means that the show was accepted, not that it has begun. The pre-show action notes how
  // many shows the adapter has seen; a 0 proves that it ran ahead of the ad.
  ASSERT_TRUE(AdsManager::ShowRewardedAd(
      "bonus_coin", "unit", [&] { order.push_back("paid"); },
      [&] { order.push_back("pre-show " + std::to_string(max_->shows.size())); }));
  EXPECT_THAT(order, IsEmpty()) << "the show comes at the next drain";
  EXPECT_TRUE(AdsManager::IsSkipAppOpenAdOnNextShowRequest());
  RunFrame();
  EXPECT_THAT(order, ElementsAre("pre-show 0"));
  EXPECT_THAT(max_->shows, ElementsAre("rewarded unit"));

  max_->RewardedAdCallbacks._onAdReceivedRewardEvent.Raise("unit", AdReward{"coin", 1});
  max_->RewardedAdCallbacks._onAdReceivedRewardEvent.Raise("unit", AdReward{"coin", 1});
  EXPECT_EQ(rewardEvents, 2) << "the reward event comes at once, before the payment";
  EXPECT_THAT(order, ElementsAre("pre-show 0"));
  // Two frames, so that a second payment would have had time to appear.
  RunFrame();
  RunFrame();
  EXPECT_THAT(order, ElementsAre("pre-show 0", "paid"));

  // Refused for want of an ad: the notice, a load, and the action dropped for good.
  max_->ready[AdFormat::Rewarded].clear();
  int notAvailable = 0;
  AdsManager::AddRewardedAdNotAvailableListener([&](std::string id) { notAvailable += id == "unit"; });
  EXPECT_FALSE(AdsManager::ShowRewardedAd("revive", "unit", [&] { order.push_back("paid again"); }));
  // A late reward with no accepted show behind it: the refused request must not have left its
  // action waiting to be paid.
  max_->RewardedAdCallbacks._onAdReceivedRewardEvent.Raise("unit", AdReward{"coin", 1});
  RunFrame();
  EXPECT_EQ(notAvailable, 1);
  EXPECT_THAT(max_->requests, ElementsAre("rewarded unit"));
  EXPECT_THAT(order, ElementsAre("pre-show 0", "paid"));
  // The call event is heard for the refused request too.
  EXPECT_THAT(calls, ElementsAre("bonus_coin", "revive"));
}

TEST_F(AdsManagerTest, TheRemoveAdsPackGrantsRewardsWithoutAdsAndStopsTheRemovedFormats) {
  StartAdapter();
  // The rewarded format alone is switched on by hand; banners and interstitials turn out to be
  // removed without it.
  settings_.remove_ads_rewarded = true;
  int skipped = 0;
  AdsManager::AddRewardedAdSkippedListener([&] { ++skipped; });
  AdsManager::ActiveRemoveAdsPack();
  EXPECT_EQ(Preferences::GetInt(AdsManager::AdsManagerRemoveAdsPack), 1);
  // The hide goes out inside the activation call, with no frame in between.
  EXPECT_THAT(max_->requests, ElementsAre("hide banner unit")) << "removed banners are hidden";

  std::vector<std::string> order;
  // With rewarded ads removed the unit is not looked up, so an identifier in no table is accepted.
  // Both actions still wait for the next frame and keep their order.
  EXPECT_TRUE(AdsManager::ShowRewardedAd(
      "bonus_coin", "in no table", [&] { order.push_back("paid"); }, [&] { order.push_back("pre-show"); }));
  EXPECT_EQ(skipped, 0);
  RunFrame();
  EXPECT_THAT(order, ElementsAre("pre-show", "paid"));
  EXPECT_EQ(skipped, 1);
  EXPECT_THAT(max_->shows, IsEmpty());

  // An ad is held on purpose: the refusals below then come from the removal and not from a lack of
  // ads.
  max_->ready[AdFormat::Interstitial] = {"unit"};
  AdsManager::LoadInterAd("unit");
  RunFrame();
  EXPECT_THAT(Lines(), Contains("AdsManager:Internal_LoadInterAd: ads removed"));
  EXPECT_FALSE(AdsManager::IsInterAdReady("unit"));
  EXPECT_FALSE(AdsManager::CheckInterAvailable("unit"));
  EXPECT_FALSE(AdsManager::CheckInterPassedCappingTime());
  // The request to show turns into a second hide.
  AdsManager::ShowBanner("unit", true);
  RunFrame();
  EXPECT_THAT(max_->requests, ElementsAre("hide banner unit", "hide banner unit")) << "a removed banner stays hidden";
}

TEST_F(AdsManagerTest, ReportsFromAWorkerThreadAreHandledOnTheMainThread) {
  StartAdapter();
  max_->ready[AdFormat::Rewarded] = {"unit"};
  RunFrame();
  const std::thread::id main = std::this_thread::get_id();
  // A default thread id stands for "not called yet" and equals no running thread's id.
  std::thread::id paidOn, loadedOn, rewardOn;
  AdsManager::AddRewardedAdLoadSuccessListener([&](AdReportInfo) { loadedOn = std::this_thread::get_id(); });
  AdsManager::AddRewardedAdReceivedRewardListener([&](AdReportInfo) { rewardOn = std::this_thread::get_id(); });
  // Accepted before the worker starts, so there is an action waiting when the reward arrives.
  ASSERT_TRUE(AdsManager::ShowRewardedAd("bonus_coin", "unit", [&] { paidOn = std::this_thread::get_id(); }));
  RunFrame();

  std::thread::id worker;
  std::thread network([&] {
    worker = std::this_thread::get_id();
    max_->RewardedAdCallbacks._onAdLoadedEvent.Raise("unit");
    max_->RewardedAdCallbacks._onAdReceivedRewardEvent.Raise("unit", AdReward{"coin", 1});
  });
  // Joining first makes the ids written by the worker safe to read here, and ensures that both
  // reports are in before the frame that handles them.
  network.join();
  // Reward listeners therefore run on the network's thread, unlike the load listener and the
  // payment, which wait for the frame.
  EXPECT_EQ(rewardOn, worker) << "the reward is announced on the reporting thread";
  EXPECT_EQ(loadedOn, std::thread::id()) << "the rest waits for the main thread";
  RunFrame();
  EXPECT_EQ(loadedOn, main);
  EXPECT_EQ(paidOn, main);
}

}  // namespace
}  // namespace sashay
