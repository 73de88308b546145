#include "scenes/dance_scene.h"

#include <fmt/format.h>

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "scenes/rooms/room.h"
#include "scenes/widget_kit.h"

namespace sashay {
namespace {

// The songs' titles, in the order of their dances.
constexpr const char* kSongTitles[] = {"Runway Glow",     "Street Sparkle", "Disco Darling", "Galaxy Glam",
                                       "Bubblegum Crush", "Salsa Sunset",   "Glitter Rock"};

// The bubbles' row over a dancer, in the holder's frame (which faces the camera): its height, and the step between
// bubbles, the first (the head's) on the camera's left.
constexpr float kRowHeight = 1.9f, kRowStep = 0.27f, kVerdictHeight = 2.42f;
constexpr float kLineSize = 0.3f, kFaceSize = 0.2f, kVerdictSize = 0.4f;
// Each bubble shows a little after the one before, so that the row pops in from the left.
constexpr float kBubbleStagger = 0.08f;
constexpr const char* kFaces[] = {"fun2", "emo_neutral", "sad1"};
constexpr const char* kVerdicts[] = {"verdict_best", "verdict_good", "verdict_sad"};

// The song table lives as long as the director that reads it.
class DanceSongs : public Component {
 public:
  std::shared_ptr<const ScriptableDancing> table;
};

// The room's numbered marks, "<stem>0" on, as many as there are.
std::vector<Ref<Object>> Numbered(const Object& room, std::string_view stem) {
  std::vector<Ref<Object>> found;
  for (int i = 0;; ++i) {
    Object* mark = room.Find(fmt::format("{}{}", stem, i));
    if (!mark) return found;
    found.emplace_back(mark);
  }
}

// A picture in the world, in its object's plane; hidden until the show asks for it.
Object& AddSprite(Object& parent, std::string name, std::string_view picture, float size, int sortOffset,
                  Vec3 at = Vec3(0)) {
  Object& object = parent.AddChild(std::move(name));
  object.SetLocalPosition(at);
  SpriteRenderer& sprite = object.Add<SpriteRenderer>();
  sprite.texture = kit::Picture(picture).texture;
  sprite.size = Vec2(size);
  sprite.sortOffset = sortOffset;
  object.SetActive(false);
  return object;
}

// A pop of sparkles where a face lands.
ParticleSystem& AddBurst(Object& parent, std::string name, Vec3 at) {
  Object& object = parent.AddChild(std::move(name));
  object.SetLocalPosition(at);
  ParticleSystem& burst = object.Add<ParticleSystem>();
  burst.isLooping = false;
  burst.playsOnEnable = false;
  burst.duration = 0.6f;
  burst.rate = 0;
  burst.bursts = {{.time = 0, .count = 14}};
  burst.spread = 180;
  burst.startSpeed = {0.6f, 1.3f};
  burst.lifetime = {0.35f, 0.6f};
  burst.startSize = {0.05f, 0.09f};
  burst.endSize = 0.3f;
  burst.gravity = {0, -0.8f, 0};
  burst.startColor = Rgb(0xFFE07A);
  burst.endColor = Color(Vec3(Rgb(0xFF6FC8)), 0);
  burst.texture = kit::Picture("star").texture;
  object.SetActive(false);
  return burst;
}

// A holder at the dancer's spot, on the floor, turning to face the camera: six bubbles in a row over the head, and
// the verdict spot above them that they all fly into.
EmoHolder& AddHolder(Object& zone, const Object& spot, Character& figure, int id) {
  Object& object = zone.AddChild(fmt::format("EmoHolder{}", id));
  object.SetPosition(spot.Position());
  EmoHolder& holder = object.Add<EmoHolder>();
  holder.id = id;
  holder.player = &figure;
  // Turned half round, so that the pictures, which face their -z, face the camera that the holder looks at.
  const Quat facing = FromEuler({0, 180, 0});
  Object& posCost = object.AddChild("posCost");
  posCost.SetLocalPosition({0, kVerdictHeight, 0});
  posCost.SetLocalRotation(facing);
  for (int verdict = 0; verdict < 3; ++verdict)
    AddSprite(posCost, fmt::format("cost{}", verdict), kVerdicts[verdict], kVerdictSize, 6);
  for (int group = 0; group < 6; ++group) {
    Object& bubble = object.AddChild(fmt::format("bubble{}", group));
    bubble.SetLocalPosition({(2.5f - float(group)) * kRowStep, kRowHeight, 0});
    bubble.SetLocalRotation(facing);
    EmotionDirector& director = bubble.Add<EmotionDirector>();
    director.idEmotion = group;
    director.posCost = &posCost;
    director.delayShow = kBubbleStagger * float(group);
    director.lineEmo = &AddSprite(bubble, "line", "emo_bubble", kLineSize, 3);
    for (int face = 0; face < 3; ++face)
      director.emotions.emplace_back(
          &AddSprite(bubble, fmt::format("emo{}", face), kFaces[face], kFaceSize, 4, {0, 0.02f, -0.01f}));
    director.explotionBling = &AddBurst(object, fmt::format("bling{}", group), posCost.LocalPosition());
    holder.emotionDirectors[std::size_t(group)] = &director;
  }
  return holder;
}

}  // namespace

DanceScene BuildDanceScene(Preload& preload, CameraController& rig, PlayerController& player,
                           const std::vector<Ref<Enemy>>& opponents, Object& moveStick, Object& rotStick) {
  if (opponents.size() < std::size_t(kDancers))
    throw std::invalid_argument(fmt::format("the dance show needs {} opponents, not {}", kDancers, opponents.size()));
  // The club's zone holds its own key light, which shines onto the dancers' fronts, so that only the zone on show
  // lights the figures.
  Object& zone = Object::Create("clubZone");
  zone.SetPosition(kClubAt);
  Object& sun = zone.AddChild("Sun");
  sun.Add<Light>();
  sun.SetLocalEulerAngles({48, 20, 0});
  RoomMarks marks;
  Object& room = InstantiateRoom(preload.Model("rooms/club.glb"), zone, "club", marks);

  DancingWaitingRoom& club = zone.Add<DancingWaitingRoom>();
  club.danceTeleport = Numbered(room, "danceTeleport");
  club.danceLocations = Numbered(room, "danceLocations");
  club.cameraDirector = Numbered(room, "cameraDirector");
  club.cameraDirections = Numbered(room, "cameraDirection");
  club.LightHoder = &Spot(room, "LightHoder");
  club.LightDirections = Numbered(room, "LightDirection");
  club.LightArrow = Numbered(room, "LightArrow");
  club.LightFXHoder = &Spot(room, "LightFXHoder");
  club.LightFX = Numbered(room, "LightFX");
  club.TestScale_Grp = &Spot(room, "TestScale_Grp");
  if (club.danceLocations.size() < std::size_t(kDancers + 1) || club.danceTeleport.size() < std::size_t(kDancers + 1))
    throw std::runtime_error("the club has too few spots for the player and the dancers");

  Object& owner = Object::Create("DancingManager");
  DanceSongs& songs = owner.Add<DanceSongs>();
  songs.table = Assets::Get().LoadNow<ScriptableDancing>(ScriptableDancing::kAddress);
  DancingManager& director = owner.Add<DancingManager>();
  director.cameraController = &rig;
  director.player = &player;
  for (int i = 0; i < kDancers; ++i) director.enemieDancings.push_back(opponents[std::size_t(i)]);
  director.dancingWaitingRooms = &club;
  director.moveJointStick = &moveStick;
  director.rotJointStick = &rotStick;
  director.scriptableDancing = songs.table.get();
  director.loadSong = [preload = Ref<Preload>(&preload)](const std::string& address) {
    return preload ? AudioClip(preload->Sound(address)) : AudioClip();
  };
  for (int song = 0; song < 7; ++song)
    director.listThemeSongs.push_back({.nameSong = kSongTitles[song],
                                       .keyDance = fmt::format("Dance_{}", song + 1),
                                       .spriteIcon = kit::Picture(fmt::format("song_{}", song + 1))});

  DanceScene made{&director, &club, {}};
  made.holders[0] = &AddHolder(zone, *club.danceLocations[0], player, 4);
  for (int i = 0; i < kDancers; ++i)
    made.holders[std::size_t(i + 1)] =
        &AddHolder(zone, *club.danceLocations[std::size_t(i + 1)], *opponents[std::size_t(i)], i + 1);
  // Hidden from the first frame, key light and all; the director shows it when the show begins.
  zone.SetActive(false);
  return made;
}

}  // namespace sashay
