// The bonus dance show: the walk into the club, the intro, the dance under cut shots and sweeping lights, the pose,
// the result, and the way home; and the club's lights.

#include "level/dancing_manager.h"

#include <algorithm>
#include <memory>

#include "engine/anim/tween.h"
#include "engine/core/application.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "framework/timer.h"
#include "level/camera_controller.h"
#include "level/emo_holder.h"
#include "level/enemy.h"
#include "level/feeling_manager.h"
#include "level/game_manager.h"
#include "level/level_screens.h"
#include "level/player_controller.h"
#include "services/analytics/ga_manager.h"

namespace sashay {
namespace {

using Orvik::Firebase::Analytics::GAManager;

// These times are in seconds. kWalkTime is both the length of the walks and the wait in
// MoveToDanceLocation, so that the intro starts when everyone has arrived.
constexpr float kWalkTime = 2, kLookTime = 1, kSpotTurnTime = 2, kWalkSpeed = 0.5f;
constexpr float kClosingTime = 2, kPoseTime = 2;
constexpr float kSongFadeIn = 1, kSongFadeOut = 3, kShopMusicDelay = 0.5f, kShopMusicFadeIn = 3;
constexpr float kLightAimTime = 1, kSweepTime = 2, kFxTurnTime = 2;
constexpr float kSpinTime = 1;
constexpr float kLightDirectionPeriod = 4, kLightFxPeriod = 1;
constexpr float kBlinkTime = 0.2f;
// The names under which calls are registered; CancelCalls finds a call by the same name, so both
// sides must use these constants.
constexpr const char* kLightDirectionRotate = "LightDirectionRotate";
constexpr const char* kLightFxRotate = "LightFXRotate";
constexpr const char* kTeleport = "TeleportDancingWaitingRoom";

// The entry of a list of markers, when it is there and set.
Object* At(const std::vector<Ref<Object>>& list, std::size_t index) {
  return index < list.size() ? list[index].Get() : nullptr;
}

Object* FirstChild(const Object& object) { return object.ChildCount() > 0 ? &object.Child(0) : nullptr; }

// The Euler angles that face `target` from where `object` stands.
Vec3 FacingEuler(const Object& object, Vec3 target) { return ToEuler(LookRotation(target - object.Position())); }

// An endless turn about the vertical; a second call replaces the first instead of doubling the speed.
void Spin(Object* holder) {
  if (!holder) return;
  // The kill takes every tween on the holder, not just an earlier spin. Incremental loops with a
  // linear ease add one full turn after another, so the spin shows no stop at 360 degrees.
  Tweens::KillTweensOf(*holder);
  Tweens::Rotate(*holder, {0, 360, 0}, kSpinTime).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
}

// A light's turn replaces its earlier one: the newer would win every frame anyway.
Tween TurnLocal(Object& light, Vec3 euler, float seconds) {
  Tweens::KillTweensOf(light);
  return Tweens::RotateLocal(light, euler, seconds);
}

// Random::Range leaves out its upper end for integers: the first angle is 45 to 134, the second 0
// to 179.
Vec3 Sweep() {
  const int a = Random::Range(45, 135);
  const int b = Random::Range(0, 180);
  return {static_cast<float>(a), static_cast<float>(b), 0};
}

FeelingManager* Feeling() { return FeelingManager::ins.Get(); }

// Takes the sound as a pointer to member, so that callers can name a slot without first checking
// that a FeelingManager exists. Without one nothing plays.
void PlayOneShot(SoundInfor FeelingManager::*slot) {
  if (FeelingManager* feeling = Feeling()) feeling->PlaySoundOneShot(feeling->*slot);
}

// Fades the source's volume in scaled time, as the show's other tweens run.
Tween FadeVolume(AudioSource& source, float to, float seconds) {
  return Tweens::To<float>(
      source, [&source] { return source.volume; }, [&source](float volume) { source.volume = volume; }, to, seconds);
}

// The figure walks from where it stands to `spot` in 2 s, turning to face it and, on the way, to the spot's turn.
void WalkTo(Character& figure, Object& mover, Object& body, Object& spot) {
  // `mover` and `body` differ for the player, whose transform moves while the model turns; a
  // dancer passes its own object for both.
  Tweens::Rotate(body, FacingEuler(body, spot.Position()), kLookTime);
  const auto turn = std::make_shared<Tween>();
  const Ref<Character> walker = &figure;
  const Ref<Object> turned = &body, target = &spot;
  Tweens::Move(mover, spot.Position(), kWalkTime).OnUpdate([walker, turned, target, turn] {
    if (!walker || !turned || !target) return;
    // Each update of the walk drops the turn begun by the update before and begins a new one from
    // the current angle. The shared `turn` carries that handle from one update to the next. The
    // last turn begun may run on for up to 2 s after the walk has ended.
    turn->Kill();
    *turn = Tweens::Rotate(*turned, target->EulerAngles(), kSpotTurnTime);
    DancingManager::RefersAnim(*walker, std::string(AnimatorController::kSpeed), kWalkSpeed);
  });
}

// The body's animator and those of the worn animated items, the hair's excepted.
template <class Visit>
void ForEachAnimator(Character& figure, Visit&& visit) {
  if (figure.anim) visit(*figure.anim);
  for (const Ref<Item>* item : {&figure.itemAdvancedShirt, &figure.itemDress, &figure.itemAdvancedSkirt,
                                &figure.itemAdvancedShoe, &figure.itemAdvancedScarf})
    if (*item && (*item)->anim) visit(*(*item)->anim);
}

// The title plates float where the reaction bubbles pop up: hidden while the intro judges, back for the dance.
void ShowPlates(PlayerController* player, const std::vector<Ref<Enemy>>& dancers, bool isShown) {
  if (player && player->textHolder) player->textHolder->SetActive(isShown);
  for (const Ref<Enemy>& dancer : dancers)
    if (dancer && dancer->textHolder) dancer->textHolder->SetActive(isShown);
}

}  // namespace

// The club.

void DancingWaitingRoom::Start() {
  if (TestScale_Grp) TestScale_Grp->SetActive(false);
  for (const Ref<Object>& light : LightDirections)
    if (light) light->SetActive(true);
}

// The director's life.

void DancingManager::OnCreate() {
  if (!instance) instance = this;
  if (Application* application = Application::Find()) application->targetFrameRate = 60;
}

void DancingManager::OnDestroy() {
  // A later director that never became the instance must not clear the first one's entry when it
  // goes.
  if (instance.Get() == this) instance = nullptr;
}

void DancingManager::Start() {
  keyDancingSongs_.clear();
  if (scriptableDancing) keyDancingSongs_ = scriptableDancing->DancingSongs.keys;
  if (dancingWaitingRooms) dancingWaitingRooms->Owner().SetActive(false);
  // This is the very source that plays the shop music, not one of the show's own. The show
  // therefore borrows it, and CloseLastShot has to hand it back with the shop clip.
  if (FeelingManager* feeling = Feeling()) audioSource_ = feeling->BackgroundSound;
}

// The show.

void DancingManager::OnStartDancingLight() {
  if (LevelScreens* screens = LevelScreens::Find()) screens->CloseCanvas(CanvasID::CanvasNewConcept);
  for (const Ref<Object>* stick : {&moveJointStick, &rotJointStick})
    if (*stick) (*stick)->SetActive(false);
  if (player) {
    if (player->agent) player->agent->SetEnabled(false);
    player->isPerforming = false;
  }
  // The one-second wait is a named call in scaled time; the club is set up only when it fires.
  CallAfter(kTeleport, 1, [this] { TeleportDancingWaitingRoom(); });
  GAManager::Checkpoint(4, 1);
}

void DancingManager::TeleportDancingWaitingRoom() {
  // The show's waits and tweens run in scaled time. At a scale of 0.5 the 12-second intro would
  // take 24 seconds, so the scale goes back to 1 before anything starts.
  Time::SetScale(1);
  InitDancingRoom();
  StartRoutine(MoveToDanceLocation());
}

// Prepares everything that MoveToDanceLocation then sets in motion, so it has to run first.
// Without a club it logs and returns, and the routine that follows still starts the song but ends
// before the walk.
void DancingManager::InitDancingRoom() {
  if (!dancingWaitingRooms) return Log::Error("{}: the dance show has no club", Owner().name);
  DancingWaitingRoom& room = *dancingWaitingRooms;
  room.Owner().SetActive(true);

  if (cameraController) {
    CameraController& rig = *cameraController;
    rig.KillMoves();
    // Keeping the world pose leaves the camera holder where it is seen now, instead of jumping
    // when it loses its parent.
    if (rig.camHolder) rig.camHolder->SetParent(nullptr, Object::Keep::World);
    if (const Object* walkTarget = At(room.cameraDirector, 0))
      if (const Object* pose = FirstChild(*walkTarget)) {
        // The camera starts at the child's pose and later glides to the marker itself. Without a
        // child it glides from wherever it stands.
        rig.Owner().SetPosition(pose->Position());
        rig.Owner().SetRotation(pose->Rotation());
      }
    for (const Ref<Joystick>* stick : {&rig.camJoystick, &rig.moveJoystick})
      if (*stick) (*stick)->Release();
  }

  if (player && player->trans)
    if (const Object* start = At(room.danceTeleport, 0)) player->trans->SetPosition(start->Position());
  // Rebuilt for every show, since the later steps animate, pose and label the dancers in this
  // list.
  showDancers_.clear();
  for (std::size_t i = 0; i < enemieDancings.size(); ++i) {
    Enemy* dancer = enemieDancings[i].Get();
    if (!dancer) continue;
    // Marker 0 is the player's, so dancer 0 takes marker 1 and dancer 2 takes marker 3. An empty
    // entry in enemieDancings still uses up its number, which keeps the others on their own spots.
    const Object* start = At(room.danceTeleport, i + 1);
    if (!start || !At(room.danceLocations, i + 1)) {
      // Left where it stands, out of the show, rather than dancing on someone else's spot.
      Log::Error("danceLocations[i] is missing");
      continue;
    }
    if (dancer->agent) dancer->agent->SetEnabled(false);
    dancer->Owner().SetPosition(start->Position());
    showDancers_.push_back(dancer);
  }

  // A show that did not end (or ended without going home) leaves no second set of light calls behind.
  EndLights();
  // MoveToDanceLocation, started right after this set-up, cancels this first call again; the
  // effect lights' call below runs on until EndLights.
  CallRepeatedly(kLightDirectionRotate, 0, kLightDirectionPeriod, [this] { LightDirectionRotate(); });
  CallRepeatedly(kLightFxRotate, 0, kLightFxPeriod, [this] { LightFXRotate(); });
  Spin(room.LightFXHoder.Get());
}

Routine DancingManager::MoveToDanceLocation() {
  // Comes before the song, because the song is played on FeelingManager's own background source.
  if (FeelingManager* feeling = Feeling()) feeling->StopBgMusic();
  PlayOneShot(&FeelingManager::votay);
  OnMoveToDance.Raise();
  // The song plays whatever the music switch says.
  PlayMusicByKeyDance(themeSongCurrent.keyDance);

  if (!dancingWaitingRooms) co_return;
  DancingWaitingRoom& room = *dancingWaitingRooms;
  if (cameraController)
    if (const Object* walkTarget = At(room.cameraDirector, 0)) {
      Object& eye = cameraController->Owner();
      // Same length as the figures' walks, so that the camera and the dancers arrive together.
      Tweens::Move(eye, walkTarget->Position(), kWalkTime).SetEase(Ease::InOutCubic);
      Tweens::Rotate(eye, walkTarget->EulerAngles(), kWalkTime);
    }
  if (player && player->trans && player->model)
    if (Object* spot = At(room.danceLocations, 0)) WalkTo(*player, *player->trans, *player->model, *spot);
  for (std::size_t i = 0; i < enemieDancings.size(); ++i) {
    Enemy* dancer = enemieDancings[i].Get();
    Object* spot = At(room.danceLocations, i + 1);
    // A spot alone is not enough: a dancer without a teleport point was left out by
    // InitDancingRoom and must not walk in from elsewhere.
    if (dancer && spot && std::ranges::find(showDancers_, Ref<Enemy>(dancer)) != showDancers_.end())
      WalkTo(*dancer, dancer->Owner(), dancer->Owner(), *spot);
  }
  // An intro still running from an earlier show would go on moving the same camera.
  if (cameraPlayableDirector_) StopRoutine(cameraPlayableDirector_);
  // Registered with the room in this same frame and not run yet: the direction and arrow lights stay still until
  // the intro aims them.
  CancelCalls(kLightDirectionRotate);
  co_await Seconds{kWalkTime};

  PlayOneShot(&FeelingManager::votay_votay_haha);
  OnWaitingDance.Raise();
  ShowPlates(player.Get(), showDancers_, false);
  // The camera routine gets the same 12 seconds that this routine then waits, and picks the light
  // for a shot through SetLightDirector.
  if (cameraController && dancingWaitingRooms)
    cameraPlayableDirector_ = StartRoutine(cameraController->CameraPlayableDirector(
        dancingWaitingRooms->cameraDirector, timeDirector, WhileAlive(*this, [this](int i) { SetLightDirector(i); })));
  co_await Seconds{timeDirector};
  StartRoutine(PlayDancing());
}

Routine DancingManager::PlayDancing() {
  if (!dancingWaitingRooms) co_return;
  Spin(dancingWaitingRooms->LightHoder.Get());
  ShowPlates(player.Get(), showDancers_, true);
  OnStartDance.Raise();
  PlayOneShot(&FeelingManager::votay_votay_haha);
  if (player) RefersAnim(*player, keyDance_);
  for (const Ref<Enemy>& dancer : showDancers_)
    if (dancer) RefersAnim(*dancer, keyDance_);

  co_await EndOfFrame{};
  // Read only after the frame has ended, so that the animator has entered the dance state and the
  // length is the dance's and not that of the state before. Without a player or animator the
  // length is 0 and the shots pass without a stay.
  const float length = player && player->anim ? player->anim->CurrentStateLength() : 0;
  co_await EndOfFrame{};

  // The club can go away while the routine waits, so the check made at the top no longer holds
  // here.
  if (!dancingWaitingRooms) co_return;
  // A copy, because the loop waits between shots and the club's own list could change or vanish
  // meanwhile.
  const std::vector<Ref<Object>> shots = dancingWaitingRooms->cameraDirections;
  // The shots share the dance evenly: a 24-second dance with 6 shots gives 4 seconds each. The
  // test for an empty list avoids a division by zero.
  const float shot = shots.empty() ? 0 : length / static_cast<float>(shots.size());
  for (std::size_t i = 0; i < shots.size(); ++i) {
    if (i + 1 == shots.size()) {
      CloseLastShot(shot);
    } else {
      // Each shot starts a new sweep of 4 seconds. With shots of 3 seconds the next one replaces
      // it before it ends.
      SetLightDirection(timeDuration);
    }
    if (cameraController && shots[i]) {
      Object& eye = cameraController->Owner();
      const Object& marker = *shots[i];
      // A hard cut to the marker, then a glide to its child that lasts exactly as long as the
      // shot. A marker without a child gives a still shot, and an unset marker keeps the previous
      // view but still takes its time.
      eye.SetPosition(marker.Position());
      eye.SetRotation(marker.Rotation());
      if (const Object* end = FirstChild(marker)) {
        Tweens::Move(eye, end->Position(), shot).SetEase(Ease::Linear);
        Tweens::Rotate(eye, end->EulerAngles(), shot).SetEase(Ease::Linear);
      }
    }
    co_await Seconds{shot};
  }

  PlayOneShot(&FeelingManager::votay_votay_haha);
  co_await Seconds{kClosingTime};
  PlayDancePose();
  co_await Seconds{kPoseTime};

  OnEndDancing.Raise();
  EndLights();
  if (LevelScreens* screens = LevelScreens::Find()) screens->OpenCanvas(CanvasID::CanvasEndDance);
  DataManager* data = GameManager::ins ? GameManager::ins->data.Get() : nullptr;
  if (!data || !data->playerData) {
    Log::Error("{}: the dance show ended without a save", Owner().name);
    co_return;
  }
  PlayerData& save = *data->playerData;
  // Counted only here, after the pose, so a show that is broken off does not count. The checkpoint
  // below goes out once per save, when the counter passes from 0 to 1.
  ++save.playCompleteDance;
  data->SaveData();
  if (save.playCompleteDance == 1) GAManager::Checkpoint(3, 3);
}

void DancingManager::CloseLastShot(float shotLength) {
  DancingWaitingRoom& room = *dancingWaitingRooms;
  // The aim below is worked out once from where each light stands now, so the holder must stop
  // turning first or it would carry any light under it off target.
  if (room.LightHoder) Tweens::KillTweensOf(*room.LightHoder);
  for (std::size_t k = 0; k < room.LightDirections.size(); ++k) {
    Object* light = room.LightDirections[k].Get();
    // Here light k takes spot k, so light 0 aims at the player, unlike in SetLightDirector. A
    // light without a spot of its own keeps its last sweep.
    const Object* spot = At(room.danceLocations, k);
    if (!light || !spot) continue;
    Tweens::KillTweensOf(*light);
    Tweens::Rotate(*light, FacingEuler(*light, spot->Position()), 2 * shotLength).SetEase(Ease::InOutCubic);
  }
  if (!audioSource_) return;
  AudioSource& music = *audioSource_;
  // The fade is timed to end with the shot: a 5-second shot waits 2 seconds and fades for 3. A
  // shot shorter than 3 seconds starts the fade at once, and it runs on into the closing time.
  FadeVolume(music, 0, kSongFadeOut)
      .SetEase(Ease::InSine)
      .SetDelay(std::max(0.f, shotLength - kSongFadeOut))
      .OnComplete([source = Ref<AudioSource>(&music)] {
        if (!source) return;
        // The shop music comes back only to a player who has music on; the song itself ignored the switch.
        const LevelScreens* screens = LevelScreens::Find();
        FeelingManager* feeling = Feeling();
        // Without a LevelScreens to ask, music counts as switched on.
        if ((screens && !screens->IsMusicOn()) || !feeling) return source->Stop();
        source->clip = feeling->bgSound.clip;
        source->loop = true;
        // The clip is swapped while silent, and the shop music then rises over 3 seconds after a
        // pause of half a second.
        source->volume = 0;
        source->Play();
        FadeVolume(*source, 1, kShopMusicFadeIn).SetDelay(kShopMusicDelay);
      });
}

void DancingManager::OnBackToMain(Action action, float delay) {
  Timer::Schedule(this, delay, [this, action = std::move(action)] {
    // `home` holds the director by a Ref and tests it after ReloadLevel, so `action` still runs if
    // the reload takes the director away.
    const auto home = [self = Ref<DancingManager>(this), action] {
      if (GameManager* game = GameManager::ins.Get()) game->ReloadLevel();
      if (self) {
        // The intro hides the plates, so leaving during it would otherwise keep them hidden.
        ShowPlates(self->player.Get(), self->showDancers_, true);
        self->EndLights();
        if (self->dancingWaitingRooms) self->dancingWaitingRooms->Owner().SetActive(false);
      }
      if (action) action();
    };
    // With no screens to cover the view, the way home runs at once, uncovered.
    if (LevelScreens* screens = LevelScreens::Find()) return screens->CoverScreen(home);
    home();
  });
}

// May be called at any time and more than once. The calls are cancelled even without a club. Only
// the holders' endless spins are killed; turns already under way on single lights end by
// themselves.
void DancingManager::EndLights() {
  CancelCalls(kLightDirectionRotate);
  CancelCalls(kLightFxRotate);
  if (!dancingWaitingRooms) return;
  for (const Ref<Object>* holder : {&dancingWaitingRooms->LightHoder, &dancingWaitingRooms->LightFXHoder})
    if (*holder) Tweens::KillTweensOf(**holder);
}

// Reactions and lights.

void DancingManager::ShowEmotion(int id) { EmoHolder::showEmotionCharacter.Raise(id); }

void DancingManager::SetLightDirector(int i) {
  if (!dancingWaitingRooms) return;
  DancingWaitingRoom& room = *dancingWaitingRooms;
  // All lights go off first, so that a shot has at most one; a negative number leaves the club
  // without direction lights.
  for (const Ref<Object>& light : room.LightDirections)
    if (light) light->SetActive(false);
  if (i < 0) return;
  Object* light = At(room.LightDirections, static_cast<std::size_t>(i));
  // Lights 0 to 2 aim at the dancers' spots, light 3 at the player's.
  const Object* spot = At(room.danceLocations, i == 3 ? 0 : static_cast<std::size_t>(i) + 1);
  if (!light) return;
  // For i = 2, light 2 aims at spot 3, the third dancer's. A light without a spot is switched on
  // but keeps its angle.
  light->SetActive(true);
  if (!spot) return;
  Tweens::KillTweensOf(*light);
  Tweens::Rotate(*light, FacingEuler(*light, spot->Position()), kLightAimTime);
}

void DancingManager::SetLightDirection(float time) {
  if (!dancingWaitingRooms) return;
  for (const Ref<Object>& light : dancingWaitingRooms->LightDirections) {
    if (!light) continue;
    // The intro leaves at most one direction light on, so the dance has to switch each one on
    // again.
    light->SetActive(true);
    TurnLocal(*light, Sweep(), time).SetEase(Ease::InOutCubic);
  }
}

void DancingManager::LightDirectionRotate() {
  if (!dancingWaitingRooms) return;
  DancingWaitingRoom& room = *dancingWaitingRooms;
  Spin(room.LightHoder.Get());
  for (const Ref<Object>& light : room.LightDirections) {
    if (!light) continue;
    light->SetActive(true);
    // Two sweeps of 2 seconds fill the 4-second period of the call. The second is added with
    // RotateLocal and a delay, because TurnLocal would kill the first.
    TurnLocal(*light, Sweep(), kSweepTime).SetEase(Ease::InOutCubic);
    Tweens::RotateLocal(*light, Sweep(), kSweepTime).SetDelay(kSweepTime).SetEase(Ease::InOutCubic);
  }
  for (const Ref<Object>& arrow : room.LightArrow) {
    if (!arrow) continue;
    arrow->SetActive(true);
    const auto draw = [] {
      // From -20 (which can come) towards -160 (which cannot).
      const int a = Random::Range(-20, -160);
      const int b = Random::Range(0, 180);
      return Vec3(static_cast<float>(a), static_cast<float>(b), 0);
    };
    TurnLocal(*arrow, draw(), kSweepTime).SetEase(Ease::InOutCubic);
    Tweens::RotateLocal(*arrow, draw(), kSweepTime).SetDelay(kSweepTime).SetEase(Ease::InOutCubic);
  }
}

void DancingManager::LightFXRotate() {
  if (!dancingWaitingRooms) return;
  for (const Ref<Object>& light : dancingWaitingRooms->LightFX) {
    if (!light) continue;
    light->SetActive(true);
    const int c = Random::Range(-160, 160);
    const int d = Random::Range(0, 160);
    // The turn takes 2 seconds but the call repeats every second, so each turn is replaced about
    // halfway and the lights keep moving as long as the calls run.
    TurnLocal(*light, {0, static_cast<float>(c), static_cast<float>(d)}, kFxTurnTime).SetEase(Ease::Linear);
  }
}

void DancingManager::PingPongLightFX() {
  if (!dancingWaitingRooms) return;
  const std::vector<Ref<Object>>& lights = dancingWaitingRooms->LightFX;
  if (lights.empty()) return;
  // With 4 lights this gives 0 to 3 blinks. The draws below are independent, so the same light can
  // come up twice.
  const int blinks = Random::Range(0, static_cast<int>(lights.size()));
  for (int n = 0; n < blinks; ++n) {
    const Ref<Object> light = lights[static_cast<std::size_t>(Random::Range(0, static_cast<int>(lights.size())))];
    // A light that is already off is passed over, which also keeps a light drawn twice from
    // getting a second timer.
    if (!light || !light->IsActiveSelf()) continue;
    light->SetActive(false);
    Timer::Schedule(this, kBlinkTime, [light] {
      if (light) light->SetActive(true);
    });
  }
}

// Music and dances.

void DancingManager::PlayMusicByKeyDance(const std::string& key) {
  // Kept before the source is checked: PlayDancing uses the key as the animation state, so the
  // dance works without sound.
  keyDance_ = key;
  if (!audioSource_) return;
  AudioSource& music = *audioSource_;
  const std::string* address = scriptableDancing ? scriptableDancing->GetAudioByKeyValuer(key) : nullptr;
  // A key without a song leaves the source silent; the show goes on.
  music.clip = address && loadSong ? loadSong(*address) : AudioClip();
  music.Play();
  music.volume = 0;
  FadeVolume(music, 1, kSongFadeIn);
}

// Draws nothing at random: it plays the song set in themeSongCurrent from the start.
void DancingManager::PlayRandomMusic() { PlayMusicByKeyDance(themeSongCurrent.keyDance); }

void DancingManager::PlayDancePose() {
  // The pose is asked for anew for each figure instead of once for the group.
  if (player) player->RefreshAnim(Character::ChooseFunAnim());
  for (const Ref<Enemy>& dancer : showDancers_)
    if (dancer) dancer->RefreshAnim(Character::ChooseFunAnim());
}

// Body and clothes have separate animators, so the same state has to start on all of them at once
// for the clothes to follow the body.
void DancingManager::RefersAnim(Character& figure, const std::string& state) {
  ForEachAnimator(figure, [&](Animator& animator) { animator.Play(state); });
}

void DancingManager::RefersAnim(Character& figure, const std::string& parameter, float value) {
  ForEachAnimator(figure, [&](Animator& animator) { animator.SetFloat(parameter, value); });
}

}  // namespace sashay
