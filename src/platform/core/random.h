// The shared pseudo-random generator: one per engine, seedable so that tests repeat.
// Its own small generator (PCG32) keeps sequences the same on every platform and
// standard library.
#pragma once

#include <cstdint>

namespace mv {

class Random {
public:
    explicit Random(uint64_t seed);

    void Seed(uint64_t seed);
    // Integer in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    // Float in [min, maxInclusive].
    float Range(float min, float maxInclusive);
    // Float in [0, 1], both ends included.
    float value();

private:
    uint32_t Next();
    uint64_t state_ = 0;
    uint64_t increment_ = 0;
};

}  // namespace mv
