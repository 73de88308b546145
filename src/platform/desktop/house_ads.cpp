/*
 * Reads the house ads from the configuration once, then deals them out in turn. Each format has
 * its own counter, so showing a banner does not move the turn of another format. The list stays
 * unchanged after construction, and only the counters need the mutex.
 */
#include "platform/desktop/house_ads.h"

#include <algorithm>

#include "engine/core/log.h"

namespace sashay {
namespace {

std::optional<AdFormat> FormatNamed(const std::string& name) {
  for (const AdFormat format : {AdFormat::AppOpen, AdFormat::Banner, AdFormat::Interstitial, AdFormat::MRec,
                                AdFormat::Native, AdFormat::Rewarded}) {
    if (name == AdFormatName(format)) return format;
  }
  return std::nullopt;
}

}  // namespace

HouseAds::HouseAds(const nlohmann::json& list) {
  if (!list.is_array()) return;
  for (const nlohmann::json& entry : list) {
    HouseAd ad{.headline = entry.value("headline", ""),
               .body = entry.value("body", ""),
               .callToAction = entry.value("call_to_action", "Open"),
               .picture = entry.value("picture", "")};
    if (ad.headline.empty() || ad.picture.empty()) {
      Log::Warning("AdOverlay: a house ad needs a headline and a picture: {}", entry.dump());
      continue;
    }
    for (const nlohmann::json& name : entry.value("formats", nlohmann::json::array())) {
      // Unknown names are ignored. An ad left with no format is still kept, but it is never
      // served.
      if (const auto format = name.is_string() ? FormatNamed(name.get<std::string>()) : std::nullopt)
        ad.formats.push_back(*format);
    }
    ads_.push_back(std::move(ad));
  }
}

bool HouseAds::Has(AdFormat format) const {
  return std::ranges::any_of(ads_, [&](const HouseAd& ad) { return std::ranges::count(ad.formats, format) > 0; });
}

std::optional<HouseAd> HouseAds::Next(AdFormat format) {
  const std::scoped_lock lock(mutex_);
  std::size_t& turn = turn_[static_cast<int>(format)];
  for (std::size_t tried = 0; tried < ads_.size(); ++tried) {
    // With ads A, B and C where B is no banner, the first banner is A. The next call passes over B
    // to C, and the third wraps round to A, as 3 % 3 is 0. An empty list never reaches the
    // division.
    const HouseAd& ad = ads_[turn++ % ads_.size()];
    if (std::ranges::count(ad.formats, format)) return ad;
  }
  return std::nullopt;
}

}  // namespace sashay
