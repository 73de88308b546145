#pragma once

// The authored item data: one record per item with its scores for every theme, the catalog of each category,
// and the icon tables. A catalog is a text file in content/catalogs/ with one record a line, under the fields'
// own names:
//
//   {"type": "Hat3", "itemId": 103, "currency": "COIN", "price": 120, "typeGroup": 2,
//    "mappingList": [{"theme": "Modern", "score": 3}, ...], "afDeco": "models/deco/hat3.glb",
//    "afItem": "models/items/hat3.glb"}
//
// Enumerations by member name. `typeGroup` only in the categories that have one. A record that cannot be read
// is reported by file, line and field, and left out; one whose themes repeat or miss one is reported and kept.
// Catalogs live from their load to the end of the run; only `mappingDict` and the records' loads change.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/category.h"
#include "engine/assets/assets.h"
#include "engine/assets/model_data.h"

namespace sashay {

class Item;
class Texture;

// The theme of the current level, and its picture if it has one.
struct ThemeData {
  ThemeData(ThemePool tp, std::shared_ptr<Texture> spr) : theme(tp), sprite(std::move(spr)) {}

  ThemePool theme;
  std::shared_ptr<Texture> sprite;
};

struct ThemeScoreMapping {
  ThemeScoreMapping() = default;
  ThemeScoreMapping(ThemePool t, int s) : theme(t), score(s) {}

  ThemePool theme = ThemePool::Modern;
  int score = 0;
};

template <ItemTypeEnum E>
class ItemRecord {
 public:
  E type = E::None;
  int itemId = 0;  // Unique across all catalogs: the save records ownership by it.
  Currency currency = Currency::FREE;
  int price = 0;      // -1 keeps the item off shelves and offers.
  int typeGroup = 0;  // Which shelves, in the categories that have groups.
  std::vector<ThemeScoreMapping> mappingList;
  std::map<ThemePool, int> mappingDict;  // Built by the catalog's Init.
  std::string afDeco;                    // Address of the shelf model.
  std::string afItem;                    // Address of the wearable model, whose top carries the Item.

  // 0 for a theme the record does not score.
  int Score(ThemePool theme) const {
    const auto found = mappingDict.find(theme);
    return found == mappingDict.end() ? 0 : found->second;
  }

  // Asks for both models, shelf model first, and files them in the registry (GameLiveData) as they arrive;
  // models that are there already are filed before this returns. Loads of one record share one load; a load
  // that failed is not tried again.
  void LoadAsset();
  // What the registry holds for this type: null, or absent, until its model has arrived.
  std::shared_ptr<const ModelData> GetDeco() const;
  Item* GetItem() const;
  // After LoadAsset: why the two will never both be there, or empty while they may still come.
  std::string LoadFailure() const;
  // Gives back this record's share of its models. The registry keeps its entry until its Release.
  void ReleaseAsset();

  // The two load completions; a failed load gives none.
  void OnLoadDeco(std::shared_ptr<const ModelData> model) { FileDeco(type, std::move(model)); }
  void OnLoadItem(std::shared_ptr<const ModelData> model) { FileItem(type, afItem, std::move(model)); }

 private:
  static void FileDeco(E type, std::shared_ptr<const ModelData> model);
  static void FileItem(E type, const std::string& address, std::shared_ptr<const ModelData> model);

  AssetHandle<ModelData> deco_, item_;
};

// One category's catalog: the list and its first-record look-up. Entry 0 is the record of None.
template <ItemTypeEnum E>
class ItemCatalog {
 public:
  static constexpr std::string_view kAddressPrefix = "catalogs/";

  // "catalogs/hat.json" and so on.
  static std::string Address() { return std::string(kAddressPrefix) + std::string(kCategory<E>.name) + ".json"; }

  std::vector<ItemRecord<E>> list;

  // Rebuilds every record's mappingDict from its mappingList; of a repeated theme the first score stays.
  void Init();
  // The first record of that type, or none.
  ItemRecord<E>* Find(E type) {
    for (ItemRecord<E>& record : list) {
      if (record.type == type) return &record;
    }
    return nullptr;
  }
  const ItemRecord<E>* Find(E type) const { return const_cast<ItemCatalog*>(this)->Find(type); }

  // Reads the text of a catalog file; problems are logged as errors naming `file` and the line.
  static ItemCatalog Parse(std::string_view text, std::string_view file);
};

// The public names of the records and catalogs.
using HatData = ItemRecord<HatType>;
using SkirtData = ItemRecord<SkirtType>;
using ShirtData = ItemRecord<ShirtType>;
using ShoeData = ItemRecord<ShoeType>;
using EmotionData = ItemRecord<EmotionType>;
using HairData = ItemRecord<HairType>;
using DressData = ItemRecord<FullDressType>;
using GlassData = ItemRecord<GlassType>;
using BagData = ItemRecord<BagType>;
using WingData = ItemRecord<WingType>;
using NeckData = ItemRecord<NeckType>;
using ScriptableHat = ItemCatalog<HatType>;
using ScriptableSkirt = ItemCatalog<SkirtType>;
using ScriptableShirt = ItemCatalog<ShirtType>;
using ScriptableShoe = ItemCatalog<ShoeType>;
using ScriptableEmotion = ItemCatalog<EmotionType>;
using ScriptableHair = ItemCatalog<HairType>;
using ScriptableDress = ItemCatalog<FullDressType>;
using ScriptableGlass = ItemCatalog<GlassType>;
using ScriptableBag = ItemCatalog<BagType>;
using ScriptableWing = ItemCatalog<WingType>;
using ScriptableNeck = ItemCatalog<NeckType>;

// A category's icons, loaded on demand by the screens that show them: {"type": "Hat3", "icon": "icons/hat3.png"}
// a line, in "catalogs/hat_icons.json" and so on.
template <ItemTypeEnum E>
struct IconTable {
  struct Row {
    E type = E::None;
    std::string icon;  // Address of the picture.
  };

  static std::string Address() { return std::string("catalogs/") + std::string(kCategory<E>.name) + "_icons.json"; }

  std::vector<Row> list;

  // The icon of the first row of that type; none when no row has it.
  const std::string* IconOf(E type) const {
    for (const Row& row : list) {
      if (row.type == type) return &row.icon;
    }
    return nullptr;
  }

  static IconTable Parse(std::string_view text, std::string_view file);
};

// Decoded on a worker thread; a catalog is copied on the main thread, since its records change.
template <ItemTypeEnum E>
struct AssetDecoder<ItemCatalog<E>> {
  static ItemCatalog<E> Decode(std::string bytes, std::string_view address) {
    return ItemCatalog<E>::Parse(bytes, address);
  }
};
template <ItemTypeEnum E>
struct AssetDecoder<IconTable<E>> {
  static IconTable<E> Decode(std::string bytes, std::string_view address) {
    return IconTable<E>::Parse(bytes, address);
  }
};

}  // namespace sashay
