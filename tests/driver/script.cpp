/*
 * Turns script text into a list of Steps without running any of them. ReadScript loads the file
 * and hands it to ParseScript, which strips comments and blank lines and gives each remaining line
 * to ParseLine. The verb table drives both the parsing and the Usage text. Mistakes travel up as
 * std::invalid_argument, and each layer puts its own context in front: first the line number and
 * the line, then the file.
 */
#include "script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <sstream>
#include <stdexcept>

#include <fmt/core.h>

namespace sashay::playtest {
namespace {

// `usage` serves twice: as the left column of the help and as the correction quoted when a line
// has the wrong number of words.
struct VerbName {
  std::string_view name;
  Step::Verb verb;
  const char* usage;
};

// Each row pairs by position with the same row of kHelp. A new verb needs a row in both and a case
// in ParseLine; without the case its step would come out with every argument at its default.
constexpr VerbName kVerbs[] = {
    {"wait", Step::Verb::Wait, "wait SECONDS"},
    {"until", Step::Verb::Until, "until PATH SECONDS"},
    {"until_not", Step::Verb::UntilNot, "until_not PATH SECONDS"},
    {"tap", Step::Verb::Tap, "tap PATH"},
    {"drag", Step::Verb::Drag, "drag PATH DX DY SECONDS"},
    {"walk_to", Step::Verb::WalkTo, "walk_to SCENE_PATH [SECONDS]"},
    {"key", Step::Verb::Key, "key LETTER_OR_DIGIT"},
    {"pause", Step::Verb::Pause, "pause"},
    {"resume", Step::Verb::Resume, "resume"},
    {"offline", Step::Verb::Offline, "offline"},
    {"online", Step::Verb::Online, "online"},
    {"clock", Step::Verb::Clock, "clock +SECONDS"},
    {"expect_text", Step::Verb::ExpectText, "expect_text PATH TEXT"},
    {"expect_save", Step::Verb::ExpectSave, "expect_save FIELD VALUE"},
    {"expect_event", Step::Verb::ExpectEvent, "expect_event NAME [COUNT]"},
    {"expect_error", Step::Verb::ExpectError, "expect_error TEXT"},
    {"shot", Step::Verb::Shot, "shot FILE.png"},
    {"tree", Step::Verb::Tree, "tree"},
    {"monkey", Step::Verb::Monkey, "monkey SECONDS"},
    {"mark", Step::Verb::Mark, "mark NAME"},
    {"serve", Step::Verb::Serve, "serve PORT FILE"},
    {"expect_served", Step::Verb::ExpectServed, "expect_served COUNT"},
};

// What each verb does, for the usage text; PATH names what is on screen.
constexpr const char* kHelp[] = {
    "for that many game seconds (while paused, only the wall clock moves)",
    "until PATH is on screen, failing after SECONDS",
    "until PATH is no longer on screen, failing after SECONDS",
    "a finger taps the middle of PATH, which must be the top-most thing there",
    "a finger presses PATH and moves by DX DY canvas units (y up) over SECONDS",
    "the figure tagged Player walks to the scene object SCENE_PATH by the stick moveJoystick alone, along the "
    "walkable area; it must come within 0.3 of it in SECONDS (default 20)",
    "presses and releases a key",
    "the player leaves the game",
    "the player comes back",
    "the device loses its network",
    "the device has its network again",
    "the wall clock jumps forward",
    "the text of PATH reads TEXT",
    "the save's FIELD equals VALUE (a list or an object as its JSON)",
    "the game has logged an analytics event NAME since the last expect_event; with COUNT, exactly that many",
    "the game will log an error containing TEXT, and that is no failure",
    "draws the screen into FILE.png in the --out folder",
    "lists what is on screen",
    "random taps, drags, pauses and outages for SECONDS, seeded by --seed; then tapping the first button on "
    "screen, again and again, must lead back to CanvasStart within 120 s",
    "a named moment for a program that measures the run; nothing in a playtest",
    "a web server on 127.0.0.1:PORT answers every request with FILE (beside the script) until the run ends",
    "the servers of this run have answered COUNT requests in all",
};
// This compares only the lengths; two help lines in swapped order would still compile.
static_assert(std::size(kHelp) == std::size(kVerbs));

std::vector<std::string> Words(const std::string& line) {
  std::istringstream stream(line);
  std::vector<std::string> words;
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

// The text after the first `count` words.
std::string RestAfter(const std::string& line, std::size_t count) {
  // Each round skips the blanks and then one word; once the words run out, `at` stays at npos and
  // the result is empty. Blanks inside the rest are kept and those at its end are cut: with count
  // 2, "expect_text Title  Hello  you " gives "Hello  you". Count 0 just trims the line.
  std::size_t at = 0;
  for (std::size_t word = 0; word < count; ++word) {
    at = line.find_first_not_of(" \t", at);
    at = line.find_first_of(" \t", at);
  }
  const std::size_t start = line.find_first_not_of(" \t", at);
  if (start == std::string::npos) return "";
  return line.substr(start, line.find_last_not_of(" \t") + 1 - start);
}

// std::from_chars takes no leading '+', so one is removed first, which lets "+60" through. The
// whole word must be used up, so "5s" is refused, and so is a number too large for the type.
// `what` names the value in the message.
template <class Number>
Number ParseNumber(std::string_view word, std::string_view what) {
  if (!word.empty() && word.front() == '+') word.remove_prefix(1);
  Number value{};
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size()) {
    throw std::invalid_argument(fmt::format("{} is no number: \"{}\"", what, word));
  }
  return value;
}

// The line must hold at least one word, since words[0] is read unchecked; ParseScript skips blank
// lines before calling this.
Step ParseLine(const std::string& line) {
  const std::vector<std::string> words = Words(line);
  const auto* found = std::ranges::find(kVerbs, words[0], &VerbName::name);
  if (found == std::end(kVerbs)) throw std::invalid_argument(fmt::format("there is no verb \"{}\"", words[0]));

  Step step{.verb = found->verb, .source = line};
  // `count` leaves out the verb itself, hence the + 1.
  const auto expect = [&](std::size_t count) {
    if (words.size() != count + 1) throw std::invalid_argument(fmt::format("write it as: {}", found->usage));
  };
  const auto seconds = [&](const std::string& word) {
    const double value = ParseNumber<double>(word, "the time");
    if (value < 0) throw std::invalid_argument("the time must not be negative");
    return value;
  };
  switch (step.verb) {
    case Step::Verb::Wait:
      expect(1);
      step.seconds = seconds(words[1]);
      break;
    case Step::Verb::Until:
    case Step::Verb::UntilNot:
      expect(2);
      step.path = words[1];
      step.seconds = seconds(words[2]);
      break;
    case Step::Verb::Tap:
      expect(1);
      step.path = words[1];
      break;
    case Step::Verb::Drag:
      expect(4);
      step.path = words[1];
      step.dx = ParseNumber<float>(words[2], "the way across");
      step.dy = ParseNumber<float>(words[3], "the way up");
      step.seconds = seconds(words[4]);
      break;
    case Step::Verb::WalkTo:
      // One argument passes here and two pass inside expect, so the time is optional: "walk_to
      // Door" and "walk_to Door 5" are fine, while no argument or three throw.
      if (words.size() != 2) expect(2);
      step.path = words[1];
      // The default of 20 is also written out in the kHelp text; change both together.
      step.seconds = words.size() == 3 ? seconds(words[2]) : 20;
      break;
    case Step::Verb::Monkey:
      expect(1);
      step.seconds = seconds(words[1]);
      break;
    case Step::Verb::ExpectSave:
      // Here expect(2) is sure to throw, because fewer than three words can't match it. Longer
      // lines go on, as the value may itself contain blanks.
      if (words.size() < 3) expect(2);
      step.path = words[1];
      step.text = RestAfter(line, 2);
      break;
    case Step::Verb::ExpectEvent:
      if (words.size() != 2) expect(2);
      step.path = words[1];
      // With -1 for a missing count, a written 0 remains distinct from none.
      step.number = words.size() == 3 ? ParseNumber<int>(words[2], "the count") : -1;
      break;
    case Step::Verb::Mark:
      expect(1);
      step.path = words[1];
      break;
    case Step::Verb::Key:
      expect(1);
      if (words[1].size() != 1 || !(std::isupper(words[1][0]) || std::isdigit(words[1][0]))) {
        throw std::invalid_argument("keys are named by one capital letter or digit");
      }
      step.key = words[1];
      break;
    case Step::Verb::Clock:
      expect(1);
      // The sign is required, so "clock 60" is refused. ParseNumber then drops it, and "+60"
      // becomes 60; "+-5" reads as -5, which `seconds` turns down.
      if (words[1].front() != '+') throw std::invalid_argument("the clock only moves forward: clock +SECONDS");
      step.seconds = seconds(words[1]);
      break;
    case Step::Verb::ExpectText:
      if (words.size() < 3) expect(2);
      step.path = words[1];
      step.text = RestAfter(line, 2);
      break;
    case Step::Verb::ExpectError:
      step.text = RestAfter(line, 1);
      // An empty text means the verb stands alone, so expect(1) throws with the usage.
      if (step.text.empty()) expect(1);
      break;
    case Step::Verb::Shot:
      expect(1);
      step.path = words[1];
      if (!step.path.ends_with(".png") || step.path.find('/') != std::string::npos) {
        throw std::invalid_argument("a shot is a file name ending in .png");
      }
      break;
    case Step::Verb::Serve:
      expect(2);
      step.number = ParseNumber<int>(words[1], "the port");
      if (step.number <= 0 || step.number > 65535) throw std::invalid_argument("a port runs from 1 to 65535");
      // Still as written in the script; ReadScript puts the script's folder in front, whereas
      // steps taken straight from ParseScript keep the bare name.
      step.file = words[2];
      break;
    case Step::Verb::ExpectServed:
      expect(1);
      step.number = ParseNumber<int>(words[1], "the count");
      break;
    case Step::Verb::Pause:
    case Step::Verb::Resume:
    case Step::Verb::Offline:
    case Step::Verb::Online:
    case Step::Verb::Tree: expect(0); break;
  }
  return step;
}

}  // namespace

// The first mistake throws and the steps gathered so far are dropped, so a caller gets the whole
// script or nothing.
std::vector<Step> ParseScript(const std::string& text) {
  std::vector<Step> steps;
  std::istringstream stream(text);
  int number = 0;
  for (std::string line; std::getline(stream, line);) {
    // Counted before blank and comment lines are skipped, so the number agrees with what an editor
    // shows.
    ++number;
    // The cut comes before the words are read, so a '#' within a TEXT or VALUE ends the line there
    // too.
    if (const std::size_t comment = line.find('#'); comment != std::string::npos) line.erase(comment);
    if (Words(line).empty()) continue;
    try {
      // Trimming first makes the step's `source` start at the verb, without indentation or
      // comment.
      Step step = ParseLine(RestAfter(line, 0));
      step.line = number;
      steps.push_back(std::move(step));
    } catch (const std::invalid_argument& error) {
      throw std::invalid_argument(fmt::format("line {}: {}: {}", number, RestAfter(line, 0), error.what()));
    }
  }
  return steps;
}

std::string Usage() {
  std::string usage;
  for (std::size_t i = 0; i < std::size(kVerbs); ++i) {
    // The left column is padded to 30 characters; the longest usage, walk_to's, has 28, so the
    // help texts line up. A usage beyond 30 would push its own help text to the right.
    usage += fmt::format("  {:30} {}\n", kVerbs[i].usage, kHelp[i]);
  }
  return usage;
}

// Only std::invalid_argument gets the file name put in front; any other exception from reading the
// file passes through unchanged.
std::vector<Step> ReadScript(const Path& file) {
  try {
    std::vector<Step> steps = ParseScript(ReadFile(file));
    for (Step& step : steps) {
      // Makes the served file independent of the working directory: "serve 8080 page.html" in
      // tests/shop.txt yields tests/page.html.
      if (step.verb == Step::Verb::Serve) step.file = file.parent_path() / step.file;
    }
    return steps;
  } catch (const std::invalid_argument& error) {
    throw std::invalid_argument(fmt::format("{}: {}", file.string(), error.what()));
  }
}

}  // namespace sashay::playtest
