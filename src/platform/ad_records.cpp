/*
 * Maps an ad format to its fixed text name, a string literal that callers may keep and must not
 * free.
 */
#include "platform/ad_records.h"

namespace sashay {

const char* AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::AppOpen: return "app_open";
    case AdFormat::Banner: return "banner";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::MRec: return "mrec";
    case AdFormat::Native: return "native";
    case AdFormat::Rewarded: return "rewarded";
  }
  // Reached only by a value outside the enumerators.
  return "unknown";
}

}  // namespace sashay
