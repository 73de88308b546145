#pragma once

#include <vector>

#include "engine/core/color.h"
#include "engine/core/json.h"
#include "engine/core/random.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"

namespace sashay {

// Emits, moves and ages particles in its Update, by the scaled clock, with or without a renderer; the renderer
// draws them as billboards facing the camera. Particles leave upwards along the object's up axis, spread in a
// cone.
class ParticleSystem : public Listed<ParticleSystem> {
 public:
  enum class Space { Local, World };

  struct Burst {
    float time = 0;  // Seconds into each cycle.
    int count = 10;
  };

  struct Particle {
    Vec3 position{0}, velocity{0};  // In the system's space.
    float age = 0, lifetime = 1;
    float size = 0.1f;
  };

  // Emission.
  float duration = 2;  // One cycle; bursts repeat each cycle when looping.
  bool isLooping = true;
  bool playsOnEnable = true;
  float rate = 10;  // Particles a second.
  std::vector<Burst> bursts;
  int maxParticles = 500;
  float radius = 0;  // Of the sphere they start in.

  // Each particle.
  Vec2 lifetime{1, 1.5f};  // Least and most seconds.
  Vec2 startSpeed{1, 2};   // Least and most.
  float spread = 25;       // Half the cone's angle, degrees; 180 for every way.
  Vec3 gravity{0};         // World units a second squared.
  Vec2 startSize{0.1f, 0.15f};
  float endSize = 1;  // Times the start size, at the end of life.
  Color startColor = kWhite, endColor{1, 1, 1, 0};

  // Looks.
  TexturePtr texture;  // None draws soft dots.
  bool isAdditive = true;
  Space space = Space::World;

  void Play();
  // No more particles come; those alive go on.
  void Stop();
  // Takes every particle away.
  void Clear() { particles_.clear(); }
  bool IsPlaying() const { return isPlaying_; }
  // Spawns this many at once, playing or not.
  void Emit(int count);

  const std::vector<Particle>& Particles() const { return particles_; }
  // Of the particles alive, in the world; empty when there is none.
  Bounds WorldBounds() const;

  // Steps the simulation; Update does this with the frame's scaled time.
  void Simulate(float seconds);
  void Seed(std::uint32_t seed) { random_ = RandomGenerator(seed); }

  void OnEnable() override;
  void Update() override;

 private:
  void Spawn();

  std::vector<Particle> particles_;
  RandomGenerator random_;
  float clock_ = 0, owed_ = 0;
  bool isPlaying_ = false;
};

// Builds the ParticleSystem that a model node's extras ask for, on that node; registered for the key
// "particles" by default (model_instance.h). The value is an object of the fields above by name, every one
// optional:
//
//   "particles": {"rate": 12, "lifetime": [1, 1.6], "startSpeed": [0.2, 0.4], "spread": 30,
//                 "gravity": [0, -0.3, 0], "startSize": [0.05, 0.08], "endSize": 0.4,
//                 "startColor": "#FF6FA8", "endColor": "#FFFFFF00", "bursts": [{"time": 0, "count": 8}],
//                 "space": "World", "texture": "HeartSprite", "isAdditive": false}
//
// Pairs are [least, most], vectors [x, y, z], colours "#RRGGBB" or "#RRGGBBAA". "texture" names a material of
// the model, whose picture each particle shows. Throws std::invalid_argument naming the first bad field.
void BuildParticleSystem(Object& node, const Json& value);

}  // namespace sashay
