/*
 * Reads the text of a score into a Score whose events lie on one line of beats. Each line either
 * sets a header value, opens a section, adds notes or grid hits to the open section, or gives the
 * form. Lines of a section collect in parts, which are repeated to fill the section when it
 * closes. Once the text is read, the form lays copies of the sections end to end and the events
 * are sorted by beat. A mistake stops the reading with a RecipeError that names the file, line and
 * field.
 */
#include "bake/sound/score.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <map>
#include <utility>

#include <fmt/core.h>

#include "bake/recipe.h"
#include "bake/sound/noise_voices.h"

namespace sashay::bake {

namespace {

// Beats are sums of fractions such as 1/3, which rounding can leave a hair off a whole number, so
// places in time are compared with this slack.
constexpr double kEpsilon = 1e-9;

// The General MIDI percussion notes under the names that grids use.
const std::map<std::string, int, std::less<>> kDrumVoices{
    {"kick", 36},   {"kick2", 35},    {"snare", 38},     {"snare2", 40},   {"rim", 37},       {"clap", 39},
    {"hat", 42},    {"pedal", 44},    {"open", 46},      {"crash", 49},    {"crash2", 57},    {"ride", 51},
    {"bell", 53},   {"splash", 55},   {"china", 52},     {"tom1", 50},     {"tom2", 48},      {"tom3", 45},
    {"tom4", 43},   {"tamb", 54},     {"cowbell", 56},   {"bongo", 60},    {"bongo2", 61},    {"conga", 62},
    {"conga2", 63}, {"conga3", 64},   {"timbale", 65},   {"timbale2", 66}, {"agogo", 67},     {"cabasa", 69},
    {"shaker", 70}, {"whistle", 71},  {"whistle2", 72},  {"guiro", 73},    {"clave", 75},     {"wood", 76},
    {"wood2", 77},  {"triangle", 81}, {"triangle2", 80}, {"chimes", 84},   {"vibraslap", 58}, {"snap", 39}};

// Semitones above the root of each chord that a chord name can ask for.
const std::map<std::string, std::vector<int>, std::less<>> kChords{
    {"", {0, 4, 7}},          {"m", {0, 3, 7}},          {"7", {0, 4, 7, 10}},     {"m7", {0, 3, 7, 10}},
    {"maj7", {0, 4, 7, 11}},  {"dim", {0, 3, 6}},        {"aug", {0, 4, 8}},       {"sus2", {0, 2, 7}},
    {"sus4", {0, 5, 7}},      {"6", {0, 4, 7, 9}},       {"m6", {0, 3, 7, 9}},     {"add9", {0, 4, 7, 14}},
    {"9", {0, 4, 7, 10, 14}}, {"m9", {0, 3, 7, 10, 14}}, {"7sus4", {0, 5, 7, 10}}, {"maj9", {0, 4, 7, 11, 14}}};

// Knows the place in the file that an error is reported for. It keeps a reference to the file
// name, which must outlive it. Fail never returns, so callers go on to use a value right after
// checking it.
class Reader {
 public:
  Reader(const std::string& file, int line) : file_(file), line_(line) {}
  [[noreturn]] void Fail(std::string_view field, std::string_view message) const {
    throw RecipeError(fmt::format("{}:{}: {}: {}", file_, line_, field, message));
  }

 private:
  const std::string& file_;
  int line_;
};

std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    std::size_t end = at;
    while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
    if (end > at) words.emplace_back(text.substr(at, end - at));
    at = end;
  }
  return words;
}

// The whole text must be a finite number: "4x", "inf" and an empty text give nothing.
// std::from_chars does not depend on the locale, so the decimal mark is a point everywhere.
std::optional<double> ToNumber(std::string_view text) {
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Both limits are allowed values. The result is a double, and callers that need an integer cut off
// its fraction.
double Number(const Reader& at, std::string_view field, std::string_view text, double low, double high) {
  std::optional<double> value = ToNumber(text);
  if (!value) at.Fail(field, fmt::format("\"{}\" is no number", text));
  if (*value < low || *value > high) at.Fail(field, fmt::format("{} is outside [{}, {}]", text, low, high));
  return *value;
}

// "C4" is middle C (60), "F#3", "Bb5"; the octave may be -1 to 9.
std::optional<int> NoteNumber(std::string_view text) {
  static constexpr std::array<int, 7> kSteps{9, 11, 0, 2, 4, 5, 7};  // A to G.
  if (text.size() < 2 || text[0] < 'A' || text[0] > 'G') return std::nullopt;
  int pitch = kSteps[std::size_t(text[0] - 'A')];
  std::size_t at = 1;
  // The sharp or flat is added without wrapping, so the octave stays the one of the letter: "Cb4"
  // is -1 + 60 = 59, and "B#3" is 12 + 48 = 60.
  if (text[at] == '#' || text[at] == 'b') pitch += text[at++] == '#' ? 1 : -1;
  std::optional<double> octave = ToNumber(text.substr(at));
  if (!octave || *octave != std::floor(*octave) || *octave < -1 || *octave > 9) return std::nullopt;
  int key = pitch + 12 * (int(*octave) + 1);
  // The top octave is cut short by MIDI's range: "G9" is 127 and passes, "G#9" would be 128 and
  // does not.
  if (key < 0 || key > 127) return std::nullopt;
  return key;
}

// "Am7" voiced close, its root between F3 and E4 so that changes move little.
std::optional<std::vector<int>> ChordKeys(std::string_view name) {
  static constexpr std::array<int, 7> kSteps{9, 11, 0, 2, 4, 5, 7};
  if (name.empty() || name[0] < 'A' || name[0] > 'G') return std::nullopt;
  int root = kSteps[std::size_t(name[0] - 'A')];
  std::size_t at = 1;
  if (at < name.size() && (name[at] == '#' || name[at] == 'b')) root += name[at++] == '#' ? 1 : -1;
  // What follows the root must match a chord name exactly; nothing at all is the major chord.
  auto quality = kChords.find(name.substr(at));
  if (quality == kChords.end()) return std::nullopt;
  // Brings "Cb" from -1 to 11 and "B#" from 12 to 0, so that the choice of octave below works for
  // them too.
  root = (root + 12) % 12;
  // Roots 5 to 11 land on 53 to 59 and roots 0 to 4 on 60 to 64. "Am7" has root 9, so base 57 and
  // the keys 57, 60, 64 and 67.
  int base = root >= 5 ? 48 + root : 60 + root;
  std::vector<int> keys;
  for (int step : quality->second) keys.push_back(base + step);
  return keys;
}

// Takes "0.5" or a fraction such as "3/2", which is 1.5. A bottom of zero gives nothing; the sign
// and size are left for the caller to check.
std::optional<double> Duration(std::string_view text) {
  std::size_t slash = text.find('/');
  if (slash == std::string_view::npos) return ToNumber(text);
  auto top = ToNumber(text.substr(0, slash)), bottom = ToNumber(text.substr(slash + 1));
  if (!top || !bottom || *bottom == 0) return std::nullopt;
  return *top / *bottom;
}

// Where notes of a line stand while it is read.
struct Voice {
  // In beats. A length stays for the words after it: "C4:0.5 D4" is two notes of half a beat.
  double duration = 1;
  // Changed by words such as "v100", while the marks "!" and "?" shift one word and leave this
  // alone.
  int velocity = 90;
};

// One key of a line of notes, with its beat counted from the start of that line. A chord makes one
// of these for each key, all on the same beat.
struct Written {
  double beat, beats;
  int key, velocity;
  bool isShort;
};

// Splits a line of notes into words, with "(", "|" and ")*n" standing alone.
std::vector<std::string> NoteTokens(std::string_view text) {
  // "C4 (D4|E4)*2" becomes "C4", "(", "D4", "|", "E4" and ")*2".
  std::vector<std::string> tokens;
  std::string word;
  auto flush = [&] {
    if (!word.empty()) tokens.push_back(std::exchange(word, {}));
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (std::isspace(static_cast<unsigned char>(c))) {
      flush();
    } else if (c == '(' || c == '|') {
      flush();
      tokens.emplace_back(1, c);
    } else if (c == ')') {
      flush();
      word = ")";
      // The repeat count has to touch its bracket. In ") *2" the space ends the word, and "*2" is
      // then read as a note and refused.
      while (i + 1 < text.size() && !std::isspace(static_cast<unsigned char>(text[i + 1])) && text[i + 1] != '(' &&
             text[i + 1] != '|' && text[i + 1] != ')')
        word += text[++i];
      flush();
    } else {
      word += c;
    }
  }
  flush();
  return tokens;
}

// Reads the words of one line into Written notes. `offset` is where the line starts in its
// section, so bar lines are checked against the section's bars even when a line goes on from an
// earlier one.
class NoteLine {
 public:
  NoteLine(const Reader& at, std::string_view field, int meter, double offset)
      : at_(at), field_(field), meter_(meter), offset_(offset) {}

  // Reads tokens[from...] up to the end or the ")" that closes a group; returns where it stopped.
  std::size_t Read(const std::vector<std::string>& tokens, std::size_t from, double& beat, Voice& voice,
                   std::vector<Written>& out, bool isGroup) {
    for (std::size_t i = from; i < tokens.size(); ++i) {
      const std::string& token = tokens[i];
      if (token == "|") {
        // A bar line may stand just after or just before a multiple of the meter, to allow for
        // rounding. With a meter of 4, an offset of 4 and a beat of 3.5, the place is 3.5 and the
        // line is refused.
        double place = std::fmod(offset_ + beat, double(meter_));
        if (place > kEpsilon && place < meter_ - kEpsilon)
          at_.Fail(field_, fmt::format("a bar line falls {:g} beats into a bar", place));
      } else if (token == "(") {
        double start = beat;
        std::vector<Written> body;
        // The group is read once, where its first copy stands. It shares `beat` and `voice` with
        // the words around it, so a length or velocity set inside still holds after the bracket.
        // Groups may nest, since this is the same method.
        std::size_t close = Read(tokens, i + 1, beat, voice, body, true);
        // An index at the end of the tokens means that no bracket closed the group.
        if (close >= tokens.size()) at_.Fail(field_, "a \"(\" is never closed");
        std::string_view times = std::string_view(tokens[close]).substr(1);
        int count = 1;
        if (!times.empty()) {
          if (times[0] != '*') at_.Fail(field_, fmt::format("\"{}\": a group repeats as \")*n\"", tokens[close]));
          count = int(Number(at_, field_, times.substr(1), 1, 64));
        }
        double length = beat - start;
        for (int copy = 0; copy < count; ++copy)
          for (Written note : body) {
            // The body's beats already include the group's start, so copy 0 stays put. For a group
            // from beat 2 that is 1.5 long and played three times, a note at 2.5 comes again at 4
            // and 5.5, and the line goes on at 6.5.
            note.beat += copy * length;
            out.push_back(note);
          }
        beat = start + count * length;
        // The loop's own step then moves past the closing word.
        i = close;
      } else if (token.starts_with(")")) {
        if (!isGroup) at_.Fail(field_, "a \")\" closes no group");
        // The caller needs this index to read the repeat count from the closing word.
        return i;
      } else if (token.size() > 1 && token[0] == 'v' && std::isdigit(static_cast<unsigned char>(token[1]))) {
        voice.velocity = int(Number(at_, field_, std::string_view(token).substr(1), 1, 127));
      } else {
        Note(token, beat, voice, out);
      }
    }
    return tokens.size();
  }

 private:
  // Reads one word: pitches, a chord or a rest, then an optional ":" and length, then marks, as in
  // "C4+E4:0.5!'".
  void Note(std::string_view token, double& beat, Voice& voice, std::vector<Written>& out) {
    std::string_view marks = token;
    std::size_t end = token.find_first_of("!?'");
    std::string_view body = token.substr(0, end);
    marks = end == std::string_view::npos ? std::string_view{} : token.substr(end);
    // Everything from the first mark on must be marks, so "C4!:2" is refused rather than losing
    // its length.
    if (marks.find_first_not_of("!?'") != std::string_view::npos)
      at_.Fail(field_, fmt::format("\"{}\": marks \"!?'\" come last", token));
    std::size_t colon = body.find(':');
    if (colon != std::string_view::npos) {
      std::optional<double> duration = Duration(body.substr(colon + 1));
      if (!duration || *duration <= 0 || *duration > 64)
        at_.Fail(field_, fmt::format("\"{}\": a length is a number of beats, such as 1, 0.5 or 1/3", token));
      // Kept before the pitch is looked at, so a rest sets the length too: after "r:2" the next
      // note lasts two beats.
      voice.duration = *duration;
      body = body.substr(0, colon);
    }
    int velocity = voice.velocity;
    // Marks add up before the clamp: from 90, "?" gives 65 and "!!" gives 140, held to 127. The
    // result is at least 1, since a velocity of 0 would mean a release when the score is rendered.
    for (char mark : marks) velocity += mark == '!' ? 25 : mark == '?' ? -25 : 0;
    velocity = std::clamp(velocity, 1, 127);
    bool isShort = marks.find('\'') != std::string_view::npos;
    std::vector<int> keys;
    // A rest adds no keys and still moves the beat on below.
    if (body == "r") {
    } else if (body.size() > 2 && body.front() == '<' && body.back() == '>') {
      auto chord = ChordKeys(body.substr(1, body.size() - 2));
      if (!chord) at_.Fail(field_, fmt::format("\"{}\" is no chord name such as <Am7>", token));
      keys = *chord;
    } else {
      std::size_t at = 0;
      // The "<=" lets an empty pitch through to NoteNumber, which refuses it, so "C4+" and ":2"
      // are errors. "C4+E4" is read from 0 to 2, then from 3 to 5.
      while (at <= body.size()) {
        std::size_t plus = std::min(body.find('+', at), body.size());
        auto key = NoteNumber(body.substr(at, plus - at));
        if (!key) at_.Fail(field_, fmt::format("\"{}\" is no note such as C4, F#3 or Bb5", token));
        keys.push_back(*key);
        at = plus + 1;
      }
    }
    for (int key : keys) out.push_back({beat, voice.duration, key, velocity, isShort});
    // Moves once for the whole chord, by the written length; shortening for the gate or the "'"
    // mark happens later and leaves no trace here.
    beat += voice.duration;
  }

  const Reader& at_;
  std::string field_;
  int meter_;
  double offset_;
};

struct Section {
  int bars = 0;
  std::vector<ScoreEvent> events;  // Beats from the section's start.
};

// One track's (or one drum voice's) lines in a section, as they follow one another.
struct Part {
  double length = 0;
  Voice voice;  // Lengths and velocity carry on from one line to the next.
  std::vector<ScoreEvent> events;
};

}  // namespace

Score ParseScore(std::string_view text, const std::string& file) {
  Score score;
  score.file = file;
  std::map<std::string, Section, std::less<>> sections;
  std::vector<std::pair<std::string, int>> form;  // Section names, and the line of the form.
  std::optional<int> formLine, tempoLine;
  // The open section, or null outside one. It points into `sections`, and a std::map keeps its
  // elements in place as others are added.
  Section* section = nullptr;
  std::string sectionName;
  // Keyed by the track's index and the drum or noise voice, with an empty name for tracks of
  // notes. Each voice therefore has its own length and repeats on its own: a kick pattern of one
  // bar can run under a crash pattern of four.
  std::map<std::pair<int, std::string>, Part> parts;

  // Fills the section from its parts: each repeats to the section's length.
  auto closeSection = [&] {
    if (!section) return;
    double beats = section->bars * score.meter;
    for (auto& [which, part] : parts) {
      // A part without length would keep the loop below from ever moving on.
      if (part.length <= kEpsilon) continue;
      // In a section of 16 beats, a part of 6 starts at 0, 6 and 12, and the third copy is cut off
      // at 16.
      for (double start = 0; start < beats - kEpsilon; start += part.length)
        for (ScoreEvent event : part.events) {
          event.beat += start;
          if (event.beat >= beats - kEpsilon) continue;
          // A note held over the end is shortened to stop with the section.
          event.beats = std::min(event.beats, beats - event.beat);
          section->events.push_back(event);
        }
    }
    parts.clear();
    section = nullptr;
  };

  int number = 0;
  std::size_t at = 0;
  while (at <= text.size()) {
    // The last line may lack a newline: find then gives npos, which std::min turns into the end of
    // the text.
    std::size_t end = std::min(text.find('\n', at), text.size());
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    ++number;
    for (std::size_t hash = line.find('#'); hash != std::string_view::npos; hash = line.find('#', hash + 1))
      if (hash == 0 || std::isspace(static_cast<unsigned char>(line[hash - 1]))) {  // "F#4" is no comment.
        line = line.substr(0, hash);
        break;
      }
    std::vector<std::string> words = Words(line);
    if (words.empty()) continue;
    Reader reader(file, number);
    const std::string& head = words[0];
    auto single = [&](std::size_t count) {
      if (words.size() != count + 1)
        reader.Fail(head, count == 0 ? "takes nothing after it" : fmt::format("takes {} value(s)", count));
    };
    // Header words count only while no section is open. Inside a section the same word is looked
    // up as a track name.
    bool isHeader = !section;
    if (head == "section") {
      closeSection();
      if (words.size() != 3) reader.Fail(head, "is \"section <name> <bars>\"");
      if (sections.contains(words[1])) reader.Fail(head, fmt::format("\"{}\" is written twice", words[1]));
      sectionName = words[1];
      section = &sections[words[1]];
      section->bars = int(Number(reader, words[1], words[2], 1, 256));
      // Refuses a fraction: "2.5" became 2 above and no longer equals the number as written.
      if (section->bars != Number(reader, words[1], words[2], 1, 256))
        reader.Fail(words[1], "a section is a whole number of bars");
    } else if (head == "form") {
      closeSection();
      if (formLine) reader.Fail(head, "is written twice");
      formLine = number;
      // The names are looked up after the whole text is read, so the form may stand before the
      // sections it plays.
      for (std::size_t i = 1; i < words.size(); ++i) form.emplace_back(words[i], number);
      if (form.empty()) reader.Fail(head, "names no section");
    } else if (isHeader && head == "tempo") {
      single(1);
      score.tempo = Number(reader, head, words[1], 30, 300);
      tempoLine = number;
    } else if (isHeader && head == "meter") {
      single(1);
      score.meter = int(Number(reader, head, words[1], 1, 12));
    } else if (isHeader && head == "key") {
      // An octave is added so that NoteNumber can judge the bare name: "F#" is tried as "F#4".
      if (words.size() != 3 || !NoteNumber(words[1] + "4") || (words[2] != "major" && words[2] != "minor"))
        reader.Fail(head, "is a note name and \"major\" or \"minor\", such as \"key F# minor\"");
      score.key = words[1] + " " + words[2];
    } else if (isHeader && head == "loop") {
      single(0);
      score.isLoop = true;
    } else if (isHeader && head == "downbeat") {
      single(1);
      score.downbeat = Number(reader, head, words[1], 0, 600);
    } else if (isHeader && (head == "dance" || head == "slot")) {
      single(1);
      (head == "dance" ? score.dance : score.slot) = words[1];
    } else if (isHeader && head == "volume") {
      single(1);
      score.volume = Number(reader, head, words[1], 0, 1);
    } else if (isHeader && head == "level") {
      single(1);
      score.level = Number(reader, head, words[1], -40, -6);
    } else if (isHeader && head == "tail") {
      single(1);
      score.tail = Number(reader, head, words[1], 0, 10);
    } else if (isHeader && head == "swing") {
      single(1);
      score.swing = Number(reader, head, words[1], 0, 0.49);
    } else if (isHeader && head == "track") {
      if (words.size() < 3) reader.Fail(head, "is \"track <name> program <1-128> ...\", \"drums\" or \"noise\"");
      ScoreTrack track;
      track.name = words[1];
      if (std::any_of(score.tracks.begin(), score.tracks.end(), [&](const auto& t) { return t.name == track.name; }))
        reader.Fail(track.name, "is written twice");
      std::size_t i = 2;
      if (words[2] == "drums" || words[2] == "noise") {
        track.kind = words[2] == "drums" ? TrackKind::Drums : TrackKind::Noise;
        // Options start one word later here, because the kind takes the third word.
        i = 3;
      }
      for (; i < words.size(); i += 2) {
        if (i + 1 >= words.size()) reader.Fail(track.name, fmt::format("\"{}\" wants a value", words[i]));
        const std::string& option = words[i];
        std::string field = fmt::format("{} {}", track.name, option);
        // Written from 1 to 128, kept from 0 to 127 as MIDI counts. On a track of drums or noise
        // the word falls through to the error below.
        if (option == "program" && track.kind == TrackKind::Melodic)
          track.program = int(Number(reader, field, words[i + 1], 1, 128)) - 1;
        else if (option == "volume")
          track.volume = int(Number(reader, field, words[i + 1], 0, 127));
        else if (option == "pan")
          track.pan = int(Number(reader, field, words[i + 1], 0, 127));
        else if (option == "reverb")
          track.reverb = int(Number(reader, field, words[i + 1], 0, 127));
        else if (option == "chorus")
          track.chorus = int(Number(reader, field, words[i + 1], 0, 127));
        else if (option == "gate")
          track.gate = Number(reader, field, words[i + 1], 0.05, 1);
        else
          reader.Fail(track.name, fmt::format("no option \"{}\"", option));
      }
      if (track.kind == TrackKind::Melodic) {
        int melodic = int(std::count_if(score.tracks.begin(), score.tracks.end(),
                                        [](const auto& t) { return t.kind == TrackKind::Melodic; }));
        if (melodic >= 15) reader.Fail(track.name, "fifteen tracks of notes are the most");
        // Steps over channel 9, which is for drums: the ninth track of notes gets 8, the tenth 10
        // and the fifteenth 15, the last channel there is.
        track.channel = melodic < 9 ? melodic : melodic + 1;
      } else if (track.kind == TrackKind::Drums) {
        if (std::any_of(score.tracks.begin(), score.tracks.end(),
                        [](const auto& t) { return t.kind == TrackKind::Drums; }))
          reader.Fail(track.name, "one drums track is the most");
        track.channel = 9;
      }
      score.tracks.push_back(track);
    } else if (section) {
      auto found =
          std::find_if(score.tracks.begin(), score.tracks.end(), [&](const auto& t) { return t.name == head; });
      // Tracks are searched as they stand at this line, so a track must be declared before a
      // section uses it.
      if (found == score.tracks.end()) reader.Fail(head, "no such track, nor a word that a section holds");
      int track = int(found - score.tracks.begin());
      double beats = section->bars * score.meter;
      if (found->kind == TrackKind::Melodic) {
        // The same part serves every line of this track in the section, so a second line starts
        // where the first one ended.
        Part& part = parts[{track, ""}];
        std::vector<Written> written;
        double beat = 0;
        NoteLine(reader, head, score.meter, part.length)
            .Read(NoteTokens(line.substr(line.find(head) + head.size())), 0, beat, part.voice, written, false);
        // The "'" mark takes the place of the track's gate: a note of one beat then sounds for 0.4
        // beats, whatever the gate is.
        for (const Written& note : written)
          part.events.push_back({track,
                                 part.length + note.beat,
                                 note.beats * (note.isShort ? 0.4 : found->gate),
                                 note.key,
                                 note.velocity,
                                 {}});
        part.length += beat;
        // A part may be shorter than its section, and is then repeated, but not longer.
        if (part.length > beats + kEpsilon)
          reader.Fail(head, fmt::format("runs {:g} beats in section \"{}\" of {:g}", part.length, sectionName, beats));
      } else {
        if (words.size() < 3) reader.Fail(head, "a grid line is \"<track> <voice> <grid>\"");
        const std::string& name = words[1];
        int key = 0;
        if (found->kind == TrackKind::Drums) {
          auto drum = kDrumVoices.find(name);
          if (drum == kDrumVoices.end()) reader.Fail(head, fmt::format("no drum \"{}\"", name));
          key = drum->second;
        } else if (!IsNoiseVoice(name)) {
          reader.Fail(head, fmt::format("no noise voice \"{}\"", name));
        }
        Part& part = parts[{track, name}];
        std::string grid;
        // Spaces in a grid are for the eye: "x... x..." is the same as "x...x...".
        for (std::size_t i = 2; i < words.size(); ++i) grid += words[i];
        // Taken from the part, not the line, so a "-" that opens a line lengthens the last hit of
        // the line before.
        ScoreEvent* last = part.events.empty() ? nullptr : &part.events.back();
        int step = 0;
        for (char c : grid) {
          if (c == '|') continue;
          double beat = part.length + step * 0.25;
          if (c == 'x' || c == 'X' || c == 'o') {
            // Every second cell comes late by a share of its quarter beat. With a swing of 0.4,
            // the cell at 0.75 sounds at 0.85. The limit of 0.49 keeps the delay under half a
            // cell.
            double swung = beat + (step % 2 == 1 ? score.swing * 0.25 : 0.0);
            part.events.push_back({track, swung, 0.25, key, c == 'X' ? 122 : c == 'x' ? 96 : 60, name});
            // Taken anew after each push, since a growing vector may move its events.
            last = &part.events.back();
          } else if (c == '-') {
            if (!last) reader.Fail(head, "\"-\" holds no hit before it");
            // Each "-" adds a quarter of a beat, so "x---" lasts one beat.
            last->beats += 0.25;
          } else if (c != '.') {
            reader.Fail(head, fmt::format("'{}' is none of x X o - . |", c));
          }
          // A "|" skips this step and takes no time, while ".", "-" and hits take one cell each.
          // Sixteen cells make four beats.
          ++step;
        }
        part.length += step * 0.25;
        if (part.length > beats + kEpsilon)
          reader.Fail(
              head, fmt::format("{} runs {:g} beats in section \"{}\" of {:g}", name, part.length, sectionName, beats));
      }
    } else {
      reader.Fail(head, "is no word of a score");
    }
  }
  // No word follows the last section to close it, so its parts are filled in here.
  closeSection();

  Reader whole(file, formLine.value_or(number));
  if (!tempoLine) whole.Fail("tempo", "is missing");
  if (!formLine) whole.Fail("form", "is missing");
  if (score.isLoop && score.downbeat) whole.Fail("downbeat", "a loop starts on its first beat");
  bool isMarked = false;
  for (const auto& [name, line] : form) {
    if (name == ">") {
      if (isMarked) whole.Fail("form", "has one \">\" at most");
      isMarked = true;
      // The mark takes no time: it holds the beats laid down so far, which is where the next
      // section in the form begins.
      score.markBeat = score.beats;
      continue;
    }
    std::string_view base = name;
    int count = 1;
    if (std::size_t star = base.find('*'); star != std::string_view::npos) {
      // "A*2" plays section A twice; a name without a star plays once.
      count = int(Number(whole, "form", base.substr(star + 1), 1, 64));
      base = base.substr(0, star);
    }
    auto found = sections.find(base);
    if (found == sections.end()) whole.Fail("form", fmt::format("no section \"{}\"", base));
    for (int copy = 0; copy < count; ++copy) {
      for (ScoreEvent event : found->second.events) {
        // Each copy moves its events by the beats already laid down, and the total grows only
        // after the copy is in.
        event.beat += score.beats;
        score.events.push_back(event);
      }
      score.beats += found->second.bars * score.meter;
    }
  }
  if (score.downbeat && !isMarked) whole.Fail("form", "a downbeat wants a \">\" where it falls");
  if (!score.dance.empty() && !score.downbeat) whole.Fail("dance", "a dance song wants its downbeat");
  // The sections hold their events part by part, so the list is not yet in order of time. The
  // stable sort keeps events on the same beat in the order they were added, so the same text gives
  // the same list, whose indices also seed the noise voices.
  std::stable_sort(score.events.begin(), score.events.end(),
                   [](const ScoreEvent& a, const ScoreEvent& b) { return a.beat < b.beat; });
  return score;
}

}  // namespace sashay::bake
