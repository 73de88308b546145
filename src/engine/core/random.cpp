#include "engine/core/random.h"

#include <chrono>
#include <cmath>

namespace sashay {

RandomGenerator::RandomGenerator()
    : engine_(static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count())) {}

int RandomGenerator::Range(int from, int to) {
  if (from == to) return from;
  return from < to ? std::uniform_int_distribution(from, to - 1)(engine_)
                   : std::uniform_int_distribution(to + 1, from)(engine_);
}

float RandomGenerator::Range(float from, float to) {
  return std::lerp(from, to, static_cast<float>(static_cast<double>(engine_()) / std::mt19937::max()));
}

namespace Random {
namespace {

RandomGenerator generator;

}  // namespace

void Seed(std::uint32_t seed) { generator = RandomGenerator(seed); }
int Range(int from, int to) { return generator.Range(from, to); }
float Range(float from, float to) { return generator.Range(from, to); }

}  // namespace Random
}  // namespace sashay
