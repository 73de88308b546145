/*
 * Builds a small running world for each test and offers helpers that fill it with records,
 * shelves, a player and enemies. A test stocks items first, since a shelf needs a loaded Item,
 * then places shelves and figures, then runs frames and checks the outcome. Calls the level makes
 * to its screens land in plain fields of the fake, while its answers come from fields the test may
 * set beforehand. Nothing moves between calls: time passes only inside the Run helpers and in
 * Stock, which runs frames until its models have arrived.
 */
#pragma once

// A small shop for the figures: the systems they run on (loader, tweens, agents on a flat floor, animators, silent
// sound), a registry and a configuration whose catalogs the test stocks, a save, the shop floor's manager, and a
// stand-in for the screens that records what the level asks of them.

#include <array>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "catalog/game_config.h"
#include "catalog/game_live_data.h"
#include "catalog/player_data.h"
#include "catalog/wardrobe_fixture.h"
#include "engine/anim/animator.h"
#include "engine/anim/tween.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio.h"
#include "engine/core/application.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "engine/core/random.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/navigation.h"
#include "engine/render/model_instance.h"
#include "engine/ui/ui_rect.h"
#include "level/camera_controller.h"
#include "level/enemy.h"
#include "level/feeling_manager.h"
#include "level/game_manager.h"
#include "level/level_screens.h"
#include "level/map_manager.h"
#include "level/player_controller.h"
#include "platform/cloud_app.h"
#include "platform/reachability.h"
#include "support/figure_model.h"
#include "support/test_folder.h"
#include "support/world.h"

namespace sashay::test {

// What the level asked of the screens, and the answers it gets.
class FakeScreens final : public LevelScreens, public RatingPanel {
 public:
  FakeScreens() { Register(this); }
  // Registration hands out this object's address, so a copy would be a second set of records that
  // the level never reaches.
  FakeScreens(const FakeScreens&) = delete;
  FakeScreens& operator=(const FakeScreens&) = delete;
  ~FakeScreens() { Unregister(this); }

  // As if the scene had no screens, and back.
  void Detach() { Unregister(this); }
  // Repeats happen: a test may attach screens that were never detached, and the destructor
  // unregisters again after a Detach.
  void Attach() { Register(this); }

  void OpenCanvas(CanvasID id) override { opened.push_back(id); }
  void CloseCanvas(CanvasID id) override { closed.push_back(id); }
  // Compares whole histories instead of keeping a flag. A canvas opened twice and closed once
  // counts 2 > 1 and is shown; one closed before its only opening counts 1 > 1 and is not.
  bool IsShown(CanvasID id) const override { return std::ranges::count(opened, id) > std::ranges::count(closed, id); }
  void ShowMsg(const std::string& text) override { toasts.push_back(text); }
  void ShowRightMsg(const std::string& text) override { toasts.push_back(text); }
  Object* MoveJoystick() const override { return moveStick.Get(); }
  Object* RotJoystick() const override { return rotStick.Get(); }
  // The bool is the index: false picks element 0, true element 1. As a reference is returned, what
  // the level writes can be read back from hudTime.
  float& HudTime(bool isDance) override { return hudTime[isDance]; }
  void HideHud(bool isDance) override { hiddenHud.push_back(isDance); }
  void ShowHudGold(int coins) override { hudGold = coins; }
  // One object plays both roles, so the rating panel's calls are recorded beside those of the
  // screens.
  RatingPanel& Rating() override { return *this; }
  bool IsSoundOn() const override { return isSoundOn; }
  bool IsMusicOn() const override { return isMusicOn; }
  void TutorialWearStep() override { ++tutorialSteps; }
  void RefreshInventory() override {}

  void ShowRateTable(bool isShown) override { isRateTableShown = isShown; }
  void ShowWhitePanel(bool isShown) override { isWhitePanelShown = isShown; }
  void Setup() override { ++setups; }
  Routine ie_TakePhoto() override { return Flash(this); }
  // Hands out the field itself, so a handle the level stores here is the one a test sees.
  RoutineHandle& PhotoCou() override { return photoCou; }
  const std::string& ChosenAnim() const override { return chosenAnim; }
  void SetPosesClickable(bool isClickable) override { arePosesClickable = isClickable; }
  bool IsSkipInteractable() const override { return isSkipInteractable; }

  std::vector<CanvasID> opened, closed;
  std::vector<std::string> toasts;
  Ref<Object> moveStick, rotStick;
  std::array<float, 2> hudTime{60, 60};
  std::vector<bool> hiddenHud;
  // Stays -1 until the level first reports its coins, which tells "never called" from a report of
  // 0.
  int hudGold = -1;
  bool isSoundOn = true, isMusicOn = true;
  int tutorialSteps = 0;

  bool isRateTableShown = false, isWhitePanelShown = false, arePosesClickable = true, isSkipInteractable = true;
  int setups = 0, flashes = 0;
  RoutineHandle photoCou;
  std::string chosenAnim;

 private:
  // Flashes the white panel every half second until stopped.
  static Routine Flash(FakeScreens* self) {
    // Has no end of its own; whoever starts it must stop it. Stopping leaves isWhitePanelShown
    // true until ShowWhitePanel(false) is called.
    while (true) {
      ++self->flashes;
      self->isWhitePanelShown = true;
      co_await Seconds{0.5f};
    }
  }
};

// A network that is up or down as the test says.
class FakeNetwork final : public Reachability {
 public:
  bool isUp = true;
  bool IsNetworkUp() override { return isUp; }
  void OpenNetworkSettings() override {}
};

// The cloud client of a device that has it, answering at once.
class FakeCloudApp final : public CloudApp {
 public:
  // The callback runs inside the call, so its effects are in place before CheckDependencies
  // returns.
  void CheckDependencies(std::function<void(Dependencies)> done) override { done(Dependencies::Available); }
};

// Members are built in the order they are declared, which is why private and protected sections
// alternate: folder first, then what reads its paths, the fakes, the stage, and last the scene
// objects. Moving one can leave another using something not yet built.
class FiguresTest : public testing::Test {
 protected:
  // The floor spans x and z from -20 to 20.
  static constexpr float kFloorHalf = 20;
  static constexpr ThemePool kTheme = ThemePool::Beach;

  FiguresTest()
      : folder_("level", {"content", "data"}),
        application_("1.0", folder_.Root() / "content", folder_.Root() / "data"),
        preferences_(folder_.Root() / "data" / "prefs.json"),
        stage_(folder_.Root() / "content"),
        logs_([this](Log::Level level, const std::string& line) {
          // Keeps warnings and anything graver, so a test can check that none or a certain one was
          // logged.
          if (level >= Log::Level::Warning) problems.push_back(line);
        }) {
    // A fixed seed, set before the rest of the setup, makes random choices repeat from run to run.
    Random::Seed(7);
    RegisterCatalogExtras();
    live.Init();
    ForEachCategory([&]<class E>(E) {
      config.Catalog<E>() = std::make_shared<ItemCatalog<E>>();
      // Room enough that records never move while a wear waits on one.
      config.Catalog<E>()->list.reserve(64);
      // Takes the first of the 64 reserved places, which leaves 63 for a test's own records in
      // each category. Beyond that the list may grow and move its records, breaking references
      // such as the one Stock holds.
      Record(E::None, 0);
    });
    config.baseHead = Material::Make();
    // Each colour gets one skin and one face material, so the same index in both lists means the
    // same colour.
    for (std::uint32_t skin : {0xF2C9A8u, 0x8D5524u}) {
      config.listSkinMat.push_back(Material::Make(Rgb(skin)));
      config.listFaceMat.push_back(Material::Make(Rgb(skin)));
    }
    game.SetEnabled(false);  // Its start would load a whole game.
    game.config = &config;
    game.data = &data;
    data.config = &config;
    // Comes after the catalogs and data.config are set, so that loading finds them in place.
    data.LoadData();
    map.currentTheme = ThemeData(kTheme, nullptr);
    map.initPos = &Object::Create("initPos");
    const std::array<Vec3, 4> floor{Vec3(-kFloorHalf, 0, -kFloorHalf), Vec3(kFloorHalf, 0, -kFloorHalf),
                                    Vec3(kFloorHalf, 0, kFloorHalf), Vec3(-kFloorHalf, 0, kFloorHalf)};
    // Both triangles are wound so that their normals point up: for 0, 2, 1 the edges (40, 0, 40)
    // and (40, 0, 0) have the cross product (0, 1600, 0). Swapping two corners would turn that
    // half of the floor face down.
    const std::array<std::uint32_t, 6> triangles{0, 2, 1, 0, 3, 2};
    NavSoup soup;
    soup.AddFloor(floor, triangles);
    stage_.navigation.Rebuild(soup);
  }

  // A catalog record of the type that scores `score` in the level's theme, with its two model files written.
  template <ItemTypeEnum E>
  void Record(E type, int score, Json item = Json::object()) {
    const std::string name(EnumName(type));
    const std::string category(kCategory<E>.name);
    ItemRecord<E> record;
    record.type = type;
    // A category with value 2 and a type with value 5 give 1000 * 3 + 5 = 3005. Ids of different
    // categories stay apart as long as type values lie between 0 and 999.
    record.itemId = 1000 * (static_cast<int>(kCategoryOf<E>) + 1) + static_cast<int>(type);
    // Only kTheme gets a score; a test that switches themes must add its own.
    record.mappingDict[kTheme] = score;
    record.afDeco = "deco/" + category + name + ".glb";
    record.afItem = "items/" + category + name + ".glb";
    // These three keys replace any that the caller passed under the same names; the caller's other
    // keys are kept.
    item["itemType"] = EnumName(kCategoryOf<E>);
    item["type"] = name;
    item["itemId"] = record.itemId;
    Write(record.afDeco, ItemGlb(nullptr));
    Write(record.afItem, ItemGlb(item));
    config.Catalog<E>()->list.push_back(std::move(record));
  }

  // A record as above, loaded: its wearable's Item, which shelves offer.
  template <ItemTypeEnum E>
  Item& Stock(E type, int score, Json item = Json::object()) {
    Record(type, score, std::move(item));
    // Record moved its local into the catalog, so the stored record is fetched back by type.
    ItemRecord<E>& record = *config.GetData(type);
    record.LoadAsset();
    EXPECT_TRUE(RunUntil([&] { return record.GetItem() && record.GetDeco(); })) << EnumName(type);
    return *record.GetItem();
  }

  // The shelf refers to the caller's item, which must therefore outlive its use.
  Shelf& NewShelf(Item& item, Vec3 position, Currency currency = Currency::FREE, int price = 0) {
    Object& object = Object::Create("shelf");
    object.tag = "Shelf";
    object.SetPosition(position);
    object.Add<BoxCollider>(Bounds{{-0.5f, 0, -0.5f}, {0.5f, 2, 0.5f}}, true);
    Shelf& shelf = object.Add<Shelf>();
    shelf.itemTemplate = &item;
    shelf.currency = currency;
    shelf.price = price;
    shelf.steppingStone = &object.AddChild("steppingStone");
    return shelf;
  }

  // A figure of type T on the floor at `position`, its model bound, with an agent.
  template <class T>
  T& NewFigure(const std::string& name, Vec3 position) {
    Object& root = Object::Create(name);
    root.SetPosition(position);
    T& figure = root.Add<T>();
    figure.config = &config;
    figure.Bind(InstantiateModel(FigureModel(), &root, "model"));
    // Added after SetPosition, so the agent starts where the figure stands; that place should lie
    // on the floor.
    figure.agent = &root.Add<NavAgent>();
    return figure;
  }

  PlayerController& NewPlayer(Vec3 position = Vec3(0)) {
    PlayerController& player = NewFigure<PlayerController>("Player", position);
    Object& root = player.Owner();
    root.tag = kPlayerTag;
    root.Add<CapsuleCollider>();
    player.trans = &root;
    // NewFigure gives the model this name, and the lookup depends on it.
    player.model = root.Find("model");
    // The first pair fixes the element type for the bare braces after it, so the four fields must
    // share one type.
    for (auto [field, name] : {std::pair{&player.mainCircle, "mainCircle"},
                               {&player.backupCircle, "backupCircle"},
                               {&player.rateicon, "rateicon"},
                               {&player.rateBg, "rateBg"}})
      *field = &AddUiObject(root, name).Owner().Add<UiImage>();
    Object& badge = AddUiObject(root, "rateGroup").Owner();
    player.rateGroup = &badge.Add<AlphaGroup>();
    // A child of the badge, and so under its AlphaGroup, unlike the four images, which hang from
    // the root.
    player.rateTxt = &AddUiObject(badge, "rateTxt").Owner().Add<Text>();
    player.titTxt = &AddUiObject(root, "titTxt").Owner().Add<Text>();
    player.rateRot = &root.AddChild("rateRot");
    player.textHolder = &root.AddChild("textHolder");
    player.effectTopHold = &root.AddChild("effectTopHold");
    player.effectBackHold = &root.AddChild("effectBackHold");
    player.hairMaterial = Material::Make();
    return player;
  }

  // Sets up less than NewPlayer: no tag, collider, circles or rating badge is added here.
  Enemy& NewEnemy(const std::string& name, Vec3 position) {
    Enemy& enemy = NewFigure<Enemy>(name, position);
    enemy.model = enemy.Owner().Find("model");
    enemy.nameTxt = &AddUiObject(enemy.Owner(), "nameTxt").Owner().Add<Text>();
    enemy.titTxt = &AddUiObject(enemy.Owner(), "titTxt").Owner().Add<Text>();
    enemy.textHolder = &enemy.Owner().AddChild("textHolder");
    return enemy;
  }

  // The address is relative to the content folder the stage's loader reads, in the same form as a
  // record's afDeco and afItem.
  void Write(const std::string& address, const std::string& content) {
    ReplaceFile(folder_.Root() / "content" / address, content);
  }

  void RunFrame(double seconds = 1.0 / 60) { stage_.Frame(seconds); }
  void RunSeconds(double seconds) { stage_.Seconds(seconds); }
  // Frames until `done`, giving the loader's worker real time; at most about five seconds.
  template <class Done>
  bool RunUntil(Done&& done) {
    return stage_.FramesUntil(std::forward<Done>(done));
  }
  // Frames of the game's clock until `done`, at most `seconds` of it.
  template <class Done>
  bool RunGameUntil(Done&& done, double seconds) {
    // Tests before each frame, so a condition that already holds costs no frame; 2 seconds allow
    // at most 120. The condition is asked once more at the end and should have no side effects.
    for (int i = 0; i < seconds * 60 && !done(); ++i) RunFrame();
    return done();
  }

  PlayerData& Save() { return *data.playerData; }

  std::vector<std::string> problems;

 private:
  struct Stage : World {
    explicit Stage(const Path& content) : World({[] {}}), assets(content, 1), audio(Audio::Output::Silent) {}
    Assets assets;
    Tweens tweens;
    Animation animation;
    Navigation navigation;
    Audio audio;

   protected:
    void BeforeFixedSteps() override { assets.FinishLoads(); }
    // Tweens go first, so what they set this frame is in place when navigation, animation and
    // audio take their turn.
    void AfterRoutines() override {
      tweens.Step();
      navigation.Step();
      animation.Step();
      audio.Step();
    }
  };

  TestFolder folder_;
  Application application_;
  Preferences preferences_;

 protected:
  FakeScreens screens;
  FakeNetwork network;
  FakeCloudApp cloud;

 private:
  Stage stage_;
  // Declared after problems, which its callback fills, so the listener is gone before that list is
  // destroyed.
  Log::Listener logs_;

 protected:
  // These initializers run once the stage exists but before the constructor's body, which then
  // wires the objects together.
  GameLiveData& live = Object::Create("GameLiveData").Add<GameLiveData>();
  GameConfig& config = Object::Create("Config").Add<GameConfig>();
  DataManager& data = Object::Create("DataManager").Add<DataManager>();
  GameManager& game = Object::Create("GameManager").Add<GameManager>();
  MapManager& map = Object::Create("MapManager").Add<MapManager>();
};

}  // namespace sashay::test
