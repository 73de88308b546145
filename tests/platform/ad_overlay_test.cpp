// House ads on the overlay, reached through the desktop's mediation client as the game's ad stack will reach them:
// a rewarded ad pays after its five seconds and not when closed before, the game is paused behind it, and every
// report comes from the client's worker thread.

#include "platform/desktop/ad_overlay.h"

#include <mutex>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "platform/desktop/desktop_mediation_client.h"
#include "platform/desktop/desktop_reachability.h"
#include "support/world.h"

namespace sashay {
namespace {

using Happening = MediationClient::Happening;

// Keeps every call in order, so a pause sent twice or a missing resume shows up as a wrong list.
class PauseProbe final : public Component {
 public:
  std::vector<bool> heard;
  void OnPause(bool isPaused) override { heard.push_back(isPaused); }
};

// One house ad serves all three formats. The services argument is where a test puts the client's
// failure settings; by default it is empty and loads succeed.
nlohmann::json HouseConfig(nlohmann::json services = nlohmann::json::object()) {
  return {{"ads",
           {{"rewarded_seconds", 5},
            {"house",
             {{{"headline", "Beach Babe"},
               {"picture", "icons/packs/20.png"},
               {"formats", {"rewarded", "interstitial", "banner"}}}}}}},
          {"services", std::move(services)}};
}

class AdOverlayTest : public testing::Test, public test::World {
 protected:
  AdOverlayTest() {
    // Called from the client's worker while the test thread reads the same list, hence the lock.
    // onMainThread_ stays true once set, so a single report from the wrong thread is enough to
    // fail.
    client_.SetListener([this](const MediationClient::Report& report) {
      const std::scoped_lock lock(mutex_);
      reports_.push_back(report);
      onMainThread_ = onMainThread_ || std::this_thread::get_id() == main_;
    });
    client_.SetKey("secret");
    client_.Initialize(nullptr);
    // Start-up is finished before the test body runs, so the lists checked there hold only what
    // the test itself caused.
    client_.DrainForTest();
  }

  std::vector<Happening> Heard() {
    // Drained before the lock is taken: the listener needs the same mutex, so waiting for the
    // worker while holding it would never end.
    client_.DrainForTest();
    const std::scoped_lock lock(mutex_);
    std::vector<Happening> heard;
    for (const auto& report : reports_) heard.push_back(report.happening);
    return heard;
  }
  void LoadAndShowRewarded() {
    client_.Load(AdFormat::Rewarded, "unit");
    client_.DrainForTest();
    // A failed ASSERT leaves only this helper, not the test that called it, so the caller's own
    // checks still run.
    ASSERT_TRUE(client_.IsReady(AdFormat::Rewarded, "unit"));
    client_.Show(AdFormat::Rewarded, "unit", "get_RW_item", "");
    ASSERT_TRUE(AdOverlay::Find() && AdOverlay::Find()->IsFullScreenShown());
  }
  void PressClose() {
    Object* close = AdOverlay::Find()->Owner().Find("closeBtn");
    ASSERT_NE(close, nullptr);
    close->Get<Button>()->Press();
  }

  // Declared ahead of client_, which is built from it; members are initialised in this order.
  PlatformConfig config_{HouseConfig()};
  DesktopMediationClient client_{config_};
  std::mutex mutex_;
  std::vector<MediationClient::Report> reports_;
  // Taken while the fixture is constructed, which happens on the thread that runs the test.
  const std::thread::id main_ = std::this_thread::get_id();
  bool onMainThread_ = false;
};

TEST_F(AdOverlayTest, ARewardedAdPaysAfterFiveSecondsWithTheGamePausedBehindIt) {
  PauseProbe& probe = Object::Create("probe").Add<PauseProbe>();
  // A scale other than 1 shows that closing brings back the former value and not just normal
  // speed.
  Time::SetScale(0.5f);
  Frame();
  LoadAndShowRewarded();
  EXPECT_EQ(Time::Scale(), 0);
  EXPECT_THAT(probe.heard, testing::ElementsAre(true));

  // The countdown goes on although the time scale is 0, so it can't depend on scaled time. The two
  // checks fall at 4.9 s and 5.1 s, on either side of the five seconds.
  Seconds(4.9);
  EXPECT_THAT(Heard(), testing::Not(testing::Contains(Happening::RewardReceived)));
  Seconds(0.2);
  EXPECT_THAT(Heard(), testing::Contains(Happening::RewardReceived));

  PressClose();
  Frame();
  EXPECT_FALSE(AdOverlay::Find()->IsFullScreenShown());
  EXPECT_EQ(Time::Scale(), 0.5f);
  EXPECT_THAT(probe.heard, testing::ElementsAre(true, false));
  // The whole sequence is compared, so a second reward or a Hidden that came before the reward
  // would fail.
  EXPECT_THAT(Heard(), testing::ElementsAre(Happening::Loaded, Happening::Displayed, Happening::RevenuePaid,
                                            Happening::RewardReceived, Happening::Hidden));
  EXPECT_FALSE(onMainThread_) << "a phone's client reports on its own thread";
  EXPECT_FALSE(client_.IsReady(AdFormat::Rewarded, "unit")) << "a shown ad is spent";
}

TEST_F(AdOverlayTest, ClosingBeforeFiveSecondsPaysNothing) {
  Frame();
  LoadAndShowRewarded();
  Seconds(4.5);
  PressClose();
  // 4.5 + 2 = 6.5 s in all, past the moment of payment, so a countdown that outlived the close
  // would be caught.
  Seconds(2);
  EXPECT_THAT(Heard(),
              testing::ElementsAre(Happening::Loaded, Happening::Displayed, Happening::RevenuePaid, Happening::Hidden));
  EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(AdOverlayTest, ShowingWithoutALoadedAdFailsToDisplay) {
  Frame();
  // Nothing was loaded under this unit, so the only report is the failure, with no Displayed or
  // Hidden around it.
  client_.Show(AdFormat::Interstitial, "unit", "", "");
  EXPECT_THAT(Heard(), testing::ElementsAre(Happening::DisplayFailed));
  EXPECT_FALSE(AdOverlay::Find() && AdOverlay::Find()->IsFullScreenShown());
}

TEST_F(AdOverlayTest, ABannerLoadsShowsAndHidesOnTheOverlay) {
  Frame();
  client_.CreateBanner("banner", AdViewPosition::BottomCenter);
  // Asked for before the load is known to be done; the view appears once the load has finished and
  // a frame has run.
  client_.ShowView(AdFormat::Banner, "banner", true);
  client_.DrainForTest();
  Frame();  // The loaded view is shown on the main thread.
  ASSERT_TRUE(AdOverlay::Find()->IsBannerShown());
  const Area rect = AdOverlay::Find()->Owner().Find("banner")->Get<UiRect>()->WorldRect();
  EXPECT_EQ(rect.Size(), AdOverlay::kBannerSize);
  // BottomCenter puts the banner's lower edge exactly on the bottom of the overlay.
  EXPECT_EQ(rect.min.y, 0);
  client_.ShowView(AdFormat::Banner, "banner", false);
  EXPECT_FALSE(AdOverlay::Find()->IsBannerShown());
  // Unlike a full-screen ad, a banner reports neither Displayed nor Hidden.
  EXPECT_THAT(Heard(), testing::ElementsAre(Happening::Loaded, Happening::RevenuePaid));
}

// How the configured behaviours and the device's network end a load.
TEST(MediationFailures, EachKindEndsTheLoadAsConfigured) {
  // started has three states: true or false is what the callback was told, and no value means it
  // was never called.
  struct Case {
    const char* name;
    nlohmann::json services;
    bool isOffline;
    std::optional<bool> started;
    std::vector<Happening> heard;
  };
  // A failing client reports a failed start and a failed load, a silent one reports nothing at
  // all. Offline, the start still succeeds and only the load fails.
  const std::vector<Case> cases = {
      {"fail", {{"mediation", {{"fail", true}}}}, false, false, {Happening::LoadFailed}},
      {"silent", {{"mediation", {{"silent", true}}}}, false, std::nullopt, {}},
      {"slow", {{"mediation", {{"delay", 0.05}}}}, false, true, {Happening::Loaded}},
      {"offline", nlohmann::json::object(), true, true, {Happening::LoadFailed}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::World world;
    DesktopReachability reachability;
    // Forced before the client exists, so it never sees a working network.
    if (c.isOffline) reachability.Force(false);
    const PlatformConfig config(HouseConfig(c.services));
    DesktopMediationClient client(config);
    std::mutex mutex;
    std::vector<Happening> heard;
    std::optional<bool> started;
    client.SetListener([&](const MediationClient::Report& report) {
      const std::scoped_lock lock(mutex);
      heard.push_back(report.happening);
    });
    client.SetKey("key");
    client.Initialize([&](bool isStarted) { started = isStarted; });
    // Twice the 0.05 s delay of the slow case, so its answer has come before the drain and the
    // load that follow.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    client.DrainForTest();
    client.Load(AdFormat::Rewarded, "unit");
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    client.DrainForTest();
    const std::scoped_lock lock(mutex);
    EXPECT_EQ(started, c.started);
    EXPECT_EQ(heard, c.heard);
    // Being ready is allowed only in the case that heard Loaded.
    EXPECT_FALSE(client.IsReady(AdFormat::Rewarded, "unit") && c.heard != std::vector{Happening::Loaded});
  }
}

}  // namespace
}  // namespace sashay
