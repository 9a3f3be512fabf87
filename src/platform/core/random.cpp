#include "platform/core/random.h"

namespace mv {

Random::Random(uint64_t seed) { Seed(seed); }

void Random::Seed(uint64_t seed) {
    // PCG32 seeding as its authors give it.
    increment_ = (seed << 1u) | 1u;
    state_ = 0;
    Next();
    state_ += seed;
    Next();
}

uint32_t Random::Next() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + increment_;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    auto span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    // Multiply-shift maps 32 random bits onto the span with negligible bias for the small
    // ranges the course uses.
    uint64_t pick = (static_cast<uint64_t>(Next()) * span) >> 32;
    return static_cast<int>(min + static_cast<int64_t>(pick));
}

float Random::value() { return static_cast<float>(static_cast<double>(Next()) / 4294967295.0); }

float Random::Range(float min, float maxInclusive) { return min + (maxInclusive - min) * value(); }

}  // namespace mv
