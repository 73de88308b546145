/*
 * Pins down the rules of AudioSource, AudioClip and the master controls without a device, where
 * only stepped frames move time and results are exact to a frame. The tests start sources, advance
 * with PlayFor and compare play time, fade level, heard volume and the count of one-shots. Clip,
 * one-shots, fade and pause belong to a source, while the game pause, master volumes and switches
 * in Audio act across sources.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_fixture.h"
#include "engine/core/log.h"

namespace sashay {
namespace {

// The silent back end keeps every rule on the clock alone.
class SilentAudio : public ::testing::Test, public AudioTest {
 protected:
  SilentAudio() : AudioTest(Audio::Output::Silent) {}
};

TEST_F(SilentAudio, PlaysAClipForItsLength) {
  AudioSource& source = Source("sound", Sine(0.5f));
  EXPECT_TRUE(audio.IsSilent());
  source.Play();
  PlayFor(0.25);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.Time(), 0.25f, 1e-4f);
  PlayFor(0.2);
  EXPECT_TRUE(source.IsPlaying());
  // 15 + 12 + 3 = 30 frames, exactly the clip's 0.5 s. It ends on that frame, and its time goes
  // back to 0.
  PlayFor(0.05);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(source.Time(), 0);

  // Playing again starts from the beginning.
  source.Play();
  PlayFor(0.1);
  source.Play();
  EXPECT_EQ(source.Time(), 0);
}

TEST_F(SilentAudio, LoopsPastItsLength) {
  AudioSource& source = Source("music", Sine(0.5f), true);
  source.loop = true;
  source.Play();
  PlayFor(1.25);
  EXPECT_TRUE(source.IsPlaying());
  // 1.25 s is two full rounds of 0.5 s and 0.25 s into the third.
  EXPECT_NEAR(source.Time(), 0.25f, 1e-4f);
}

TEST_F(SilentAudio, OneShotsOverlapAndEndAfterTheirLength) {
  AudioSource& source = Source("sound", Sine(1));
  source.volume = 0.5f;
  source.Play();
  source.PlayOneShot(Sine(0.3f), 0.5f);
  PlayFor(0.1);
  source.PlayOneShot(Sine(0.3f));
  EXPECT_EQ(source.OneShotCount(), 2);
  // Now at 0.3 s: the first one-shot, begun at 0, is over, while the second, begun at 0.1, runs
  // until 0.4.
  PlayFor(0.2);
  EXPECT_EQ(source.OneShotCount(), 1);
  PlayFor(0.1);
  EXPECT_EQ(source.OneShotCount(), 0);
  // They ran beside the clip and left it alone.
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.Time(), 0.4f, 1e-4f);

  // A one-shot alone does not count as playing.
  AudioSource& other = Source("other", {});
  other.PlayOneShot(Sine(0.3f));
  EXPECT_FALSE(other.IsPlaying());
  EXPECT_EQ(other.OneShotCount(), 1);
}

TEST_F(SilentAudio, DeactivatingStopsAndReactivatingPlaysOnEnable) {
  AudioSource& source = Source("music", Sine(2), true);
  source.playOnEnable = true;
  source.loop = true;
  // The source was already enabled when playOnEnable was set, so it is switched off and on to
  // trigger it.
  source.SetEnabled(false);
  source.SetEnabled(true);
  EXPECT_TRUE(source.IsPlaying());

  source.PlayOneShot(Sine(1));
  // A running clip, a one-shot and a half-done fade give the deactivation below all three things
  // to clear.
  source.FadeOut(1);
  PlayFor(0.5);
  // Deactivating a parent reaches the source too.
  Object& parent = Object::Create("room");
  source.Owner().SetParent(&parent);
  parent.SetActive(false);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(source.OneShotCount(), 0);
  EXPECT_FALSE(source.IsFading());

  parent.SetActive(true);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_EQ(source.Time(), 0);
  // The fade had got to about 0.5. Starting anew resets the level, or the music would come back
  // too quiet.
  EXPECT_EQ(source.FadeLevel(), 1);
}

TEST_F(SilentAudio, AnInactiveObjectRefusesToPlay) {
  int warnings = 0;
  // Adds 1 for a line at exactly Warning level and 0 for others.
  const Log::Listener listener([&](Log::Level level, const std::string&) { warnings += level == Log::Level::Warning; });
  AudioSource& source = Source("sound", Sine(1));
  source.Owner().SetActive(false);
  source.Play();
  source.PlayOneShot(Sine(1));
  EXPECT_EQ(warnings, 2);
  source.Owner().SetActive(true);
  // The refused calls are dropped, not kept until the object is active again.
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(source.OneShotCount(), 0);
}

TEST_F(SilentAudio, ClipsWithoutSoundPlayNothing) {
  AudioSource& source = Source("sound", Sine(1));
  source.Play();
  source.clip = {};
  source.Play();  // also ends the clip that played
  EXPECT_FALSE(source.IsPlaying());
  // A clip that has sound data but no samples. Looping is the delicate case, since a length of
  // zero leaves nothing to wrap round.
  source.clip = AudioClip(std::make_shared<SoundData>());
  source.loop = true;
  source.Play();
  source.PlayOneShot(AudioClip(nullptr));
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(source.OneShotCount(), 0);
}

TEST(AudioClip, RefusesSamplesThatNoDeviceCouldPlay) {
  struct Case {
    int rate, channels;
    std::size_t samples;
  };
  // In turn: no rate, a negative rate, no channels, too many channels, and three samples that do
  // not divide into stereo frames. The nine samples make one whole frame of nine channels, so
  // there the channel count alone is at fault.
  for (const Case& bad : {Case{0, 2, 4}, Case{-44100, 2, 4}, Case{44100, 0, 4}, Case{44100, 9, 9}, Case{44100, 2, 3}}) {
    auto sound = std::make_shared<SoundData>(SoundData{bad.rate, bad.channels, {}});
    sound->samples.resize(bad.samples);
    EXPECT_THROW(AudioClip{sound}, std::invalid_argument) << bad.rate << " Hz, " << bad.channels << " channels";
  }
  EXPECT_FLOAT_EQ(Sine(0.5f, 22050, 1).Length(), 0.5f);
  EXPECT_EQ(AudioClip().Length(), 0);
}

TEST_F(SilentAudio, PausingHoldsASourceWhereItIs) {
  AudioSource& source = Source("sound", Sine(1));
  source.Play();
  source.PlayOneShot(Sine(0.2f));
  PlayFor(0.1);
  source.Pause();
  EXPECT_FALSE(source.IsPlaying());
  // Longer than what is left of the clip or the one-shot, so either would have ended if its time
  // still ran.
  PlayFor(1);
  EXPECT_EQ(source.OneShotCount(), 1);
  source.UnPause();
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.Time(), 0.1f, 1e-4f);
  // 0.1 s before the pause and 0.1 s after it add up to the one-shot's 0.2 s.
  PlayFor(0.1);
  EXPECT_EQ(source.OneShotCount(), 0);
  EXPECT_NEAR(source.Time(), 0.2f, 1e-4f);
}

TEST_F(SilentAudio, TheGamePauseHoldsEverySourceAndKeepsTheirOwnPauses) {
  AudioSource& music = Source("music", Sine(5), true);
  AudioSource& held = Source("held", Sine(5));
  held.Play();
  music.FadeIn(1);
  PlayFor(0.5);
  // Paused by its own call before the game pause begins, so that lifting the game pause can be
  // seen to leave it paused.
  held.Pause();
  audio.SetPaused(true);
  PlayFor(3);
  EXPECT_NEAR(music.Time(), 0.5f, 1e-4f);
  EXPECT_NEAR(music.FadeLevel(), 0.5f, 1e-4f);
  // Something that starts during the pause waits for its end.
  music.PlayOneShot(Sine(0.1f));
  // Ten times the one-shot's length, yet it is still waiting afterwards.
  PlayFor(1);
  EXPECT_EQ(music.OneShotCount(), 1);

  audio.SetPaused(false);
  PlayFor(0.25);
  // 0.5 s before the pause plus 0.25 s after it; the paused seconds count for neither the clip nor
  // its fade.
  EXPECT_NEAR(music.Time(), 0.75f, 1e-4f);
  EXPECT_NEAR(music.FadeLevel(), 0.75f, 1e-4f);
  EXPECT_EQ(music.OneShotCount(), 0);
  EXPECT_TRUE(held.IsPaused());
  EXPECT_NEAR(held.Time(), 0.5f, 1e-4f);
}

TEST_F(SilentAudio, MasterVolumesAndSwitchesSetWhatIsHeard) {
  AudioSource& music = Source("music", Sine(1), true);
  AudioSource& sound = Source("sound", Sine(1));
  music.volume = 0.8f;
  sound.volume = 0.5f;
  struct Case {
    float musicVolume, soundVolume;
    bool isMusicOn, isSoundOn;
    float heardMusic, heardSound;
  };
  // Heard volume is the source's volume times the master for its kind, or 0 when that kind is
  // switched off: 0.8 * 0.5 = 0.4 for music in the second case. In the last one 2 is taken as 1
  // and -1 as 0.
  for (const Case& step : {
           Case{1, 1, true, true, 0.8f, 0.5f}, Case{0.5f, 1, true, true, 0.4f, 0.5f},
           Case{0.5f, 0.5f, false, true, 0, 0.25f}, Case{1, 0.5f, true, false, 0.8f, 0},
           Case{2, -1, true, true, 0.8f, 0},  // master volumes stay within [0, 1]
       }) {
    audio.SetMusicVolume(step.musicVolume);
    audio.SetSoundVolume(step.soundVolume);
    audio.SetMusicOn(step.isMusicOn);
    audio.SetSoundOn(step.isSoundOn);
    // Neither source plays and no frame is stepped, so HeardVolume follows the settings by itself.
    EXPECT_FLOAT_EQ(music.HeardVolume(), step.heardMusic) << step.musicVolume << " " << step.isMusicOn;
    EXPECT_FLOAT_EQ(sound.HeardVolume(), step.heardSound) << step.soundVolume << " " << step.isSoundOn;
  }

  // Switched off, music goes on unheard and is found where it would be.
  audio.SetMusicOn(false);
  music.Play();
  PlayFor(0.5);
  audio.SetMusicOn(true);
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_NEAR(music.Time(), 0.5f, 1e-4f);
}

TEST_F(SilentAudio, FadesReachTheirLevelAndThenKeepPauseOrStop) {
  AudioSource& source = Source("music", Sine(10), true);
  source.volume = 0.5f;
  source.FadeIn(2);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_EQ(source.HeardVolume(), 0);
  PlayFor(1);
  // Half of the fade gives level 0.5, times the source's volume of 0.5.
  EXPECT_NEAR(source.HeardVolume(), 0.25f, 1e-4f);
  PlayFor(1);
  EXPECT_EQ(source.FadeLevel(), 1);
  EXPECT_FALSE(source.IsFading());
  EXPECT_FLOAT_EQ(source.HeardVolume(), 0.5f);

  struct Case {
    AudioSource::AfterFade then;
    bool isPlaying, isPaused;
    float level;
  };
  // Keep plays on at level 0 and Pause holds the source at level 0. Stop ends it and puts the
  // level back to 1, so that a later Play is heard.
  for (const Case& ending :
       {Case{AudioSource::AfterFade::Keep, true, false, 0}, Case{AudioSource::AfterFade::Pause, false, true, 0},
        Case{AudioSource::AfterFade::Stop, false, false, 1}}) {
    source.Play();
    source.FadeOut(0.5f, ending.then);
    PlayFor(0.25);
    // Expects the fade to have started from 1, so the level of 0 that Keep and Pause leave behind
    // must not survive the Stop and Play between cases.
    EXPECT_NEAR(source.FadeLevel(), 0.5f, 1e-4f);
    EXPECT_TRUE(source.IsPlaying());
    PlayFor(0.25);
    EXPECT_EQ(source.IsPlaying(), ending.isPlaying) << int(ending.then);
    EXPECT_EQ(source.IsPaused(), ending.isPaused) << int(ending.then);
    EXPECT_EQ(source.FadeLevel(), ending.level) << int(ending.then);
    source.Stop();
  }

  // A fade of no length is over at once; a fade in from where a fade out has got to turns it round.
  source.Play();
  source.FadeOut(0, AudioSource::AfterFade::Keep);
  // Read before any frame is stepped, so a fade of no length must act within the call.
  EXPECT_EQ(source.FadeLevel(), 0);
  source.FadeIn(1);
  PlayFor(0.5);
  source.FadeOut(1);
  source.FadeIn(1);
  PlayFor(0.25);
  // The last fade starts at 0.5 and spreads the remaining 0.5 over its full second: 0.5 + 0.5 *
  // 0.25 = 0.625. A fixed speed of 1 per second would give 0.75.
  EXPECT_NEAR(source.FadeLevel(), 0.625f, 1e-4f);
}

TEST_F(SilentAudio, ASongReplacesTheShopMusicAndTheShopMusicComesBack) {
  AudioSource& shop = Source("shop", Sine(30), true);
  AudioSource& song = Source("song", Sine(4), true);
  shop.loop = true;
  shop.Play();
  PlayFor(3);

  // The shop music keeps playing while it fades, so it pauses at 3 + 1 = 4 s.
  shop.FadeOut(1, AudioSource::AfterFade::Pause);
  song.FadeIn(1);
  PlayFor(1);
  EXPECT_TRUE(shop.IsPaused());
  EXPECT_NEAR(shop.Time(), 4, 1e-3f);
  EXPECT_EQ(song.FadeLevel(), 1);

  PlayFor(2);
  song.FadeOut(1);
  // FadeIn also ends the pause and goes on from 4 s. It starts at level 0, where the fade out left
  // it, so there is no jump in loudness.
  shop.FadeIn(1);
  EXPECT_TRUE(shop.IsPlaying());
  EXPECT_EQ(shop.HeardVolume(), 0);
  PlayFor(1);
  EXPECT_FALSE(song.IsPlaying());
  EXPECT_EQ(shop.FadeLevel(), 1);
  // The three seconds it spent paused are not counted: 4 s plus the one second of the fade.
  EXPECT_NEAR(shop.Time(), 5, 1e-3f);
}

TEST_F(SilentAudio, DestroyingTheObjectEndsItsSounds) {
  AudioSource& source = Source("sound", Sine(1));
  // Lets the test see that the component is gone without touching the dangling reference `source`.
  const Ref<AudioSource> ref = source;
  source.Play();
  source.PlayOneShot(Sine(1));
  source.Owner().Destroy();
  Frames(1);
  EXPECT_FALSE(ref);
  // Stepping on after the source is gone is harmless.
  Frames(5);
}

}  // namespace
}  // namespace sashay
