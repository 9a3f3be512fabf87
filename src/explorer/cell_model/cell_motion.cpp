#include "explorer/cell_model/cell_motion.h"

#include "explorer/cell_model/cell_frame.h"
#include "platform/core/object.h"
#include "platform/render/noise.h"

#include <algorithm>
#include <cmath>

namespace moravel {
namespace {

constexpr int kToGolgi = 5;
constexpr int kToMembrane = 5;
constexpr int kMotorTracks = 6;
constexpr int kParticles = 160;

glm::vec3 Hashed(std::uint32_t seed, std::uint32_t i) {
    return glm::vec3(mv::HashUnit(seed, i * 3), mv::HashUnit(seed, i * 3 + 1), mv::HashUnit(seed, i * 3 + 2)) * 2.0f -
           1.0f;
}

// A gentle arc from a to b through a point lifted off the straight line.
Route Arc(const glm::vec3& a, const glm::vec3& b, const glm::vec3& lift) {
    Route r;
    for (int i = 0; i <= 12; ++i) {
        const float t = i / 12.0f;
        r.push_back(glm::mix(a, b, t) + lift * (4.0f * t * (1.0f - t)));
    }
    return r;
}

}  // namespace

glm::vec3 AlongRoute(const Route& route, float t) {
    if (route.empty()) return glm::vec3(0.0f);
    float total = 0.0f;
    for (std::size_t i = 1; i < route.size(); ++i) total += glm::distance(route[i - 1], route[i]);
    float left = std::clamp(t, 0.0f, 1.0f) * total;
    for (std::size_t i = 1; i < route.size(); ++i) {
        const float d = glm::distance(route[i - 1], route[i]);
        if (left <= d && d > 0.0f) return glm::mix(route[i - 1], route[i], left / d);
        left -= d;
    }
    return route.back();
}

CellMotionPlan PlanCellMotion(const CellModel& cell) {
    CellMotionPlan plan;
    const CellFrame& f = kCellFrame;
    const OrganelleEntry* golgi = cell.Find(ORGANELA::COMPLEXO_GOLGI);
    if (!golgi) return plan;
    const glm::mat3 turn = glm::mat3_cast(mv::Euler(golgi->placement.rotation));
    const glm::vec3 axis = turn * glm::vec3(0, 1, 0);  // from the cis face to the trans face
    const glm::vec3 cis = golgi->placement.position - axis * 0.45f;
    const glm::vec3 trans = golgi->placement.position + axis * 0.45f;

    // ER exit sites on the envelope side that faces the Golgi, just outside the rough ER.
    const glm::vec3 towards = glm::normalize(cis - f.nucleusCentre);
    for (int i = 0; i < kToGolgi; ++i) {
        const glm::vec3 d = glm::normalize(towards + Hashed(601, i) * 0.45f);
        const glm::vec3 exit = f.nucleusCentre + d * (f.nucleusRadius + 0.9f);
        const glm::vec3 at = cis + turn * glm::vec3(Hashed(602, i).x * 0.6f, -0.05f, Hashed(602, i).z * 0.3f);
        plan.toGolgi.push_back(Arc(exit, at, Hashed(603, i) * 0.3f));
    }
    // Microtubules radiate from the centrosome; vesicles from the trans face join one and
    // ride it to the membrane, motors step along others.
    for (int i = 0; i < kToMembrane + kMotorTracks; ++i) {
        const glm::vec3 out = glm::normalize((i < kToMembrane ? axis : glm::vec3(0)) + Hashed(604, i) * 0.7f);
        const glm::vec3 start = i < kToMembrane ? trans : f.centrosome;
        float reach = 0.5f;
        while (f.InsideMembrane(start + out * (reach + 0.2f), 0.4f) && reach < 20.0f) reach += 0.2f;
        const Route r = Arc(start, start + out * reach, glm::vec3(0.0f));
        (i < kToMembrane ? plan.toMembrane : plan.motorTracks).push_back(r);
    }
    for (std::uint32_t i = 0; static_cast<int>(plan.particles.size()) < kParticles && i < 4000; ++i) {
        const glm::vec3 p = Hashed(605, i) * f.membraneRadii;
        if (f.InsideMembrane(p, 0.6f) && glm::distance(p, f.nucleusCentre) > f.nucleusRadius + 0.4f)
            plan.particles.push_back(p);
    }
    return plan;
}

}  // namespace moravel
