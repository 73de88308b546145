/*
 * Starts the loads of the figure, the rooms and the sound clips when the component is created, and
 * holds their handles by address. Model and Sound look an address up there and fall back to a
 * blocking read, so a caller gets its file whether or not the load came through in time.
 */
#include "scenes/preload.h"

#include <sstream>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/files.h"
#include "engine/core/json.h"
#include "engine/scene/scene.h"

namespace sashay {
namespace {

// What a load holds when it is done, else what reading the file now gives.
template <class T>
std::shared_ptr<const T> TakeOrRead(const std::map<std::string, AssetHandle<T>, std::less<>>& loads,
                                    std::string_view address) {
  const auto found = loads.find(address);
  // An address that was never preloaded takes the same path as one still loading: both are read on
  // the spot.
  if (found != loads.end() && found->second.IsLoaded()) return found->second.Get();
  return Assets::Get().LoadNow<T>(address);
}

}  // namespace

Preload* Preload::Find() { return Scene::FindFirst<Preload>(); }

const std::vector<std::string>& Preload::RoomAddresses() {
  static const std::vector<std::string> rooms = {"rooms/boutique.glb", "rooms/stage.glb", "rooms/podium.glb",
                                                 "rooms/club.glb"};
  return rooms;
}

// The handles live in this component, so its object has to outlast the boot scene. Slots may share
// a clip; each clip is loaded once.
void Preload::OnCreate() {
  Owner().KeepAcrossScenes();
  models_.emplace(kFigure, Assets::Get().Load<ModelData>(kFigure));
  for (const std::string& room : RoomAddresses()) models_.emplace(room, Assets::Get().Load<ModelData>(room));
  // The sound table is small; the clips it names are what takes time.
  for (const SoundSlotLine& line : ReadSoundTable())
    if (!sounds_.contains(line.clip)) sounds_.emplace(line.clip, Assets::Get().Load<SoundData>(line.clip));
}

std::vector<SoundSlotLine> Preload::ReadSoundTable() {
  std::vector<SoundSlotLine> lines;
  std::istringstream table(ReadFile(Assets::Get().ContentDirectory() / kSoundTable));
  int number = 0;
  for (std::string line; std::getline(table, line);) {
    ++number;
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    try {
      const Json slot = Json::parse(line);
      // A missing slot or clip throws, as does a value of the wrong type; a missing volume means
      // 1.
      lines.push_back(
          {slot.at("slot").get<std::string>(), slot.at("clip").get<std::string>(), slot.value("volume", 1.f)});
    } catch (const nlohmann::json::exception& error) {
      throw std::runtime_error(fmt::format("{} line {}: {}", kSoundTable, number, error.what()));
    }
  }
  return lines;
}

std::shared_ptr<const ModelData> Preload::Model(std::string_view address) const { return TakeOrRead(models_, address); }

std::shared_ptr<const SoundData> Preload::Sound(std::string_view address) const { return TakeOrRead(sounds_, address); }

}  // namespace sashay
