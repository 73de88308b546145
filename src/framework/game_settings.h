#pragma once

#include <string>
#include <string_view>

#include "framework/settings_asset.h"

namespace sashay::Orvik {

// The settings that the remote configuration can change. Each field's name is its remote key. They come in
// three layers: these defaults, the values authored in content/config/GameSettings.json, and the file that the
// last remote fetch left in the data directory, read when the asset is enabled. The remote configuration writes
// fetched values into the fields and then saves the whole asset.
class GameSettings final : public SingletonSettingsAsset<GameSettings> {
 public:
  int inter_ad_countdown = 20;
  int inter_ad_first_delay = 90;
  int appopen_ad_countdown = 1;
  bool remove_ads_app_open = true;
  bool remove_ads_banner = true;
  bool remove_ads_inter = true;
  bool remove_ads_mrec = true;
  bool remove_ads_rewarded = false;
  bool remove_ads_native = true;
  bool is_require_internet = true;
  bool enable_open_ad = true;
  bool enable_banner_ad = true;
  bool enable_mrec_ad = true;
  bool enable_inter_ad = true;
  bool enable_native_ad = true;
  std::string open_ad_id;
  std::string mrec_ad_id;
  int level_show_rate = 3;
  int show_rate_interval = 5;
  bool show_rate_off_country = false;
  bool enable_gdpr = true;
  int admob_banner_capping = 30;
  int top6_reward = 40;
  int top5_reward = 55;
  int top4_reward = 60;
  int top3_reward = 75;
  int top2_reward = 115;
  int top1_reward = 150;
  int gameplay_countdown = 150;
  int player_default_gold = 100;
  int offer_gold_reward = 100;
  int offer_item_first_delay = 55;
  int offer_item_second_delay = 50;
  int popup_reward_interval = 3;
  bool enable_popup_reward = true;
  bool enable_xmas_event = true;
  int level_show_xmas = 4;
  int show_xmas_interval = 4;
  int level_show_btn_xmas = 2;
  int min_free_slot_skirt = 1;
  int min_free_slot_shirt = 2;
  int min_free_slot_dress = 2;
  int min_free_slot_hat = 1;
  int min_free_slot_glass = 2;
  int min_free_slot_shoe = 2;
  int min_free_slot_bag = 1;
  int min_free_slot_emo = 1;
  int min_free_slot_scarf = 1;
  int min_free_slot_necklace = 1;
  int min_free_slot_hair = 1;

  std::string FileName() const override { return "GameSettings.json"; }

  // The remote key of a field: "dev_" and the field's name in a Development build, the name alone otherwise.
  static std::string RemoteKey(std::string_view field);

  template <class Self, class Visitor>
  static void Fields(Self& self, Visitor&& field) {
    SASHAY_FIELD(inter_ad_countdown);
    SASHAY_FIELD(inter_ad_first_delay);
    SASHAY_FIELD(appopen_ad_countdown);
    SASHAY_FIELD(remove_ads_app_open);
    SASHAY_FIELD(remove_ads_banner);
    SASHAY_FIELD(remove_ads_inter);
    SASHAY_FIELD(remove_ads_mrec);
    SASHAY_FIELD(remove_ads_rewarded);
    SASHAY_FIELD(remove_ads_native);
    SASHAY_FIELD(is_require_internet);
    SASHAY_FIELD(enable_open_ad);
    SASHAY_FIELD(enable_banner_ad);
    SASHAY_FIELD(enable_mrec_ad);
    SASHAY_FIELD(enable_inter_ad);
    SASHAY_FIELD(enable_native_ad);
    SASHAY_FIELD(open_ad_id);
    SASHAY_FIELD(mrec_ad_id);
    SASHAY_FIELD(level_show_rate);
    SASHAY_FIELD(show_rate_interval);
    SASHAY_FIELD(show_rate_off_country);
    SASHAY_FIELD(enable_gdpr);
    SASHAY_FIELD(admob_banner_capping);
    SASHAY_FIELD(top6_reward);
    SASHAY_FIELD(top5_reward);
    SASHAY_FIELD(top4_reward);
    SASHAY_FIELD(top3_reward);
    SASHAY_FIELD(top2_reward);
    SASHAY_FIELD(top1_reward);
    SASHAY_FIELD(gameplay_countdown);
    SASHAY_FIELD(player_default_gold);
    SASHAY_FIELD(offer_gold_reward);
    SASHAY_FIELD(offer_item_first_delay);
    SASHAY_FIELD(offer_item_second_delay);
    SASHAY_FIELD(popup_reward_interval);
    SASHAY_FIELD(enable_popup_reward);
    SASHAY_FIELD(enable_xmas_event);
    SASHAY_FIELD(level_show_xmas);
    SASHAY_FIELD(show_xmas_interval);
    SASHAY_FIELD(level_show_btn_xmas);
    SASHAY_FIELD(min_free_slot_skirt);
    SASHAY_FIELD(min_free_slot_shirt);
    SASHAY_FIELD(min_free_slot_dress);
    SASHAY_FIELD(min_free_slot_hat);
    SASHAY_FIELD(min_free_slot_glass);
    SASHAY_FIELD(min_free_slot_shoe);
    SASHAY_FIELD(min_free_slot_bag);
    SASHAY_FIELD(min_free_slot_emo);
    SASHAY_FIELD(min_free_slot_scarf);
    SASHAY_FIELD(min_free_slot_necklace);
    SASHAY_FIELD(min_free_slot_hair);
  }

 protected:
  // The last fetched values are in force before a new fetch.
  void OnEnable() override;
};

}  // namespace sashay::Orvik
