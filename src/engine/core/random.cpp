/*
 * Provides seeded random draws, with one shared generator behind the free functions. Seed restarts
 * that generator and also fixes what later generators start from; before it is called, they start
 * from the clock. Only the seed sources are locked, not the draws.
 */
#include "engine/core/random.h"

#include <chrono>
#include <cmath>
#include <functional>
#include <mutex>
#include <optional>

namespace sashay {

namespace {

// Hands out the seeds of generators that were given none, once the run is seeded. Any thread may make one.
std::mutex seedsMutex;
std::optional<std::mt19937> seeds;
std::optional<std::uint32_t> runSeed;

std::uint32_t NextSeed() {
  const std::scoped_lock lock(seedsMutex);
  // Each call advances the seed source, so in a seeded run these generators depend on the order in
  // which they are made.
  return seeds ? (*seeds)() : static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace

RandomGenerator::RandomGenerator() : engine_(NextSeed()) {}

RandomGenerator::RandomGenerator(std::string_view stream) {
  std::uint32_t seed = 0;
  {
    const std::scoped_lock lock(seedsMutex);
    seed = runSeed ? *runSeed : static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
  }
  // Mixing in the name's hash gives each stream its own start without drawing from the shared
  // seeds.
  std::seed_seq mixed{seed, static_cast<std::uint32_t>(std::hash<std::string_view>{}(stream))};
  engine_.seed(mixed);
}

int RandomGenerator::Range(int from, int to) {
  if (from == to) return from;
  // The distribution includes both its ends, hence the shift by one: Range(0, 3) gives 0 to 2, and
  // Range(3, 0) gives 1 to 3.
  return from < to ? std::uniform_int_distribution(from, to - 1)(engine_)
                   : std::uniform_int_distribution(to + 1, from)(engine_);
}

float RandomGenerator::Range(float from, float to) {
  // The largest draw divides to exactly 1, so `to` can be reached.
  return std::lerp(from, to, static_cast<float>(static_cast<double>(engine_()) / std::mt19937::max()));
}

namespace Random {
namespace {

RandomGenerator generator;

}  // namespace

void Seed(std::uint32_t seed) {
  generator = RandomGenerator(seed);
  const std::scoped_lock lock(seedsMutex);
  // With the plain seed, the seeds handed out would equal the raw draws of the game's generator.
  seeds.emplace(seed ^ 0x9E3779B9u);
  runSeed = seed;
}
int Range(int from, int to) { return generator.Range(from, to); }
float Range(float from, float to) { return generator.Range(from, to); }

}  // namespace Random
}  // namespace sashay
