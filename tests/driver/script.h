#pragma once

#include <string>
#include <vector>

#include "engine/core/files.h"

namespace sashay::playtest {

// One line of a script: a verb and what follows it.
struct Step {
  enum class Verb { Wait, Until, UntilNot, Tap, Drag, Key, Pause, Resume, Clock, ExpectText, ExpectError, Shot, Tree };

  int line = 0;
  Verb verb = Verb::Wait;
  std::string source;    // The line as written, for messages.
  std::string path;      // What Until, UntilNot, Tap, Drag and ExpectText look for; Shot's file.
  std::string text;      // ExpectText's and ExpectError's text: the rest of the line.
  std::string key;       // Key's capital letter or digit.
  double seconds = 0;    // Wait's, Until's, UntilNot's and Drag's time limit or length; Clock's jump.
  float dx = 0, dy = 0;  // Drag's way, in canvas units.
};

// Reads a whole script: one step a line, `#` to the end of a line is a comment. Throws std::invalid_argument
// naming the line of the first mistake, before anything has run.
std::vector<Step> ParseScript(const std::string& text);
std::vector<Step> ReadScript(const Path& file);

// How each verb is written, one a line.
std::string Usage();

}  // namespace sashay::playtest
