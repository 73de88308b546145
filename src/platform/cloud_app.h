#pragma once

// The client library that analytics and remote configuration share: before either is used, the game asks whether it
// can run on this device.

#include <functional>

#include "engine/core/sole.h"

namespace sashay {

class CloudApp : public Sole<CloudApp> {
 public:
  enum class Dependencies { Available, Missing, Disabled, UpdateRequired, Other };

  virtual ~CloudApp() = default;
  // Checks, and fixes what it can; `done` comes on the main thread (at a later frame).
  virtual void CheckDependencies(std::function<void(Dependencies)> done) = 0;

 protected:
  CloudApp() = default;
};

// "Available", "UnavailableMissing", ...: the name a log line shows.
const char* DependenciesName(CloudApp::Dependencies status);

}  // namespace sashay
