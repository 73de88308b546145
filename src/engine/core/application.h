#pragma once

#include <string>

#include "engine/core/files.h"
#include "engine/core/sole.h"

namespace sashay {

// Facts about the running program, and what it asks of its host.
struct Application : Sole<Application> {
  Application(std::string versionText, Path content, Path data)
      : version(std::move(versionText)), contentDirectory(std::move(content)), dataDirectory(std::move(data)) {}

  const std::string version;
  // What ships with the game: configuration, catalogs, models, pictures, sound and fonts. Read only.
  const Path contentDirectory;
  // Where the player's files live from one launch to the next.
  const Path dataDirectory;
  // The file that overlays the phone services' defaults; empty when none was given.
  Path platformFile;
  int targetFrameRate = 60;
};

}  // namespace sashay
