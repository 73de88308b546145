#pragma once

// The shop floor and the stage of a level. It fills the fourteen shelf groups for the level's theme and loads their
// models, keeps what it loaded so that the next fill can release it, hides shelf items that the camera cannot see
// and the waiting room once the player has left it, offers each shelf's marker against what the player wears,
// turns the floor into the catwalk stage when the shopping time ends, and ranks every figure after the show.
// `currentTheme` is the level's theme, which the shelves, filters, opponents and most level screens read.

#include <array>
#include <functional>
#include <string>
#include <vector>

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
  // Gives back what a fill loaded; one entry per record and model.
  std::vector<std::function<void()>> decoRefList, realRefList;
  bool isCulledZone1 = false, isCulledZone2 = false;
  bool isCulledWaitRoom = false;
  float cullZone1ZPos = 3.5f;
  float cullZone2ZPos = -9.8f;
  float cullWaitingZPos = -2.0f;

  // The group's shelf list.
  std::vector<Ref<Shelf>>& ShelfList(ShelfGroup group);

  // The fill: a routine that the caller starts on this component and may stop. A new fill ends the one still
  // running, so that no shelf keeps an item of the old theme.
  Routine Setup();
  void ReleaseAsset();
  void CheckShelfCircle(ItemType itemType);
  void CheckAllCircle();
  void StopShopping();
  void JudgeAll();
  void CullZone1(bool isCulled);
  void CullZone2(bool isCulled);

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
};

}  // namespace sashay
