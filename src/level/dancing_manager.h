#pragma once

// The bonus dance show. When a bonus level's dressing time runs out, the director takes the player and the dancing
// opponents into the club (`DancingWaitingRoom`), walks them to their spots, plays a 12-second intro of camera shots
// during which each dancer's reaction bubbles judge the outfit, plays the song's choreography under cut camera shots
// and sweeping lights, ends on a pose, opens the dance result screen, and later leads back home.
//
// The club's lists are set by the scene. The director's steps run as routines, tweens and named calls on the frame
// loop, all in scaled time. The repeating light calls and the spins belong to one show: they end with it.

#include <functional>
#include <string>
#include <vector>

#include "catalog/dancing_songs.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_image.h"

namespace sashay {

class CameraController;
class Character;
class Enemy;
class PlayerController;

// One song of the pool.
struct ThemeSong {
  std::string nameSong;
  std::string keyDance;  // "Dance_1" ... "Dance_7": the song table's key and the dance state of every animator.
  Sprite spriteIcon;
};

// The club: its markers and lights, all set by the scene.
class DancingWaitingRoom : public Component {
 public:
  std::vector<Ref<Object>> danceTeleport;   // [0] the player, [i + 1] dancer i.
  std::vector<Ref<Object>> danceLocations;  // Likewise; the direction lights aim at them too.
  // [0] the camera's walk target, its first child the camera at teleport time; [1] to [n - 2] the intro shots,
  // each with an optional first child, the pose the shot moves to; the last closes the list and is never shot.
  std::vector<Ref<Object>> cameraDirector;
  std::vector<Ref<Object>> cameraDirections;  // The dance shots, each with an optional first child as end pose.
  Ref<Object> LightHoder;
  std::vector<Ref<Object>> LightDirections;  // The intro uses lights 0 to 3.
  std::vector<Ref<Object>> LightArrow;
  Ref<Object> LightFXHoder;
  std::vector<Ref<Object>> LightFX;
  Ref<Object> TestScale_Grp;

  // Hides the scale guide and switches every direction light on.
  void Start() override;
};

class DancingManager : public Component {
 public:
  // The first director created; later ones leave it.
  static inline Ref<DancingManager> instance;

  Ref<CameraController> cameraController;
  Ref<PlayerController> player;
  std::vector<Ref<Enemy>> enemieDancings;  // The opponents who dance, in order.
  Ref<DancingWaitingRoom> dancingWaitingRooms;
  Ref<Object> moveJointStick, rotJointStick;
  const ScriptableDancing* scriptableDancing = nullptr;
  // The song table's clips by address; the scene loads them.
  std::function<AudioClip(const std::string& address)> loadSong;

  std::vector<ThemeSong> listThemeSongs;
  ThemeSong themeSongCurrent;  // Set by the home screen before the show.

  Event<> OnMoveToDance, OnWaitingDance, OnStartDance, OnEndDancing;

  static constexpr float timeDirector = 12;  // The intro.
  static constexpr float timeDuration = 4;   // A direction-light sweep during the dance shots.

  int totalPoint = 0;  // The player's raw sum of theme points, read by the dance result screen.

  void OnCreate() override;
  void OnDestroy() override;
  // Collects the song keys, hides the club, takes the music source.
  void Start() override;

  // Step 1, at the end of the dressing time.
  void OnStartDancingLight();
  void TeleportDancingWaitingRoom();
  void InitDancingRoom();
  // After `delay` seconds, the screen fade; under the cover the level reloads, the club hides, then `action` runs.
  void OnBackToMain(Action action, float delay);

  void ShowEmotion(int id);
  void SetLightDirector(int i);
  void SetLightDirection(float time);
  void LightFXRotate();
  void LightDirectionRotate();
  void PingPongLightFX();
  void PlayMusicByKeyDance(const std::string& key);
  void PlayRandomMusic();
  void PlayDancePose();

  // The named state on the figure's body animator and on those of its worn advanced items (not the hair).
  static void RefersAnim(Character& figure, const std::string& state);
  static void RefersAnim(Character& figure, const std::string& parameter, float value);

  // Ends the show's repeating calls and spins; the result, the way home and the next show's set-up call it.
  void EndLights();

  // The dancers that take part in the current show: those with a teleport point and a spot.
  const std::vector<Ref<Enemy>>& ShowDancers() const { return showDancers_; }

 private:
  Routine MoveToDanceLocation();
  Routine PlayDancing();
  // The closing shot's lights and the song's fade into the shop music.
  void CloseLastShot(float shotLength);

  std::vector<std::string> keyDancingSongs_;
  std::string keyDance_;
  Ref<AudioSource> audioSource_;
  RoutineHandle cameraPlayableDirector_;
  std::vector<Ref<Enemy>> showDancers_;
};

}  // namespace sashay
