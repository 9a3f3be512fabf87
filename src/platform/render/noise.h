// Deterministic noise for procedural shapes: the same inputs give the same values on every
// machine and run (integer hashing, no global state).
#pragma once

#include <glm/glm.hpp>

#include <cstdint>

namespace mv {

// Uniform value in [0, 1) for the pair (seed, n).
float HashUnit(std::uint32_t seed, std::uint32_t n);
// Smooth gradient noise in about [-1, 1], 0 at lattice points.
float Noise3(const glm::vec3& p, std::uint32_t seed);
// Sum of `octaves` noise layers, each at twice the frequency and half the amplitude of the
// one before, scaled back to about [-1, 1].
float FractalNoise3(const glm::vec3& p, std::uint32_t seed, int octaves);

}  // namespace mv
