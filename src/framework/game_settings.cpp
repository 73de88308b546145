/*
 * Picks the remote key for a settings field and loads the locally saved values when the asset is
 * enabled.
 */
#include "framework/game_settings.h"

#include "framework/build_settings.h"

namespace sashay::Orvik {

std::string GameSettings::RemoteKey(std::string_view field) {
  return (BuildSettings::IsDevelopment() ? "dev_" : "") + std::string(field);
}

void GameSettings::OnEnable() {
  Log::Info("GameSettings:OnEnable");
  LoadFromPersistentData();
}

}  // namespace sashay::Orvik
