/*
 * Gradient noise computed from integer hashes alone, with no tables or stored state. Noise3 hashes
 * the eight corners of a point's unit cell into gradient directions and blends what they
 * contribute; FractalNoise3 sums it at doubling frequencies.
 */
#include "platform/render/noise.h"

#include <cmath>

namespace mv {
namespace {

std::uint32_t Mix(std::uint32_t h) {
    // Final mixer of a well-known 32-bit hash: every input bit reaches every output bit.
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    return h;
}

// Mixing after each coordinate makes their order count, so (1, 2, 3) and (2, 1, 3) hash
// differently.
std::uint32_t HashCell(int x, int y, int z, std::uint32_t seed) {
    std::uint32_t h = Mix(seed ^ 0x9e3779b9U);
    h = Mix(h ^ static_cast<std::uint32_t>(x));
    h = Mix(h ^ static_cast<std::uint32_t>(y));
    return Mix(h ^ static_cast<std::uint32_t>(z));
}

// One of the twelve cube-edge directions, as in improved gradient noise.
float Gradient(std::uint32_t h, const glm::vec3& d) {
    switch (h % 12) {
        case 0: return d.x + d.y;
        case 1: return -d.x + d.y;
        case 2: return d.x - d.y;
        case 3: return -d.x - d.y;
        case 4: return d.x + d.z;
        case 5: return -d.x + d.z;
        case 6: return d.x - d.z;
        case 7: return -d.x - d.z;
        case 8: return d.y + d.z;
        case 9: return -d.y + d.z;
        case 10: return d.y - d.z;
        default: return -d.y - d.z;
    }
}

// Slope and curvature are zero at t = 0 and t = 1, so neighbouring cells join without a crease.
float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

}  // namespace

float HashUnit(std::uint32_t seed, std::uint32_t n) {
    // The shift leaves 24 bits, which a float holds exactly, so the result stays below 1 and never
    // rounds up to it.
    return static_cast<float>(Mix(Mix(seed ^ 0x85ebca6bU) ^ n) >> 8) * (1.0f / 16777216.0f);
}

float Noise3(const glm::vec3& p, std::uint32_t seed) {
    // floor, not a cast, keeps f in 0..1 below zero: -0.25 lies in cell -1 with f = 0.75.
    const glm::vec3 base = glm::floor(p);
    const glm::vec3 f = p - base;
    const int x = static_cast<int>(base.x), y = static_cast<int>(base.y), z = static_cast<int>(base.z);
    float corner[8];
    for (int i = 0; i < 8; ++i) {
        const int dx = i & 1, dy = (i >> 1) & 1, dz = (i >> 2) & 1;
        corner[i] = Gradient(HashCell(x + dx, y + dy, z + dz, seed),
                             f - glm::vec3(static_cast<float>(dx), static_cast<float>(dy), static_cast<float>(dz)));
    }
    const float u = Fade(f.x), v = Fade(f.y), w = Fade(f.z);
    auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
    const float x00 = lerp(corner[0], corner[1], u), x10 = lerp(corner[2], corner[3], u);
    const float x01 = lerp(corner[4], corner[5], u), x11 = lerp(corner[6], corner[7], u);
    return lerp(lerp(x00, x10, v), lerp(x01, x11, v), w);
}

float FractalNoise3(const glm::vec3& p, std::uint32_t seed, int octaves) {
    float sum = 0.0f, amplitude = 1.0f, norm = 0.0f, frequency = 1.0f;
    for (int o = 0; o < octaves; ++o) {
        // Without a seed of its own, each octave would be a shrunken copy of the first.
        sum += amplitude * Noise3(p * frequency, seed + static_cast<std::uint32_t>(o) * 1013U);
        norm += amplitude;
        amplitude *= 0.5f;
        frequency *= 2.0f;
    }
    // Dividing by the summed amplitudes, 1.75 for three octaves, keeps the range of a single
    // Noise3; no octaves give 0.
    return norm > 0.0f ? sum / norm : 0.0f;
}

}  // namespace mv
