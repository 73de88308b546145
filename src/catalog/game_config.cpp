#include "catalog/game_config.h"

#include "catalog/scriptable_data.h"
#include "engine/render/model_instance.h"

namespace sashay {
namespace {

// How each backdrop sits in the stage zone: uniform scale, local Euler angles and local position.
struct StagePlacement {
  const char* name;  // Of the instance, after the shop floor's field that keeps it.
  float scale;
  Vec3 rotation;
  Vec3 position;
};
constexpr std::array<StagePlacement, kStageMapCount> kStagePlacements{{
    {"classRoom", 20, {0, 0, 0}, {0, -0.29f, -6.47f}},
    {"beach", 20, {0, 0, 0}, {0, -0.41f, -6.33f}},
    {"dreamWorld", 15, {0, 180, 0}, {0, -0.18f, -0.47f}},
    {"city", 15, {0, 180, 0}, {0, -0.25f, -1.3f}},
    {"noel", 20, {0, 0, 0}, {0, -0.34f, -7.04f}},
}};

std::size_t IndexOf(StageMap map) { return static_cast<std::size_t>(map); }

}  // namespace

void GameConfig::LoadConfigData() {
  ScriptableData* data = ScriptableData::ins.Get();
  if (!data) Log::Error("GameConfig: there is no ScriptableData to copy the catalogs from");
  for (const ItemType category : kCatalogOrder) {
    VisitCategory(category, [&]<class E>(E) {
      CatalogPtr<E>& catalog = catalogs_.Of<E>();
      catalog = data ? data->Catalog<E>() : nullptr;
      if (!catalog) {
        Log::Error("GameConfig: the {} catalog is not loaded; its look-ups find nothing", kCategory<E>.name);
        return;
      }
      catalog->Init();
    });
  }
}

void GameConfig::LoadHair2Sample() {
  if (hair2Sample || (hair2Load_.IsValid() && !hair2Load_.Failed())) return;
  const HairData* record = GetHairData(HairType::Hair2);
  if (!record) return Log::Error("GameConfig: the hair catalog has no Hair2, so Hair2 is worn as nothing");
  RegisterCatalogExtras();
  hair2Load_.Release();
  hair2Load_ = Assets::Get().Load<ModelData>(record->afItem);
  hair2Load_.OnDone([self = Ref<GameConfig>(this)](const AssetHandle<ModelData>& done) {
    if (!self || !done.Get()) return;  // The loader has named the file.
    // Under an inactive holder of its own: the registry's releases destroy only the registry's templates.
    Object& holder = self->Owner().AddChild("Hair2Sample");
    holder.SetActive(false);
    Item* item = InstantiateModel(done.Get(), &holder, "Hair2").GetInChildren<Item>();
    if (!item) return Log::Error("GameConfig: {} has no Item on its top, so Hair2 is worn as nothing", done.Address());
    self->hair2Sample = item;
  });
}

const std::string& GameConfig::StageMapRef(StageMap map) const {
  const std::array<const std::string*, kStageMapCount> refs{&classroomRef, &beachRef, &dreaWorlRef, &cityRef, &noelRef};
  return *refs[IndexOf(map)];
}

void GameConfig::LoadStageMap(StageMap map) {
  AssetHandle<ModelData>& load = stageMapLoads_[IndexOf(map)];
  if (load.IsValid() && !load.Failed()) return;
  // A failed load is given back, so that this one reads the file again.
  load.Release();
  load = Assets::Get().Load<ModelData>(StageMapRef(map));
  load.OnDone([self = Ref<GameConfig>(this), map](const AssetHandle<ModelData>& done) {
    if (self) self->OnLoadDone(map, done.Get());
  });
}

void GameConfig::OnLoadDone(StageMap map, std::shared_ptr<const ModelData> model) {
  if (!model) return;  // The loader has named the file; the next call tries again.
  const StagePlacement& placement = kStagePlacements[IndexOf(map)];
  if (!stageMapParent) Log::Error("GameConfig: {} arrived with no stage to stand on", StageMapRef(map));
  Object& backdrop = InstantiateModel(std::move(model), stageMapParent.Get(), placement.name);
  backdrop.SetLocalPose({placement.position, FromEuler(placement.rotation), Vec3(placement.scale)});
  backdrop.SetActive(false);
  onStageMapLoaded.Raise(map, backdrop);
}

}  // namespace sashay
