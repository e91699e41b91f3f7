#pragma once
// A seedable random source. Range(int a, int b) is in [a, b) (a when b <= a);
// Range(float a, float b) is in [a, b].
#include <cstdint>
#include <random>

namespace host {

class Random {
 public:
  explicit Random(std::uint64_t seed = 5489u) : engine_(seed) {}
  void Seed(std::uint64_t seed) { engine_.seed(seed); }
  int Range(int a, int b) {
    if (b <= a) return a;
    return std::uniform_int_distribution<int>(a, b - 1)(engine_);
  }
  float Range(float a, float b) {
    if (b <= a) return a;
    float v = std::uniform_real_distribution<float>(a, b)(engine_);
    return v > b ? b : v;
  }
  float Value() { return Range(0.0f, 1.0f); }  // [0, 1]
  std::mt19937_64& engine() { return engine_; }

 private:
  std::mt19937_64 engine_;
};

// The running engine's random source, or null without one.
Random* RunningRandom();

}  // namespace host
