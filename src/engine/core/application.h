#pragma once

#include <string>

#include "engine/core/files.h"
#include "engine/core/sole.h"

namespace sashay {

// Facts about the running program, and what it asks of its host.
struct Application : Sole<Application> {
  Application(std::string versionText, Path data) : version(std::move(versionText)), dataDirectory(std::move(data)) {}

  const std::string version;
  // Where the player's files live from one launch to the next.
  const Path dataDirectory;
  int targetFrameRate = 60;
};

}  // namespace sashay
