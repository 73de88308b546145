#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ad_records.h"

namespace sashay {

// One of our own ads: what it says, and the picture it shows (an address in the content).
struct HouseAd {
  std::string headline, body, callToAction, picture;
  std::vector<AdFormat> formats;
};

// The house ads of the platform configuration ("/ads/house"), served in turn per format. Any thread.
class HouseAds {
 public:
  // Entries without a headline or a picture are skipped with a warning.
  explicit HouseAds(const nlohmann::json& list);

  bool Has(AdFormat format) const;
  // The next ad of that format, round the list; none when the list has none of it.
  std::optional<HouseAd> Next(AdFormat format);

 private:
  std::vector<HouseAd> ads_;
  std::mutex mutex_;  // Guards the turns.
  std::size_t turn_[6] = {};
};

}  // namespace sashay
