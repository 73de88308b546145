/*
 * Runs audio sources against a real mixer on SDL's dummy driver and looks at the mixer channels
 * they occupy. The fixture selects the driver, opens the device and offers helpers that count
 * channels or find the single one playing. Two clocks are in play: Frames and PlayFor advance game
 * time at once, while RealSecondsUntil also sleeps, so that the mixer can play sound out. The last
 * test asks for a driver that does not exist and expects playback to go on by game time alone.
 */
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/audio/audio_fixture.h"
#include "engine/core/log.h"

namespace sashay {
namespace {

// SDL's dummy driver: a real mixer that plays in real time into nothing.
struct Dummy {
  // SDL reads the variable when it opens audio, so this has to run before an Audio for the device
  // is built.
  Dummy() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

// Bases are constructed in the order written, so Dummy sets the driver before AudioTest opens the
// device. Swapping the two would open whatever driver the machine has.
class DeviceAudio : public ::testing::Test, private Dummy, public AudioTest {
 protected:
  DeviceAudio() : AudioTest(Audio::Output::Device) {}

  // A fatal failure in SetUp makes googletest skip the test body, so no test looks for channels on
  // a silent back end.
  void SetUp() override { ASSERT_FALSE(audio.IsSilent()) << "the dummy driver did not open"; }

  int PlayingChannels() const {
    int playing = 0;
    for (const Audio::Channel& channel : audio.Channels()) playing += channel.isPlaying;
    return playing;
  }
  // The one channel that plays.
  Audio::Channel Playing() const {
    // Not fatal: with no channel playing the caller gets a default Channel, with several the first
    // one, and the test is already marked as failed.
    EXPECT_EQ(PlayingChannels(), 1);
    for (const Audio::Channel& channel : audio.Channels()) {
      if (channel.isPlaying) return channel;
    }
    return {};
  }

  // Steps frames in real time until `done`, and says how long that took; -1 when it took more than `limit`.
  double RealSecondsUntil(const std::function<bool()>& done, double limit = 3) {
    const auto start = std::chrono::steady_clock::now();
    const auto seconds = [&] {
      return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    // A step sleeps for about 5 ms but moves game time by 1/60 s, so game time runs ahead of real
    // time here. A sound timed by the game clock would end too early, and the lower bounds in the
    // tests below would catch it.
    while (!done()) {
      if (seconds() > limit) return -1;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      Frames(1);
    }
    return seconds();
  }
};

TEST_F(DeviceAudio, ASourcePlaysOnTheMixerAtItsVolume) {
  AudioSource& source = Source("sound", Sine(5));
  source.volume = 0.5f;
  source.Play();
  EXPECT_FLOAT_EQ(Playing().volume, 0.5f);

  audio.SetSoundOn(false);
  EXPECT_EQ(Playing().volume, 0);
  audio.SetSoundOn(true);
  audio.SetSoundVolume(0.5f);
  // The source's 0.5 times the master's 0.5.
  EXPECT_FLOAT_EQ(Playing().volume, 0.25f);
  source.volume = 1;
  // The volume is a plain field, so the channel takes it up at the next audio step; the master
  // setters above reached the channel without one.
  Frames(1);
  EXPECT_FLOAT_EQ(Playing().volume, 0.5f);

  source.Pause();
  EXPECT_TRUE(Playing().isPaused);
  audio.SetPaused(true);
  source.UnPause();
  EXPECT_TRUE(Playing().isPaused);  // the game's pause still holds it
  audio.SetPaused(false);
  EXPECT_FALSE(Playing().isPaused);

  source.Stop();
  EXPECT_EQ(PlayingChannels(), 0);
}

TEST_F(DeviceAudio, AOneShotEndsAfterItsLength) {
  AudioSource& source = Source("sound", {});
  source.PlayOneShot(Sine(0.3f));
  Frames(1);
  EXPECT_EQ(source.OneShotCount(), 1);
  // On the game clock 0.3 s is 18 frames, which could pass in some 0.09 s of real time, well under
  // the bound of 0.2.
  const double seconds = RealSecondsUntil([&] { return source.OneShotCount() == 0; });
  // The mixer plays it out at the device's pace, give or take a buffer or two.
  EXPECT_GT(seconds, 0.2);
  EXPECT_LT(seconds, 1.5);
  EXPECT_EQ(PlayingChannels(), 0);
}

TEST_F(DeviceAudio, ConvertsSoundOfAnotherFormForTheDevice) {
  // 0.3 s of this is 6615 samples. Read unconverted as 44100 Hz stereo they would be gone in 0.075
  // s, and the lower bound would fail.
  AudioSource& source = Source("sound", Sine(0.3f, 22050, 1));
  source.Play();
  EXPECT_TRUE(Playing().isPlaying);
  const double seconds = RealSecondsUntil([&] { return !source.IsPlaying(); });
  EXPECT_GT(seconds, 0.2);
  EXPECT_LT(seconds, 1.5);
}

TEST_F(DeviceAudio, TheMixerLoopsAClip) {
  AudioSource& source = Source("music", Sine(0.1f), true);
  source.loop = true;
  source.Play();
  // The condition is never met, so this just lets 0.5 s go by, five times the clip's length, and
  // returns -1.
  EXPECT_EQ(RealSecondsUntil([] { return false; }, 0.5), -1);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_TRUE(Playing().isPlaying);
}

TEST_F(DeviceAudio, AFadeBringsTheChannelToItsVolume) {
  AudioSource& source = Source("music", Sine(5), true);
  source.volume = 0.75f;
  source.FadeIn(0.5f);
  EXPECT_EQ(Playing().volume, 0);
  PlayFor(0.25);
  // Halfway through the fade the level is 0.5, and 0.5 * 0.75 = 0.375.
  EXPECT_NEAR(Playing().volume, 0.375f, 0.01f);
  PlayFor(0.25);
  EXPECT_FLOAT_EQ(Playing().volume, 0.75f);
  source.FadeOut(0.5f);
  PlayFor(0.5);
  EXPECT_EQ(PlayingChannels(), 0);
}

TEST_F(DeviceAudio, ChannelsGrowWithWhatSounds) {
  AudioSource& source = Source("sound", {});
  for (int i = 0; i < 40; ++i) source.PlayOneShot(Sine(2));
  EXPECT_EQ(PlayingChannels(), 40);
  source.Stop();
  EXPECT_EQ(PlayingChannels(), 0);
  // Freed channels are taken again before any more are made.
  const std::size_t made = audio.Channels().size();
  for (int i = 0; i < 40; ++i) source.PlayOneShot(Sine(2));
  EXPECT_EQ(audio.Channels().size(), made);
}

TEST_F(DeviceAudio, DeactivatingOrDestroyingTheObjectSilencesIt) {
  AudioSource& kept = Source("kept", Sine(5));
  kept.Play();
  AudioSource& source = Source("sound", Sine(5));
  source.Play();
  source.PlayOneShot(Sine(5));
  // One for the kept source, one for the other source's clip and one for its one-shot.
  EXPECT_EQ(PlayingChannels(), 3);
  source.Owner().SetActive(false);
  EXPECT_EQ(PlayingChannels(), 1);
  source.Owner().SetActive(true);
  // Activating the object again does not resume the clip, as playOnEnable was not set.
  source.Play();
  source.Owner().Destroy();
  // The doomed object is removed at the end of a frame.
  Frames(1);
  EXPECT_TRUE(kept.IsPlaying());
  EXPECT_EQ(PlayingChannels(), 1);
}

TEST(NoDevice, IsSilentAndSaysSoOnce) {
  const char* before = std::getenv("SDL_AUDIODRIVER");
  // Copied, because the setenv below may invalidate the pointer that getenv returned.
  const std::string driver = before ? before : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  std::vector<std::string> lines;
  {
    // Declared before the AudioTest so that it hears what opening the device logs. The block ends
    // both before the variable is restored and the lines are counted.
    const Log::Listener listener([&](Log::Level level, const std::string& line) {
      if (level >= Log::Level::Warning) lines.push_back(line);
    });
    AudioTest test(Audio::Output::Device);
    EXPECT_TRUE(test.audio.IsSilent());
    EXPECT_TRUE(test.audio.Channels().empty());
    // Everything still works on the clock.
    AudioSource& source = test.Source("sound", Sine(0.5f));
    source.Play();
    test.PlayFor(0.25);
    EXPECT_NEAR(source.Time(), 0.25f, 1e-4f);
    test.PlayFor(0.25);
    EXPECT_FALSE(source.IsPlaying());
  }
  // A variable that was not set is removed again rather than left empty, which SDL could read
  // differently.
  before ? setenv("SDL_AUDIODRIVER", driver.c_str(), 1) : unsetenv("SDL_AUDIODRIVER");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("silent"), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace sashay
