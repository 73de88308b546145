#pragma once

// The game's access point to authored configuration: the eleven catalogs (copied in at start), the settings,
// the skin, face and head materials, the judge's icons, the special hair model and the five stage backdrops. It
// answers which record describes a type, gives new instances of a type's wearable model, and finds the material
// that paints a type. A component of the game scene; the scene hands it to those who need it.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "catalog/category.h"
#include "catalog/item.h"
#include "catalog/item_record.h"
#include "engine/core/event.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "framework/game_settings.h"

namespace sashay {

// The five stage backdrops, in the order of their addresses.
enum class StageMap : int { Classroom, Beach, DreamWorld, City, Noel };
inline constexpr int kStageMapCount = 5;

class GameConfig : public Component {
 public:
  template <class E>
  using CatalogPtr = std::shared_ptr<ItemCatalog<E>>;

  Orvik::GameSettings* rmtConfig = nullptr;
  MaterialPtr baseTop, baseBot;  // Authored; nothing reads them.
  MaterialPtr baseHead;          // The head when no face is worn.
  // By skin colour code; entry 0 is the default, also on bare legs.
  std::vector<MaterialPtr> listSkinMat;
  std::vector<MaterialPtr> listFaceMat;
  // The judge's icon of each category, by ItemType, and its backgrounds for "PERFECT" and "GOOD".
  std::array<TexturePtr, kCategoryCount> categoryIcons;
  TexturePtr perBg, nbBg;
  // Worn for Hair2 in place of the catalog's model. LoadHair2Sample sets it at start; the registry's releases
  // leave it alone.
  Ref<Item> hair2Sample;

  // The addresses of the stage backdrops.
  std::string classroomRef = "rooms/backdrop_classroom.glb";
  std::string beachRef = "rooms/backdrop_beach.glb";
  std::string dreaWorlRef = "rooms/backdrop_dreamworld.glb";
  std::string cityRef = "rooms/backdrop_city.glb";
  std::string noelRef = "rooms/backdrop_noel.glb";
  // Where a loaded backdrop is placed: the stage zone, handed in by the scene (or by the shop floor).
  Ref<Object> stageMapParent;
  // Raised with each backdrop as it arrives, placed and inactive, for the shop floor to keep.
  Event<StageMap, Object&> onStageMapLoaded;

  // Set by LoadConfigData, then read only.
  template <ItemTypeEnum E>
  CatalogPtr<E>& Catalog() {
    return catalogs_.Of<E>();
  }

  // Copies the catalogs from ScriptableData and initialises them, in load order. An absent catalog is logged
  // and left empty.
  void LoadConfigData();

  // After LoadConfigData: loads the wearable of the Hair2 record and keeps an inactive instance of it under this
  // object as hair2Sample. A record or model that is missing is logged, and hair2Sample stays as it was.
  void LoadHair2Sample();

  // Each starts its backdrop's load, once per run: a call while it loads or after it arrived does nothing, and
  // one after a failed load tries again. On arrival the backdrop is instantiated under stageMapParent with its
  // scale, rotation and position, deactivated, and handed to onStageMapLoaded.
  void LoadStageMap(StageMap map);
  void LoadClassroomMap() { LoadStageMap(StageMap::Classroom); }
  void LoadBeachMap() { LoadStageMap(StageMap::Beach); }
  void LoadDreamMap() { LoadStageMap(StageMap::DreamWorld); }
  void LoadCityMap() { LoadStageMap(StageMap::City); }
  void LoadNoelMap() { LoadStageMap(StageMap::Noel); }
  const std::string& StageMapRef(StageMap map) const;
  // The completions; a failed load gives none.
  void OnLoadDone(StageMap map, std::shared_ptr<const ModelData> model);
  void OnLoadDoneClassroom(std::shared_ptr<const ModelData> model) { OnLoadDone(StageMap::Classroom, model); }
  void OnLoadDoneBeach(std::shared_ptr<const ModelData> model) { OnLoadDone(StageMap::Beach, model); }
  void OnLoadDoneDreamWorld(std::shared_ptr<const ModelData> model) { OnLoadDone(StageMap::DreamWorld, model); }
  void OnLoadDoneCity(std::shared_ptr<const ModelData> model) { OnLoadDone(StageMap::City, model); }
  void OnLoadDoneNoel(std::shared_ptr<const ModelData> model) { OnLoadDone(StageMap::Noel, model); }

  // The first record of the type in its catalog, or none.
  template <ItemTypeEnum E>
  ItemRecord<E>* GetData(E type) const {
    const CatalogPtr<E>& catalog = catalogs_.Of<E>();
    return catalog ? catalog->Find(type) : nullptr;
  }
  HatData* GetHatData(HatType type) const { return GetData(type); }
  SkirtData* GetSkirtData(SkirtType type) const { return GetData(type); }
  ShirtData* GetShirtData(ShirtType type) const { return GetData(type); }
  ShoeData* GetShoeData(ShoeType type) const { return GetData(type); }
  HairData* GetHairData(HairType type) const { return GetData(type); }
  EmotionData* GetEmotionData(EmotionType type) const { return GetData(type); }
  DressData* GetDressData(FullDressType type) const { return GetData(type); }
  GlassData* GetGlassData(GlassType type) const { return GetData(type); }
  BagData* GetBagData(BagType type) const { return GetData(type); }
  WingData* GetWingData(WingType type) const { return GetData(type); }
  NeckData* GetNeckData(NeckType type) const { return GetData(type); }

  // The loaded Item of the type, or none; None has none. Nothing is loaded here.
  template <ItemTypeEnum E>
  Item* LoadedItem(E type) const {
    if (type == E::None) return nullptr;
    const ItemRecord<E>* record = GetData(type);
    return record ? record->GetItem() : nullptr;
  }

  // A new, unparented instance of the type's wearable model, which the caller owns; none for None and for an
  // item that is not loaded. Hair2 is always made from hair2Sample.
  template <ItemTypeEnum E>
    requires(!std::same_as<E, EmotionType>)
  Object* EnumToItem(E type) const {
    if constexpr (std::same_as<E, HairType>) {
      if (type == HairType::Hair2) return hair2Sample ? hair2Sample->InstantiateModel() : nullptr;
    }
    const Item* item = LoadedItem(type);
    return item ? item->InstantiateModel() : nullptr;
  }

  // The material that a loaded shirt or skirt paints, or a face with open eyes; none otherwise.
  template <ItemTypeEnum E>
    requires(std::same_as<E, ShirtType> || std::same_as<E, SkirtType> || std::same_as<E, EmotionType>)
  MaterialPtr EnumToMaterial(E type) const {
    const Item* item = LoadedItem(type);
    return item ? item->mate : nullptr;
  }
  // The face with closed eyes, or none.
  MaterialPtr GetMaterialEyeClose(EmotionType type) const {
    const Item* item = LoadedItem(type);
    return item ? item->mateClose : nullptr;
  }

 private:
  PerCategory<CatalogPtr> catalogs_;
  // Held for the rest of the run, as the backdrops and the sample are.
  std::array<AssetHandle<ModelData>, kStageMapCount> stageMapLoads_;
  AssetHandle<ModelData> hair2Load_;
};

}  // namespace sashay
