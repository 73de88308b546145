#pragma once

#include <string>
#include <vector>

#include "engine/core/files.h"

namespace sashay::playtest {

// One line of a script: a verb and what follows it.
struct Step {
  enum class Verb {
    Wait,
    Until,
    UntilNot,
    Tap,
    Drag,
    WalkTo,
    Key,
    Pause,
    Resume,
    Offline,
    Online,
    Clock,
    ExpectText,
    ExpectSave,
    ExpectEvent,
    ExpectError,
    Shot,
    Tree,
    Monkey,
    Mark,
    Serve,
    ExpectServed,
  };

  int line = 0;
  Verb verb = Verb::Wait;
  std::string source;    // The line as written, for messages.
  std::string path;      // What Until, UntilNot, Tap, Drag, WalkTo and ExpectText look for; Shot's file;
                         // ExpectSave's field; ExpectEvent's event; Mark's name.
  std::string text;      // ExpectText's, ExpectSave's and ExpectError's text: the rest of the line.
  std::string key;       // Key's capital letter or digit.
  double seconds = 0;    // The time limit or length of Wait, Until, UntilNot, Drag, WalkTo and Monkey; Clock's jump.
  float dx = 0, dy = 0;  // Drag's way, in canvas units.
  int number = 0;        // Serve's port; ExpectServed's count; ExpectEvent's exact count, or -1 for any.
  Path file;             // What Serve serves: a file beside the script.
};

// Reads a whole script: one step a line, `#` to the end of a line is a comment. Throws std::invalid_argument
// naming the line of the first mistake, before anything has run.
std::vector<Step> ParseScript(const std::string& text);
std::vector<Step> ReadScript(const Path& file);

// How each verb is written, one a line.
std::string Usage();

}  // namespace sashay::playtest
