/*
 * Fills two text labels with facts about the running build. Both components ask BuildSettings for
 * the kind of build first, and switch their owner off when there is nothing to show.
 */
#include "framework/environment_labels.h"

#include <fmt/core.h>

#include "engine/core/application.h"
#include "engine/scene/object.h"
#include "engine/ui/text.h"
#include "framework/build_settings.h"

namespace sashay::Orvik {

// Chosen at compile time. Android comes before Linux because its compilers define __linux__ too.
const char* PlatformName() {
#if defined(__ANDROID__)
  return "Android";
#elif defined(__APPLE__)
  return "OSX";
#elif defined(__linux__)
  return "Linux";
#else
  return "Unknown";
#endif
}

void EnvironmentDebug::Start() {
  if (!BuildSettings::IsDevelopment()) {
    Owner().SetActive(false);
    return;
  }
  text->text = fmt::format("{}_{}_{}", PlatformName(), Application::Get().version, "Development");
}

void EnvironmentInfo::OnCreate() {
  if (!BuildSettings::IsDevelopment() && !showInfo) {
    Owner().SetActive(false);
    return;
  }
  // Reached only by a label that is shown; a hidden one stays with its scene.
  if (keepOnSceneLoad) Owner().KeepAcrossScenes();
  // The desktop stands in for the phone, as the editors do, and shows the Android build number.
  const BuildSettings* settings = BuildSettings::Instance();
  const std::string build = settings ? settings->androidBundleVersionCode : "0";
  text->text = "v" + Application::Get().version + "_b" + build;
}

}  // namespace sashay::Orvik
