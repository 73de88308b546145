#include "services/ads/mirel_ad_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/wall_clock.h"
#include "framework/game_helper.h"
#include "support/world.h"

namespace sashay {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

class MirelAdControllerTest : public testing::Test {
 protected:
  MirelAdControllerTest() { WallClock::Set(WallClock::Moment(std::chrono::seconds(1'700'000'000))); }
  ~MirelAdControllerTest() override { WallClock::Set(std::nullopt); }

  void MoveClock(int seconds) { WallClock::Set(WallClock::Now() + std::chrono::seconds(seconds)); }

  test::World world_{{[] {}}};
  std::vector<std::string> lines_;
  Log::Listener listener_{[this](Log::Level, const std::string& line) { lines_.push_back(line); }};
  Orvik::GameSettings settings_;
  MirelAdController& ads_ = MirelAdController::Instance();
  int noVideo_ = 0;
};

TEST_F(MirelAdControllerTest, InterstitialsAreRefusedWithoutANoticeWhetherOffCappedOrMissing) {
  ads_.onNoVideo.AddListener([this] { ++noVideo_; });
  ads_.settings = &settings_;
  bool preShown = false;
  const auto request = [&] { return ads_.ShowInterAd("click_close_setting", [&] { preShown = true; }); };

  settings_.enable_inter_ad = false;
  EXPECT_FALSE(request());
  settings_.enable_inter_ad = true;
  ads_.SetCustomTimeInterAd(30);
  MoveClock(30);
  EXPECT_FALSE(request()) << "the capping time has not passed while now equals the unlock time";
  MoveClock(1);
  EXPECT_FALSE(request());

  EXPECT_FALSE(preShown);
  EXPECT_EQ(noVideo_, 0);
  EXPECT_THAT(lines_, ElementsAre(StartsWith("MirelAdController:ShowInterAd: interstitials are switched off"),
                                  StartsWith("MirelAdController:ShowInterAd: click_close_setting comes before"),
                                  StartsWith("MirelAdController:ShowInterAd: no interstitial")));
}

TEST_F(MirelAdControllerTest, ARewardedRequestOpensTheNoVideoNoticeAndNeverPays) {
  ads_.onNoVideo.AddListener([this] { ++noVideo_; });
  settings_.remove_ads_rewarded = true;
  ads_.settings = &settings_;
  int paid = 0, preShown = 0;
  EXPECT_FALSE(ads_.ShowRewardedAd(
      "bonus_coin", [&] { ++paid; }, [&] { ++preShown; }));
  world_.Seconds(1);
  EXPECT_EQ(noVideo_, 1);
  EXPECT_EQ(paid + preShown, 0);
  EXPECT_THAT(lines_, ElementsAre("MirelAdController:ShowRewardedAd: no rewarded ad is ready for bonus_coin"));
}

TEST_F(MirelAdControllerTest, TheRemoteSwitchesDecideWhatBannerAndMrecRequestsDo) {
  ads_.settings = &settings_;
  ads_.ShowBannerAd(true, false);
  ads_.ShowMRECAd(true);
  EXPECT_TRUE(ads_.IsBannerShown());
  EXPECT_TRUE(ads_.IsMrecShown());

  settings_.enable_banner_ad = false;
  settings_.enable_mrec_ad = false;
  ads_.ShowBannerAd(true, true);
  EXPECT_FALSE(ads_.IsBannerShown()) << "with the switch off every call hides the banner";
  ads_.ShowMRECAd(false);
  EXPECT_TRUE(ads_.IsMrecShown()) << "with the switch off not even a hide is passed on";

  settings_.enable_mrec_ad = true;
  ads_.ShowMRECAd(false);
  EXPECT_FALSE(ads_.IsMrecShown());
}

TEST_F(MirelAdControllerTest, UnlockTimesCountFromTheLocalClockAndTheSettingsDefaultsHoldWithoutSettings) {
  const int now = GameHelper::CurrentTimeInSecond();
  ads_.SetTimeInterAd();
  EXPECT_EQ(ads_.InterUnlockTime(), now + Orvik::GameSettings().inter_ad_countdown);
  settings_.inter_ad_countdown = 45;
  ads_.settings = &settings_;
  ads_.SetTimeInterAd();
  EXPECT_EQ(ads_.InterUnlockTime(), now + 45);
  ads_.SetCustomTimeInterAd(90);
  EXPECT_EQ(ads_.InterUnlockTime(), now + 90);

  EXPECT_FALSE(ads_.WillSkipNextAOA());
  ads_.SkipNextAOA();
  EXPECT_TRUE(ads_.WillSkipNextAOA());
}

}  // namespace
}  // namespace sashay
