#pragma once

// Loads what the game scene is built from while the boot screen runs: the figure, the rooms and the sounds. It lives
// on a kept object made by the boot scene; the game scene takes each file from here, or reads it at once when its
// load has not finished.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/scene/component.h"

namespace sashay {

// A line of the sound table: which sound slot plays which clip, how loud.
struct SoundSlotLine {
  std::string slot, clip;
  float volume = 1;
};

class Preload : public Component {
 public:
  static constexpr const char* kFigure = "models/figure.glb";
  static constexpr const char* kSoundTable = "catalogs/sounds.json";

  // Made by the boot scene; none in a scene that was not booted (a test's).
  static Preload* Find();

  void OnCreate() override;

  // The model or sound at that address, from the preloaded files or read now. Throws naming the file.
  std::shared_ptr<const ModelData> Model(std::string_view address) const;
  std::shared_ptr<const SoundData> Sound(std::string_view address) const;

  // The rooms that the game scene stands on.
  static const std::vector<std::string>& RoomAddresses();
  // The baked sound table, read now. Throws naming the file when it is malformed.
  static std::vector<SoundSlotLine> ReadSoundTable();

 private:
  std::map<std::string, AssetHandle<ModelData>, std::less<>> models_;
  std::map<std::string, AssetHandle<SoundData>, std::less<>> sounds_;
};

}  // namespace sashay
