/*
 * Moves values over time. A seek turns a moment into a loop and a time within it, eases that to a
 * progress, and hands the progress to a closure that sets the value. Tweens owns the tweens that
 * run on their own: Step advances their clocks, seeks them and frees those that ended. A sequence
 * is itself a tween; it takes its children out of that list and seeks them from its own timeline.
 * Start values are read when a tween first passes its delay, not when it is made, and callbacks
 * may end or add tweens at nearly every point.
 */
#include "engine/anim/tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <tweeny/easing.h>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/object.h"

namespace sashay {
namespace {

using Easing = tweeny::easing;

// With a range of 0 to 1 the curve returns the progress itself. The back and elastic curves leave
// that range on the way, so appliers must cope with progress a little outside it.
template <class Curve>
float Run(const Curve& curve, float fraction) {
  return curve.run(fraction, 0.f, 1.f);
}

}  // namespace

float Evaluate(Ease ease, float t) {
  // Pins both ends, so that a tween starts and lands on its exact values whatever a curve's
  // formula gives there.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear: return Run(Easing::linear, t);
    case Ease::InQuad: return Run(Easing::quadraticIn, t);
    case Ease::OutQuad: return Run(Easing::quadraticOut, t);
    case Ease::InOutQuad: return Run(Easing::quadraticInOut, t);
    case Ease::InCubic: return Run(Easing::cubicIn, t);
    case Ease::OutCubic: return Run(Easing::cubicOut, t);
    case Ease::InOutCubic: return Run(Easing::cubicInOut, t);
    case Ease::InQuart: return Run(Easing::quarticIn, t);
    case Ease::OutQuart: return Run(Easing::quarticOut, t);
    case Ease::InOutQuart: return Run(Easing::quarticInOut, t);
    case Ease::InQuint: return Run(Easing::quinticIn, t);
    case Ease::OutQuint: return Run(Easing::quinticOut, t);
    case Ease::InOutQuint: return Run(Easing::quinticInOut, t);
    case Ease::InSine: return Run(Easing::sinusoidalIn, t);
    case Ease::OutSine: return Run(Easing::sinusoidalOut, t);
    case Ease::InOutSine: return Run(Easing::sinusoidalInOut, t);
    case Ease::InExpo: return Run(Easing::exponentialIn, t);
    case Ease::OutExpo: return Run(Easing::exponentialOut, t);
    case Ease::InOutExpo: return Run(Easing::exponentialInOut, t);
    case Ease::InCirc: return Run(Easing::circularIn, t);
    case Ease::OutCirc: return Run(Easing::circularOut, t);
    case Ease::InOutCirc: return Run(Easing::circularInOut, t);
    case Ease::InBack: return Run(Easing::backIn, t);
    case Ease::OutBack: return Run(Easing::backOut, t);
    case Ease::InOutBack: return Run(Easing::backInOut, t);
    case Ease::InElastic: return Run(Easing::elasticIn, t);
    case Ease::OutElastic: return Run(Easing::elasticOut, t);
    case Ease::InOutElastic: return Run(Easing::elasticInOut, t);
    case Ease::InBounce: return Run(Easing::bounceIn, t);
    case Ease::OutBounce: return Run(Easing::bounceOut, t);
    case Ease::InOutBounce: return Run(Easing::bounceInOut, t);
  }
  // Reached only by a value that is none of the enumerators; it then moves linearly.
  return t;
}

// One tween: its options, and where it stands. `Seek` moves it to a moment of its own time, delay included, and
// runs the callbacks on the way; whoever owns it (Tweens, or a sequence) keeps the clock.
class TweenCore : public Referable {
 public:
  // Sets the value `progress` of the way along: 0 to 1 within a loop, beyond 1 for incremental loops.
  using Applier = std::function<void(float progress)>;
  // Reads the start value and says how to apply the tween from there.
  using Beginner = std::function<Applier(bool isRelative)>;

  // `hasTarget_` records that a target was given, since a null `target_` alone could not tell a
  // target that is gone from a tween that never had one. A negative duration becomes 0.
  TweenCore(const Referable* target, float duration, Beginner begin)
      : duration(std::max(0.f, duration)), target_(target), hasTarget_(target), begin_(std::move(begin)) {}
  virtual ~TweenCore() = default;

  float duration;
  float delay = 0;
  Ease ease = Ease::OutQuad;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool isRelative = false, isUnscaled = false, isPaused = false;
  std::string id;
  Action onStart, onUpdate, onComplete, onKill;
  bool isAdopted = false;  // Driven by a sequence.
  double clock = 0;        // Kept by Tweens for the tweens that run on their own.

  bool IsEnded() const { return isEnded_; }
  bool IsStarted() const { return isStarted_; }
  bool IsTargetGone() const { return hasTarget_ && !target_; }
  bool Targets(const Referable& target) const { return hasTarget_ && target_.Get() == &target; }
  bool LoopsForEver() const { return loops < 0; }
  int LoopCount() const { return std::max(1, loops); }
  // Delay and all loops; only for finite loops.
  double Span() const { return delay + static_cast<double>(duration) * LoopCount(); }
  // The slack absorbs the rounding of a clock summed from many frames, which could otherwise fall
  // just short of the end. With a delay of 0.5 and three loops of 2 seconds, the span is 6.5.
  bool IsOver(double time) const { return !LoopsForEver() && time >= Span() - Time::kSlack; }

  void Seek(double time) {
    if (isEnded_ || IsTargetGone()) return;
    // Kept to tell a rewind from a first approach: only a move back into the delay has a value to
    // restore.
    const double previous = position_;
    position_ = time;
    if (time < delay - Time::kSlack) {
      // In the delay; or rewound by a sequence, which brings back the start value and lets it run again.
      if (isStarted_ && time < previous) Render(0, 0);
      isCompleted_ = false;
      return;
    }
    // Set before Begin and OnStart run, so both happen once in the tween's life. After a rewind
    // the start value read the first time is used again.
    if (!std::exchange(isStarted_, true)) {
      Begin();
      if (!Call(onStart)) return;
    }
    const double run = std::max(0.0, time - delay);
    int loop = 0;
    double local = 0;
    // The end belongs to the last loop. Three loops of 2 seconds at run 6 would otherwise floor to
    // loop 3 at 0, which shows the start value; this gives loop 2 at 2.
    if (IsOver(time)) {
      loop = LoopCount() - 1;
      local = duration;
    } else if (duration > 0) {
      // With loops of 2 seconds, run 5 is loop 2 at 1 second. An endless tween of no length skips
      // this and stays in loop 0.
      loop = static_cast<int>(std::floor(run / duration));
      local = run - static_cast<double>(loop) * duration;
    }
    // Odd loops run backwards: 0.5 into a loop of 2 seconds becomes 1.5. An even number of loops
    // therefore ends on the start value.
    if (loopType == LoopType::Yoyo && loop % 2 == 1) local = duration - local;
    Render(loop, static_cast<float>(local));
    if (!Call(onUpdate)) return;
    // OnComplete runs once however often the end is sought again, as a sequence does with children
    // that are done. Seeking back before the end arms it anew, so the next loop of the sequence
    // calls it again.
    if (!IsOver(time)) {
      isCompleted_ = false;
    } else if (!std::exchange(isCompleted_, true)) {
      Call(onComplete);
    }
  }

  void Complete() {
    if (isEnded_ || IsTargetGone()) return;
    // Seeking the end also begins a tween that has not started, so OnStart, OnUpdate and
    // OnComplete still run in that order.
    if (!LoopsForEver()) return Seek(Span());
    // Reads the start value and runs OnStart, which may end the tween; hence the test that
    // follows.
    if (!isStarted_) Seek(delay);
    if (isEnded_) return;
    // The end of the loop that is running: a seek would land at the start of the next one.
    const double run = std::max(0.0, position_ - delay);
    const int loop = duration > 0 ? static_cast<int>(std::floor(run / duration)) : 0;
    // In loops of 2 seconds at run 5, loop 2 is running, so the position becomes 6 past the delay
    // and the value is that of local time 2, or of 0 when a yoyo is on its way back.
    position_ = delay + static_cast<double>(loop + 1) * duration;
    Render(loop, loopType == LoopType::Yoyo && loop % 2 == 1 ? 0 : duration);
    if (Call(onUpdate)) Call(onComplete);
  }

  // Runs OnKill, unless the target is gone: a tween ends silently with its target.
  void End(bool complete) {
    if (isEnded_) return;
    if (complete) Complete();
    // Complete runs callbacks that may themselves end this tween. The second test keeps OnKill
    // from running twice.
    if (std::exchange(isEnded_, true)) return;
    const bool isSilent = IsTargetGone();
    Expire();
    // The children's OnKill callbacks run before the sequence's own.
    EndChildren();
    // The callbacks stay until the owner frees this, since one of them may be running now.
    if (!isSilent && onKill) onKill();
  }

 protected:
  virtual void Begin() {
    // Reading the start value this late lets a tween in a sequence take up where the one before it
    // left the object.
    if (begin_) apply_ = begin_(isRelative);
  }
  virtual void Render(int loop, float local) {
    if (!apply_) return;
    // A tween of no length has no fraction to compute and goes straight to its end value.
    const float fraction = duration > 0 ? Evaluate(ease, local / duration) : 1;
    // Loops add up in an incremental tween: halfway through loop 2 the progress is 2.5, two and a
    // half times the change from the start.
    apply_(loopType == LoopType::Incremental ? static_cast<float>(loop) + fraction : fraction);
  }
  virtual void EndChildren() {}

  // False once the callback has ended this tween.
  bool Call(const Action& action) {
    if (action) action();
    return !isEnded_;
  }

  double position_ = 0;

 private:
  Ref<const Referable> target_;
  bool hasTarget_;
  bool isStarted_ = false, isCompleted_ = false, isEnded_ = false;
  Beginner begin_;
  Applier apply_;
};

namespace {

// The timeline of a sequence. Children are sought in the order of their start going forward, and in the
// reverse order going back, so that what starts first has the last word on a value that several set.
class SequenceCore final : public TweenCore {
 public:
  // It has no target, so the loss of an object never ends a sequence as a whole. The linear ease
  // lets the timeline run at the pace of the clock, where the default of a tween would bend it.
  SequenceCore() : TweenCore(nullptr, 0, nullptr) { ease = Ease::Linear; }

  void Place(double start, std::unique_ptr<TweenCore> child) {
    // A child without end would have no span, and the sequence needs one to know its own length.
    if (child->LoopsForEver()) {
      Log::Warning("a tween that loops for ever runs once in a sequence");
      child->loops = 1;
    }
    last_ = std::max(0.0, start);
    // A child at 1 with a delay of 0.5 and two loops of 1 second ends at 3.5. The length only
    // grows, and the span is read here, so a delay or loops set on the child afterwards do not
    // extend the sequence.
    duration = std::max(duration, static_cast<float>(last_ + child->Span()));
    children_.push_back({last_, std::move(child)});
  }

  void Shift(double seconds) {
    for (Child& child : children_) child.start += seconds;
    duration += static_cast<float>(seconds);
  }

  double LastStart() const { return last_; }

 protected:
  // The order matters to SeekChildren. Sorting can wait until now because Insert refuses children
  // once the sequence has started; being stable, it keeps children with equal starts in the order
  // they were added.
  void Begin() override { std::ranges::stable_sort(children_, {}, &Child::start); }

  void Render(int loop, float local) override {
    // An ease set on the sequence warps the time of the whole timeline, not the single children,
    // which apply their own on top.
    const double time = duration > 0 ? Evaluate(ease, local / duration) * duration : 0;
    if (loop != loop_) {
      loop_ = loop;
      // Plays the old pass to its end, so that callbacks not yet reached still run, then rewinds
      // in reverse order to bring back the start values. An incremental sequence restarts in the
      // same way. A yoyo needs neither, since its time merely turns round.
      if (loopType != LoopType::Yoyo) {
        SeekChildren(duration, false);
        // Starts are never below 0, so -1 falls before the start of each child and puts it back
        // into its delay.
        SeekChildren(-1, true);
        time_ = -1;
      }
    }
    // Time runs backwards on a yoyo's way back, or when an ease overshoots and returns.
    SeekChildren(time, time < time_);
    time_ = time;
  }

  void EndChildren() override {
    for (Child& child : children_) child.tween->End(false);
  }

 private:
  struct Child {
    double start;
    std::unique_ptr<TweenCore> tween;
  };

  void SeekChildren(double time, bool isBackward) {
    // The child gets its own time, with 0 at its start. A negative time counts as being in the
    // delay, so a child not yet due does nothing.
    const auto seek = [&](Child& child) { child.tween->Seek(time - child.start); };
    if (isBackward) {
      // A child's callback may end the sequence; the remaining children must then not be sought
      // any more.
      for (auto child = children_.rbegin(); child != children_.rend() && !IsEnded(); ++child) seek(*child);
    } else {
      for (std::size_t i = 0; i < children_.size() && !IsEnded(); ++i) seek(children_[i]);
    }
  }

  std::vector<Child> children_;
  // `last_` is where the latest child was placed, for Join; `time_` is the moment last sought,
  // which tells Render the direction.
  double last_ = 0, time_ = 0;
  int loop_ = 0;
};

// Null both for an empty handle and for a plain tween, so callers need a single test.
SequenceCore* AsSequence(const Ref<TweenCore>& core) { return dynamic_cast<SequenceCore*>(core.Get()); }

// A value that moves from where it is to `to`, or by `to` when relative.
template <class V>
TweenCore::Beginner Towards(std::function<V()> get, std::function<void(V)> set, V to) {
  // The outer function runs at Begin and the inner one at each render. From 5 with `to` 3, the
  // change is -2, or 3 when relative, which ends at 8.
  return [get = std::move(get), set = std::move(set), to](bool isRelative) -> TweenCore::Applier {
    const V start = get();
    const V change = isRelative ? to : to - start;
    return [set, start, change](float progress) { set(start + change * progress); };
  };
}

Vec3 AngleChange(Vec3 start, Vec3 to, bool isRelative) {
  if (isRelative) return to;
  Vec3 change;
  // DeltaAngle supplies the difference between the two angles, and the second term the whole turns
  // asked for: a `to` of 720 adds 2 * 360, a `to` of 350 adds none.
  for (int i = 0; i < 3; ++i) change[i] = DeltaAngle(start[i], to[i]) + 360 * std::trunc(to[i] / 360);
  return change;
}

TweenCore::Beginner Turning(Ref<Object> object, bool isLocal, Vec3 to, RotateMode mode) {
  const auto get = [object, isLocal] { return isLocal ? object->LocalRotation() : object->Rotation(); };
  const auto set = [object, isLocal](Quat rotation) {
    isLocal ? object->SetLocalRotation(rotation) : object->SetRotation(rotation);
  };
  // Fast moves the three Euler angles one by one, so turns beyond 360 degrees are really made. The
  // other way slerps between two rotations, where whole turns in `to` vanish.
  if (mode == RotateMode::Fast) {
    return [get, set, to](bool isRelative) -> TweenCore::Applier {
      const Vec3 start = ToEuler(get());
      const Vec3 change = AngleChange(start, to, isRelative);
      return [set, start, change](float progress) { set(FromEuler(start + change * progress)); };
    };
  }
  return [get, set, to](bool isRelative) -> TweenCore::Applier {
    const Quat start = get();
    // Multiplying on the right turns about the object's own axes as they stand at the start.
    const Quat end = isRelative ? start * FromEuler(to) : FromEuler(to);
    // The turn that leads from start to end, so that start * step is end and further loops can
    // repeat it.
    const Quat step = glm::inverse(start) * end;
    return [set, start, step](float progress) {
      // Whole loops of an incremental tween, then the part of the next.
      Quat rotation = start;
      // Progress 2.5 multiplies by the step twice and then by half of it; progress 1 multiplies
      // once and lands on the end.
      const float whole = std::floor(progress);
      for (int i = 0; i < static_cast<int>(whole); ++i) rotation = rotation * step;
      set(glm::normalize(rotation * glm::slerp(kNoRotation, step, progress - whole)));
    };
  };
}

std::function<Vec3()> Getter(Ref<Object> object, bool isLocal) {
  return [object, isLocal] { return isLocal ? object->LocalPosition() : object->Position(); };
}

std::function<void(Vec3)> Setter(Ref<Object> object, bool isLocal) {
  return [object, isLocal](Vec3 position) {
    isLocal ? object->SetLocalPosition(position) : object->SetPosition(position);
  };
}

std::unique_ptr<TweenCore> Core(const Referable* target, float seconds, TweenCore::Beginner begin) {
  return std::make_unique<TweenCore>(target, seconds, std::move(begin));
}

}  // namespace

// The handle.

Tween::Tween(TweenCore* core) : core_(core) {}

// Paused tweens count as active. So does a child that has reached its end, until its sequence
// ends, because the sequence may still rewind it.
bool Tween::IsActive() const { return core_ && !core_->IsEnded() && !core_->IsTargetGone(); }
bool Tween::IsPlaying() const { return IsActive() && !core_->isPaused; }
float Tween::Duration() const { return core_ ? core_->duration : 0; }
// Includes the delay. Only Step moves this clock, so it stands still for a tween that a sequence
// has adopted.
float Tween::Elapsed() const { return core_ ? static_cast<float>(core_->clock) : 0; }

// The setters go through here: on a handle whose tween has been freed they do nothing, and
// chaining still works.
template <class Change>
Tween& Tween::Set(Change&& change) {
  if (TweenCore* core = core_.Get()) change(*core);
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  return Set([&](TweenCore& core) { core.delay = std::max(0.f, seconds); });
}
Tween& Tween::SetEase(Ease ease) {
  return Set([&](TweenCore& core) { core.ease = ease; });
}
Tween& Tween::SetRelative(bool isRelative) {
  // Read once, when the tween begins; setting it later changes nothing.
  return Set([&](TweenCore& core) { core.isRelative = isRelative; });
}
Tween& Tween::SetUnscaled(bool isUnscaled) {
  // Step reads this for the tweens in its own list. A child follows the time of its sequence,
  // whatever is set on it.
  return Set([&](TweenCore& core) { core.isUnscaled = isUnscaled; });
}
Tween& Tween::SetId(std::string id) {
  return Set([&](TweenCore& core) { core.id = std::move(id); });
}
Tween& Tween::OnStart(Action action) {
  return Set([&](TweenCore& core) { core.onStart = std::move(action); });
}
Tween& Tween::OnUpdate(Action action) {
  return Set([&](TweenCore& core) { core.onUpdate = std::move(action); });
}
Tween& Tween::OnComplete(Action action) {
  return Set([&](TweenCore& core) { core.onComplete = std::move(action); });
}
Tween& Tween::OnKill(Action action) {
  return Set([&](TweenCore& core) { core.onKill = std::move(action); });
}

Tween& Tween::SetLoops(int count, LoopType type) {
  return Set([&](TweenCore& core) {
    // Any negative count means for ever, and 0 counts as one loop.
    core.loops = count < 0 ? -1 : std::max(1, count);
    core.loopType = type;
  });
}

void Tween::Pause() {
  // Only Step looks at this flag, so a child is held by pausing its sequence, not by pausing the
  // child.
  if (core_) core_->isPaused = true;
}

void Tween::Play() {
  if (core_) core_->isPaused = false;
}

void Tween::Kill(bool complete) {
  if (TweenCore* core = core_.Get()) core->End(complete);
}

// Completing also ends the tween: OnComplete runs first, then OnKill, and the handle is no longer
// active.
void Tween::Complete() { Kill(true); }

// Sequences.

Sequence& Sequence::Insert(float time, Tween tween) {
  SequenceCore* sequence = AsSequence(core_);
  TweenCore* child = tween.core_.Get();
  if (!sequence || !child) return *this;
  // A started child has already read its start value, and an adopted one has another owner. A
  // tween refused here stays in the list of Tweens and runs on its own.
  if (sequence->IsStarted() || child->IsStarted() || child->isAdopted || child == sequence) {
    Log::Error("a sequence takes only new tweens, and only before it starts");
    return *this;
  }
  // Ownership moves from Tweens to the sequence, which from then on is alone in seeking and ending
  // the child. The caller's handle keeps referring to it.
  if (std::unique_ptr<TweenCore> adopted = Tweens::Get().Adopt(*child)) sequence->Place(time, std::move(adopted));
  return *this;
}

// Starts at the end of the whole sequence, which may be later than the end of the child added
// last.
Sequence& Sequence::Append(Tween tween) { return Insert(core_ ? core_->duration : 0, std::move(tween)); }

Sequence& Sequence::Join(Tween tween) {
  SequenceCore* sequence = AsSequence(core_);
  // Starts together with the child placed last: after appending 2 seconds and then 1 second, a
  // joined tween starts at 2, not at 3.
  return Insert(sequence ? static_cast<float>(sequence->LastStart()) : 0, std::move(tween));
}

Sequence& Sequence::Prepend(Tween tween) {
  SequenceCore* sequence = AsSequence(core_);
  TweenCore* child = tween.core_.Get();
  // Insert deals with these cases, so that nothing is shifted for a missing child or a running
  // sequence.
  if (!sequence || !child || sequence->IsStarted()) return Insert(0, std::move(tween));
  // Makes a gap at the front exactly as long as the child. One that loops for ever counts a single
  // loop, since Place cuts it down to that.
  sequence->Shift(child->LoopsForEver() ? child->delay + child->duration : child->Span());
  return Insert(0, std::move(tween));
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (SequenceCore* sequence = AsSequence(core_); sequence && !sequence->IsStarted()) {
    // An interval is no child, only added length. With 2 seconds so far, an interval of 0.5 makes
    // the next Append start at 2.5.
    sequence->duration += std::max(0.f, seconds);
  }
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (SequenceCore* sequence = AsSequence(core_); sequence && !sequence->IsStarted()) {
    sequence->Shift(std::max(0.f, seconds));
  }
  return *this;
}

Sequence& Sequence::AppendCallback(Action action) {
  return InsertCallback(core_ ? core_->duration : 0, std::move(action));
}

Sequence& Sequence::InsertCallback(float time, Action action) {
  // The callback is the completion of a tween of no length, so it runs again in each restarted
  // loop, after the rewind has armed it.
  return Insert(time, Tweens::DelayedCall(0, std::move(action)));
}

// The system.

Tweens::Tweens() = default;

// What the callbacks of the remaining tweens refer to may be gone already.
Tweens::~Tweens() = default;

void Tweens::Step() {
  // Counts steps nested through callbacks. Only the outermost one may erase, or the indices of the
  // loops around it would shift.
  ++stepping_;
  // Taken before the loop, so tweens that callbacks add are first sought at the next step.
  const std::size_t count = tweens_.size();
  // Goes by index because a callback that adds a tween may reallocate the list. The core itself
  // does not move when that happens.
  for (std::size_t i = 0; i < count; ++i) {
    TweenCore* core = tweens_[i].get();
    if (!core || core->IsEnded()) continue;
    if (core->IsTargetGone()) {
      // Ends without completing, and without OnKill, since the target is gone.
      core->End(false);
      continue;
    }
    if (core->isPaused) continue;
    core->clock += core->isUnscaled ? Time::UnscaledDelta() : Time::Delta();
    // The guard covers the callbacks and the setters as well. A tween that reports a failure is
    // ended below; otherwise it would be sought again at the next step.
    const bool isFine = Log::Failures(core->id.empty() ? "tween" : "tween " + core->id, [&] {
      core->Seek(core->clock);
      if (core->IsOver(core->clock)) core->End(false);
    });
    if (!isFine) core->End(false);
  }
  if (--stepping_ == 0) {
    // The null entries are the gaps that Adopt leaves.
    std::erase_if(tweens_, [](const auto& core) { return !core || core->IsEnded(); });
  }
}

Tween Tweens::Add(std::unique_ptr<TweenCore> core) {
  Tweens& tweens = Get();
  // Taken before the move empties the pointer. The list owns the tween; the handle merely refers
  // to it.
  TweenCore* added = core.get();
  tweens.tweens_.push_back(std::move(core));
  return Tween(added);
}

std::unique_ptr<TweenCore> Tweens::Adopt(TweenCore& core) {
  // A tween given to a sequence has usually just been made, so the search from the back is short.
  for (auto place = tweens_.rbegin(); place != tweens_.rend(); ++place) {
    if (place->get() != &core) continue;
    core.isAdopted = true;
    // Leaves a gap, so that a Step that is running keeps its places.
    return std::move(*place);
  }
  return nullptr;
}

Tween Tweens::Move(Object& object, Vec3 to, float seconds) {
  return Add(Core(&object, seconds, Towards(Getter(object, false), Setter(object, false), to)));
}

Tween Tweens::MoveLocal(Object& object, Vec3 to, float seconds) {
  return Add(Core(&object, seconds, Towards(Getter(object, true), Setter(object, true), to)));
}

namespace {

Tween MoveAxis(Object& object, bool isLocal, Axis axis, float to, float seconds) {
  const int i = static_cast<int>(axis);
  const std::function<Vec3()> get = Getter(object, isLocal);
  const std::function<void(Vec3)> set = Setter(object, isLocal);
  return Tweens::To<float>(
      object, [get, i] { return get()[i]; },
      [get, set, i](float value) {
        // Reads the whole position anew at each render and replaces one axis, so that tweens on
        // different axes of the same object can run side by side. A position kept from the start
        // would undo the others.
        Vec3 position = get();
        position[i] = value;
        set(position);
      },
      to, seconds);
}

}  // namespace

Tween Tweens::Move(Object& object, Axis axis, float to, float seconds) {
  return MoveAxis(object, false, axis, to, seconds);
}

Tween Tweens::MoveLocal(Object& object, Axis axis, float to, float seconds) {
  return MoveAxis(object, true, axis, to, seconds);
}

Tween Tweens::Rotate(Object& object, Vec3 to, float seconds, RotateMode mode) {
  return Add(Core(&object, seconds, Turning(object, false, to, mode)));
}

Tween Tweens::RotateLocal(Object& object, Vec3 to, float seconds, RotateMode mode) {
  return Add(Core(&object, seconds, Turning(object, true, to, mode)));
}

Tween Tweens::Scale(Object& object, Vec3 to, float seconds) {
  const Ref<Object> target = object;
  return To<Vec3>(
      object, [target] { return target->LocalScale(); }, [target](Vec3 scale) { target->SetLocalScale(scale); }, to,
      seconds);
}

Tween Tweens::Jump(Object& object, Vec3 to, float height, int jumps, float seconds) {
  const Ref<Object> target = object;
  // Without at least one hop the object would slide along the ground.
  const int hops = std::max(1, jumps);
  return Add(Core(&object, seconds, [target, to, height, hops](bool isRelative) -> TweenCore::Applier {
    const Vec3 start = target->Position();
    const Vec3 change = isRelative ? to : to - start;
    return [target, start, change, height, hops](float progress) {
      // The whole part is the number of hops done, the rest the place within the current one. With
      // 2 hops, progress 0.25 gives 0.5, the top of the first: 4 * height * 0.5 * 0.5 is the full
      // height.
      const float hop = progress * static_cast<float>(hops);
      const float within = hop - std::floor(hop);
      const float rise = progress >= 1 ? 0 : 4 * height * within * (1 - within);
      target->SetPosition(start + change * progress + kUp * rise);
    };
  }));
}

Tween Tweens::PunchScale(Object& object, Vec3 punch, float seconds, int vibrato) {
  const Ref<Object> target = object;
  const float swings = static_cast<float>(std::max(1, vibrato));
  // The relative flag is ignored, since a punch always counts from the scale at the start.
  return Add(Core(&object, seconds, [target, punch, swings](bool) -> TweenCore::Applier {
    const Vec3 start = target->LocalScale();
    return [target, start, punch, swings](float progress) {
      // At progress 1 the fraction is back to 0, so the scale ends where it began.
      const float fraction = progress - std::floor(progress);
      // Each unit of vibrato is half a wave, and the last factor fades it out. With a vibrato of
      // 2, a fraction of 0.25 gives 0.75 of the punch and one of 0.75 gives -0.25.
      const float swing = std::sin(fraction * swings * std::numbers::pi_v<float>) * (1 - fraction);
      target->SetLocalScale(start + punch * swing);
    };
  }));
}

// The identity types keep V out of deduction, so callers name it, as in To<float>, and may pass
// plain lambdas.
template <class V>
Tween Tweens::To(const Referable& target, std::type_identity_t<std::function<V()>> get,
                 std::type_identity_t<std::function<void(V)>> set, std::type_identity_t<V> to, float seconds) {
  return Add(Core(&target, seconds, Towards<V>(std::move(get), std::move(set), to)));
}

// The template's body is in this source file, so other files can link only against the types
// listed here. A further type needs a line of its own.
template Tween Tweens::To<float>(const Referable&, std::function<float()>, std::function<void(float)>, float, float);
template Tween Tweens::To<Vec2>(const Referable&, std::function<Vec2()>, std::function<void(Vec2)>, Vec2, float);
template Tween Tweens::To<Vec3>(const Referable&, std::function<Vec3()>, std::function<void(Vec3)>, Vec3, float);
template Tween Tweens::To<Vec4>(const Referable&, std::function<Vec4()>, std::function<void(Vec4)>, Vec4, float);

Tween Tweens::DelayedCall(float delay, Action action) {
  // Has no length and nothing to apply: it only waits out its delay, and its completion is the
  // call.
  Tween call = Add(Core(nullptr, 0, nullptr));
  return call.SetDelay(delay).OnComplete(std::move(action));
}

Tween Tweens::DelayedCall(const Referable& target, float delay, Action action) {
  // As the tween has a target, the action is dropped when the target goes before the delay is
  // over.
  Tween call = Add(Core(&target, 0, nullptr));
  return call.SetDelay(delay).OnComplete(std::move(action));
}

Sequence Tweens::MakeSequence() {
  auto core = std::make_unique<SequenceCore>();
  SequenceCore* added = core.get();
  // The sequence is in the list from now on, and without children it is over at its first step, so
  // it should be filled before the next Step.
  Add(std::move(core));
  return Sequence(added);
}

template <class Visitor>
int Tweens::EndMatching(bool complete, Visitor&& matches) {
  // Ending one may run callbacks that make others: visit only those there now.
  std::vector<Ref<TweenCore>> doomed;
  for (const auto& core : tweens_) {
    // The list holds no adopted tweens, so a child is not matched by its own id or target; it ends
    // with its sequence.
    if (core && !core->IsEnded() && matches(*core)) doomed.emplace_back(core.get());
  }
  int ended = 0;
  for (const Ref<TweenCore>& core : doomed) {
    // The callbacks of one ended earlier in this loop may have ended this one too, and then it is
    // not counted.
    if (!core) continue;
    core->End(complete);
    ++ended;
  }
  return ended;
}

int Tweens::Kill(std::string_view id, bool complete) {
  return Get().EndMatching(complete, [id](const TweenCore& core) { return core.id == id; });
}

int Tweens::KillTweensOf(const Referable& target, bool complete) {
  return Get().EndMatching(complete, [&target](const TweenCore& core) { return core.Targets(target); });
}

bool Tweens::IsTweening(const Referable& target) {
  // Looks only at the tweens that run on their own: an object moved by a child of a sequence does
  // not count as tweening.
  return std::ranges::any_of(Get().tweens_,
                             [&target](const auto& core) { return core && !core->IsEnded() && core->Targets(target); });
}

void Tweens::KillAll() {
  // OnKill callbacks still run, and tweens that they add survive.
  EndMatching(false, [](const TweenCore&) { return true; });
}

int Tweens::ActiveCount() const {
  // A sequence counts as one, whatever its number of children, and paused tweens are included.
  return static_cast<int>(std::ranges::count_if(
      tweens_, [](const auto& core) { return core && !core->IsEnded() && !core->IsTargetGone(); }));
}

}  // namespace sashay
