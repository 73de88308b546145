#pragma once

// The shop floor's bench: the wardrobe's systems, a game manager with a config, settings and a save, and helpers
// that make catalogs, model files, the registry, a shop floor with shelves, and screens that record what the
// level asks of them.

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "catalog/game_live_data.h"
#include "catalog/wardrobe_fixture.h"
#include "level/game_manager.h"
#include "level/level_screens.h"
#include "level/map_manager.h"

namespace sashay::test {

// Records what the level opens, closes and says.
class RecordingScreens final : public LevelScreens {
 public:
  RecordingScreens() { Register(this); }
  RecordingScreens(const RecordingScreens&) = delete;
  RecordingScreens& operator=(const RecordingScreens&) = delete;
  ~RecordingScreens() { Unregister(this); }

  void OpenCanvas(CanvasID id) override { opened.push_back(id); }
  void CloseCanvas(CanvasID id) override { closed.push_back(id); }
  bool IsShown(CanvasID) const override { return false; }
  void ShowMsg(const std::string& text) override { toasts.push_back(text); }
  void ShowRightMsg(const std::string& text) override { toasts.push_back(text); }
  Object* MoveJoystick() const override { return moveStick.Get(); }
  Object* RotJoystick() const override { return rotStick.Get(); }
  float& HudTime(bool) override { return hudTime; }
  void HideHud(bool) override {}
  void ShowHudGold(int) override {}
  RatingPanel& Rating() override { throw std::logic_error("the floor's tests have no rating panel"); }
  bool IsSoundOn() const override { return true; }
  bool IsMusicOn() const override { return isMusicOn; }
  void TutorialWearStep() override {}
  void RefreshInventory() override { ++inventoryRefreshes; }

  bool WasOpened(CanvasID id) const { return std::ranges::find(opened, id) != opened.end(); }

  std::vector<CanvasID> opened, closed;
  std::vector<std::string> toasts;
  Ref<Object> moveStick, rotStick;
  float hudTime = 0;
  bool isMusicOn = true;
  int inventoryRefreshes = 0;
};

struct FloorThemes {
  static constexpr ThemePool kTheme = ThemePool::School;
};

// One record of a catalog that a test makes.
template <ItemTypeEnum E>
struct Stock {
  E type;
  Currency currency = Currency::FREE;
  int price = 0;
  int score = 1;
  int group = 0;
  ThemePool theme = FloorThemes::kTheme;  // The one theme it scores for.
};

class FloorTest : public WardrobeTest, public FloorThemes {
 protected:
  FloorTest() {
    Object& managers = Object::Create("Managers");
    game = &managers.Add<GameManager>();
    // The start-up has tests of its own.
    game->SetEnabled(false);
    config = &managers.Add<GameConfig>();
    config->rmtConfig = &settings;
    data = &managers.Add<DataManager>();
    data->config = config;
    data->playerData.emplace();
    game->config = config;
    game->data = data;
  }

  PlayerData& Save() { return *data->playerData; }

  // A catalog with the record of None first, then `stock` in order. Ids are unique across categories.
  template <ItemTypeEnum E>
  ItemCatalog<E>& SetCatalog(const std::vector<Stock<E>>& stock) {
    auto catalog = std::make_shared<ItemCatalog<E>>();
    catalog->list.emplace_back();
    for (const Stock<E>& line : stock) {
      ItemRecord<E>& record = catalog->list.emplace_back();
      record.type = line.type;
      record.itemId = IdOf(line.type);
      record.currency = line.currency;
      record.price = line.price;
      record.typeGroup = line.group;
      record.mappingList = {{line.theme, line.score}};
      record.afDeco = "deco/" + Name(line.type) + ".glb";
      record.afItem = "items/" + Name(line.type) + ".glb";
    }
    catalog->Init();
    config->Catalog<E>() = catalog;
    return *catalog;
  }

  template <ItemTypeEnum E>
  static int IdOf(E type) {
    return 1000 * static_cast<int>(kCategoryOf<E>) + static_cast<int>(type);
  }
  template <ItemTypeEnum E>
  static std::string Name(E type) {
    return std::string(kCategory<E>.name) + "_" + std::string(EnumName(type));
  }

  // The shelf model and the wearable of a record, as files that its load finds.
  template <ItemTypeEnum E>
  void WriteModels(const ItemRecord<E>& record) {
    Write(record.afDeco, ItemGlb(nullptr));
    Write(record.afItem, ItemGlb(ItemJson(record.type)));
  }
  template <ItemTypeEnum E>
  void WriteAllModels() {
    for (const ItemRecord<E>& record : config->Catalog<E>()->list) {
      if (record.type != E::None) WriteModels(record);
    }
  }

  template <ItemTypeEnum E>
  static Json ItemJson(E type) {
    return {{"itemType", EnumName(kCategoryOf<E>)}, {"type", EnumName(type)}, {"itemId", IdOf(type)}};
  }
  // A wearable filed in the registry, as a finished load would file it.
  template <ItemTypeEnum E>
  Item& RegistryItem(E type) {
    Item* item = live->AddTemplate(ItemModel(ItemJson(type)), Name(type));
    live->LiveData<E>()[type].item = item;
    return *item;
  }

  void MakeRegistry() { live = &NewRegistry(); }

  // A shop floor with the three zones, and `extra` shelves in every group beyond the group's count.
  void MakeFloor(int extra = 0) {
    Object& floor = Object::Create("MapManager");
    map = &floor.Add<MapManager>();
    map->shopZone = &floor.AddChild("shopZone");
    map->stageZone = &floor.AddChild("stageZone");
    map->ceremonyZone = &floor.AddChild("ceremonyZone");
    map->currentTheme = ThemeData(kTheme, nullptr);
    for (int group = 0; group < kShelfGroupCount; ++group) {
      auto& list = map->ShelfList(static_cast<ShelfGroup>(group));
      for (int i = 0; i < kShelfCounts[static_cast<std::size_t>(group)] + extra; ++i)
        list.push_back(&MakeShelf(*map->shopZone));
    }
  }

  static Shelf& MakeShelf(Object& parent) {
    Object& object = parent.AddChild("Shelf");
    Shelf& shelf = object.Add<Shelf>();
    shelf.itemHold = &object.AddChild("itemHold");
    Object& stone = object.AddChild("steppingStone");
    stone.SetActive(false);
    shelf.steppingStone = &stone;
    shelf.backupCircle = &stone.AddChild("backupCircle").Add<SpriteRenderer>();
    shelf.activeCircle = &stone.AddChild("activeCircle").Add<SpriteRenderer>();
    shelf.adIcon = &stone.AddChild("adIcon");
    shelf.goldIcon = &stone.AddChild("goldIcon");
    shelf.priceTxt = &stone.AddChild("priceTxt").Add<Text>();
    shelf.radialMat = Material::Make();
    shelf.whiteCircle = Texture::FromImage(Image{{1, 1}, {255, 255, 255, 255}});
    shelf.pinkCircle = Texture::FromImage(Image{{1, 1}, {250, 56, 209, 255}});
    return shelf;
  }

  // The types on a group's shelves, in shelf order; None for an empty shelf.
  template <ItemTypeEnum E>
  std::vector<E> Shown(ShelfGroup group) {
    std::vector<E> shown;
    for (const Ref<Shelf>& shelf : map->ShelfList(group))
      shown.push_back(shelf->IsEmpty() ? E::None : shelf->itemTemplate->Type<E>());
    return shown;
  }

  // Starts a fill, and runs frames until it is over.
  RoutineHandle StartFill() { return map->StartRoutine(map->Setup()); }
  bool RunFill(const RoutineHandle& fill) {
    return RunUntil([&] { return !fill || !fill->IsRunning(); });
  }

  Orvik::GameSettings settings;
  GameManager* game = nullptr;
  GameConfig* config = nullptr;
  DataManager* data = nullptr;
  GameLiveData* live = nullptr;
  MapManager* map = nullptr;
};

}  // namespace sashay::test
