#pragma once

// The shop floor and the stage of a level. It fills the fourteen shelf groups for the level's theme and loads their
// models, keeps what it loaded so that the next fill can release it, hides shelf items that the camera cannot see
// and the waiting room once the player has left it, offers each shelf's marker against what the player wears,
// turns the floor into the catwalk stage when the shopping time ends, and ranks every figure after the show.
// `currentTheme` is the level's theme, which the shelves, filters, opponents and most level screens read.

#include <array>
#include <string>
#include <vector>

#include "catalog/game_config.h"
#include "catalog/item_record.h"
#include "catalog/item_types.h"
#include "engine/render/texture.h"
#include "framework/singletons.h"
#include "level/shelf.h"
#include "level/stage_props.h"

namespace sashay {

struct Candidate {
  Candidate(std::string n, int s) : name(std::move(n)), score(s) {}

  std::string name;  // An opponent's name, or "You".
  int score;
};

inline constexpr const char* kPlayerCandidateName = "You";

// The fourteen shelf groups, in the order in which a fill stocks them.
enum class ShelfGroup : int {
  Skirt,
  Shoe,
  Shirt,
  Headphone,
  Mu,
  No,
  Hair,
  Emotion,
  Dress,
  Bag,
  Wing,
  Glass,
  Necklace,
  Scarf,
};
inline constexpr int kShelfGroupCount = 14;
// The shelves a fill asks of each group, in group order: 115 in all.
inline constexpr std::array<int, kShelfGroupCount> kShelfCounts = {12, 8, 10, 5, 6, 5, 12, 10, 15, 9, 5, 8, 5, 5};
// The category that each group sells, in group order.
inline constexpr std::array<ItemType, kShelfGroupCount> kShelfCategories = {
    ItemType::Skirt, ItemType::Shoe,  ItemType::Shirt,   ItemType::Hat,       ItemType::Hat,
    ItemType::Hat,   ItemType::Hair,  ItemType::Emotion, ItemType::FullDress, ItemType::Bag,
    ItemType::Wing,  ItemType::Glass, ItemType::Neck,    ItemType::Neck};

// The records whose models the fills since the last release have loaded, each once.
template <class E>
using LoadedRecords = std::vector<ItemRecord<E>*>;

class MapManager : public SingletonComponent<MapManager> {
 public:
  std::vector<Ref<Shelf>> skirtShelfList, shoeShelkList, shirtShelfList, headphoneShelfList, muShelfList, noShelfList,
      hairShelfList, emotionShelfList, dressShelfList, bagShelfList, wingShelfList, necklaceShelfList, scarfShelfList,
      glassShelfList;
  std::vector<Ref<SkinSalon>> skinSsalonList;
  Ref<Object> shopZone, stageZone, ceremonyZone;
  Ref<Object> classRoom, beach, dreamWorld, city, noel;  // Empty until their maps have loaded.
  Ref<PerformStage> currentStage;
  int zoneCount = 0;
  Vec3 performPos{0}, startCatwalkPos{0}, endCatwalkPos{0};
  Ref<Object> door;
  Ref<Object> initPos;
  std::vector<ThemeData> listTheme;
  ThemeData currentTheme{ThemePool::Modern, nullptr};
  TexturePtr randomThemeImg;
  Ref<Object> waitRoomCull;
  std::vector<Candidate> candidateList;
  // What ReleaseAsset gives back: a record's load holds both its shelf model and its wearable, and two fills
  // that choose the same record share its one load, so each record is listed once.
  PerCategory<LoadedRecords> loadedRecords;
  bool isCulledZone1 = false, isCulledZone2 = false;
  bool isCulledWaitRoom = false;
  float cullZone1ZPos = 3.5f;
  float cullZone2ZPos = -9.8f;
  float cullWaitingZPos = -2.0f;

  // The group's shelf list.
  std::vector<Ref<Shelf>>& ShelfList(ShelfGroup group);

  // The fill: a routine that the caller starts on this component and may stop. A new fill ends the one still
  // running before it writes another shelf, so that no shelf keeps an item of the old theme. Each group's loads
  // start together; each shelf waits for its record's models, and stays empty when they cannot come. Shelves
  // beyond what the filter chose are emptied.
  Routine Setup();
  // Gives back every record that the fills loaded, then empties the registry.
  void ReleaseAsset();
  // Offers the marker of every shelf of the category except those of the item the player wears; empty shelves
  // offer none.
  void CheckShelfCircle(ItemType itemType);
  void CheckAllCircle();
  // The stage change follows 1 s later.
  void StopShopping();
  // Ranks every opponent and the player ("You") into candidateList, highest score first; ties keep opponents
  // first, in roster order.
  void JudgeAll();
  void CullZone1(bool isCulled);
  void CullZone2(bool isCulled);

  // Keeps the backdrops as the config's loads bring them, and places them under stageZone when the scene did
  // not say where. The game start binds it; a second binding to the same config does nothing.
  void BindStageMaps(GameConfig& config);
  // The field that keeps a backdrop.
  Ref<Object>& StageMapField(StageMap map);

  // The fourteen filters: the catalog records that a group's shelves show, at most `count` of them.
  std::vector<SkirtData*> FilterSkirt(int count);
  std::vector<ShoeData*> FilterShoe(int count);
  std::vector<ShirtData*> FilterShirt(int count);
  std::vector<HatData*> FilterHeadphone(int count);
  std::vector<HatData*> FilterMu(int count);
  std::vector<HatData*> FilterNo(int count);
  std::vector<HairData*> FilterHair(int count);
  std::vector<EmotionData*> FilterEmotion(int count);
  std::vector<DressData*> FilterDress(int count);
  std::vector<BagData*> FilterBag(int count);
  std::vector<WingData*> FilterWing(int count);
  std::vector<GlassData*> FilterGlass(int count);
  std::vector<NeckData*> FilterNecklace(int count);
  std::vector<NeckData*> FilterScarf(int count);

  void OnEnable() override;
  void Update() override;

 private:
  void ChangeStage();
  // Shows the backdrop that the stage change chose, once it is there.
  void ShowStage(StageMap map);
  void OnStageMapLoaded(StageMap map, Object& backdrop);
  // The filters' one algorithm, with the group's rules.
  template <ItemTypeEnum E>
  std::vector<ItemRecord<E>*> Filter(ShelfGroup group, int count) const;
  // Fills one group's shelves for the fill numbered `fill`.
  template <ItemTypeEnum E>
  Routine FillGroup(ShelfGroup group, int fill);
  Routine FillGroupOf(ShelfGroup group, int fill);
  bool IsSuperseded(int fill) const { return fill != fillCount_; }

  int fillCount_ = 0;      // Fills started; only the last one goes on.
  int pendingStage_ = -1;  // The backdrop that the stage change chose while it was not loaded yet.
  Ref<GameConfig> boundConfig_;
};

}  // namespace sashay
