#pragma once

// The systems that a scene runs on, and the errors that a test logs.

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "support/world.h"

namespace sashay::testing {

using test::World;

// The errors logged while it lives.
struct ErrorLog {
  std::vector<std::string> lines;
  Log::Listener listener{[this](Log::Level level, const std::string& line) {
    if (level == Log::Level::Error) lines.push_back(line);
  }};
};

}  // namespace sashay::testing
