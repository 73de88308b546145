/*
 * These tests run the attribution manager against a real file in a test folder and read back what
 * it wrote. A test adds the service to the scene, runs frames until its start is over, then sends
 * events by static calls and by raising impressions and rewards on the ad facade. The fixture
 * drains the desktop attribution, parses the file line by line and compares the JSON. Captured log
 * lines are checked too, for start errors and for the key, which may appear neither there nor in
 * the file.
 */
#include <fstream>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "platform/desktop/desktop_small_services.h"
#include "services/ads/ads_manager.h"
#include "services/attribution/apps_flyer_manager.h"
#include "support/test_folder.h"
#include "support/world.h"

namespace sashay {
namespace {

using Orvik::Ads::AdReportInfo;
using Orvik::Ads::AdRevenueInfo;
using Orvik::Ads::AdsManager;
using Orvik::AF::AppsFlyerManager;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

constexpr const char* kKey = "secret-attribution-key";

// Attribution kept in attribution.jsonl, as on a desktop, with the ad facade whose impressions it reports.
class AttributionTest : public testing::Test {
 protected:
  // The facade stays inactive: only its events are raised here.
  AttributionTest() { Object::Create("AdsManager").Add<AdsManager>().Owner().SetActive(false); }

  // An empty optional leaves SetClientObject uncalled, which is the case of a missing client. The
  // client is set before the caller runs its next frame.
  AppsFlyerManager& Service(std::optional<AppsFlyerManager::ClientObject> client) {
    AppsFlyerManager& service = Object::Create("AppsFlyerManager").Add<AppsFlyerManager>();
    if (client) service.SetClientObject(*client);
    return service;
  }

  // The lines written so far, and the whole file's text.
  std::vector<nlohmann::json> Lines() {
    // Draining comes before the file is opened, since the file is read once per call and a line
    // still pending would be missed.
    attribution_.DrainForTest();
    std::vector<nlohmann::json> lines;
    std::ifstream file(folder_.Root() / DesktopAttribution::kFileName);
    for (std::string line; std::getline(file, line);) {
      // Text adds up over calls, while the returned lines are read afresh from the top of the
      // file. A line that isn't complete JSON makes parse throw and fails the test.
      text_ += line;
      lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
  }

  // Members are built in this order: attribution_ needs the folder's root and the config, and the
  // log listener writes to logged_, so each follows what it uses.
  test::TestFolder folder_{"attribution", {}};
  PlatformConfig config_{nlohmann::json::object()};
  DesktopAttribution attribution_{config_, folder_.Root()};
  std::vector<std::string> logged_;
  Log::Listener listener_{[this](Log::Level, const std::string& line) { logged_.push_back(line); }};
  test::World world_;
  std::string text_;
};

TEST_F(AttributionTest, EventsAndRevenueLandInTheFileOnceStartedAndTheKeyNowhere) {
  AppsFlyerManager& service = Service(AppsFlyerManager::ClientObject{.devKey = kKey});
  world_.Frame();
  AppsFlyerManager::LogEvent("af_inters_call_show");
  world_.Seconds(0.3);
  AppsFlyerManager::LogEvent("af_inters_call_show");
  EXPECT_FALSE(service.IsInitialized()) << "the first half second after the client starts drops events";
  ASSERT_TRUE(world_.FramesUntil([&] { return service.IsInitialized(); }));
  AppsFlyerManager::LogEvent("af_rewarded_call_show");

  AdsManager& facade = AdsManager::Instance();
  AdRevenueInfo max{.AdPlatform = "AppLovin", .Value = 0.002, .Currency = "USD", .Placement = "bonus_coin"};
  AdRevenueInfo admob{.AdPlatform = "admob", .Value = 0.001, .Currency = "EUR"};
  facade.onRewardedAdImpression.Raise(AdReportInfo("house-rewarded", max));
  facade.onAppOpenAdImpression.Raise(AdReportInfo("house-app-open", admob));
  // A received reward is announced on the network's own thread.
  std::thread([&facade] { facade.onRewardedAdReceivedReward.Raise(AdReportInfo("house-rewarded")); }).join();

  const std::vector<nlohmann::json> lines = Lines();
  // Six things were sent, but the two early af_inters_call_show events were dropped, so four lines
  // remain in the order of sending.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0]["event"], "af_rewarded_call_show");
  EXPECT_EQ(lines[0]["values"], nlohmann::json::object()) << "no values is an empty map";
  EXPECT_EQ(lines[1]["ad_revenue"], (nlohmann::json{{"monetization_network", "AppLovin"},
                                                    {"mediation_network", "mediation_network"},
                                                    {"revenue", 0.002},
                                                    {"currency", "USD"},
                                                    {"parameters",
                                                     {{"country", ""},
                                                      {"ad_unit", "house-rewarded"},
                                                      {"ad_type", "Rewarded"},
                                                      {"placement", "bonus_coin"},
                                                      {"ecpm_payload", ""}}}}));
  // The platform decides this value: "admob" gives request_network, while "AppLovin" above gives
  // mediation_network.
  EXPECT_EQ(lines[2]["ad_revenue"]["mediation_network"], "request_network");
  EXPECT_EQ(lines[2]["ad_revenue"]["parameters"]["ad_type"], "AppOpen");
  EXPECT_EQ(lines[3]["event"], "af_rewarded_completed");
  // Lines() filled text_ above; without that call this check would pass on an empty string.
  EXPECT_THAT(text_, Not(HasSubstr(kKey)));
  for (const std::string& line : logged_) EXPECT_THAT(line, Not(HasSubstr(kKey)));
}

TEST_F(AttributionTest, AStartWithoutAClientOrAKeyFailsAndSendsNothing) {
  const struct {
    std::optional<AppsFlyerManager::ClientObject> client;
    const char* error;
  } cases[] = {{std::nullopt, "AppsFlyerManager: _appsFlyerObjectScript is null"},
               {AppsFlyerManager::ClientObject{.devKey = ""}, "AppsFlyerManager: missing dev key"}};
  for (const auto& given : cases) {
    logged_.clear();
    AppsFlyerManager& service = Service(given.client);
    // A full second outlasts the half-second start, so a service that is still not initialised has
    // failed and isn't merely waiting.
    world_.Seconds(1);
    EXPECT_FALSE(service.IsInitialized());
    // Finished says that the start is over, not that it succeeded, so it is read together with
    // IsInitialized.
    EXPECT_EQ(service.GetManagerStatus(), Orvik::Utilities::ManagerStatus::Finished);
    EXPECT_THAT(logged_, testing::Contains(given.error));
    AppsFlyerManager::LogEvent("af_inters_call_show");
    AdsManager::Instance().onInterAdImpression.Raise(AdReportInfo("house-interstitial", AdRevenueInfo{}));
    EXPECT_TRUE(Lines().empty());
    // The service goes, and a frame passes, before the next case adds its own.
    service.Owner().Destroy();
    world_.Frame();
  }
}

}  // namespace
}  // namespace sashay
