#include "scenes/game_scene.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "catalog/game_live_data.h"
#include "catalog/item.h"
#include "catalog/style_data.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "framework/game_settings.h"
#include "level/camera_controller.h"
#include "level/enemy.h"
#include "level/feeling_manager.h"
#include "level/game_manager.h"
#include "level/map_manager.h"
#include "level/player_controller.h"
#include "scenes/dance_scene.h"
#include "scenes/figures.h"
#include "scenes/preload.h"
#include "scenes/rooms/floor_pieces.h"
#include "scenes/rooms/room.h"
#include "scenes/screens/screens.h"
#include "scenes/widget_kit.h"
#include "scenes/wiring.h"
#include "screens/ui_manager.h"
#include "services/ads/mirel_ad_controller.h"
#include "services/analytics/ga_manager.h"

namespace sashay {
namespace {

constexpr int kOpponents = 5;
// The zones stand apart, so that none is ever in another's view.
constexpr Vec3 kStageAt{0, 0, 150};
constexpr Vec3 kCeremonyAt{0, 0, 300};

const ThemePool kLevelThemes[] = {ThemePool::Modern, ThemePool::School, ThemePool::Universe, ThemePool::Ancient,
                                  ThemePool::Summer, ThemePool::Sport,  ThemePool::Holiday,  ThemePool::Beach};

CameraPos Pose(const Object& spot) { return {.pos = spot.Position(), .rot = spot.EulerAngles()}; }

// The holder's pose that puts a camera sitting at `eye` on it at the spot, moved `back` along the spot's view and
// `up`: a room marks where the camera should look from, and the rig moves the holder.
CameraPos HolderFor(const Object& spot, const CameraPos& eye, float back = 0, float up = 0) {
  const Quat holder = spot.Rotation() * glm::inverse(FromEuler(eye.rot));
  const Vec3 at = spot.Position() - spot.Forward() * back + kUp * up;
  return {.pos = at - holder * eye.pos, .rot = ToEuler(holder)};
}

struct Managers {
  GameManager* game;
  GameConfig* config;
  DataManager* data;
  MapManager* map;
  EnemyManager* enemies;
  FeelingManager* feeling;
  UIManager* ui;
};

Managers BuildManagers() {
  Object& root = Object::Create("GameManager");
  GameConfig& config = root.Add<GameConfig>();
  config.rmtConfig = Orvik::GameSettings::Instance();
  DataManager& data = root.Add<DataManager>();
  data.config = &config;
  GameManager& game = root.Add<GameManager>();
  game.config = &config;
  game.data = &data;
  root.Add<GameLiveData>();
  root.Add<RewardManager>().data = &data;

  Object& sound = Object::Create("FeelingManager");
  FeelingManager& feeling = sound.Add<FeelingManager>();
  AudioSource& music = sound.AddChild("BackgroundSound").Add<AudioSource>();
  music.isMusic = true;
  feeling.BackgroundSound = &music;
  feeling.SoundOne = &sound.AddChild("SoundOne").Add<AudioSource>();

  MapManager& map = Object::Create("MapManager").Add<MapManager>();
  EnemyManager& enemies = Object::Create("EnemyManager").Add<EnemyManager>();
  UIManager& ui = Object::Create("UIManager").Add<UIManager>();
  Object::Create("GAManager").Add<Orvik::Firebase::Analytics::GAManager>();
  MirelAdController& ads = Object::Create("MirelAdController").Add<MirelAdController>();
  ads.settings = config.rmtConfig;
  ads.onNoVideo.Wire([] {
    if (UIManager* screens = UIManager::ins.Get()) screens->OpenCanvas(CanvasID::CanvasNoVideo);
  });
  return {&game, &config, &data, &map, &enemies, &feeling, &ui};
}

// The nineteen sound slots by name, from the baked table.
void FillSoundSlots(FeelingManager& feeling, const Preload& preload) {
  const std::map<std::string_view, SoundInfor*> slots = {{"clickSound", &feeling.clickSound},
                                                         {"bgSound", &feeling.bgSound},
                                                         {"bgMusicDance", &feeling.bgMusicDance},
                                                         {"circleSound", &feeling.circleSound},
                                                         {"timeUpSound", &feeling.timeUpSound},
                                                         {"photoSound", &feeling.photoSound},
                                                         {"audienceSound", &feeling.audienceSound},
                                                         {"clapSoundPerform", &feeling.clapSoundPerform},
                                                         {"voteSound", &feeling.voteSound},
                                                         {"drumSound", &feeling.drumSound},
                                                         {"clapSoundWin", &feeling.clapSoundWin},
                                                         {"addGoldSound", &feeling.addGoldSound},
                                                         {"wearFailSound", &feeling.wearFailSound},
                                                         {"votay", &feeling.votay},
                                                         {"votay_votay_haha", &feeling.votay_votay_haha},
                                                         {"intro1", &feeling.intro1},
                                                         {"intro2", &feeling.intro2},
                                                         {"changedProcess", &feeling.changedProcess},
                                                         {"maxProcess", &feeling.maxProcess}};
  for (const SoundSlotLine& line : Preload::ReadSoundTable()) {
    const auto found = slots.find(line.slot);
    if (found == slots.end()) continue;
    found->second->clip = AudioClip(preload.Sound(line.clip));
    found->second->volume = line.volume;
  }
}

void FillConfig(GameConfig& config, const std::shared_ptr<const ModelData>& figure) {
  config.listSkinMat = SkinMaterials(figure);
  config.listFaceMat = config.listSkinMat;
  for (int type = 0; type < kCategoryCount; ++type)
    config.categoryIcons[std::size_t(type)] = kit::Picture(fmt::format("icon_{}", EnumName(ItemType(type)))).texture;
  config.perBg = kit::Picture("perfect").texture;
  config.nbBg = kit::Picture("good").texture;
}

struct Rooms {
  Object* boutique;
  Object* stage;
  Object* podium;
};

Rooms BuildRooms(MapManager& map, const Preload& preload) {
  Object& shopZone = Object::Create("shopZone");
  Object& stageZone = Object::Create("stageZone");
  stageZone.SetPosition(kStageAt);
  Object& ceremonyZone = Object::Create("ceremonyZone");
  ceremonyZone.SetPosition(kCeremonyAt);
  // Each zone has its key light, and only one zone runs at a time: in the shop from behind a player who walks in,
  // on the stage onto the walkers' fronts as they come down the catwalk, at the podium onto the stands.
  const auto addSun = [](Object& zone, Vec3 degrees) {
    Object& sun = zone.AddChild("Sun");
    sun.Add<Light>();
    sun.SetLocalEulerAngles(degrees);
  };
  addSun(shopZone, {48, 32, 0});
  addSun(stageZone, {48, 210, 0});
  addSun(ceremonyZone, {48, 32, 0});
  map.shopZone = &shopZone;
  map.stageZone = &stageZone;
  map.ceremonyZone = &ceremonyZone;

  RoomMarks shop, stage, podium;
  Object& boutique = InstantiateRoom(preload.Model("rooms/boutique.glb"), shopZone, "boutique", shop);
  Object& hall = InstantiateRoom(preload.Model("rooms/stage.glb"), stageZone, "stage", stage);
  Object& ceremony = InstantiateRoom(preload.Model("rooms/podium.glb"), ceremonyZone, "podium", podium);
  AddFloorPieces(shop, map);
  AddWallsAndBlocks(stage);
  AddWallsAndBlocks(podium);

  NavSoup soup;
  AddToNavSoup(shop, soup);
  AddToNavSoup(stage, soup);
  Navigation::Get().Rebuild(soup);

  map.door = &Spot(boutique, "door");
  map.initPos = &Spot(boutique, "initPos");
  map.waitRoomCull = &Spot(boutique, "waitRoomCull");
  map.startCatwalkPos = Spot(hall, "startCatwalkPos").Position();
  map.performPos = Spot(hall, "performPos").Position();
  map.endCatwalkPos = Spot(hall, "endCatwalkPos").Position();

  for (ThemePool theme : kLevelThemes)
    map.listTheme.emplace_back(theme, kit::Picture(fmt::format("theme_{}", EnumName(theme))).texture);
  map.randomThemeImg = kit::Picture("theme_random").texture;
  return {&boutique, &hall, &ceremony};
}

// The camera on its holder, and the poses of every view, set from the rooms' camera spots.
CameraController& BuildCameraRig(const Rooms& rooms) {
  Object& holder = Object::Create("camHolder");
  Object& eye = holder.AddChild("Main Camera");
  eye.tag = Camera::kMainTag;
  Camera& camera = eye.Add<Camera>();
  camera.fieldOfView = 48;
  // The zones lie 150 apart: from anywhere in its own zone, the camera sees none of the others.
  camera.farClip = 90;
  CameraController& rig = eye.Add<CameraController>();
  rig.cam = &camera;
  rig.camHolder = &holder;

  // Behind and above the player, looking down at the outfit.
  rig.mainCamStat = {.pos = {0, 2.55f, -4.1f}, .rot = {20, 0, 0}};
  // In front of the player, who faces the camera: the whole figure, a little from above.
  rig.mainCamCabinStat = {.pos = {0, 1.25f, -3.1f}, .rot = {6, 0, 0}};
  rig.mainCamSalonStat = {.pos = {0, 1.45f, -2.2f}, .rot = {10, 0, 0}};
  rig.mainCamSkinSalonStat = {.pos = {0, 1.2f, -2.9f}, .rot = {4, 0, 0}};
  rig.preStageCamHolderStat = HolderFor(Spot(*rooms.stage, "preStageCamHolder"), rig.mainCamStat);
  // A step back from the stage's spot, so that a walker posing at the front shows whole.
  rig.stageCamHolderStat = HolderFor(Spot(*rooms.stage, "stageCamHolder"), rig.mainCamStat, 2.2f, 0.2f);
  rig.preCeremonyCamHolderStat = Pose(Spot(*rooms.podium, "preCeremonyCamHolder"));
  rig.ceremonyCamHolderStat = Pose(Spot(*rooms.podium, "ceremonyCamHolder"));
  rig.preCeremonyMainCamStat = {.pos = {0, 1.6f, -1.5f}, .rot = {-8, 0, 0}};
  rig.ceremonyMainCamStat = {.pos = {0, 1.4f, -1}, .rot = {4, 0, 0}};
  // The last shot leaves the left of the screen to the MREC and its right to the reward panel.
  rig.ceremonyMainCamStat2 = {.pos = {1.25f, 1.3f, -2.5f}, .rot = {2, 0, 0}};

  return rig;
}

void Build() {
  // The figure's and the items' marks become fields and Items as their models are made.
  RegisterCatalogExtras();
  // A scene that was not booted reads its files at once.
  Preload* preload = Preload::Find();
  if (!preload) preload = &Object::Create("Preload").Add<Preload>();
  if (!CustomStyleManager::Exists()) KeepPackList();
  const Managers managers = BuildManagers();
  const auto figure = preload->Model(Preload::kFigure);
  FillConfig(*managers.config, figure);
  FillSoundSlots(*managers.feeling, *preload);
  const Rooms rooms = BuildRooms(*managers.map, *preload);
  managers.config->stageMapParent = managers.map->stageZone;
  RegisterBackdropProps();
  managers.config->onStageMapLoaded.AddListener([](StageMap, Object& backdrop) { AddPerformStage(backdrop); });

  CameraController& rig = BuildCameraRig(rooms);
  PlayerController& player = BuildPlayer(figure, *managers.config);
  for (int i = 0; i < kOpponents; ++i)
    managers.enemies->enemyList.push_back(&BuildOpponent(figure, *managers.config, i));
  // Everyone starts in the waiting room, the opponents spread out beside the player, and the camera behind.
  const Object& start = *managers.map->initPos;
  player.Owner().SetPosition(start.Position());
  player.Owner().SetRotation(start.Rotation());
  for (int i = 0; i < kOpponents; ++i)
    managers.enemies->enemyList[std::size_t(i)]->Owner().SetPosition(
        start.Position() + start.Right() * (1.2f * float(i - 2)) + start.Forward() * (i % 2 ? 1.5f : 2.5f));
  // As the rig's play view would put it; the rig itself finds the player only once the scene runs.
  rig.camHolder->SetParent(&player.Owner());
  rig.camHolder->SetLocalPose({});
  rig.Owner().SetLocalPose({rig.mainCamStat.pos, FromEuler(rig.mainCamStat.rot), Vec3(1)});

  const ScreenSet screens = BuildScreens(*managers.ui, *managers.feeling, *rooms.podium);
  player.joystick = screens.moveStick;
  rig.moveJoystick = screens.moveStick;
  rig.camJoystick = screens.rotStick;
  BuildDanceScene(*preload, rig, player, managers.enemies->enemyList, screens.moveStick->Owner(),
                  screens.rotStick->Owner());
  WirePlacements();
  WireAdapters();
  WireAdsFacade();
  WireCloud();
  WireConsent();
}

}  // namespace

void KeepPackList() {
  CustomStyleManager& packs = Object::Create("CustomStyleManager").Add<CustomStyleManager>();
  packs.isDontDestroy = true;
  packs.Load();
}

void BuildGameScene() { Build(); }

}  // namespace sashay
