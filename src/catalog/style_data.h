#pragma once

// Outfit packs, titles and effects, and the list of them all. The list is authored in "catalogs/packs.json",
// one pack a line, under the fields' own names with enumerations by member name:
//
//   {"type": "OutfitPack", "styleId": 3, "currency": "Event", "icon": "icons/pack3.png", "name": "Picnic",
//    "starRequired": 50, "titTxt": "", "effectPrefab": "", "skinColorCode": 2, "emoType": "Emotion4",
//    "shirtType": "Shirt7", "skirtType": "Skirt2", "hairType": "Hair15", "isUseDefaultHair": false,
//    "hairColor": "#8A4B2A", "shoeType": "Shoe3", "dressType": "None", "glassType": "None",
//    "neckType": "None", "hatType": "Hat2"}
//
// A pack names no bag and no wing. `icon` and `effectPrefab` are addresses.

#include <string>
#include <string_view>
#include <vector>

#include "catalog/item_types.h"
#include "catalog/json_fields.h"
#include "engine/assets/assets.h"
#include "engine/core/color.h"
#include "framework/singletons.h"

namespace sashay {

enum class StyleType : int { Title, OutfitPack, Effect };

struct StyleData {
  StyleType type = StyleType::Title;
  int styleId = 0;  // Id 0, the default pack, is owned from the first run.
  Currency currency = Currency::FREE;
  std::string icon;
  std::string name;
  int starRequired = 0;
  std::string titTxt;
  std::string effectPrefab;  // The effect model of an Effect.
  int skinColorCode = 0;     // Into GameConfig's skin and face materials.
  EmotionType emoType = EmotionType::None;
  ShirtType shirtType = ShirtType::None;
  SkirtType skirtType = SkirtType::None;
  HairType hairType = HairType::None;
  bool isUseDefaultHair = true;  // false colours the hair with hairColor.
  Color hairColor = kWhite;
  ShoeType shoeType = ShoeType::None;
  FullDressType dressType = FullDressType::None;
  GlassType glassType = GlassType::None;
  NeckType neckType = NeckType::None;
  HatType hatType = HatType::None;

  // Every field, in the stored order.
  template <class Self, class Visitor>
  static void Fields(Self& self, Visitor&& field) {
    field("type", self.type);
    field("styleId", self.styleId);
    field("currency", self.currency);
    field("icon", self.icon);
    field("name", self.name);
    field("starRequired", self.starRequired);
    field("titTxt", self.titTxt);
    field("effectPrefab", self.effectPrefab);
    field("skinColorCode", self.skinColorCode);
    field("emoType", self.emoType);
    field("shirtType", self.shirtType);
    field("skirtType", self.skirtType);
    field("hairType", self.hairType);
    field("isUseDefaultHair", self.isUseDefaultHair);
    field("hairColor", self.hairColor);
    field("shoeType", self.shoeType);
    field("dressType", self.dressType);
    field("glassType", self.glassType);
    field("neckType", self.neckType);
    field("hatType", self.hatType);
  }

  // Reads what it can; the problems are left in `fields`. Fields that are absent keep their values.
  static StyleData Read(JsonFields& fields);
  // The save's form: enumerations as numbers, the colour as {r, g, b, a}.
  Json ToJson() const;
};

struct StyleList {
  static constexpr std::string_view kAddress = "catalogs/packs.json";

  std::vector<StyleData> styles;

  // Packs that cannot be read are logged with file and line, and left out.
  static StyleList Parse(std::string_view text, std::string_view file);
};

template <>
struct AssetDecoder<StyleList> {
  static StyleList Decode(std::string bytes, std::string_view address) { return StyleList::Parse(bytes, address); }
};

// Every pack, title and effect, in authored order.
class CustomStyleManager : public SingletonComponent<CustomStyleManager> {
 public:
  std::vector<StyleData> styleList;

  // The first pack of that id, or none.
  const StyleData* GetStyleData(int id) const;

  // Fills styleList from the pack file when its load ends; a failed load is logged and leaves it as it was.
  void Load();
  AssetHandle<StyleList> Loading() const { return load_; }

 private:
  AssetHandle<StyleList> load_;
};

}  // namespace sashay
