#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/sole.h"

namespace sashay {

class Object;
class TweenCore;

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InSine,
  OutSine,
  InOutSine,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// How far along the way a tween is at `fraction` of its time; 0 and 1 give 0 and 1 exactly.
float Evaluate(Ease ease, float fraction);

enum class LoopType {
  Restart,      // Each loop starts again from the start value.
  Yoyo,         // Every second loop runs backwards.
  Incremental,  // Each loop goes on from where the last one ended, by the same change.
};

enum class RotateMode {
  // Each angle takes the short way round, and the whole turns that the target names are turned as well: from 0 to
  // 360 is one full spin, and 0 to 720 two.
  Fast,
  // Along the shortest arc between the two orientations; whole turns are lost.
  Shortest,
};

enum class Axis { X, Y, Z };

// A handle on a tween or a sequence. It owns nothing, and each call is harmless once the tween has ended.
// Options set after the tween has started take effect where they still can.
class Tween {
 public:
  Tween() = default;

  // Neither finished, nor killed, nor ended with its target.
  bool IsActive() const;
  bool IsPlaying() const;
  // Of one loop, without the delay.
  float Duration() const;
  // Seconds that it has run on its own clock, its delay included.
  float Elapsed() const;

  Tween& SetDelay(float seconds);
  Tween& SetEase(Ease ease);
  // A count of -1 loops for ever.
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  // The end value becomes an offset from the start value.
  Tween& SetRelative(bool isRelative = true);
  // Runs on the real clock, also while the time scale is 0.
  Tween& SetUnscaled(bool isUnscaled = true);
  Tween& SetId(std::string id);
  // When the delay is over and the start value has just been read.
  Tween& OnStart(Action action);
  // After each change of the value.
  Tween& OnUpdate(Action action);
  // When the last loop ends, or Complete is called.
  Tween& OnComplete(Action action);
  // When it ends in any way but with its target.
  Tween& OnKill(Action action);

  void Pause();
  void Play();
  // Ends it where it stands; with `complete`, as Complete does.
  void Kill(bool complete = false);
  // Jumps to its end (of the current loop, if it loops for ever), runs OnComplete and ends it.
  void Complete();

 protected:
  friend class Tweens;
  friend class Sequence;
  explicit Tween(TweenCore* core);
  template <class Change>
  Tween& Set(Change&& change);

  Ref<TweenCore> core_;
};

// Tweens and calls on one timeline. A tween given to a sequence must be new, with its options set: the sequence
// places it by its delay and loops there and then, drives it from then on, and owns it; its own pause, clock and
// infinite loops no longer count. A child reads its start value when the sequence reaches it. Callbacks run when
// the timeline passes them going forward. A sequence loops by restarting or as a yoyo (incremental loops restart).
// The default ease of a sequence is linear.
class Sequence : public Tween {
 public:
  Sequence() = default;

  // At the end of the timeline.
  Sequence& Append(Tween tween);
  // At the same time as the tween that was appended, joined or prepended last.
  Sequence& Join(Tween tween);
  // At the start, with everything else moved later by its length.
  Sequence& Prepend(Tween tween);
  Sequence& Insert(float time, Tween tween);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(Action action);
  Sequence& InsertCallback(float time, Action action);

 private:
  friend class Tweens;
  using Tween::Tween;
};

// Owns every tween, and runs them once a frame, after routines. A tween animates something of its target (an
// object, a component, anything Referable), and ends silently, without callbacks, when the target is destroyed;
// deactivating the target's object does not stop it. A tween reads its start value when its delay is over. The
// default ease is out-quad, and the default clock the scaled one. Tweens made during Step first move in the next
// frame. An exception from a callback is logged and ends that tween. Tweens that remain at the end die silently.
class Tweens : public Sole<Tweens> {
 public:
  Tweens();
  ~Tweens();

  void Step();

  // The transform of an object.
  static Tween Move(Object& object, Vec3 to, float seconds);
  static Tween MoveLocal(Object& object, Vec3 to, float seconds);
  // One axis, leaving the other two to whoever else moves them.
  static Tween Move(Object& object, Axis axis, float to, float seconds);
  static Tween MoveLocal(Object& object, Axis axis, float to, float seconds);
  // To Euler angles in degrees.
  static Tween Rotate(Object& object, Vec3 to, float seconds, RotateMode mode = RotateMode::Fast);
  static Tween RotateLocal(Object& object, Vec3 to, float seconds, RotateMode mode = RotateMode::Fast);
  static Tween Scale(Object& object, Vec3 to, float seconds);
  static Tween Scale(Object& object, float to, float seconds) { return Scale(object, Vec3(to), seconds); }
  // Moves in `jumps` hops that rise `height` above the straight way.
  static Tween Jump(Object& object, Vec3 to, float height, int jumps, float seconds);
  // Swings the local scale by `punch` and back, `vibrato` times, dying away.
  static Tween PunchScale(Object& object, Vec3 punch, float seconds, int vibrato = 10);

  template <class T>
    requires std::derived_from<T, Referable> && std::derived_from<T, Fadeable>
  static Tween Fade(T& target, float alpha, float seconds) {
    return To<float>(
        target, [&target] { return target.Alpha(); }, [&target](float a) { target.SetAlpha(a); }, alpha, seconds);
  }

  // Any value through a getter and a setter, which are called only while `target` lives. V is one of float, Vec2,
  // Vec3 and Color.
  template <class V>
  static Tween To(const Referable& target, std::type_identity_t<std::function<V()>> get,
                  std::type_identity_t<std::function<void(V)>> set, std::type_identity_t<V> to, float seconds);

  // Runs `action` after `delay` seconds, as a tween: the options above apply.
  static Tween DelayedCall(float delay, Action action);
  // The same, but ends silently with `target`.
  static Tween DelayedCall(const Referable& target, float delay, Action action);

  static Sequence MakeSequence();

  // Return how many tweens they ended.
  static int Kill(std::string_view id, bool complete = false);
  static int KillTweensOf(const Referable& target, bool complete = false);
  static bool IsTweening(const Referable& target);
  void KillAll();

  // Tweens and sequences that run on their own and have not ended.
  int ActiveCount() const;

 private:
  friend class Sequence;

  static Tween Add(std::unique_ptr<TweenCore> core);
  // Hands a new top-level tween to a sequence; none if it is not one.
  std::unique_ptr<TweenCore> Adopt(TweenCore& core);
  template <class Visitor>
  int EndMatching(bool complete, Visitor&& matches);

  std::vector<std::unique_ptr<TweenCore>> tweens_;  // Gaps are left while Step runs, and closed after it.
  int stepping_ = 0;
};

}  // namespace sashay
