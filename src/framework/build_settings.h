#pragma once

#include <string>

#include "framework/settings_asset.h"

namespace sashay::Orvik {

// What kind of build this is, and its numbers. Authored in content/config/BuildSettings.json; never validated.
class BuildSettings final : public SingletonSettingsAsset<BuildSettings> {
 public:
  // Any value other than Development counts as not Development.
  enum class RuntimeEnvironment { Development = 0, Production = 1 };

  RuntimeEnvironment runtimeEnvironment = RuntimeEnvironment::Development;
  std::string androidBundleVersionCode;
  std::string iosBuildNumber;

  // True only for an asset that says so; a missing asset is no Development build.
  static bool IsDevelopment() {
    const BuildSettings* settings = Instance();
    return settings && settings->runtimeEnvironment == RuntimeEnvironment::Development;
  }

  template <class Self, class Visitor>
  static void Fields(Self& self, Visitor&& field) {
    SASHAY_FIELD(runtimeEnvironment);
    SASHAY_FIELD(androidBundleVersionCode);
    SASHAY_FIELD(iosBuildNumber);
  }
};

}  // namespace sashay::Orvik
