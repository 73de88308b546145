#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace sashay {

class Text;

namespace Orvik {

// Names the platform, the version and the environment on a Development build; hides itself on any other.
class EnvironmentDebug : public Component {
 public:
  Ref<Text> text;

  void Start() override;
};

// Shows "v<version>_b<build number>" on a Development build, and on any other when showInfo is set.
class EnvironmentInfo : public Component {
 public:
  bool showInfo = false;
  bool keepOnSceneLoad = false;
  Ref<Text> text;

  void OnCreate() override;
};

// The platform's name, as the labels show it.
const char* PlatformName();

}  // namespace Orvik
}  // namespace sashay
