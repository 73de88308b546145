/*
 * Simulates particles and builds a system from a node's "particles" extras. Each Update passes the
 * frame's time to Simulate, which first moves and ages the living particles and then, while
 * playing, turns bursts and the rate into Spawn calls. Stopping ends this timed emission only, so
 * living particles run out by themselves. On the build side, ParticleFields checks and copies one
 * field at a time, Fill lists the fields, and BuildParticleSystem withdraws the new system if one
 * of them throws.
 */
#include "engine/render/particle_system.h"

#include <cmath>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/time.h"
#include "engine/render/model_instance.h"
#include "engine/scene/object.h"

namespace sashay {

void ParticleSystem::Play() {
  // Calling this while already playing changes nothing. From a stop, the cycle and the owed
  // fraction start afresh, so bursts fire again.
  if (!isPlaying_) clock_ = 0, owed_ = 0;
  isPlaying_ = true;
}

void ParticleSystem::Stop() { isPlaying_ = false; }

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::OnEnable() {
  Listed::OnEnable();
  if (playsOnEnable) Play();
}

void ParticleSystem::Update() { Simulate(Time::Delta()); }

void ParticleSystem::Spawn() {
  // At the limit the new particle is dropped, not queued.
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  Particle particle;
  // A direction in the cone about up: uniform in the cone's cap of the sphere.
  const float cosSpread = std::cos(glm::radians(glm::clamp(spread, 0.f, 180.f)));
  // Equal steps in height cover equal areas of a sphere, so an even pick of y spreads the
  // directions evenly. A spread of 25 gives y from about 0.906 to 1, and 180 gives -1 to 1, the
  // whole sphere.
  const float y = random_.Range(cosSpread, 1.f), turn = random_.Range(0.f, glm::two_pi<float>());
  const float across = std::sqrt(std::max(0.f, 1 - y * y));
  Vec3 direction{across * std::cos(turn), y, across * std::sin(turn)};
  Vec3 start{0};
  if (radius > 0) {
    const Vec3 inBall{random_.Range(-1.f, 1.f), random_.Range(-1.f, 1.f), random_.Range(-1.f, 1.f)};
    start = inBall * radius;
  }
  if (space == Space::World) {
    const Mat4& world = Owner().WorldMatrix();
    start = TransformPoint(world, start);
    // The fourth component 0 turns the direction without shifting it, and normalizing keeps the
    // object's scale out of the speed.
    direction = NormalizeOrZero(Vec3(world * Vec4(direction, 0)));
  }
  particle.position = start;
  particle.velocity = direction * random_.Range(startSpeed.x, startSpeed.y);
  particle.lifetime = std::max(random_.Range(lifetime.x, lifetime.y), 1e-3f);
  particle.size = random_.Range(startSize.x, startSize.y);
  particles_.push_back(particle);
}

void ParticleSystem::Simulate(float seconds) {
  if (seconds <= 0) return;
  // Gravity pulls in the world; a local system feels it in its own axes.
  const Vec3 pull = space == Space::World ? gravity : Vec3(glm::inverse(Owner().WorldMatrix()) * Vec4(gravity, 0));
  for (Particle& particle : particles_) {
    particle.age += seconds;
    particle.velocity += pull * seconds;
    particle.position += particle.velocity * seconds;
  }
  std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifetime; });

  // Particles spawned below have missed the move above, so they stay at age 0 where they started
  // until the next step.
  if (!isPlaying_) return;
  const float before = clock_;
  clock_ += seconds;
  const bool repeats = isLooping && duration > 0;
  for (const Burst& burst : bursts) {
    // Each burst fires once in every cycle whose span this step crossed.
    float cycle = repeats ? std::floor(before / duration) * duration : 0;
    // Take duration 2, a burst at 0.5 and a step from 1.9 to 2.6. The cycles tried start at 0 and
    // 2: moment 0.5 has passed, 2.5 fires. The step's start counts and its end does not, so a
    // moment on the border belongs to the next step alone, and a burst at 0 fires in the first.
    for (; cycle <= clock_; cycle += duration) {
      const float moment = cycle + burst.time;
      if (moment >= before && moment < clock_) Emit(burst.count);
      // Without repeats there is a single cycle, and advancing by a duration of 0 would never end.
      if (!repeats) break;
    }
  }
  owed_ += rate * seconds;
  // Whole particles leave now and the fraction waits: rate 10 at 0.016 s owes 0.16 a step, so the
  // seventh step reaches 1.12, emits one and keeps 0.12.
  const int due = static_cast<int>(owed_);
  owed_ -= static_cast<float>(due);
  Emit(due);
  if (!isLooping && clock_ >= duration) isPlaying_ = false;
}

Bounds ParticleSystem::WorldBounds() const {
  Bounds bounds;
  float largest = 0;
  for (const Particle& particle : particles_) {
    bounds.Include(particle.position);
    // The larger of the start and end sizes is taken: 0.15 with endSize 2 gives a margin of 0.3.
    largest = std::max(largest, particle.size * std::max(1.f, endSize));
  }
  if (bounds.IsEmpty()) return bounds;
  bounds = bounds.Grown(largest);
  return space == Space::World ? bounds : Transformed(bounds, Owner().WorldMatrix());
}

namespace {

// Reads one "particles" object field by field, naming the field that is wrong.
class ParticleFields {
 public:
  explicit ParticleFields(const Json& value) : value_(value) {
    if (!value.is_object()) throw std::invalid_argument("\"particles\" must be an object");
  }

  // Hands the field to `read` if it is present; a missing key keeps the default. A reader refuses
  // a value by returning Fail(...), whose text goes into the exception. The key is noted for
  // CheckAllKnown.
  template <class Read>
  void Take(const char* key, Read&& read) {
    const auto found = value_.find(key);
    if (found == value_.end()) return;
    taken_.push_back(key);
    if (!read(*found)) throw std::invalid_argument(fmt::format("particles.{}: {}", key, why_));
  }

  void Number(const char* key, float& into, float low, float high) {
    Take(key, [&](const Json& v) {
      if (!v.is_number() || v.get<float>() < low || v.get<float>() > high)
        return Fail(fmt::format("must be a number from {} to {}", low, high));
      into = v.get<float>();
      return true;
    });
  }
  void Whole(const char* key, int& into, int low, int high) {
    Take(key, [&](const Json& v) {
      // Compared as 64-bit before narrowing: 4294967297 would typically become 1 as an int and
      // pass.
      if (!v.is_number_integer() || v.get<std::int64_t>() < low || v.get<std::int64_t>() > high)
        return Fail(fmt::format("must be a whole number from {} to {}", low, high));
      into = v.get<int>();
      return true;
    });
  }
  void Flag(const char* key, bool& into) {
    Take(key, [&](const Json& v) {
      if (!v.is_boolean()) return Fail("must be true or false");
      into = v.get<bool>();
      return true;
    });
  }
  // [least, most], both at least 0.
  void Range(const char* key, Vec2& into) {
    Take(key, [&](const Json& v) {
      if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number() || v[0].get<float>() < 0 ||
          v[1].get<float>() < v[0].get<float>())
        return Fail("must be [least, most], 0 <= least <= most");
      into = {v[0].get<float>(), v[1].get<float>()};
      return true;
    });
  }
  void Vector(const char* key, Vec3& into) {
    Take(key, [&](const Json& v) {
      if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
        return Fail("must be [x, y, z]");
      into = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
      return true;
    });
  }
  void Colour(const char* key, Color& into) {
    Take(key, [&](const Json& v) {
      const auto color = v.is_string() ? ParseColor(v.get<std::string>()) : std::nullopt;
      if (!color) return Fail("must be \"#RRGGBB\" or \"#RRGGBBAA\"");
      into = *color;
      return true;
    });
  }

  bool Fail(std::string why) {
    why_ = std::move(why);
    return false;
  }

  // Every key must be one that was taken: a misspelt field is a mistake, not a default.
  void CheckAllKnown() const {
    for (const auto& [key, unused] : value_.items())
      if (std::find(taken_.begin(), taken_.end(), key) == taken_.end())
        throw std::invalid_argument(fmt::format("particles.{}: no such field", key));
  }

 private:
  // Only refers to the caller's value, which must outlive this reader.
  const Json& value_;
  std::vector<std::string> taken_;
  std::string why_;
};

void Fill(ParticleSystem& made, ParticleFields& fields, Object& node) {
  using Space = ParticleSystem::Space;
  fields.Number("duration", made.duration, 0, 1e4f);
  fields.Flag("isLooping", made.isLooping);
  fields.Flag("playsOnEnable", made.playsOnEnable);
  fields.Number("rate", made.rate, 0, 1e4f);
  fields.Take("bursts", [&](const Json& list) {
    if (!list.is_array()) return fields.Fail("must be a list of {\"time\", \"count\"}");
    for (const Json& burst : list) {
      // The fallbacks let either key be left out: {} is a burst of 10 at time 0.
      if (!burst.is_object() || !burst.value("time", Json(0)).is_number() ||
          !burst.value("count", Json(0)).is_number_integer() || burst.value("count", 0) < 0)
        return fields.Fail("each burst must be {\"time\": seconds, \"count\": a whole number}");
      made.bursts.push_back({burst.value("time", 0.f), burst.value("count", 10)});
    }
    return true;
  });
  fields.Whole("maxParticles", made.maxParticles, 0, 100000);
  fields.Number("radius", made.radius, 0, 1e3f);
  fields.Range("lifetime", made.lifetime);
  fields.Range("startSpeed", made.startSpeed);
  fields.Number("spread", made.spread, 0, 180);
  fields.Vector("gravity", made.gravity);
  fields.Range("startSize", made.startSize);
  fields.Number("endSize", made.endSize, 0, 1e3f);
  fields.Colour("startColor", made.startColor);
  fields.Colour("endColor", made.endColor);
  fields.Flag("isAdditive", made.isAdditive);
  fields.Take("space", [&](const Json& v) {
    const std::string space = v.is_string() ? v.get<std::string>() : "";
    if (space != "Local" && space != "World") return fields.Fail("must be \"Local\" or \"World\"");
    made.space = space == "Local" ? Space::Local : Space::World;
    return true;
  });
  fields.Take("texture", [&](const Json& v) {
    // The ModelInstance on or above the node leads to the file's materials. SharedMaterials has
    // the same order, so index i fits both. A name that yields no picture is refused.
    const ModelInstance* instance = node.GetInParents<ModelInstance>();
    if (!v.is_string() || !instance) return fields.Fail("must name a material of the model");
    const auto& materials = instance->model->materials;
    for (std::size_t i = 0; i < materials.size(); ++i)
      if (materials[i].name == v.get<std::string>()) made.texture = SharedMaterials(instance->model)[i]->texture;
    if (!made.texture)
      return fields.Fail(fmt::format("the model has no material \"{}\" with a picture", v.get<std::string>()));
    return true;
  });
  // Must stay last: it accepts just the keys that the calls above have taken.
  fields.CheckAllKnown();
}

}  // namespace

void BuildParticleSystem(Object& node, const Json& value) {
  // Checks that the value is an object before anything is added, so a value of the wrong kind
  // leaves the node untouched.
  ParticleFields fields(value);
  // A bad field leaves no half-made system running: it is switched off and goes at the end of the frame.
  ParticleSystem& made = node.Add<ParticleSystem>();
  try {
    Fill(made, fields, node);
  } catch (...) {
    made.SetEnabled(false);
    made.Destroy();
    throw;
  }
}

}  // namespace sashay
