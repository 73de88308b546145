#include "engine/audio/audio_fixture.h"
#include "figures_fixture.h"
#include "level/feeling_manager.h"

namespace sashay {
namespace {

// A pooled screen icon: an image in a rectangle.
ObjectTemplate Icon(const char* name) {
  return ObjectTemplate(name, [](Object& icon) {
    icon.Add<UiRect>();
    icon.Add<UiImage>();
  });
}

// A sprite told apart by its pixels per unit.
Sprite Face(float mark) {
  Sprite sprite;
  sprite.pixelsPerUnit = mark;
  return sprite;
}

class FeelingTest : public test::FiguresTest {
 protected:
  FeelingTest() {
    feeling.BackgroundSound = &feeling.Owner().AddChild("music").Add<AudioSource>();
    feeling.BackgroundSound->isMusic = true;
    feeling.SoundOne = &feeling.Owner().AddChild("sounds").Add<AudioSource>();
    feeling.clickSound = {Sine(0.2f), 0.5f};
    feeling.bgSound = {Sine(3), 0.8f};
    feeling.bgMusicDance = {Sine(3), 1};
    feeling.addGoldSound = {Sine(5), 1};  // Outlasts every burst, so that the chimes can be counted.
    feeling.gold = &coin;
    feeling.star = &star;
    feeling.emo = &emoji;
    feeling.efxHolder = &Object::Create("efxHolder");
    feeling.fun1 = Face(1), feeling.fun2 = Face(2), feeling.fun3 = Face(3);
    feeling.sad1 = Face(11), feeling.sad2 = Face(12), feeling.sad3 = Face(13);
  }

  std::vector<Object*> Shown() const {
    std::vector<Object*> shown;
    for (Object& icon : feeling.efxHolder->Children())
      if (icon.IsActiveSelf()) shown.push_back(&icon);
    return shown;
  }

  ObjectTemplate coin = Icon("coin"), star = Icon("star"), emoji = Icon("emoji");
  FeelingManager& feeling = Object::Create("FeelingManager").Add<FeelingManager>();
};

TEST_F(FeelingTest, OneShotsFollowTheSoundSwitchAndMusicDoesNot) {
  struct Case {
    const char* what;
    bool hasScreens, isSoundOn, hasClip;
    int sounding;
  };
  for (const Case each : {Case{"sound on", true, true, true, 1}, Case{"sound off", true, false, true, 0},
                          Case{"no screens", false, false, true, 1}, Case{"no clip", true, true, false, 0}}) {
    feeling.SoundOne->Stop();
    screens.isSoundOn = each.isSoundOn;
    if (!each.hasScreens) screens.Detach();
    feeling.PlaySoundOneShot(each.hasClip ? feeling.clickSound : SoundInfor{});
    EXPECT_EQ(feeling.SoundOne->OneShotCount(), each.sounding) << each.what;
    if (each.hasClip && each.sounding) EXPECT_FLOAT_EQ(feeling.SoundOne->volume, 0.5f) << each.what;
    screens.Attach();
  }

  // The music reads no switch, and refuses to replace music that plays: not even its volume or loop change.
  feeling.PlayBackgroundSound(feeling.bgSound, true);
  EXPECT_TRUE(feeling.BackgroundSound->IsPlaying());
  feeling.PlayBackgroundSound(feeling.bgMusicDance, false);
  EXPECT_EQ(feeling.BackgroundSound->clip, feeling.bgSound.clip);
  EXPECT_FLOAT_EQ(feeling.BackgroundSound->volume, 0.8f);
  EXPECT_TRUE(feeling.BackgroundSound->loop);
  feeling.StopBgMusic();
  feeling.PlayBackgroundSound(feeling.bgMusicDance, false);
  EXPECT_EQ(feeling.BackgroundSound->clip, feeling.bgMusicDance.clip);
}

TEST_F(FeelingTest, StarsHopFlyAndChimeOnArrivalThenGoBackToThePool) {
  feeling.GetStarFx({100, 100, 0}, {900, 700, 0}, 0);
  EXPECT_TRUE(Shown().empty());

  feeling.GetStarFx({100, 100, 0}, {900, 700, 0}, 3);
  ASSERT_EQ(Shown().size(), 3u);
  for (const Object* icon : Shown()) {
    EXPECT_EQ(icon->Position(), Vec3(100, 100, 0));
    EXPECT_FLOAT_EQ(icon->LocalScale().x, 0.65f);
  }
  RunSeconds(0.25);  // Still hopping: no star is more than 125 across and 50 up or down from the start.
  for (const Object* icon : Shown()) {
    EXPECT_LE(std::abs(icon->Position().x - 100), 125.01f);
    EXPECT_LE(std::abs(icon->Position().y - 100), 50.01f);
  }
  EXPECT_EQ(feeling.SoundOne->OneShotCount(), 0);
  RunSeconds(1.8);  // The longest hop and flight: 0.7 + 1.2 s.
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(feeling.SoundOne->OneShotCount(), 3);

  // Coins: a fresh bound before each, 15 to 24 of them, and no chime.
  for (int burst = 0; burst < 20; ++burst) {
    feeling.GetGoldFx({100, 100, 0}, {900, 700, 0});
    EXPECT_GE(Shown().size(), 15u);
    EXPECT_LE(Shown().size(), 24u);
    RunSeconds(2.05);
    EXPECT_TRUE(Shown().empty());
  }
  EXPECT_EQ(feeling.SoundOne->OneShotCount(), 0);  // The stars' chimes are over, and no coin chimed since.
}

TEST_F(FeelingTest, TenFacesRiseOneEveryFifthOfASecondAndFade) {
  feeling.ShowEmotionFx({200, 300, 0}, true);
  RunSeconds(0.1);
  EXPECT_TRUE(Shown().empty());
  RunSeconds(0.15);
  ASSERT_EQ(Shown().size(), 1u);
  const Object& first = *Shown().front();
  EXPECT_GE(first.Position().x, 200);
  EXPECT_LE(first.Position().x, 800);
  EXPECT_NEAR(first.Get<UiImage>()->Alpha(), 1, 0.01f);
  RunSeconds(1.8);  // 2.05 s in: the tenth face has just come, the first has not yet reached the top.
  ASSERT_EQ(Shown().size(), 10u);
  for (const Object* face : Shown()) EXPECT_LT(face->Get<UiImage>()->sprite.pixelsPerUnit, 10) << "a fun face";
  RunSeconds(2.1);
  EXPECT_TRUE(Shown().empty());

  feeling.ShowEmotionFx({200, 300, 0}, false);
  RunSeconds(1.05);
  for (const Object* face : Shown()) EXPECT_GT(face->Get<UiImage>()->sprite.pixelsPerUnit, 10) << "a sad face";
}

TEST_F(FeelingTest, ANewDanceSequenceEndsTheOneBefore) {
  int first = 0, second = 0;
  feeling.PlayMusicDancing(Sine(30), 6, [&first] { ++first; });
  EXPECT_EQ(feeling.BackgroundSound->clip.Length(), 30);
  RunSeconds(10);
  const AudioClip song = Sine(40);
  feeling.PlayMusicDancing(song, 6, [&second] { ++second; });
  EXPECT_EQ(feeling.BackgroundSound->clip, song);
  RunSeconds(13.9);
  EXPECT_EQ(first + second, 0);
  RunSeconds(0.2);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  // timeDance - 2 s later the song fades out; 5 s after that the bonus music comes in.
  RunSeconds(4.1);
  EXPECT_TRUE(feeling.BackgroundSound->IsFading());
  EXPECT_EQ(feeling.BackgroundSound->clip, song);
  RunSeconds(5);
  EXPECT_EQ(feeling.BackgroundSound->clip, feeling.bgMusicDance.clip);
  EXPECT_TRUE(feeling.BackgroundSound->IsPlaying());
}

}  // namespace
}  // namespace sashay
