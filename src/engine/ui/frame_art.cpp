/*
 * Reads keyframe animations from JSON and plays them on the named parts below the owner's object.
 * Play chooses an animation and poses it at once; after that Update moves the clock on, wraps or
 * ends it, and hands over to Pose, which samples each track and writes the result to the part's
 * rectangle, transform and image. The playing animation is kept as a pointer into the public list
 * of animations, so that list must not be rebuilt or grown while one is current.
 */
#include "engine/ui/frame_art.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace sashay {
namespace {

// Two keys at the same time give a span of 0, and then the later key counts in full. Rotation is
// blended as a plain number, so 350 to 10 turns back through 340 degrees. With keys at 1 and 3 and
// a time of 1.5, t is 0.25.
FrameKey Between(const FrameKey& a, const FrameKey& b, float time) {
  const float span = b.time - a.time;
  const float t = span > 0 ? std::clamp((time - a.time) / span, 0.f, 1.f) : 1;
  return {time,
          glm::mix(a.position, b.position, t),
          a.rotation + (b.rotation - a.rotation) * t,
          glm::mix(a.scale, b.scale, t),
          a.alpha + (b.alpha - a.alpha) * t,
          t >= 1 ? b.sprite : a.sprite};
}

// Needs at least one key. The two early returns leave only times strictly inside the track, so
// both neighbours of the found place exist.
FrameKey Sample(const std::vector<FrameKey>& keys, float time) {
  if (time <= keys.front().time) return keys.front();
  if (time >= keys.back().time) return keys.back();
  const auto next = std::ranges::upper_bound(keys, time, {}, &FrameKey::time);
  return Between(*(next - 1), *next, time);
}

Vec2 ReadVec2(const Json& value) {
  if (!value.is_array() || value.size() != 2) throw std::runtime_error("expected two numbers");
  return {value[0].get<float>(), value[1].get<float>()};
}

}  // namespace

std::vector<FrameAnimation> ParseFrameAnimations(const Json& json) {
  std::vector<FrameAnimation> animations;
  if (!json.is_array()) throw std::runtime_error("frame animations: expected a list of animations");
  for (const Json& entry : json) {
    FrameAnimation& animation = animations.emplace_back();
    try {
      animation.name = entry.at("name").get<std::string>();
      animation.length = entry.value("length", 1.f);
      animation.loop = entry.value("loop", true);
      if (animation.length <= 0) throw std::runtime_error("its length is not positive");
      for (const auto& [part, keys] : entry.at("tracks").items()) {
        FrameTrack& track = animation.tracks.emplace_back(FrameTrack{part, {}});
        // Declared outside the loop over the keys so that a value left out carries over from the
        // key before; each track starts again from the defaults.
        FrameKey key;
        for (const Json& written : keys) {
          key.time = written.at("time").get<float>();
          // Equal times pass, which lets a track jump from one pose to another at a single moment.
          if (!track.keys.empty() && key.time < track.keys.back().time) {
            throw std::runtime_error(fmt::format("the keys of {} go back in time", part));
          }
          if (written.contains("position")) key.position = ReadVec2(written["position"]);
          if (written.contains("scale")) key.scale = ReadVec2(written["scale"]);
          key.rotation = written.value("rotation", key.rotation);
          key.alpha = written.value("alpha", key.alpha);
          // Unlike the other values, the sprite is not carried over: -1 marks a key that changes
          // nothing, and Pose looks back for the last one named.
          key.sprite = written.value("sprite", -1);
          track.keys.push_back(key);
        }
      }
    } catch (const std::exception& error) {
      throw std::runtime_error(
          fmt::format("frame animation {} \"{}\": {}", animations.size() - 1, animation.name, error.what()));
    }
  }
  return animations;
}

bool FrameArt::Play(std::string_view name) {
  const auto found = std::ranges::find(animations, name, &FrameAnimation::name);
  if (found == animations.end()) {
    Log::Error("{}: no animation named \"{}\"", Owner().name, name);
    return false;
  }
  playing_ = &*found;
  time_ = 0;
  finished_ = false;
  Pose();
  return true;
}

const std::string& FrameArt::Current() const {
  static const std::string kNone;
  return playing_ ? playing_->name : kNone;
}

void FrameArt::SetTime(float seconds) {
  time_ = seconds;
  Pose();
}

void FrameArt::OnEnable() {
  // An animation that was already chosen is kept, so enabling the art again does not restart it.
  if (!playOnStart.empty() && !playing_) Play(playOnStart);
  Component::OnEnable();
}

void FrameArt::Update() {
  if (!playing_ || finished_) return;
  const float delta = unscaledTime ? Time::UnscaledDelta() : Time::Delta();
  time_ += delta * speed;
  // The lower bound keeps fmod from dividing by zero when the length was set to 0 in code. With a
  // length of 1.2, a time of 1.25 wraps to 0.05, so no time is lost at the seam.
  const float length = std::max(playing_->length, 1e-4f);
  if (time_ >= length) {
    if (playing_->loop) {
      time_ = std::fmod(time_, length);
    } else {
      time_ = length;
      finished_ = true;
    }
  }
  Pose();
  // Raised last, after the final pose is set, so that a handler can start another animation
  // without this method overwriting it.
  if (finished_) onFinished.Raise(playing_->name);
}

Object* FrameArt::Part(const std::string& name) {
  auto found = parts_.find(name);
  // An empty reference is looked up again on every call, so a part that appears later is still
  // found.
  if (found == parts_.end() || !found->second) {
    found = parts_.insert_or_assign(name, Ref<Object>(Owner().Find(name))).first;
  }
  return found->second.Get();
}

void FrameArt::Pose() {
  if (!playing_) return;
  for (const FrameTrack& track : playing_->tracks) {
    Object* part = track.keys.empty() ? nullptr : Part(track.part);
    if (!part) continue;
    const FrameKey pose = Sample(track.keys, time_);
    if (UiRect* rect = part->Get<UiRect>()) rect->SetAnchoredPosition(pose.position);
    part->SetLocalPose({part->LocalPosition(), FromEuler({0, 0, pose.rotation}), {pose.scale, 1}});
    if (UiImage* image = part->Get<UiImage>()) {
      image->color.a = pose.alpha;
      // The sprite of the last key at or before now.
      int sprite = -1;
      // Searches the keys itself because the sampled pose may hold -1. When no key so far names a
      // sprite, or the index is beyond the list, the image keeps what it shows.
      for (const FrameKey& key : track.keys) {
        if (key.time <= time_ + 1e-5f && key.sprite >= 0) sprite = key.sprite;
      }
      if (sprite >= 0 && sprite < static_cast<int>(sprites.size()))
        image->sprite = sprites[static_cast<std::size_t>(sprite)];
    }
  }
}

}  // namespace sashay
