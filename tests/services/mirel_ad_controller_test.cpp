/*
 * Drives the ad controller through the real facade and checks its decisions from two sides: what
 * the network adapters were asked to do, and which event names attribution received. A test first
 * calls Start, which wires the scene and runs it for a second, then sets what is loaded, asks the
 * controller for an ad and advances the world so that the request reaches an adapter. Network
 * callbacks are raised by hand on the mediation adapter. Game time is what the test makes it, so
 * waits are chosen just short of a limit and just past it.
 */
#include "services/ads/mirel_ad_controller.h"

#include <set>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/preferences.h"
#include "framework/main_thread_dispatcher.h"
#include "platform/attribution.h"
#include "services/ads/admob_mediation.h"
#include "services/ads/ads_manager.h"
#include "services/ads/max_mediation.h"
#include "services/attribution/apps_flyer_manager.h"
#include "support/test_folder.h"
#include "support/world.h"

namespace sashay {
namespace {

using Orvik::Ads::AdReward;
using Orvik::Ads::AdsManager;
using Orvik::Ads::AdUnitInfo;
using testing::ElementsAre;
using testing::IsEmpty;

// An adapter of a network type that serves what the test says is loaded, and notes what it is asked.
template <class Network>
class Served : public Network {
 public:
  // A test fills this by hand, because a load request here never makes an ad ready. Entries are
  // pairs of format and unit id, so one id under two formats would count as two ads.
  std::set<std::pair<AdFormat, std::string>> loaded;
  // Requests in the order they came, each as "verb format id", such as "show interstitial inter".
  // Start leaves the first loads in it, so a test that needs an empty list clears it after Start.
  std::vector<std::string> asked;

  bool IsAppOpenAdReady(const std::string& id) override { return loaded.contains({AdFormat::AppOpen, id}); }
  void ShowAppOpenAd(const std::string& id) override { Note("show", AdFormat::AppOpen, id); }
  Routine LoadAppOpenAd(std::string id) override { co_return Note("load", AdFormat::AppOpen, id); }
  bool IsInterAdReady(const std::string& id) override { return loaded.contains({AdFormat::Interstitial, id}); }
  void ShowInterAd(const std::string& id) override { Note("show", AdFormat::Interstitial, id); }
  Routine LoadInterAd(std::string id) override { co_return Note("load", AdFormat::Interstitial, id); }
  bool IsRewardedAdReady(const std::string& id) override { return loaded.contains({AdFormat::Rewarded, id}); }
  void ShowRewardedAd(const std::string& id) override { Note("show", AdFormat::Rewarded, id); }
  Routine LoadRewardedAd(std::string id) override { co_return Note("load", AdFormat::Rewarded, id); }
  Routine ShowBanner(std::string id, bool isShow) override {
    co_return Note(isShow ? "show" : "hide", AdFormat::Banner, id);
  }
  Routine ShowMRec(std::string id, bool isShow) override {
    co_return Note(isShow ? "show" : "hide", AdFormat::MRec, id);
  }

 protected:
  // Awaits the service manager's start by its qualified name, which passes over any start of the
  // network type itself, and then reports success. An adapter thus counts as initialized without a
  // network behind it.
  Routine StartService() override {
    co_await Orvik::Utilities::ServiceManager::StartService();
    this->OnInitSucceedHandler();
  }

 private:
  void Note(const char* what, AdFormat format, const std::string& id) {
    asked.push_back(std::string(what) + " " + AdFormatName(format) + " " + id);
    // A shown ad is used up, as on a real network. A load request erases the entry too, so a test
    // has to insert an ad after the last load it expects and again after each show.
    loaded.erase({format, id});
  }
};

class HeardAttribution final : public Attribution {
 public:
  // Answers within the call, and with success only for a key that is not empty. The fixture
  // therefore has to give the manager a key.
  void Start(std::string key, bool, std::function<void(bool)> done) override { done(!key.empty()); }
  void StartRevenueModule(bool) override {}
  void LogEvent(const std::string& name, const std::map<std::string, std::string>&) override { events.push_back(name); }
  void LogAdRevenue(const AdRevenue&) override {}
  void DebugLog(const std::string&) override {}
  std::vector<std::string> events;
};

// A consent step that ends without waiting, given to both the facade and the controller so that
// neither is held up by a form.
Routine NoConsentForm() { co_return; }

// The facade with a mediation adapter and an app-open adapter, the controller and attribution, started.
class PlacementsTest : public testing::Test {
 protected:
  void Start(bool hasRemoveAdsPack = false) {
    // Written before the facade exists, since the stored state has to be there when the facade
    // starts.
    if (hasRemoveAdsPack) Preferences::SetInt(AdsManager::AdsManagerRemoveAdsPack, 1);
    Object& facadeObject = Object::Create("AdsManager");
    AdsManager& facade = facadeObject.Add<AdsManager>();
    facade.settings = &settings_;
    facade.waitConsentFlowComplete = NoConsentForm;
    Object& maxObject = facadeObject.AddChild("max");
    // Each adapter's object is made inactive before its adapter is added, and the adapters are put
    // in the facade's list before the world runs a frame.
    maxObject.SetActive(false);
    max_ = &maxObject.Add<Served<Orvik::Ads::MaxMediation>>();
    Object& admobObject = facadeObject.AddChild("admob");
    admobObject.SetActive(false);
    admob_ = &admobObject.Add<Served<Orvik::Ads::AdmobMediation>>();
    facade.adsMediations = {max_, admob_};
    // The three units name the mediation adapter explicitly. The app-open and MREC ids are given
    // only to the controller below, and the tests see them reach the other adapter and this one
    // respectively.
    AdsManager::AddNewInterAdUnitInfo("inter", AdUnitInfo(max_));
    AdsManager::AddNewRewardedAdUnitInfo("rewarded", AdUnitInfo(max_));
    AdsManager::AddNewBannerAdUnitInfo("banner", AdUnitInfo(max_));

    Object::Create("AppsFlyerManager").Add<Orvik::AF::AppsFlyerManager>().SetClientObject({.devKey = "key"});
    ads_ = &Object::Create("MirelAdController").Add<MirelAdController>();
    ads_->sceneUnitIds = {
        .appOpen = "open", .banner = "banner", .inter = "inter", .mrec = "mrec", .rewarded = "rewarded"};
    ads_->settings = &settings_;
    ads_->showConsentFlowUI = NoConsentForm;
    ads_->onNoVideo.AddListener([this] { ++noVideo_; });
    // One second lets the start sequence and the first loads run. The events of that time are then
    // dropped, so a test hears only what it causes itself.
    world_.Seconds(1);
    attribution_.events.clear();
  }

  // The main thread's queue outlives the scene: what a test left in it runs while its objects still stand.
  void TearDown() override { world_.Frame(); }

  // Asks for a screen's interstitial; what attribution heard of it.
  std::vector<std::string> Inter(bool expected) {
    // Clearing first makes the result the funnel of this one request. A shorter list tells at
    // which step the request was refused.
    attribution_.events.clear();
    EXPECT_EQ(ads_->ShowInterAd("click_close_setting"), expected);
    return attribution_.events;
  }

  // Members are destroyed in reverse order, so the world and its objects go before the attribution
  // client, the preferences and the folder. The preferences need the folder's path, so the folder
  // comes first.
  test::TestFolder folder_{"placements", {}};
  Preferences preferences_{folder_.Root() / "preferences.json"};
  HeardAttribution attribution_;
  test::World world_;
  Orvik::GameSettings settings_;
  Served<Orvik::Ads::MaxMediation>* max_ = nullptr;
  Served<Orvik::Ads::AdmobMediation>* admob_ = nullptr;
  MirelAdController* ads_ = nullptr;
  int noVideo_ = 0;
};

// The interstitial funnel in order: asked, past the capping test, and an ad is ready. A refusal at
// one step leaves out the later names.
constexpr const char* kCall = "af_inters_call_show";
constexpr const char* kPassed = "af_inters_passed_capping_time";
constexpr const char* kAvailable = "af_inters_available";

TEST_F(PlacementsTest, TheMediationNetworkServesTheFirstAdsAndTheOtherTheAppOpenAd) {
  Start();
  // The order is part of the check: the rewarded ad is requested before the interstitial. The
  // banner unit is registered as well, but no request for it is made at the start.
  EXPECT_THAT(max_->asked, ElementsAre("load rewarded rewarded", "load interstitial inter"));
  EXPECT_THAT(admob_->asked, ElementsAre("load app_open open"));
}

TEST_F(PlacementsTest, InterstitialsAreCappedAndEachRefusalSendsTheFunnelSoFar) {
  Start();
  settings_.enable_inter_ad = false;
  EXPECT_THAT(Inter(false), ElementsAre(kCall));
  settings_.enable_inter_ad = true;
  EXPECT_THAT(Inter(false), ElementsAre(kCall, kPassed)) << "passed the clock, but none is loaded";

  // Starts a 30 s wait from now. At 29 s the request stops at the clock although an ad is loaded,
  // and at 30.5 s it passes.
  ads_->SetCustomTimeInterAd(30);
  max_->loaded.insert({AdFormat::Interstitial, "inter"});
  world_.Seconds(29);
  EXPECT_THAT(Inter(false), ElementsAre(kCall));
  world_.Seconds(1.5);
  EXPECT_THAT(Inter(true), ElementsAre(kCall, kPassed, kAvailable));
  // The request is accepted at once, but the adapter is looked at only after a frame has passed.
  world_.Frame();
  EXPECT_EQ(max_->asked.back(), "show interstitial inter");

  // Closing it restarts the clock: inter_ad_countdown (20 s) of refusals.
  max_->InterCallbacks._onAdClosedEvent.Raise("inter");
  world_.Frame();
  // The show used the ad up, and a load request after the close would erase the entry again, so it
  // is put back after the frame. Without it the last request would stop at availability, not at
  // the clock.
  max_->loaded.insert({AdFormat::Interstitial, "inter"});
  world_.Seconds(19.5);
  EXPECT_THAT(Inter(false), ElementsAre(kCall));
  world_.Seconds(1);
  EXPECT_THAT(Inter(true), ElementsAre(kCall, kPassed, kAvailable));
  EXPECT_EQ(noVideo_, 0) << "a refused interstitial opens nothing";
}

TEST_F(PlacementsTest, ARewardedAdPaysOnceItsRewardComesAndHoldsTheOtherAdsBack) {
  Start();
  int paid = 0;
  max_->loaded.insert({AdFormat::Rewarded, "rewarded"});
  EXPECT_TRUE(ads_->ShowRewardedAd("bonus_coin", [&] { ++paid; }));
  // The frame gives the show time to reach the adapter. The callback must still be unpaid then,
  // since showing the ad is not the reward.
  world_.Frame();
  EXPECT_EQ(max_->asked.back(), "show rewarded rewarded");
  EXPECT_EQ(paid, 0) << "nothing is paid before the reward";
  EXPECT_THAT(attribution_.events, ElementsAre("af_rewarded_call_show", "af_rewarded_available"));

  max_->RewardedAdCallbacks._onAdReceivedRewardEvent.Raise("rewarded", AdReward{"coins", 1});
  world_.Frame();
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(attribution_.events.back(), "af_rewarded_completed");
  // Both clocks start again: no interstitial for 20 s, and no app-open ad for 1 s.
  EXPECT_NEAR(AdsManager::GetTimeToUnlockInterAd(), Time::FixedNow() + 20, 0.05);
  EXPECT_NEAR(AdsManager::GetTimeToUnlockAppOpenAd(), Time::FixedNow() + 1, 0.05);
}

TEST_F(PlacementsTest, WithNoRewardedAdLoadedTheNoVideoNoticeOpensAlsoWhenRewardedAdsAreRemoved) {
  // Both conditions are set before Start: the stored pack and the setting that extends it to
  // rewarded ads.
  settings_.remove_ads_rewarded = true;
  Start(/*hasRemoveAdsPack=*/true);
  int paid = 0;
  EXPECT_FALSE(ads_->ShowRewardedAd("get_RW_item", [&] { ++paid; }));
  // The notice is looked for after a second, not straight after the refusal. The missing
  // availability event shows that the request stopped because no ad was loaded.
  world_.Seconds(1);
  EXPECT_EQ(noVideo_, 1);
  EXPECT_EQ(paid, 0);
  EXPECT_THAT(attribution_.events, ElementsAre("af_rewarded_call_show"));

  // Loaded all the same, the removed path grants it without showing it.
  max_->loaded.insert({AdFormat::Rewarded, "rewarded"});
  EXPECT_TRUE(ads_->ShowRewardedAd("get_RW_item", [&] { ++paid; }));
  world_.Frame();
  EXPECT_EQ(paid, 1);
  EXPECT_THAT(max_->asked, testing::Not(testing::Contains("show rewarded rewarded")))
      << "no show was asked of the network";
}

TEST_F(PlacementsTest, TheStoredRemoveAdsStateHoldsFromTheStart) {
  Start(/*hasRemoveAdsPack=*/true);
  EXPECT_TRUE(AdsManager::HasRemoveAdsPack());
  max_->loaded.insert({AdFormat::Interstitial, "inter"});
  // 25 s is longer than the 20 s countdown, so the clock cannot be the reason for the refusal that
  // follows.
  world_.Seconds(25);
  EXPECT_THAT(Inter(false), ElementsAre(kCall)) << "removed interstitials never pass the capping test";
  // The request is to show the banner, yet the adapter is told to hide it: removal turns a show
  // into a hide instead of dropping the call.
  ads_->ShowBannerAd(true, false);
  world_.Frame();
  EXPECT_EQ(max_->asked.back(), "hide banner banner");
}

TEST_F(PlacementsTest, AnAppOpenAdComesOnResumeButNotOnReturnFromAnotherAd) {
  Start();
  // Start has already requested an app-open load. Clearing it leaves only what the resume causes.
  admob_->asked.clear();
  admob_->loaded.insert({AdFormat::AppOpen, "open"});
  world_.scene.NotifyPause(true);
  world_.scene.NotifyPause(false);
  world_.Seconds(0.3);
  EXPECT_THAT(admob_->asked, IsEmpty()) << "it waits half a second";
  // 0.3 s and 0.5 s add up to 0.8 s, past the half-second wait.
  world_.Seconds(0.5);
  EXPECT_THAT(admob_->asked, ElementsAre("show app_open open"));

  // An interstitial covers the game, which pauses behind it and resumes when it closes: no app-open ad then.
  admob_->asked.clear();
  admob_->loaded.insert({AdFormat::AppOpen, "open"});
  max_->loaded.insert({AdFormat::Interstitial, "inter"});
  // Waits out the 20 s countdown so that the interstitial is accepted. An interstitial that was
  // refused would not test the skip.
  world_.Seconds(25);
  Inter(true);
  world_.scene.NotifyPause(true);
  world_.scene.NotifyPause(false);
  world_.Seconds(1);
  EXPECT_THAT(admob_->asked, IsEmpty());
  // The skip covers one resume only: once it has suppressed an ad, a later resume is free to show
  // one.
  EXPECT_FALSE(AdsManager::IsSkipAppOpenAdOnNextShowRequest()) << "the refusal spent the skip";
}

TEST_F(PlacementsTest, BannerAndMrecFollowTheirRemoteSwitches) {
  Start();
  // The MREC is shown while its switch is still on, so that the later hide would have something to
  // act on.
  ads_->ShowMRECAd(true);
  settings_.enable_banner_ad = false;
  settings_.enable_mrec_ad = false;
  ads_->ShowBannerAd(true, true);
  ads_->ShowMRECAd(false);
  world_.Frame();
  EXPECT_THAT(max_->asked, testing::IsSupersetOf({"show mrec mrec", "hide banner banner"}));
  EXPECT_EQ(max_->asked.back(), "hide banner banner") << "with its switch off, not even a hide reaches the MREC";
  // The ignored hide leaves the controller's own state alone too, so it still reports the MREC as
  // shown.
  EXPECT_TRUE(ads_->IsMrecShown());
}

}  // namespace
}  // namespace sashay
