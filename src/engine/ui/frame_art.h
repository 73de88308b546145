#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/json.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_image.h"

namespace sashay {

// A pose of one part at a moment: where it stands (its anchored position), its turn in degrees, its scale, its
// alpha, and which of the art's sprites it shows (-1 keeps the one it has). Between keys, all but the sprite
// move in a straight line; the sprite changes at its key.
struct FrameKey {
  float time = 0;
  Vec2 position{0};
  float rotation = 0;
  Vec2 scale{1};
  float alpha = 1;
  int sprite = -1;
};

// The keys of the part named `part`, a descendant of the art's object with a UiRect, in order of time.
struct FrameTrack {
  std::string part;
  std::vector<FrameKey> keys;
};

struct FrameAnimation {
  std::string name;
  float length = 1;  // Seconds.
  bool loop = true;
  std::vector<FrameTrack> tracks;
};

// Reads animations written as
//   [{"name": "wave", "length": 1.2, "loop": false,
//     "tracks": {"arm": [{"time": 0, "position": [0, 0], "rotation": 0, "scale": [1, 1], "alpha": 1, "sprite": 0}]}}]
// where a key leaves out what stays as in the key before it. Throws std::runtime_error saying what is wrong, and
// where, about anything else.
std::vector<FrameAnimation> ParseFrameAnimations(const Json& json);

// Keyframed 2D art: parts (child objects with an image) moved by named animations. Plays in scaled time unless
// told otherwise; a finished animation that does not loop holds its last pose and raises onFinished.
class FrameArt : public Component {
 public:
  std::vector<Sprite> sprites;
  std::vector<FrameAnimation> animations;
  float speed = 1;
  bool unscaledTime = false;
  // Played when the art is first enabled; empty for none.
  std::string playOnStart;

  Event<std::string> onFinished;

  // Starts the named animation from its first frame; false, and a logged error, when there is none such.
  bool Play(std::string_view name);
  void Stop() { playing_ = nullptr; }
  bool IsPlaying() const { return playing_ && !finished_; }
  // The animation that plays or was played last; empty when none.
  const std::string& Current() const;
  float Time() const { return time_; }
  // Jumps within the current animation and poses the parts.
  void SetTime(float seconds);

  void OnEnable() override;
  void Update() override;

 private:
  void Pose();
  Object* Part(const std::string& name);

  const FrameAnimation* playing_ = nullptr;
  float time_ = 0;
  bool finished_ = false;
  std::map<std::string, Ref<Object>, std::less<>> parts_;
};

}  // namespace sashay
