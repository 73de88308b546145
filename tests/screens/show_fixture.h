#pragma once

// The game around the show's screens: the save, the settings, the shop floor, the roster of opponents, the
// player, the sound manager and the screen registry, each as small as the screens need, and the frames to run
// them. A screen under test is made on an object of its own and registered under its identifier.

#include <string>
#include <vector>

#include "catalog/wardrobe_fixture.h"
#include "framework/game_settings.h"
#include "level/enemy.h"
#include "level/feeling_manager.h"
#include "level/game_manager.h"
#include "level/map_manager.h"
#include "level/player_controller.h"
#include "screens/ui_manager.h"

namespace sashay::test {

// The player, with what it wears set outright rather than loaded.
class TestPlayer : public PlayerController {
 public:
  using Character::SetWorn;
};

// A screen that only counts its openings, for the screens that these hand over to.
class CountingCanvas : public UICanvas {
 public:
  int opened = 0;
  void OnOpen() override {
    UICanvas::OnOpen();
    ++opened;
  }
};

class ShowTest : public WardrobeTest {
 protected:
  ShowTest() {
    game.SetEnabled(false);  // Its start would load a whole level.
    game.config = &config;
    game.data = &data;
    config.rmtConfig = &settings;
    data.config = &config;
    data.playerData = PlayerData{};
    save().playTime = 2;
    // Every catalog starts with its record of None, as the shipped ones do.
    ForEachCategory([this]<class E>(E) {
      config.Catalog<E>() = std::make_shared<ItemCatalog<E>>();
      config.Catalog<E>()->list.emplace_back();
    });
    player.config = &config;
  }

  // A record of `type` scoring `score` in `theme`.
  template <ItemTypeEnum E>
  void AddRecord(E type, ThemePool theme, int score) {
    ItemRecord<E>& record = config.Catalog<E>()->list.emplace_back();
    record.type = type;
    record.mappingList = {{theme, score}};
    config.Catalog<E>()->Init();
  }

  PlayerData& save() { return *data.playerData; }

  template <class T>
  T& AddScreen(CanvasID id) {
    Object& object = Object::Create(std::string(CanvasName(id)));
    T& screen = object.Add<T>();
    screens.RegisterCanvas(id, screen);
    object.SetActive(false);
    return screen;
  }

  // A UI object under `parent`, for the fields of a screen.
  static Object& Part(Object& parent, std::string name) {
    Object& part = parent.AddChild(std::move(name));
    part.Add<UiRect>();
    return part;
  }
  static Text& Label(Object& parent, std::string name) { return Part(parent, std::move(name)).Add<Text>(); }

  Enemy& AddEnemy(const std::string& name) {
    Enemy& enemy = Object::Create(name).Add<Enemy>();
    enemy.candidateName = name;
    enemy.config = &config;
    enemies.enemyList.push_back(&enemy);
    return enemy;
  }

  Orvik::GameSettings settings;
  GameManager& game = Object::Create("GameManager").Add<GameManager>();
  GameConfig& config = Object::Create("GameConfig").Add<GameConfig>();
  DataManager& data = Object::Create("DataManager").Add<DataManager>();
  UIManager& screens = Object::Create("UIManager").Add<UIManager>();
  MapManager& map = Object::Create("MapManager").Add<MapManager>();
  EnemyManager& enemies = Object::Create("EnemyManager").Add<EnemyManager>();
  FeelingManager& feeling = Object::Create("FeelingManager").Add<FeelingManager>();
  TestPlayer& player = Object::Create("Player").Add<TestPlayer>();
};

}  // namespace sashay::test
