/*
 * Plays whole dance shows in simulated time in a club built from code, and checks figures, camera,
 * lights, music, events and scores at set moments. Build makes the club and wires the director;
 * StartShow then stamps the start, from which RunTo and the recorded reactions measure. The
 * moments add up: 1 s until the club appears, 2 s of walk, 12 s of intro, the dance clip, then 4 s
 * of applause and pose. The later tests raise the reaction event themselves and follow how an
 * outfit's points become faces and a verdict.
 */
#include <fmt/format.h>

#include "engine/audio/audio_fixture.h"
#include "figures_fixture.h"
#include "level/dancing_manager.h"
#include "level/emo_holder.h"
#include "services/analytics/ga_manager.h"
#include "services/firebase/firebase_manager.h"

namespace sashay {
namespace {

using Orvik::Firebase::FirebaseManager;

// Serves as the key of the song, as the dance named in the current theme and as the animator state
// with its clip, so the three uses must agree.
constexpr const char* kDance = "Dance_1";

// The analytics events that reach the client, by name.
struct Client final : Analytics {
  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>&) override { heard.push_back(name); }
  void SetUserProperty(const std::string&, const std::string&) override {}
  std::vector<std::string> heard;
};

// Makes the handler of a successful start callable, so that a test decides when Firebase counts as
// ready.
struct AnsweredFirebase : FirebaseManager {
  void Succeed() { OnInitSucceedHandler(); }
};

// The yaw that faces `to` from `from`, in [0, 360).
float YawTowards(Vec3 from, Vec3 to) { return ToEuler(LookRotation(to - from)).y; }

// Measures the short way round: 359 and 1 are 2 apart, not 358.
float Near360(float a, float b) { return std::abs(DeltaAngle(a, b)); }

// Gives the figure's animator a dance state of `length` seconds.
void AddDance(Character& figure, float length) {
  // The state goes into a copy, so the controller that the figure had, which others may hold too,
  // gains no dance.
  auto controller = std::make_shared<AnimatorController>(*figure.anim->Controller());
  auto clip = std::make_shared<ClipData>();
  clip->name = kDance;
  clip->length = length;
  controller->AddState(kDance, clip);
  figure.anim->SetController(controller);
}

// The club's markers and the dance clip's length.
struct Shape {
  // The number of reactions follows the intro markers less two: 6 give 4, 7 give 5 and 2 give
  // none.
  int introMarkers = 6, danceMarkers = 4;
  float danceLength = 8;
};

// Holds what outlasts a single club: the managers, the camera rig, the player and two dancers. The
// constructor wires these once, while Build can run again in the same test with another Shape.
class DanceTest : public test::FiguresTest {
 protected:
  DanceTest() {
    feeling.BackgroundSound = &feeling.Owner().AddChild("music").Add<AudioSource>();
    feeling.BackgroundSound->isMusic = true;
    feeling.SoundOne = &feeling.Owner().AddChild("sounds").Add<AudioSource>();
    feeling.bgSound = {shopMusic, 0.8f};
    rig.cam = &rig.Owner().Add<Camera>();
    rig.camHolder = &camHolder;
    rig.camJoystick = &Object::Create("rotJoystick").Add<Joystick>();
    rig.moveJoystick = &Object::Create("moveJoystick").Add<Joystick>();
    screens.moveStick = &Object::Create("moveStick");
    screens.rotStick = &Object::Create("rotStick");
    songs.DancingSongs = SerializableDictionary<std::string, std::string>({{kDance, "music/dance_1.ogg"}});
    analytics_.heard.reserve(64);
    // The way home puts the first pack back on.
    styles.styleList.push_back(StyleData{});
    // The event is static and outlives the test, while the lambda holds this fixture's address, so
    // the listener is tied to the life of reactionLog_.
    EmoHolder::showEmotionCharacter.AddListener(WhileAlive(reactionLog_, [this](int id) {
      reactions.push_back({id, Time::Now() - showStart});
    }));
  }

  // The club, its figures and the director; one frame runs so that everything has started.
  void Build(Shape shape = {}) {
    // A test that goes through several shapes builds a club for each, and the previous one must
    // not stay in the scene.
    if (club) club->Owner().Destroy();
    club = &Object::Create("Club").Add<DancingWaitingRoom>();
    Object& room = club->Owner();
    const auto point = [&room](const std::string& name, Vec3 at, Vec3 euler = Vec3(0)) {
      Object& marker = room.AddChild(name);
      marker.SetPosition(at);
      marker.SetEulerAngles(euler);
      return Ref<Object>(&marker);
    };
    // The player takes point 0 and dancer i takes point i + 1, here and at the dance spots, so
    // three figures need three points.
    for (int i = 0; i < 3; ++i) club->danceTeleport.push_back(point(fmt::format("tp{}", i), {2.f * i, 0, 8}));
    for (int i = 0; i < 4; ++i)
      club->danceLocations.push_back(point(fmt::format("spot{}", i), {3.f * i - 4, 0, 13}, {0, 180, 0}));
    for (int k = 0; k < shape.introMarkers; ++k) {
      Ref<Object> marker = point(fmt::format("intro{}", k), {static_cast<float>(k), 2, 4}, {10, 5.f * k, 0});
      // The two ends of a camera move: when the club opens the rig is at this child of the first
      // marker, and by 2.95 s at the marker itself.
      marker->AddChild("end").SetLocalPosition({0, 1, 0});
      club->cameraDirector.push_back(marker);
    }
    for (int i = 0; i < shape.danceMarkers; ++i)
      club->cameraDirections.push_back(point(fmt::format("shot{}", i), {-static_cast<float>(i), 3, 5}, {20, 0, 0}));
    Object& holder = room.AddChild("LightHoder");
    // The lights share this place, at x 0 above the row of spots at x -4, -1, 2 and 5, so aiming
    // at the first two means a yaw of 270 and at the others 90.
    holder.SetPosition({0, 6, 13});
    club->LightHoder = &holder;
    for (int i = 0; i < 4; ++i) club->LightDirections.push_back(&holder.AddChild(fmt::format("light{}", i)));
    club->LightArrow.push_back(&holder.AddChild("arrow"));
    Object& fx = room.AddChild("LightFXHoder");
    club->LightFXHoder = &fx;
    for (int i = 0; i < 2; ++i) club->LightFX.push_back(&fx.AddChild(fmt::format("fx{}", i)));
    club->TestScale_Grp = &room.AddChild("TestScale_Grp");
    // The player's reaction scores its outfit.
    EmoHolder& judge = room.AddChild("playerEmo").Add<EmoHolder>();
    // Matches the fourth reaction of the intro, which is therefore the one that scores the
    // player's outfit. This holder has no bubbles, as only its total matters here.
    judge.id = 4;
    judge.player = &player;

    // Switched on here so that the check after StartShow can see the show switch it off, and so
    // that a later Build starts from the same state.
    player.agent->SetEnabled(true);
    director.cameraController = &rig;
    director.player = &player;
    director.enemieDancings = {&dancers[0].get(), &dancers[1].get()};
    director.dancingWaitingRooms = club;
    director.moveJointStick = screens.moveStick;
    director.rotJointStick = screens.rotStick;
    director.scriptableDancing = &songs;
    // Takes the place of loading: checks that the dance led to the address in the song dictionary,
    // and returns the clip at once, so that no loading time shifts the moments.
    director.loadSong = [this](const std::string& address) {
      EXPECT_EQ(address, "music/dance_1.ogg");
      return song;
    };
    director.themeSongCurrent = {"Pop", kDance, {}};
    for (Character* figure : {static_cast<Character*>(&player), static_cast<Character*>(&dancers[0].get()),
                              static_cast<Character*>(&dancers[1].get())})
      AddDance(*figure, shape.danceLength);
    game.isPlayDancing = true;
    RunFrame();
  }

  // Starts the show as the dance HUD does when its clock runs out.
  void StartShow() {
    // Taken before the call, so that the director's first delay counts in full.
    showStart = Time::Now();
    reactions.clear();
    director.OnStartDancingLight();
  }
  // Seconds into the show. RunTo stops at the first frame that reaches its moment, with 1e-6 of
  // slack so that rounding in the summed time does not cost an extra frame.
  double Since() const { return Time::Now() - showStart; }
  // Frames until `moment` seconds into the show.
  void RunTo(double moment) {
    while (Since() < moment - 1e-6) RunFrame();
  }
  // Looks through the canvases opened so far, so a result from an earlier show still counts; a
  // test that times another show clears the list first.
  bool IsResultOpen() const { return std::ranges::count(screens.opened, CanvasID::CanvasEndDance) > 0; }
  double RunToResult() {
    // Gives up after 3600 frames, so a show that never ends fails on its time instead of hanging
    // the run.
    for (int frame = 0; frame < 60 * 60 && !IsResultOpen(); ++frame) RunFrame();
    return Since();
  }
  long Heard(const std::string& event) const { return std::ranges::count(analytics_.heard, event); }
  void ListenToAnalytics() {
    AnsweredFirebase& firebase = Object::Create("FirebaseManager").Add<AnsweredFirebase>();
    // Gives the new component a frame to start before it reports success.
    RunFrame();
    firebase.Succeed();
  }
  AudioSource& Music() { return *feeling.BackgroundSound; }

  struct Reaction {
    int id;
    double at;
  };

  AudioClip shopMusic = Sine(3), song = Sine(40);
  FeelingManager& feeling = Object::Create("FeelingManager").Add<FeelingManager>();
  // Must stay above rig, which is created as a descendant of it.
  Object& camHolder = Object::Create("camHolder");
  CameraController& rig = camHolder.AddChild("Camera").Add<CameraController>();
  PlayerController& player = NewPlayer({0, 0, -3});
  // An array cannot hold plain references, hence the wrappers and the get() calls; the figures
  // themselves belong to the scene.
  std::array<std::reference_wrapper<Enemy>, 2> dancers{NewEnemy("Ann", {3, 0, -3}), NewEnemy("Bea", {-3, 0, -3})};
  Ref<DancingWaitingRoom> club;
  DancingManager& director = Object::Create("DancingManager").Add<DancingManager>();
  ScriptableDancing songs;
  CustomStyleManager& styles = Object::Create("CustomStyleManager").Add<CustomStyleManager>();
  double showStart = 0;
  std::vector<Reaction> reactions;

 private:
  Client analytics_;
  Object& reactionLog_ = Object::Create("reactionLog");
};

TEST_F(DanceTest, TheShowRunsFromTheWalkThroughTheIntroAndTheShotsToTheResult) {
  Build();
  ListenToAnalytics();
  // Worth 4 points and the one thing put on for this test, so the total checked after the intro
  // can only come from it.
  player.ChooseClothesType(Stock(HatType::Hat3, 4));
  EXPECT_FALSE(club->Owner().IsActiveSelf()) << "the club waits hidden";
  camHolder.SetParent(&player.Owner());

  StartShow();
  EXPECT_EQ(screens.closed, std::vector{CanvasID::CanvasNewConcept});
  EXPECT_FALSE(screens.moveStick->IsActiveSelf());
  EXPECT_FALSE(player.agent->IsEnabled());
  EXPECT_EQ(Heard("checkpoint_04_01"), 1);

  // One second later everyone is in the club, and the song starts whatever the music switch says.
  screens.isMusicOn = false;
  while (!club->Owner().IsActiveSelf()) RunFrame();
  // The loop above ends on the frame that shows the club, so this measures the delay before it
  // opens.
  EXPECT_NEAR(Since(), 1, 0.02);
  EXPECT_TRUE(club->Owner().IsActiveSelf());
  EXPECT_FALSE(club->TestScale_Grp->IsActiveSelf());
  EXPECT_EQ(camHolder.Parent(), nullptr);
  EXPECT_LT(glm::distance(rig.Owner().Position(), club->cameraDirector[0]->Child(0).Position()), 0.1f);
  // The walk has taken its first step.
  EXPECT_LT(glm::distance(player.Owner().Position(), club->danceTeleport[0]->Position()), 0.25f);
  EXPECT_LT(glm::distance(dancers[1].get().Owner().Position(), club->danceTeleport[2]->Position()), 0.25f);
  EXPECT_EQ(Music().clip, song);
  EXPECT_TRUE(Music().IsPlaying());

  // The walk takes 2 s; the camera reaches the first marker.
  RunTo(2.95);
  EXPECT_LT(glm::distance(rig.Owner().Position(), club->cameraDirector[0]->Position()), 0.01f);
  RunTo(3.05);
  for (int i = 0; i < 2; ++i)
    EXPECT_LT(glm::distance(dancers[i].get().Owner().Position(), club->danceLocations[i + 1]->Position()), 0.01f);
  EXPECT_LT(glm::distance(player.Owner().Position(), club->danceLocations[0]->Position()), 0.01f);
  EXPECT_NEAR(Music().volume, 1, 1e-3f);

  // The intro: four shots of 3 s, reactions 1 to 4, light k - 1 alone aimed at spots 1, 2, 3 and 0.
  for (int k = 1; k <= 4; ++k) {
    // Looks 1.1 s into shot k, at 7.1 s for the second, when the light has finished turning to its
    // spot. The reaction itself came at the start of the shot, 6.0 s.
    RunTo(3.0 + 3 * (k - 1) + 1.1);
    ASSERT_EQ(reactions.size(), static_cast<std::size_t>(k));
    EXPECT_EQ(reactions.back().id, k);
    EXPECT_NEAR(reactions.back().at, 3.0 + 3 * (k - 1), 0.05);
    for (int light = 0; light < 4; ++light)
      EXPECT_EQ(club->LightDirections[light]->IsActiveSelf(), light == k - 1) << "shot " << k;
    const Object& lit = *club->LightDirections[k - 1];
    // The dancers' spots and the spare one come first and the player's, number 0, comes last,
    // together with reaction 4.
    const Vec3 spot = club->danceLocations[k == 4 ? 0 : k]->Position();
    EXPECT_LT(Near360(lit.EulerAngles().y, YawTowards(lit.Position(), spot)), 0.5f) << "shot " << k;
  }
  RunTo(3.0 + 12 - 0.05);
  // At 14.95 s the fourth shot is about to end, at the child of marker 4 and not of marker 3,
  // since marker 0 served the walk.
  EXPECT_LT(glm::distance(rig.Owner().Position(), club->cameraDirector[4]->Child(0).Position()), 0.01f);
  EXPECT_EQ(director.totalPoint, 4) << "the player's reaction scored the outfit";

  // The dance: its clip of 8 s over four shots of 2 s, the camera holding each marker.
  RunTo(15.1);
  EXPECT_EQ(player.anim->CurrentState(), kDance);
  EXPECT_EQ(dancers[0].get().anim->CurrentState(), kDance);
  for (int i = 0; i < 4; ++i) {
    // The middle of each shot, at 16, 18, 20 and 22 s, keeps the check clear of the cuts, which
    // come a few frames after the even numbers.
    RunTo(15.0 + 2 * i + 1);
    EXPECT_LT(glm::distance(rig.Owner().Position(), club->cameraDirections[i]->Position()), 1e-3f) << "shot " << i;
  }
  // At the last shot the lights turn to the spots over 4 s, and the song fades over 3 s; the music switch is off,
  // so the shop music stays away.
  RunTo(25.2);
  // The last shot starts near 21 s, so the fade ends near 24 and the turns near 25; at 25.2 both
  // are over.
  for (int k = 0; k < 4; ++k) {
    const Object& light = *club->LightDirections[k];
    EXPECT_LT(Near360(light.EulerAngles().y, YawTowards(light.Position(), club->danceLocations[k]->Position())), 0.5f);
  }
  EXPECT_FALSE(Music().IsPlaying());

  // Applause 2 s, pose 2 s, then the result; the first completed show logs its checkpoint.
  EXPECT_FALSE(IsResultOpen());
  // The pose may be any of these, so the check accepts each of them and only rules out that the
  // dance still runs.
  EXPECT_THAT(std::string(player.anim->CurrentState()), testing::AnyOf("Dance", "Excited", "Jump", "Cheer", "Cute"));
  // Made of 15.05 s up to the dance, 8 s of clip and 4 s of applause and pose.
  EXPECT_NEAR(RunToResult(), 27.05, 0.05);
  EXPECT_EQ(Save().playCompleteDance, 1);
  EXPECT_EQ(Heard("checkpoint_03_03"), 1);

  // The lights end with the show, once the turns under way have finished.
  RunSeconds(2.1);
  const Quat fx = club->LightFX[0]->LocalRotation();
  const Quat spin = club->LightFXHoder->Rotation();
  // Not a whole number on purpose of the check: the effect lights turn once a second, so after 2
  // or 3 s a spin still running would look the same as one that stopped.
  RunSeconds(2.5);
  EXPECT_EQ(club->LightFX[0]->LocalRotation(), fx);
  EXPECT_EQ(club->LightFXHoder->Rotation(), spin);

  // Home: under the cover the level reloads and the club hides.
  director.OnBackToMain([] {}, 0.1f);
  RunSeconds(0.2);
  EXPECT_FALSE(club->Owner().IsActiveSelf());
  EXPECT_GT(std::ranges::count(screens.opened, CanvasID::CanvasStart), 0);

  // A second show counts, and logs no second checkpoint.
  screens.opened.clear();
  StartShow();
  EXPECT_NEAR(RunToResult(), 27.05, 0.05);
  EXPECT_EQ(Save().playCompleteDance, 2);
  // The completion is logged for the first full show alone, while the start is logged for each,
  // hence 1 here and 2 on the next line.
  EXPECT_EQ(Heard("checkpoint_03_03"), 1);
  EXPECT_EQ(Heard("checkpoint_04_01"), 2);
  EXPECT_THAT(problems, testing::IsEmpty());
}

TEST_F(DanceTest, TheClubsShapeSetsTheShotsAndTheReactions) {
  struct Case {
    const char* what;
    Shape shape;
    std::vector<int> reactions;
    double result;  // Seconds into the show.
  };
  // Walk 1 + 2 s, intro 12 s, two frame ends, the dance, applause and pose 4 s.
  for (const Case& each : {Case{"one dance marker", {6, 1, 8}, {1, 2, 3, 4}, 15.05 + 8 + 4},
                           Case{"no dance marker", {6, 0, 8}, {1, 2, 3, 4}, 15.05 + 4},
                           Case{"two intro markers", {2, 4, 8}, {}, 15.05 + 8 + 4},
                           Case{"seven intro markers", {7, 4, 8}, {1, 2, 3, 4, 5}, 15.05 + 8 + 4}}) {
    SCOPED_TRACE(each.what);
    screens.opened.clear();
    Build(each.shape);
    StartShow();
    RunTo(15.2);
    // The only shot is the last: the holder's spin ends as the dance starts.
    EXPECT_EQ(Tweens::IsTweening(*club->LightHoder), each.shape.danceMarkers != 1);
    // Without a dance marker the 8 s of the clip drop out, which gives 19.05 s. The intro takes
    // its 12 s with two, six or seven markers alike.
    EXPECT_NEAR(RunToResult(), each.result, 0.05);
    // Only the ids are compared here, in the order in which they came.
    std::vector<int> ids;
    for (const Reaction& reaction : reactions) ids.push_back(reaction.id);
    EXPECT_EQ(ids, each.reactions);
    // Ends this show and lets a frame pass before the next Build destroys the club it ran in.
    director.OnBackToMain(nullptr, 0);
    RunFrame();
  }
  EXPECT_THAT(problems, testing::IsEmpty());
}

TEST_F(DanceTest, TheSongFadesOutOverTheLastThreeSecondsAndTheShopMusicFollows) {
  struct Case {
    Shape shape;
    double fadeStart;  // Into the show: the last shot's start, or 3 s before its end.
  };
  // The dance starts 15.03 s in. A shot of 8 s fades in its last 3; one of 2 s fades from its start and past its end.
  for (const Case each : {Case{{6, 1, 8}, 15.03 + 5}, Case{{6, 4, 8}, 15.03 + 6}}) {
    SCOPED_TRACE(each.fadeStart);
    Build(each.shape);
    StartShow();
    // With one marker the fade runs from 20.03 s to the end of the dance at 23.03. With four, the
    // last shot starts at 21.03 and the fade lasts until 24.03, a second past the dance.
    RunTo(each.fadeStart - 0.05);
    EXPECT_EQ(Music().clip, song);
    EXPECT_GT(Music().volume, 0.99f);
    RunTo(each.fadeStart + 1.5);
    // A loose bound: it shows that the fade is under way without fixing its curve.
    EXPECT_LT(Music().volume, 0.9f);
    RunTo(each.fadeStart + 3.05);
    // The clip changes as soon as the song is silent, but it is not heard yet: the volume stays
    // near 0 until 3.5 s after the fade began.
    EXPECT_EQ(Music().clip, shopMusic);
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_TRUE(Music().loop);
    RunTo(each.fadeStart + 3.45);
    EXPECT_LT(Music().volume, 0.01f) << "the shop music waits 0.5 s";
    RunTo(each.fadeStart + 6.6);
    // After 3 s of fade and 0.5 s of silence, the rise has to be complete within the 3.1 s that
    // remain.
    EXPECT_NEAR(Music().volume, 1, 1e-3f);
    RunToResult();
    director.OnBackToMain(nullptr, 0);
    RunFrame();
  }
}

TEST_F(DanceTest, ADancerWithoutATeleportPointIsLeftOutAndANewShowPilesNoSecondSpin) {
  Build();
  // Leaves points 0 and 1, for the player and the first dancer; the second dancer would need point
  // 2.
  club->danceTeleport.pop_back();
  const Vec3 left = dancers[1].get().Owner().Position();
  StartShow();
  RunTo(16);
  EXPECT_THAT(problems, testing::ElementsAre(testing::HasSubstr("danceLocations[i] is missing")));
  // Compared exactly, because a dancer that is left out must not be moved at all.
  EXPECT_EQ(dancers[1].get().Owner().Position(), left);
  EXPECT_NE(dancers[1].get().anim->CurrentState(), kDance);
  EXPECT_EQ(dancers[0].get().anim->CurrentState(), kDance);
  EXPECT_EQ(director.ShowDancers().size(), 1u);

  // Set up twice, the effect lights still turn once a second.
  director.InitDancingRoom();
  // The repeated call is the point of the check: a turn added on top of the first would double the
  // speed.
  director.InitDancingRoom();
  RunFrame();
  const float before = club->LightFXHoder->EulerAngles().y;
  RunSeconds(0.25);
  // A quarter of a second at one turn a second is 90 degrees; two spins at once would give 180.
  EXPECT_NEAR(DeltaAngle(before, club->LightFXHoder->EulerAngles().y), 90, 2);
  director.EndLights();
}

TEST_F(DanceTest, NoSeatIsTakenOnceTheDanceClockHasRunOut) {
  Build();
  // The dance level's clocks: the shopping one set to 2 at its start, the dance one run out.
  screens.hudTime = {2, 0};
  Object& chair = Object::Create("chair");
  chair.SetPosition({4, 0.5f, 4});
  const Vec3 at = player.Owner().Position();
  player.SitDown(chair);
  player.EnterSkinCapsule(chair);
  // Both ways of taking the seat have been tried, and this wait lets a move or a canvas that comes
  // late show itself.
  RunSeconds(1.1);
  EXPECT_EQ(player.Owner().Position(), at);
  EXPECT_TRUE(screens.opened.empty());
  EXPECT_TRUE(player.agent->IsEnabled());
}

// The bubbles.

TEST(EmotionFaces, CountsGiveFacesAndTotalsGiveVerdicts) {
  struct Case {
    int count;
    // The index of the face, 0 for the highest counts. Without a dress, 3 is enough for face 0,
    // and face 2 comes at exactly 0, so -1 gives the middle one. With a dress, 3 gives the middle
    // face and 8 is needed for face 0.
    int normal, dress;
  };
  for (const Case each :
       {Case{-1, 1, 2}, Case{0, 2, 2}, Case{1, 1, 2}, Case{2, 1, 2}, Case{3, 0, 1}, Case{7, 0, 1}, Case{8, 0, 0}}) {
    EXPECT_EQ(EmotionDirector::FaceFor(each.count, false), each.normal) << each.count;
    EXPECT_EQ(EmotionDirector::FaceFor(each.count, true), each.dress) << each.count;
  }
  // Takes each border from both sides: verdict 2 up to 6, verdict 1 from 7 to 15, and verdict 0
  // from 16.
  for (const auto& [total, verdict] : {std::pair{0, 2}, {6, 2}, {7, 1}, {15, 1}, {16, 0}, {40, 0}})
    EXPECT_EQ(EmotionDirector::VerdictFor(total), verdict) << total;
}

class EmoHolderTest : public DanceTest {
 protected:
  // A holder with six bubbles sharing one verdict spot, judging `figure`.
  EmoHolder& NewHolder(Character* figure, int holderId) {
    Object& root = Object::Create("EmoHolder");
    EmoHolder& holder = root.Add<EmoHolder>();
    holder.id = holderId;
    holder.player = figure;
    // The six bubbles share this one spot, so a reaction ends in a single verdict and not in six.
    Object& spot = root.AddChild("posCost");
    for (int i = 0; i < 3; ++i) spot.AddChild(fmt::format("verdict{}", i));
    for (int group = 0; group < 6; ++group) {
      Object& bubble = root.AddChild(fmt::format("bubble{}", group));
      EmotionDirector& director = bubble.Add<EmotionDirector>();
      director.posCost = &spot;
      director.lineEmo = &bubble.AddChild("line");
      for (int i = 0; i < 3; ++i) director.emotions.push_back(&bubble.AddChild(fmt::format("face{}", i)));
      holder.emotionDirectors[static_cast<std::size_t>(group)] = &director;
    }
    // VerdictShown reads costEmotions, which is not set here and has to be filled by the time this
    // frame ends.
    RunFrame();
    return holder;
  }
  // The face that bubble `group` shows, or -1.
  static int FaceShown(const EmoHolder& holder, int group) {
    // Returns the lowest active face, so it would not reveal a second one shown at the same time.
    const EmotionDirector& bubble = *holder.emotionDirectors[static_cast<std::size_t>(group)];
    for (int i = 0; i < 3; ++i)
      if (bubble.emotions[static_cast<std::size_t>(i)]->IsActiveSelf()) return i;
    return -1;
  }
  static int VerdictShown(const EmoHolder& holder) {
    // Any bubble would do, as the verdicts hang under the spot they share.
    const EmotionDirector& bubble = *holder.emotionDirectors[0];
    for (int i = 0; i < 3; ++i)
      if (bubble.costEmotions[static_cast<std::size_t>(i)]->IsActiveSelf()) return i;
    return -1;
  }
  static void SetPoints(Character& figure, std::vector<std::pair<ItemType, int>> points) {
    // Clears the previous outfit first, so categories that are not listed do not carry their old
    // points into the new total.
    figure.ResetPoint();
    for (const auto& [category, value] : points) figure.points[static_cast<std::size_t>(category)] = value;
  }
};

TEST_F(EmoHolderTest, GroupsTakeTheHeadAndDressRules) {
  Character& figure = Object::Create("figure").Add<Character>();
  struct Case {
    const char* what;
    std::vector<std::pair<ItemType, int>> points;
    bool isDress;
    // In order: head, the larger of wing and bag, upper body or dress, skirt, neck, shoes. For the
    // head the glasses count only when the hat beats the hair, so hair 3, hat 5 and glasses 9 give
    // 9, while a tie of 4 and 4 gives 4.
    std::array<int, 6> groups;
  };
  using enum ItemType;
  for (const Case& each : {
           Case{"hair beats hat", {{Hair, 5}, {Hat, 3}, {Glass, 9}}, false, {5, 0, 0, 0, 0, 0}},
           Case{"hat beats hair: glasses count", {{Hair, 3}, {Hat, 5}, {Glass, 9}}, false, {9, 0, 0, 0, 0, 0}},
           Case{"tie of hair and hat", {{Hair, 4}, {Hat, 4}, {Glass, 9}}, false, {4, 0, 0, 0, 0, 0}},
           Case{"the larger accessory", {{Wing, 2}, {Bag, 4}, {Neck, 1}, {Shoe, 3}}, false, {0, 4, 0, 0, 1, 3}},
           Case{"shirt and skirt", {{Shirt, 3}, {Skirt, 2}, {FullDress, 9}}, false, {0, 0, 3, 2, 0, 0}},
           Case{"a dress", {{Shirt, 3}, {Skirt, 2}, {FullDress, 9}}, true, {0, 0, 9, 0, 0, 0}},
       }) {
    SetPoints(figure, each.points);
    // The worn item decides, not the points: the case of shirt and skirt carries 9 points for a
    // dress that is not worn, and they must be ignored.
    figure.itemDress = each.isDress ? &Object::Create("dress").Add<Item>() : nullptr;
    const EmoHolder::Points points = EmoHolder::GroupPoints(figure);
    EXPECT_EQ(points.group, each.groups) << each.what;
    EXPECT_EQ(points.isDress, each.isDress) << each.what;
  }
}

TEST_F(EmoHolderTest, EachReactionShowsItsFacesAndAVerdictOfThisOutfitAlone) {
  Character& figure = Object::Create("figure").Add<Character>();
  EmoHolder& holder = NewHolder(&figure, 2);
  EmoHolder& empty = NewHolder(nullptr, 2);
  using enum ItemType;
  // Hair 5, bag 0, dress 5 and neck 1 make the 11 expected below; the skirt's 4 do not count under
  // a dress.
  SetPoints(figure, {{Hair, 5}, {Bag, 0}, {FullDress, 5}, {Skirt, 4}, {Neck, 1}});
  figure.itemDress = &Object::Create("dress").Add<Item>();

  EmoHolder::showEmotionCharacter.Raise(1);
  RunSeconds(1);
  EXPECT_EQ(FaceShown(holder, 0), -1) << "another dancer's id";

  EmoHolder::showEmotionCharacter.Raise(2);
  EXPECT_EQ(holder.totalPoint, 11);
  EXPECT_EQ(empty.totalPoint, 0) << "a holder with no figure ignores every id";
  RunSeconds(0.65);
  // Hair 5 gives face 0, bag 0 gives face 2 and neck 1 the middle one. A plain count of 5 would
  // give face 0 too, so the dress shows that its own borders are used.
  EXPECT_EQ(FaceShown(holder, 0), 0);
  EXPECT_EQ(FaceShown(holder, 1), 2);
  EXPECT_EQ(FaceShown(holder, 2), 1) << "a dress of 5 is the middle face";
  EXPECT_EQ(FaceShown(holder, 3), -1) << "no lower-body bubble under a dress";
  EXPECT_EQ(FaceShown(holder, 4), 1);
  EXPECT_FALSE(holder.emotionDirectors[3]->lineEmo->IsActiveSelf());
  // Now 3.5 s after the event: the verdict for 11 points, the middle one, has taken the place of
  // the faces.
  RunSeconds(2.85);
  EXPECT_EQ(VerdictShown(holder), 1);
  EXPECT_EQ(FaceShown(holder, 0), -1) << "the faces flew into the verdict";
  RunSeconds(3.5);
  EXPECT_EQ(VerdictShown(holder), -1);

  // The next show's outfit scores 5: its verdict is the worst, not that of 16 points in all.
  SetPoints(figure, {{Shoe, 5}});
  // Left on, the dress would keep the skirt's bubble out and have the dress rules applied to the
  // new outfit.
  figure.itemDress = nullptr;
  EmoHolder::showEmotionCharacter.Raise(2);
  // Added to the earlier 11 this would be 16, the first total with verdict 0, so a total that was
  // not cleared would show.
  EXPECT_EQ(holder.totalPoint, 5);
  RunSeconds(3.5);
  EXPECT_EQ(VerdictShown(holder), 2);

  // A disabled holder does not listen.
  SetPoints(figure, {{Shoe, 3}});
  holder.SetEnabled(false);
  EmoHolder::showEmotionCharacter.Raise(2);
  // The outfit is now worth 3, so a holder that still listened would have changed its total.
  EXPECT_EQ(holder.totalPoint, 5);
}

}  // namespace
}  // namespace sashay
