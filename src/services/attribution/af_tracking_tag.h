/*
 * Event names held as compile-time pointers to string literals. The literals live for the whole
 * run, so the listeners that AppsFlyerManager::InitListener registers can capture the bare pointer
 * and send it later without owning a copy. The text itself is what gets sent, so editing one
 * renames that event.
 */
#pragma once

// The names of the attribution events that the game sends: the interstitial and rewarded ad funnels.

namespace sashay::Orvik::AF {

struct AFTrackingTag {
  static constexpr const char* AF_TUTO_COMPLETE = "af_tutorial_completion";
  static constexpr const char* AF_INTER_CALL = "af_inters_call_show";
  static constexpr const char* AF_INTER_PASS_CAPPING = "af_inters_passed_capping_time";
  static constexpr const char* AF_INTER_AVAILABLE = "af_inters_available";
  static constexpr const char* AF_INTER_DISPLAYED = "af_inters_displayed";
  static constexpr const char* AF_INTER_LOAD_FAIL = "af_inters_load_fail";
  static constexpr const char* AF_RW_ELIGIBLE = "af_rewarded_available";
  static constexpr const char* AF_RW_API_CALLED = "af_rewarded_call_show";
  static constexpr const char* AF_RW_DISPLAYED = "af_rewarded_displayed";
  static constexpr const char* AF_RW_COMPLETED = "af_rewarded_completed";
  static constexpr const char* AF_RW_LOAD_FAIL = "af_rewarded_load_fail";
};

}  // namespace sashay::Orvik::AF
