// Positions rounded to a fine grid, so that vertices repeated at one place (seams, poles,
// the two sides of a cut) can be found together.
#pragma once

#include <glm/glm.hpp>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace mv {

struct PositionKey {
    std::int64_t x, y, z;

    static PositionKey Of(const glm::vec3& p) {
        constexpr double kGrid = 1e5;  // 1e-5 units, far below any modelled detail
        return {std::llround(p.x * kGrid), std::llround(p.y * kGrid), std::llround(p.z * kGrid)};
    }
    bool operator==(const PositionKey&) const = default;
};

struct PositionKeyHash {
    std::size_t operator()(const PositionKey& k) const {
        std::uint64_t h = 1469598103934665603ull;
        for (std::int64_t v : {k.x, k.y, k.z}) h = (h ^ static_cast<std::uint64_t>(v)) * 1099511628211ull;
        return static_cast<std::size_t>(h);
    }
};

}  // namespace mv
