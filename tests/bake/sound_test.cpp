// The sound bake as the game hears it: the shipped scores baked once, then read back through the game's decoder
// and its dance-song table; and the score reader's complaints.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "bake/recipe.h"
#include "bake/sound/master.h"
#include "bake/sound/render.h"
#include "bake/sound/score.h"
#include "bake/sound/sound_bake.h"
#include "catalog/dancing_songs.h"
#include "clip_poses.h"
#include "engine/assets/sound_data.h"

namespace sashay::bake {
namespace {

using ::testing::HasSubstr;

namespace fs = std::filesystem;

// The process id in the name keeps test processes that run side by side apart, and clearing the
// folder drops what an earlier run may have left. The folder itself is not created, and a second
// call with the same name wipes what the first caller put there.
fs::path Scratch(const std::string& name) {
  fs::path folder = fs::temp_directory_path() / fmt::format("sashay-sound-{}-{}", name, getpid());
  fs::remove_all(folder);
  return folder;
}

// Mean power of both channels over [from, to) seconds.
double Power(const SoundData& sound, double from, double to) {
  // The start is clamped because a negative number must not be converted to an unsigned one. These
  // are frames; the samples alternate between two channels, so the loop below doubles them. A
  // window past the end is cut short, and an empty one gives 0 rather than 0/0. The result is in
  // squared 16-bit units.
  auto first = std::size_t(std::max(0.0, from) * sound.rate), last = std::size_t(to * sound.rate);
  last = std::min(last, sound.samples.size() / 2);
  double sum = 0;
  for (std::size_t i = 2 * first; i < 2 * last; ++i) sum += double(sound.samples[i]) * sound.samples[i];
  return sum / double(std::max<std::size_t>(1, 2 * (last - first)));
}

// The first moment, in 5-ms steps, that the sound passes `part` of its loudest stretch's power.
double FirstSound(const SoundData& sound, double part = 1e-3) {
  // The threshold is relative to the loudest window, so the answer does not depend on how loud the
  // whole piece is. As a ratio of powers, 1e-3 is 30 dB below the loudest. A silent sound has no
  // window above 0 and gives its full length.
  double loudest = 0;
  for (double t = 0; t < sound.Length(); t += 0.005) loudest = std::max(loudest, Power(sound, t, t + 0.005));
  for (double t = 0; t < sound.Length(); t += 0.005)
    if (Power(sound, t, t + 0.005) > loudest * part) return t;
  return sound.Length();
}

// Widening to int first lets -32768 count as 32768, which 16 bits cannot hold.
int Peak(const SoundData& sound) {
  int peak = 0;
  for (std::int16_t sample : sound.samples) peak = std::max(peak, std::abs(int(sample)));
  return peak;
}

// ---- The score reader -------------------------------------------------------------------------------------

TEST(ScoreTest, ReadsNotesChordsRepeatsAndGrids) {
  // On the lead line, C4 sets half a beat and the repeated pair fills beats 0.5 to 2.5: E4 at 0.5,
  // G4 at 1, E4 at 1.5, G4 at 2. The rest lasts until beat 3, where the chord takes the bar's last
  // beat.
  Score score = ParseScore(R"(# A comment, and a sharp that is none: F#4
tempo 120
meter 4
key A minor
downbeat 3
track lead program 81
track kit drums
section a 1
lead C4:1/2 (E4 G4)*2 r <Am>:1 | # the bar line falls after 4 beats
kit kick x...
form a > a
)",
                           "test.txt");
  // Beats are compared with a tolerance because they are fractions, and the keys are sorted so
  // that the order of a chord's notes does not matter.
  auto keysAt = [&](int track, double beat) {
    std::vector<int> keys;
    for (const ScoreEvent& event : score.events)
      if (event.track == track && std::abs(event.beat - beat) < 1e-9) keys.push_back(event.key);
    std::sort(keys.begin(), keys.end());
    return keys;
  };
  EXPECT_EQ(score.beats, 8);
  // The ">" stands after one bar of four beats. At 120 beats a minute those take 2 s, so a mark
  // heard at 3 s puts the start at 1 s.
  EXPECT_EQ(score.markBeat, 4);
  EXPECT_DOUBLE_EQ(score.StartSeconds(), 1.0);  // The second bar begins at 3 s, at 2 s a bar.
  EXPECT_EQ(keysAt(0, 0), std::vector<int>{60});
  EXPECT_EQ(keysAt(0, 2), std::vector<int>{67});  // The repeat keeps the half-beat length.
  EXPECT_EQ(keysAt(0, 3), (std::vector<int>{57, 60, 64}));
  // Beat 7 is beat 3 of the section's second pass, 4 beats on.
  EXPECT_EQ(keysAt(0, 7), (std::vector<int>{57, 60, 64}));
  // A one-beat grid fills the bar: a kick on every beat of both bars.
  int kicks = int(std::count_if(score.events.begin(), score.events.end(), [](const auto& e) { return e.key == 36; }));
  EXPECT_EQ(kicks, 8);
}

TEST(ScoreTest, BadLinesNameFileLineAndField) {
  const std::string head = "tempo 120\ntrack lead program 1\ntrack kit drums\nsection a 1\n";
  struct Case {
    std::string text, where;
  };
  const std::vector<Case> cases{
      {head + "lead C4 H4\nform a\n", "bad.txt:5: lead: \"H4\" is no note"},
      {head + "lead C4:1 D4:1 | E4:1/2 F4:1/2 | G4\nform a\n", "bad.txt:5: lead: a bar line falls 2 beats into"},
      {head + "lead C4:5\nform a\n", "bad.txt:5: lead: runs 5 beats in section \"a\" of 4"},
      {head + "lead <Hm7>\nform a\n", "bad.txt:5: lead: \"<Hm7>\" is no chord name"},
      {head + "kit kick x..q\nform a\n", "bad.txt:5: kit: 'q' is none of"},
      {head + "kit cowbel x...\nform a\n", "bad.txt:5: kit: no drum \"cowbel\""},
      {head + "bass C2\nform a\n", "bad.txt:5: bass: no such track"},
      {head + "lead C4\nform a b\n", "bad.txt:6: form: no section \"b\""},
      {"tempo 900\n", "bad.txt:1: tempo: 900 is outside [30, 300]"},
      {"tempo 120\ntrack lead program 1 volume loud\n", "bad.txt:2: lead volume: \"loud\" is no number"},
      {"tempo 120\nloop\ndownbeat 2\nsection a 1\nform a\n", "bad.txt:5: downbeat: a loop starts on its first"},
  };
  for (const Case& c : cases) {
    // Only the recipe error is caught, so another kind of exception ends the test as a failure. A
    // case that raises nothing is recorded, and the loop goes on to the next.
    try {
      ParseScore(c.text, "bad.txt");
      ADD_FAILURE() << "no complaint about:\n" << c.text;
    } catch (const RecipeError& error) {
      EXPECT_THAT(error.what(), HasSubstr(c.where));
    }
  }
}

// ---- The shipped scores, baked ----------------------------------------------------------------------------

class ShippedSoundsTest : public ::testing::Test {
 protected:
  // The bake runs once for the whole suite, and the tests share its folder and report, so a test
  // must only read them.
  static void SetUpTestSuite() {
    out_ = new fs::path(Scratch("shipped"));
    SoundBakeOptions options;
    options.jobs = 2;
    report_ = new SoundBakeReport(BakeSounds(kContent, *out_, options));
  }
  static void TearDownTestSuite() {
    // The folder goes first, since its path is read from the object deleted next.
    fs::remove_all(*out_);
    delete out_;
    delete report_;
  }
  static SoundData Decode(const std::string& address) { return DecodeOgg(Read(*out_ / address), address); }
  static inline fs::path* out_ = nullptr;
  static inline SoundBakeReport* report_ = nullptr;
};

TEST_F(ShippedSoundsTest, EverySongOutlastsItsDanceAndStartsOnItsBeat) {
  ScriptableDancing table = ScriptableDancing::Parse(Read(*out_ / ScriptableDancing::kAddress), "dancing.json");
  RecipeJson figure = nlohmann::ordered_json::parse(Read(kContent / "recipes" / "figure.json"));
  int dances = 0;
  for (const auto& [key, clip] : figure["clips"].items()) {
    if (!key.starts_with("Dance_")) continue;
    ++dances;
    SCOPED_TRACE(key);
    const std::string* song = table.GetAudioByKeyValuer(key);
    // A missing song comes back as null, so the test has to stop here before the pointer is used.
    ASSERT_NE(song, nullptr);
    ASSERT_TRUE(fs::exists(*out_ / *song));
    double bpm = clip["bpm"].get<double>(), beats = 0;
    for (const auto& move : clip["moves"]) beats += move[1].get<double>();
    const AudioData& row = table.GetAudioDataById(key);
    EXPECT_EQ(row.audioClip, *song);
    EXPECT_NEAR(row.timeBeat, 60 / bpm, 1e-5);

    SoundData sound = Decode(*song);
    // The song must cover the lead-in and the whole dance: 32 beats at 120 a minute, for instance,
    // need 16 s after the dance's start.
    EXPECT_GT(sound.Length(), kDanceStartSeconds + beats * 60 / bpm);
    EXPECT_LT(Peak(sound), 32767 * 0.891);
    // The bars are counted back from the dance's start: the first one begins where the song does.
    double bar = 4 * row.timeBeat;
    double firstBar = std::fmod(kDanceStartSeconds, bar);
    // When the lead-in is almost a whole number of bars, rounding can leave nearly a full bar as
    // the remainder. With a start at 6 s and a bar of 2.0001 s, the remainder is 1.9998 s; taking
    // off a bar gives about -0.0002, which the check below raises to 0.
    if (bar - firstBar < 0.02) firstBar -= bar;
    EXPECT_NEAR(FirstSound(sound), std::max(0.0, firstBar), 0.02);
    // And the dance starts on a downbeat that stands out.
    EXPECT_GT(Power(sound, kDanceStartSeconds, kDanceStartSeconds + 0.06),
              2 * Power(sound, kDanceStartSeconds - 0.09, kDanceStartSeconds - 0.03));
  }
  // The count keeps the loop from passing without having looked at any dance, and the table's size
  // rules out extra rows.
  EXPECT_EQ(dances, 7);
  EXPECT_EQ(table.DancingSongs.size(), 7u);
}

TEST_F(ShippedSoundsTest, EverySlotHasAClipThatDecodesCleanly) {
  std::ifstream lines(*out_ / "catalogs" / "sounds.json");
  std::vector<std::string> slots;
  // The catalog holds one JSON object per line, so it is parsed line by line. A missing or empty
  // file yields no slots and fails the comparison at the end.
  for (std::string line; std::getline(lines, line);) {
    nlohmann::json row = nlohmann::json::parse(line);
    std::string slot = row.at("slot"), clip = row.at("clip");
    SCOPED_TRACE(slot);
    slots.push_back(slot);
    EXPECT_GT(row.at("volume").get<double>(), 0);
    EXPECT_LE(row.at("volume").get<double>(), 1);
    SoundData sound = Decode(clip);
    EXPECT_GT(sound.Length(), 0.05);
    EXPECT_LT(Peak(sound), 32767 * 0.891);
    // Clips outside this folder are spared the next two checks. The onset is found in 5-ms steps,
    // so only the first two steps pass. The fade's limit of 1e-6 in power is 60 dB below full
    // scale, an amplitude of about 33.
    if (clip.starts_with("sounds/")) {
      EXPECT_LT(FirstSound(sound, 1e-5), 0.01);  // Heard the moment it is played.
      // Faded out: the last millisecond is quiet.
      EXPECT_LT(Power(sound, sound.Length() - 0.001, sound.Length()), 1e-6 * 32767.0 * 32767.0);
    }
  }
  // This compares order and number too, so a repeated, missing or misplaced slot fails.
  EXPECT_THAT(slots, ::testing::ElementsAreArray(kSoundSlots));
}

TEST_F(ShippedSoundsTest, LoopsEndWhereTheyStartAndLevelsMatch) {
  std::map<std::string, double> loudness;
  for (const std::string& address : {"music/shop.ogg", "music/bonus.ogg"}) {
    SCOPED_TRACE(address);
    SoundData sound = Decode(address);
    // The join is no bigger a step than the piece takes between neighbouring samples anyway.
    std::vector<int> steps;
    // Two samples back is the same channel's previous frame, because the channels alternate.
    for (std::size_t i = 2; i < sound.samples.size(); ++i)
      steps.push_back(std::abs(sound.samples[i] - sound.samples[i - 2]));
    // A partial sort is enough to put the 99th percentile at its index. Taking that instead of the
    // maximum keeps a few sharp attacks from loosening the limit.
    std::nth_element(steps.begin(), steps.begin() + std::ptrdiff_t(steps.size() * 99 / 100), steps.end());
    int ordinary = steps[steps.size() * 99 / 100];
    std::size_t n = sound.samples.size();
    for (int channel = 0; channel < 2; ++channel)
      EXPECT_LE(std::abs(sound.samples[std::size_t(channel)] - sound.samples[n - 2 + std::size_t(channel)]), ordinary);
    // Nor does it bend there: the step across the join follows on from the one before it.
    for (int channel = 0; channel < 2; ++channel) {
      auto at = [&](std::size_t frame) { return int(sound.samples[2 * frame + std::size_t(channel)]); };
      std::size_t last = n / 2 - 1;
      // If the last two frames are 100 and 110, a first frame of 120 gives 0. A first frame of 100
      // gives 20, although its step across the join is only 10 and could pass the check above.
      EXPECT_LE(std::abs((at(0) - at(last)) - (at(last) - at(last - 1))), ordinary);
    }
  }
  // Every piece of music at the same loudness, within 1.5 dB.
  std::vector<double> levels;
  // Walking the folder takes in whatever music was baked, and the count below also ensures there
  // is a lowest and a highest level to compare.
  for (const auto& entry : fs::directory_iterator(*out_ / "music")) {
    SoundData sound = Decode(fs::relative(entry.path(), *out_).string());
    std::vector<float> floats(sound.samples.begin(), sound.samples.end());
    for (float& sample : floats) sample /= 32768.f;
    levels.push_back(Loudness(floats, sound.rate));
  }
  ASSERT_EQ(levels.size(), 9u);
  auto [low, high] = std::minmax_element(levels.begin(), levels.end());
  EXPECT_LT(*high - *low, 1.5);
}

// ---- The bake itself, on a small content folder -----------------------------------------------------------

class SoundBakeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    content_ = Scratch("content");
    out_ = Scratch("out");
    // With no clips in the figure there are no dances that need songs. The slots' scores are kept
    // tiny: 1/2 + 7/2 beats fill the one bar, which lasts a second at tempo 240.
    Write(content_ / "recipes" / "figure.json", R"({"clips": {}})");
    for (std::string_view slot : kSoundSlots)
      Write(content_ / "sounds" / fmt::format("{}.txt", slot),
            fmt::format("tempo 240\ntrack t program 12\nsection a 1\nt C5:1/2 r:7/2\nform a\n"));
    fs::create_directories(content_ / "music");
  }
  void TearDown() override {
    fs::remove_all(content_);
    fs::remove_all(out_);
  }
  fs::path content_, out_;
};

TEST_F(SoundBakeTest, RedoesOnlyWhatChangedWithTheSameBytes) {
  SoundBakeOptions options;
  options.jobs = 3;
  SoundBakeReport first = BakeSounds(content_, out_, options);
  EXPECT_EQ(first.baked, 19);
  std::string click = Read(out_ / "sounds" / "clickSound.ogg");

  // Only the note differs from the score written in the set-up, so one sound is baked again and
  // the other 18 of the 19 are kept.
  Write(content_ / "sounds" / "voteSound.txt", "tempo 240\ntrack t program 12\nsection a 1\nt E5:1/2 r:7/2\nform a\n");
  SoundBakeReport second = BakeSounds(content_, out_, options);
  EXPECT_EQ(second.baked, 1);
  EXPECT_EQ(second.kept, 18);

  // The same score gives the same bytes, whatever the threads.
  fs::remove_all(out_);
  // With the output gone nothing can be kept, so the click is really baked again, now with one job
  // instead of three. Its score was not touched, so its bytes must match.
  options.jobs = 1;
  BakeSounds(content_, out_, options);
  EXPECT_EQ(Read(out_ / "sounds" / "clickSound.ogg"), click);
}

TEST_F(SoundBakeTest, AMissingSlotOrABadScoreWritesNothing) {
  fs::remove(content_ / "sounds" / "photoSound.txt");
  // The inner handler checks the message and then rethrows, so that the outer check still sees the
  // exception's type.
  EXPECT_THROW(
      {
        try {
          BakeSounds(content_, out_);
        } catch (const RecipeError& error) {
          EXPECT_THAT(error.what(), HasSubstr("\"photoSound\""));
          throw;
        }
      },
      RecipeError);
  // The slot has its file back, so this bake fails for the undefined section "b" and not for a
  // missing score.
  Write(content_ / "sounds" / "photoSound.txt", "tempo 120\nsection a 1\nform a b\n");
  EXPECT_THROW(BakeSounds(content_, out_), RecipeError);
  // The other slots' scores are good, so a bake that wrote sounds as it went along would have left
  // this folder behind.
  EXPECT_FALSE(fs::exists(out_ / "sounds"));
}

}  // namespace
}  // namespace sashay::bake
