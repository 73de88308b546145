#include "engine/render/particle_system.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/scene/object.h"

namespace sashay {

void ParticleSystem::Play() {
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
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  Particle particle;
  // A direction in the cone about up: uniform in the cone's cap of the sphere.
  const float cosSpread = std::cos(glm::radians(glm::clamp(spread, 0.f, 180.f)));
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

  if (!isPlaying_) return;
  const float before = clock_;
  clock_ += seconds;
  const bool repeats = isLooping && duration > 0;
  for (const Burst& burst : bursts) {
    // Each burst fires once in every cycle whose span this step crossed.
    float cycle = repeats ? std::floor(before / duration) * duration : 0;
    for (; cycle <= clock_; cycle += duration) {
      const float moment = cycle + burst.time;
      if (moment >= before && moment < clock_) Emit(burst.count);
      if (!repeats) break;
    }
  }
  owed_ += rate * seconds;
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
    largest = std::max(largest, particle.size * std::max(1.f, endSize));
  }
  if (bounds.IsEmpty()) return bounds;
  bounds = bounds.Grown(largest);
  return space == Space::World ? bounds : Transformed(bounds, Owner().WorldMatrix());
}

}  // namespace sashay
