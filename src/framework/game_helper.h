#pragma once

// Functions that several parts of the game share.

#include <concepts>
#include <cstdint>
#include <optional>
#include <ranges>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/core/names.h"
#include "engine/core/random.h"
#include "engine/scene/object.h"

namespace sashay {

class Camera;
class Canvas;
class SpriteRenderer;

class GameHelper {
 public:
  // Fisher-Yates in place, with the one generator that every shuffle shares. Fewer than two elements draw
  // nothing. Main thread only.
  template <std::ranges::random_access_range Items>
  static void Shuffle(Items&& items) {
    auto n = std::ranges::ssize(items);
    while (n > 1) {
      const auto k = Generator().Next(static_cast<int>(n));
      --n;
      std::ranges::swap(std::ranges::begin(items)[n], std::ranges::begin(items)[k]);
    }
  }
  // Makes the shuffles repeatable, as a replayed run needs.
  static void SeedShuffle(std::uint32_t seed) { Generator() = RandomGenerator(seed); }

  // Each child, at the end of the frame. Asking twice for a child is harmless, and a child added after the call
  // stays.
  static void RemoveAllChild(Object& holder);
  static void RemoveChildren(Object& holder);
  // Each child, at once.
  static void RemoveAllChildOnEditor(Object& holder);
  static void DisableAllChild(Object& holder);
  // In child order; the objects are good until the end of the frame.
  static std::vector<Object*> GetAllChilds(const Object& holder);

  // Seconds from 1970 to the local date and time, as if the wall clock showed universal time. It moves with the
  // time zone, so only differences between two readings on one device mean anything.
  static int CurrentTimeInSecond();
  static int GetDayNow() { return CurrentTimeInSecond() / 86400; }

  // 65 gives "01:05"; minutes have no upper bound.
  static std::string FormatTimeMMSS(int second);
  // 3725 gives "01:02:05"; hours have no upper bound.
  static std::string FormatTimeHHMMSS(int second);

  // The stored value; a key that the store lacks gets `fallback` first.
  static int PlayerPref_int(const std::string& key, int fallback = 0);
  static float PlayerPref_float(const std::string& key, float fallback = 0);
  static std::string PlayerPref_string(const std::string& key);

  // The member of that name, ignoring case; std::invalid_argument when E has none.
  template <class E>
  static E ToEnum(std::string_view value) {
    if (const std::optional<E> parsed = ParseEnum<E>(value)) return *parsed;
    throw std::invalid_argument(fmt::format("\"{}\" names no {}", value, TypeName<E>()));
  }
  template <class E>
  static E ToEnum(int value) {
    const std::string_view name = EnumName(static_cast<E>(value));
    if (name.empty()) throw std::invalid_argument(fmt::format("{} names no {}", value, TypeName<E>()));
    return ToEnum<E>(name);
  }

  // A copy that shares nothing with `object`: through its JSON form where it has one, or else a plain copy.
  template <class T>
  static T DeepClone(const T& object) {
    if constexpr (requires(nlohmann::json json) {
                    json = object;
                    json.get<T>();
                  }) {
      return nlohmann::json(object).get<T>();
    } else {
      return T(object);
    }
  }

  // Degrees, measured in the xy plane.
  static float GetAngle(const Object& t, Vec3 target) { return GetAngle(t.Position(), target); }
  static float GetAngle(Vec3 t, Vec3 target);
  static float GetAngle(Vec3 t);
  static float GetAngle(Vec2 t);
  static float GetAngleZero(Vec3 t, Vec3 target);
  // A step of `s` from t toward b that stops at b.
  static float Lerp(float t, float b, float s);
  // Mirrors each point in x and flattens it onto z = 0.
  static std::vector<Vec3> FlipList(const std::vector<Vec3>& points);
  static void FlipX(Object& t);
  // Faces x left for a negative `dir`, right otherwise.
  static void FlipX(Object& t, int dir);
  static Color SetColorAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

  // Where a world point appears on the canvas, from its centre, in canvas units; through the main camera when
  // `camera` is none. std::logic_error when there is no camera to look through.
  static Vec2 WorldToCanvas(const Canvas& canvas, Vec3 world_position, const Camera* camera = nullptr);
  // Scales the sprite evenly so that its picture is `size` pixels of its own wide (or high) per unit; a sprite
  // without a picture has no pixels to measure and is logged and left alone.
  static void SetSizeX(SpriteRenderer& render, int size);
  static void SetSizeY(SpriteRenderer& render, int size);

 private:
  static RandomGenerator& Generator();
};

// The connection and the way to fix it, as the no-internet screen and the watchdog need them.
class Utility {
 public:
  // Whether a network is up, as the platform reports it; no request is sent.
  static bool CheckInternetReal();
  static void OpenWiFiSettings();
};

// Names of the animator states that the figures share.
struct AnimUtility {
  static constexpr const char* DANCE = "Dance";
  static constexpr const char* EXCITED = "Excited";
  static constexpr const char* JUMP = "Jump";
  static constexpr const char* CHEER = "Cheer";
  static constexpr const char* CUTE = "Cute";
};

// The local clock's seconds and day number, as GameHelper has them.
struct TimeSupport {
  static int CurrentTimeInSecond() { return GameHelper::CurrentTimeInSecond(); }
  static int GetDayCurrent() { return GameHelper::GetDayNow(); }
};

}  // namespace sashay
