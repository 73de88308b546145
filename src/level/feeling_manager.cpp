/*
 * Plays the game's sounds and music and throws pooled icons across the screen as rewards and
 * reactions. One source serves the short sounds and another the music, so the music methods all
 * act on the same state and the dance routine takes that source over for its whole timeline.
 * Coins, stars and faces are spawned from the pool, moved by tweens and given back when their
 * tween completes.
 */
#include "level/feeling_manager.h"

#include "engine/anim/tween.h"
#include "engine/core/random.h"
#include "level/level_screens.h"

namespace sashay {
namespace {

constexpr float kCoinScale = 0.65f;
constexpr float kFaceRise = 300;

UiImage* ImageOf(const Object& icon) { return icon.GetInChildren<UiImage>(); }

}  // namespace

void FeelingManager::PlaySoundOneShot(const SoundInfor& infor) {
  const LevelScreens* screens = LevelScreens::Find();
  // Without screens to ask, sound counts as on.
  if ((screens && !screens->IsSoundOn()) || !infor.clip || !SoundOne) return;
  SoundOne->clip = infor.clip;
  SoundOne->volume = infor.volume;
  SoundOne->PlayOneShot(infor.clip);
}

void FeelingManager::PlayBackgroundSound(const SoundInfor& infor, bool loop) {
  // Music that is already playing is left alone, even if another clip is asked for; stop it first
  // to change it.
  if (!infor.clip || !BackgroundSound || BackgroundSound->IsPlaying()) return;
  BackgroundSound->clip = infor.clip;
  BackgroundSound->volume = infor.volume;
  BackgroundSound->loop = loop;
  BackgroundSound->Play();
}

void FeelingManager::StopBgMusic() {
  if (BackgroundSound) BackgroundSound->Stop();
}

void FeelingManager::PauseBgMusic() {
  if (BackgroundSound) BackgroundSound->Pause();
}

void FeelingManager::PlayBgMusic() {
  if (!BackgroundSound) return;
  // A paused track goes on from where it was; otherwise the current clip is started.
  if (BackgroundSound->IsPaused()) return BackgroundSound->UnPause();
  BackgroundSound->Play();
}

void FeelingManager::PlayMusicDancing(AudioClip clip, float timeDance, std::function<void()> dance) {
  // The earlier routine has to end first, or two timelines would change the clip and volume of the
  // same source.
  StopRoutine(DanceMusic);
  DanceMusic = StartRoutine(ie_MusicDancing(std::move(clip), timeDance, std::move(dance)));
}

Routine FeelingManager::ie_MusicDancing(AudioClip clip, float timeDance, std::function<void()> dance) {
  if (!BackgroundSound) co_return;
  AudioSource& music = *BackgroundSound;
  music.Stop();
  music.clip = std::move(clip);
  music.volume = 1;
  music.FadeIn(3);  // From silence, since nothing sounds now.
  co_await Seconds{14};
  if (dance) dance();
  // Counted from the dance's start at 14 seconds. With timeDance 10 the fade begins at 22 seconds,
  // and the lasting dance music follows at 27.
  co_await Seconds{timeDance - 2};
  music.FadeOut(3, AudioSource::AfterFade::Keep);
  co_await Seconds{5};
  music.clip = bgMusicDance.clip;
  music.Play();
  music.FadeIn(3);
}

// A short random hop scatters the icons before they all fly to the same end. From x 100 the hop
// lands between -25 and 225. The callback plays the optional chime on arrival and returns the icon
// to the pool.
void FeelingManager::Fly(const ObjectTemplate& icon, Vec3 startPos, Vec3 endPos, float longestHop, bool chimes) {
  Object& flyer = ObjectPool::Spawn(icon, startPos, kNoRotation, efxHolder.Get());
  flyer.SetPosition(startPos);
  flyer.SetLocalScale(Vec3(kCoinScale));
  const Vec3 hop{startPos.x + Random::Range(-125.f, 125.f), startPos.y + Random::Range(-50.f, 50.f), 0};
  const float hopTime = Random::Range(0.3f, longestHop);
  const float flightTime = Random::Range(0.8f, 1.2f);
  Tweens::MakeSequence()
      .Append(Tweens::Move(flyer, hop, hopTime).SetEase(Ease::InQuad))
      .Append(Tweens::Move(flyer, {endPos.x, endPos.y, 0}, flightTime).SetEase(Ease::InQuad))
      .AppendCallback(WhileAlive(flyer, [self = Ref<FeelingManager>(this), chimes, &flyer] {
        if (chimes && self) self->PlaySoundOneShot(self->addGoldSound);
        ObjectPool::Despawn(flyer);
      }));
}

void FeelingManager::GetGoldFx(Vec3 startPos, Vec3 endPos) {
  if (!gold || !*gold) return;
  // A fresh bound before each coin: 15 to 24 coins, the smaller counts the likelier.
  for (int spawned = 0; spawned < Random::Range(15, 25); ++spawned) Fly(*gold, startPos, endPos, 0.8f, false);
}

void FeelingManager::GetStarFx(Vec3 startPos, Vec3 endPos, int startCount) {
  if (!star || !*star) return;
  for (int spawned = 0; spawned < startCount; ++spawned) Fly(*star, startPos, endPos, 0.7f, true);
}

void FeelingManager::ShowEmotionFx(Vec3 startPos, bool isFun) {
  if (emo && *emo) StartRoutine(ie_EmotionFx(startPos, isFun));
}

Routine FeelingManager::ie_EmotionFx(Vec3 startPos, bool isFun) {
  for (int i = 0; i < kEmotionCount; ++i) {
    co_await Seconds{0.2f};
    // Checked again after each wait, since the template may have gone in the meantime.
    if (!emo || !*emo) co_return;
    const float offset = Random::Range(0.f, 600.f);
    Object& face = ObjectPool::Spawn(*emo, startPos, kNoRotation, efxHolder.Get());
    UiImage* image = ImageOf(face);
    // A face from the pool may still be transparent from the fade of its last use.
    if (image) image->SetAlpha(1);
    const float v = Random::Range(0.f, 1.f);
    const Sprite& look = v < 0.33f ? (isFun ? fun1 : sad1) : v < 0.66f ? (isFun ? fun2 : sad2) : (isFun ? fun3 : sad3);
    if (image) image->sprite = look;
    face.SetPosition({startPos.x + offset, startPos.y, startPos.z});
    Tweens::MoveLocal(face, Axis::Y, kFaceRise, 2).SetEase(Ease::Linear).OnComplete(WhileAlive(face, [&face] {
      ObjectPool::Despawn(face);
    }));
    // The fade takes 1.9 seconds and the rise 2, so the face is invisible before it goes back to
    // the pool.
    if (image) Tweens::Fade(*image, 0, 1.9f).SetEase(Ease::InQuint);
  }
}

}  // namespace sashay
