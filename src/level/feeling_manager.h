#pragma once

// The game's sound and its screen-space reward effects: one music source, one source for one-shots, the nineteen
// sound slots, and bursts of coins, stars and emoji faces made from pooled icons.

#include <functional>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/object_template.h"
#include "engine/ui/ui_image.h"
#include "framework/singletons.h"

namespace sashay {

struct SoundInfor {
  AudioClip clip;
  float volume = 1;
};

class FeelingManager : public SingletonComponent<FeelingManager> {
 public:
  Ref<AudioSource> BackgroundSound;  // Music; the dance show plays its songs here too.
  Ref<AudioSource> SoundOne;         // One-shots, which overlap.

  SoundInfor clickSound, bgSound, bgMusicDance, circleSound, timeUpSound, photoSound, audienceSound, clapSoundPerform,
      voteSound, drumSound, clapSoundWin, addGoldSound, wearFailSound, votay, votay_votay_haha, intro1, intro2,
      changedProcess, maxProcess;

  // Icons spawned through the pool, under `efxHolder`, a screen-space object. Each has a UiImage at its top or
  // below it: the emoji's is given its face and faded.
  const ObjectTemplate* gold = nullptr;
  const ObjectTemplate* star = nullptr;
  const ObjectTemplate* emo = nullptr;
  Ref<Object> efxHolder;
  Sprite fun1, fun2, fun3, sad1, sad2, sad3;

  RoutineHandle DanceMusic;

  // Nothing when the settings have sound off, or the slot has no clip.
  void PlaySoundOneShot(const SoundInfor& infor);
  // Nothing when the slot has no clip or music already plays; reads no setting.
  void PlayBackgroundSound(const SoundInfor& infor, bool loop);
  void StopBgMusic();
  void PauseBgMusic();
  void PlayBgMusic();
  // The test scene's dance: `clip` fades in, `dance` is called 14 s later, the music fades out timeDance - 2 s
  // after that and, 5 s on, the bonus music fades in. A new call ends the sequence still running.
  void PlayMusicDancing(AudioClip clip, float timeDance, std::function<void()> dance);

  // Canvas positions.
  void GetGoldFx(Vec3 startPos, Vec3 endPos);
  void GetStarFx(Vec3 startPos, Vec3 endPos, int startCount);
  void ShowEmotionFx(Vec3 startPos, bool isFun);

  static constexpr int kEmotionCount = 10;

 private:
  // One icon's hop from startPos and its flight to endPos; it chimes on arrival if asked, and goes back to the
  // pool.
  void Fly(const ObjectTemplate& icon, Vec3 startPos, Vec3 endPos, float longestHop, bool chimes);
  Routine ie_MusicDancing(AudioClip clip, float timeDance, std::function<void()> dance);
  Routine ie_EmotionFx(Vec3 startPos, bool isFun);
};

}  // namespace sashay
