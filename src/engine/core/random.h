#pragma once

#include <cstdint>
#include <random>
#include <string_view>

namespace sashay {

class RandomGenerator {
 public:
  // Seeded from the clock, or from the seed that Random::Seed gave, so that seeded runs repeat.
  RandomGenerator();
  explicit RandomGenerator(std::uint32_t seed) : engine_(seed) {}
  // A stream of its own: in a seeded run its draws follow from the seed and the name alone, however many
  // generators were made before it.
  explicit RandomGenerator(std::string_view stream);

  // `from` can come and `to` cannot, whichever is larger; equal bounds give `from`.
  int Range(int from, int to);
  // Both ends can come.
  float Range(float from, float to);
  // One of 0 .. count - 1.
  int Next(int count) { return Range(0, count); }

 private:
  std::mt19937 engine_;
};

// The generator that game rules draw from. Main thread only.
namespace Random {

// Seeds the game's generator, and the generators made from then on without a seed of their own.
void Seed(std::uint32_t seed);
int Range(int from, int to);
float Range(float from, float to);

}  // namespace Random
}  // namespace sashay
