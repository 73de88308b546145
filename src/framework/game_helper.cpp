/*
 * Shared helpers for child objects, clock text, stored preferences, angles, mirroring and sizing.
 * Most work only on their arguments. The exceptions are the shuffles, which draw from one
 * generator, and the PlayerPref functions, which may write to the store while reading it. The two
 * SetSize functions differ only in the axis they pass on.
 */
#include "framework/game_helper.h"

#include <chrono>
#include <cmath>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "engine/core/wall_clock.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "platform/reachability.h"

namespace sashay {
namespace {

constexpr float kRad2Deg = 57.29578f;

// Lies between -180 and 180, with 0 along positive x and 90 along positive y.
float Degrees(float y, float x) { return std::atan2(y, x) * kRad2Deg; }

// "0" before a part that is short, as the caller judges it.
std::string Part(int value, bool isShort) { return (isShort ? "0" : "") + std::to_string(value); }

void SetSize(SpriteRenderer& render, int size, int axis) {
  if (!render.texture) {
    Log::Warning("{}: a sprite without a picture has no pixels to size it by", render.Owner().name);
    return;
  }
  // A picture 256 pixels wide with a size of 128 gives 0.5. The casts keep the fraction that
  // integer division would drop.
  const float s = static_cast<float>(size) / static_cast<float>(render.texture->Size()[axis]);
  render.Owner().SetLocalScale({s, s, 0});
}

}  // namespace

RandomGenerator& GameHelper::Generator() {
  // Its own stream, so that a scene that makes more generators (effects, particles) deals the same shuffles.
  static RandomGenerator generator("shuffles");
  // A reference, so that the assignment in SeedShuffle replaces the stream that later shuffles
  // draw from.
  return generator;
}

void GameHelper::RemoveAllChild(Object& holder) {
  for (Object& child : holder.Children()) child.Destroy();
}

void GameHelper::RemoveChildren(Object& holder) {
  // Counting upward works because the children leave at the end of the frame; with immediate
  // removal the indices would shift and skip some.
  for (int i = 0; i < holder.ChildCount(); ++i) holder.Child(i).Destroy();
}

void GameHelper::RemoveAllChildOnEditor(Object& holder) {
  // Removal is immediate, so the next child moves to index 0. The starting count limits the rounds
  // even if children are added meanwhile, and the second test stops early if several go at once.
  for (int count = holder.ChildCount(); count > 0 && holder.ChildCount() > 0; --count) {
    holder.Child(0).DestroyImmediately();
  }
}

void GameHelper::DisableAllChild(Object& holder) {
  // Walks a separate list, so a change to the holder's children on the way does not disturb the
  // loop.
  for (Object* child : GetAllChilds(holder)) child->SetActive(false);
}

std::vector<Object*> GameHelper::GetAllChilds(const Object& holder) {
  std::vector<Object*> children;
  for (Object& child : holder.Children()) children.push_back(&child);
  return children;
}

int GameHelper::CurrentTimeInSecond() {
  const auto local = std::chrono::duration_cast<std::chrono::seconds>(WallClock::LocalNow().time_since_epoch());
  return static_cast<int>(local.count());
}

std::string GameHelper::FormatTimeMMSS(int second) {
  // The minutes are judged by the total: 599 gives "09:59" and 600 gives "10:00".
  return Part(second / 60, second < 600) + ":" + Part(second % 60, second % 60 <= 9);
}

std::string GameHelper::FormatTimeHHMMSS(int second) {
  const int hours = second / 3600;
  const int rest = second - hours * 3600;
  // The seconds can come from the full total, since whole hours are multiples of 60.
  return Part(hours, second < 36000) + ":" + Part(rest / 60, rest < 600) + ":" + Part(second % 60, second % 60 <= 9);
}

int GameHelper::PlayerPref_int(const std::string& key, int fallback) {
  // The first fallback is stored, so a later call with another fallback still returns the first
  // one.
  if (!Preferences::HasKey(key)) Preferences::SetInt(key, fallback);
  return Preferences::GetInt(key, fallback);
}

float GameHelper::PlayerPref_float(const std::string& key, float fallback) {
  if (!Preferences::HasKey(key)) Preferences::SetFloat(key, fallback);
  return Preferences::GetFloat(key, fallback);
}

std::string GameHelper::PlayerPref_string(const std::string& key) {
  if (!Preferences::HasKey(key)) Preferences::SetString(key, "");
  return Preferences::GetString(key);
}

// Zero when the target is straight above, 90 when it is straight left. The result is not wrapped
// and can go down to -270.
float GameHelper::GetAngle(Vec3 t, Vec3 target) { return Degrees(target.y - t.y, target.x - t.x) - 90; }

float GameHelper::GetAngle(Vec3 t) { return Degrees(t.y, t.x); }

float GameHelper::GetAngle(Vec2 t) { return Degrees(t.y, t.x); }

// Zero when the target is straight below and 180 when it is straight above; it can reach 270.
float GameHelper::GetAngleZero(Vec3 t, Vec3 target) { return Degrees(target.y - t.y, target.x - t.x) + 90; }

float GameHelper::Lerp(float t, float b, float s) {
  // From 2 toward 10 by 3 gives 5; from 9 it gives 10, not 12.
  if (t < b) return t + s < b ? t + s : b;
  return t - s > b ? t - s : b;
}

std::vector<Vec3> GameHelper::FlipList(const std::vector<Vec3>& points) {
  std::vector<Vec3> flipped;
  flipped.reserve(points.size());
  for (const Vec3& point : points) flipped.emplace_back(-point.x, point.y, 0);
  return flipped;
}

void GameHelper::FlipX(Object& t) {
  Vec3 scale = t.LocalScale();
  scale.x = -scale.x;
  t.SetLocalScale(scale);
}

void GameHelper::FlipX(Object& t, int dir) {
  Vec3 scale = t.LocalScale();
  // Starting from the magnitude makes repeated calls with one dir harmless, whereas the overload
  // without dir toggles.
  scale.x = dir < 0 ? -std::abs(scale.x) : std::abs(scale.x);
  t.SetLocalScale(scale);
}

Vec2 GameHelper::WorldToCanvas(const Canvas& canvas, Vec3 world_position, const Camera* camera) {
  if (!camera) camera = Camera::Main();
  if (!camera) throw std::logic_error("WorldToCanvas: there is no main camera");
  const Vec3 viewport = camera->WorldToViewportPoint(world_position);
  const Vec2 size = canvas.LocalRect().Size();
  // Moves the origin to the centre: on a canvas 1000 wide, a viewport x of 0.5 gives 0 and 0.75
  // gives 250.
  return {viewport.x * size.x - size.x / 2, viewport.y * size.y - size.y / 2};
}

void GameHelper::SetSizeX(SpriteRenderer& render, int size) { SetSize(render, size, 0); }

void GameHelper::SetSizeY(SpriteRenderer& render, int size) { SetSize(render, size, 1); }

bool Utility::CheckInternetReal() { return Reachability::Get().IsNetworkUp(); }

void Utility::OpenWiFiSettings() { Reachability::Get().OpenNetworkSettings(); }

}  // namespace sashay
