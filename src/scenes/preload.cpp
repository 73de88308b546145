#include "scenes/preload.h"

#include <sstream>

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
  if (found != loads.end() && found->second.IsLoaded()) return found->second.Get();
  return Assets::Get().LoadNow<T>(address);
}

}  // namespace

Preload* Preload::Find() { return Scene::FindFirst<Preload>(); }

const std::vector<std::string>& Preload::RoomAddresses() {
  static const std::vector<std::string> rooms = {"rooms/boutique.glb", "rooms/stage.glb", "rooms/podium.glb"};
  return rooms;
}

void Preload::OnCreate() {
  Owner().KeepAcrossScenes();
  models_.emplace(kFigure, Assets::Get().Load<ModelData>(kFigure));
  for (const std::string& room : RoomAddresses()) models_.emplace(room, Assets::Get().Load<ModelData>(room));
  // The sound table is small; the clips it names are what takes time.
  std::istringstream table(ReadFile(Assets::Get().ContentDirectory() / kSoundTable));
  for (std::string line; std::getline(table, line);) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    const std::string clip = Json::parse(line).at("clip").get<std::string>();
    if (!sounds_.contains(clip)) sounds_.emplace(clip, Assets::Get().Load<SoundData>(clip));
  }
}

std::shared_ptr<const ModelData> Preload::Model(std::string_view address) const { return TakeOrRead(models_, address); }

std::shared_ptr<const SoundData> Preload::Sound(std::string_view address) const { return TakeOrRead(sounds_, address); }

}  // namespace sashay
