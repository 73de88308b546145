/*
 * These tests check the analytics calls by the text that reaches a recording client. Static calls
 * and ad facade events go through GAManager, which passes them on once the Firebase service counts
 * as initialised; the tests open or shut that gate by calling the service's success and failure
 * handlers themselves. Calls made while the gate is shut are lost, not kept for later. A table
 * pairs the operations with their expected lines, so one run over it serves both the open and the
 * shut gate.
 */
#include "services/analytics/ga_manager.h"

#include <functional>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "services/ads/ads_manager.h"
#include "services/firebase/firebase_manager.h"
#include "support/world.h"

namespace sashay {
namespace {

using Orvik::Firebase::FirebaseManager;
using Orvik::Firebase::Analytics::GAManager;
using Orvik::Firebase::Analytics::Parameter;

// What reached the client, one line a call: "event name a=1 b=text" or "property name=value".
struct Client final : Analytics {
  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override {
    std::string line = "event " + name;
    for (const Parameter& parameter : parameters) {
      line += " " + parameter.name + "=";
      // The visitor formats whichever type the variant holds: the integer 7 becomes "7", the
      // double 1.5 becomes "1.5", and a string is copied as it is.
      std::visit([&](const auto& value) { line += fmt::format("{}", value); }, parameter.value);
    }
    heard.push_back(line);
  }
  void SetUserProperty(const std::string& name, const std::string& value) override {
    heard.push_back("property " + name + "=" + value);
  }
  std::vector<std::string> heard;
};

// The Firebase service as the client library's answer leaves it.
struct AnsweredFirebase : FirebaseManager {
  // Calling the handlers directly lets a test choose the outcome and its moment, with no client
  // library answering.
  void Succeed() { OnInitSucceedHandler(); }
  void Fail() { OnInitFailedHandler(); }
};

// Every operation, with what each sends.
const struct {
  // An entry makes exactly one client call, which lets results be matched by index. The checkpoint
  // rows fix the padding: numbers fill up to two digits, so 7 gives 00_07, but 100 keeps its
  // three. Booleans are sent as the words True and False.
  std::function<void()> call;
  const char* sends;
} kCalls[] = {
    {[] { GAManager::LogEvent("level_start"); }, "event level_start"},
    {[] { GAManager::LogEvent("shop", "item", std::string("hat_3")); }, "event shop item=hat_3"},
    {[] { GAManager::LogEvent("level", "index", 7); }, "event level index=7"},
    {[] { GAManager::LogEvent("gold", "total", std::int64_t{5'000'000'000}); }, "event gold total=5000000000"},
    {[] { GAManager::LogEvent("time", "seconds", 1.5); }, "event time seconds=1.5"},
    {[] {
       // The parameters keep the order of this list, so a comes before b in the expected line.
       GAManager::LogEvent("pair", {{"a", std::int64_t{1}}, {"b", std::string("x")}});
     },
     "event pair a=1 b=x"},
    {[] { GAManager::Checkpoint(7); }, "event checkpoint_00_07"},
    {[] { GAManager::Checkpoint(1, 8); }, "event checkpoint_01_08"},
    {[] { GAManager::Checkpoint(1, 100); }, "event checkpoint_01_100"},
    {[] { GAManager::Checkpoint(12, 34); }, "event checkpoint_12_34"},
    {[] { GAManager::SetUserProperty("name", std::string("Ann")); }, "property name=Ann"},
    {[] { GAManager::SetUserProperty("days", 4); }, "property days=4"},
    {[] { GAManager::SetUserProperty("coins", std::int64_t{-3}); }, "property coins=-3"},
    {[] { GAManager::SetUserProperty("payer", true); }, "property payer=True"},
    {[] { GAManager::SetUserProperty("payer", false); }, "property payer=False"},
    {[] { GAManager::VirtualCurrencyEarn("gold", 40, "podium"); },
     "event earn_virtual_currency virtual_currency_name=gold value=40 source=podium"},
    {[] { GAManager::VirtualCurrencySpent("gold", 250, "hat_3"); },
     "event spend_virtual_currency virtual_currency_name=gold value=250 item_name=hat_3"},
};

class GAManagerTest : public testing::Test {
 protected:
  std::vector<std::string> CallAll() {
    for (const auto& call : kCalls) call.call();
    // The exchange empties the client's list, so the next run over the table sees its own lines
    // alone.
    return std::exchange(client_.heard, {});
  }

  test::World world_{{[] {}}};
  Client client_;
};

TEST_F(GAManagerTest, AnInitialisedServiceLetsEachOperationSendItsEvent) {
  AnsweredFirebase& firebase = Object::Create("FirebaseManager").Add<AnsweredFirebase>();
  world_.Frame();
  firebase.Succeed();
  const std::vector<std::string> heard = CallAll();
  // The sizes must match before the loop, because the index runs over heard and also reads kCalls.
  ASSERT_EQ(heard.size(), std::size(kCalls));
  for (std::size_t i = 0; i < heard.size(); ++i) EXPECT_EQ(heard[i], kCalls[i].sends);
}

TEST_F(GAManagerTest, NothingLeavesTheGameUntilTheServiceHasInitialisedAndNothingIsQueued) {
  // With no service in the scene, the gate makes one; without a client library its start fails.
  EXPECT_THAT(CallAll(), testing::IsEmpty());
  // The service found here was made by the calls above, as the test itself has added none so far.
  ASSERT_NE(Scene::FindFirst<FirebaseManager>(), nullptr);
  world_.Seconds(1);
  EXPECT_THAT(CallAll(), testing::IsEmpty());
  EXPECT_FALSE(FirebaseManager::Instance().IsInitialized());

  // The service made by the gate is destroyed, and a frame run, before its replacement is added,
  // so that the scene doesn't hold two.
  FirebaseManager::Instance().Owner().Destroy();
  world_.Frame();
  AnsweredFirebase& firebase = Object::Create("FirebaseManager").Add<AnsweredFirebase>();
  world_.Frame();
  firebase.Fail();
  EXPECT_THAT(CallAll(), testing::IsEmpty());
  // Success after a failure opens the gate on the same object. Three runs over the 17 entries came
  // before, and none of those 51 calls may show up now.
  firebase.Succeed();
  GAManager::LogEvent("late");
  EXPECT_THAT(client_.heard, testing::ElementsAre("event late")) << "the calls made before were dropped";
}

// The facade's happenings, as its adapters report them: each reaches analytics as one event, an impression of any
// network but AdMob as two; from a worker thread as well as from the main thread.
TEST_F(GAManagerTest, TheAdListenersSendOneEventPerHappening) {
  using Orvik::Ads::AdErrorInfo;
  using Orvik::Ads::AdReportInfo;
  using Orvik::Ads::AdRevenueInfo;
  using Orvik::Ads::AdsManager;
  AnsweredFirebase& firebase = Object::Create("FirebaseManager").Add<AnsweredFirebase>();
  // The facade's listeners belong to the GAManager component, so this test puts one in the scene;
  // the static calls in the tests above work without it.
  Object::Create("GAManager").Add<GAManager>();
  world_.Frame();
  AdsManager& ads = AdsManager::Instance();
  const AdRevenueInfo max{.AdPlatform = "AppLovin",
                          .AdSource = "house",
                          .AdUnitName = "unit-b",
                          .AdFormat = "BANNER",
                          .Value = 0.25,
                          .Currency = "USD"};
  // The copy differs in the platform alone, so the missing second event for AdMob can come from no
  // other field.
  AdRevenueInfo admob = max;
  admob.AdPlatform = "admob";
  const auto raiseAll = [&] {
    // The report is for unit-i but the revenue names unit-b, and the expected line has unit-b: the
    // event takes the unit from the revenue.
    ads.onInterAdImpression.Raise(AdReportInfo("unit-i", max));
    ads.onBannerAdImpression.Raise(AdReportInfo("unit-b", admob));
    ads.onRewardedAdLoadFailed.Raise(AdReportInfo("unit-r", AdErrorInfo(204, "no fill", "none")));
    ads.onInterAdShowFailed.Raise(AdReportInfo("unit-i", AdErrorInfo(-1, "gone", "")));
    ads.onRewardedAdCall.Raise("shelf_hat");
    ads.onNativeAdLoadSuccess.Raise(AdReportInfo("unit-n"));
    ads.onRewardedAdReceivedReward.Raise(AdReportInfo("unit-r"));
  };
  raiseAll();
  EXPECT_THAT(client_.heard, testing::IsEmpty()) << "before Firebase is ready";

  firebase.Succeed();
  // The join ends the worker's writes to heard before the check reads it. No frame runs in
  // between, so the events must reach the client without one.
  std::thread(raiseAll).join();
  const std::string impression =
      " ad_platform=AppLovin ad_source=house ad_unit_name=unit-b ad_format=BANNER value=0.25 "
      "currency=USD";
  // Seven raises give eight lines, as the AppLovin impression counts twice. The first raiseAll
  // left nothing behind, or its lines would stand in front. The third error argument, "none" for
  // the failed load, isn't sent.
  EXPECT_THAT(client_.heard,
              testing::ElementsAre("event ad_inter_impression" + impression, "event ad_impression" + impression,
                                   "event ad_banner_impression ad_platform=admob ad_source=house ad_unit_name=unit-b "
                                   "ad_format=BANNER value=0.25 currency=USD",
                                   "event ad_rewarded_load_fail ad_unit_name=unit-r error_code=204 error_msg=no fill",
                                   "event ad_inter_show_fail ad_unit_name=unit-i error_code=-1 error_msg=gone",
                                   "event ad_rewarded_call placement=shelf_hat",
                                   "event ad_native_load_success ad_unit_name=unit-n",
                                   "event ad_rewarded_complete ad_unit_name=unit-r"));
}

}  // namespace
}  // namespace sashay
