#include "explorer/cell_model/living_cell.h"

#include "platform/core/time.h"
#include "platform/engine.h"
#include "platform/io/prefs.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace moravel {
namespace {

// How far a drifting mitochondrion's middle rises or sinks at most, in its own units (it
// is about 2.5 long), on top of the bow it is built with.
constexpr float kMitochondrionBend = 0.09f;

float Fraction(double x) { return static_cast<float>(x - std::floor(x)); }

// Phases spread by the golden ratio: neighbours never move in step.
float Phase(std::size_t i) { return Fraction(static_cast<double>(i) * 0.6180339887); }

void Set(const mv::Ref<mv::GameObject>& ref, const glm::vec3& position, float scale) {
    if (auto* o = ref.get()) {
        o->transform.localPosition = position;
        o->transform.localScale = glm::vec3(scale);
    }
}

void CollectParts(mv::GameObject& o, LivingCell::Drifter& d) {
    for (auto* r : o.GetComponents<mv::MeshRenderer>()) {
        if (!r->mesh) continue;
        d.parts.push_back(r->ref<mv::MeshRenderer>());
        d.halfLength = std::max({d.halfLength, std::abs(r->mesh->boundsMin().x), std::abs(r->mesh->boundsMax().x)});
    }
    for (auto& child : o.transform.children()) CollectParts(*child, d);
}

}  // namespace

void LivingCell::Start() {
    still_ = engine().prefs().GetInt(kReduceMotionKey, 0) == 1;
    for (Drifter& d : drifters)
        if (auto* o = d.object.get()) CollectParts(*o, d);
    Pose();
}

void LivingCell::Update() {
    if (still_) return;
    // A panel over the middle of the view: the learner is reading, the cell waits.
    if (auto* camera = mv::Camera::main(engine())) {
        const glm::vec4 r = camera->pixelRect();
        if (engine().canvas().IsOverUI({r.x + r.z * 0.5f, r.y + r.w * 0.5f})) return;
    }
    elapsed_ += engine().time().deltaTime();
    Pose();
}

void LivingCell::Pose() {
    const double t = elapsed_;
    // Vesicles grow as they bud, travel, and shrink as they fuse at the far end.
    auto vesicles = [&](const std::vector<Route>& routes, std::vector<mv::Ref<mv::GameObject>>& objects) {
        for (std::size_t i = 0; i < objects.size() && !routes.empty(); ++i) {
            const float u = Fraction(t / kVesicleTrip + Phase(i));
            const float grow = std::min({1.0f, u / 0.08f, (1.0f - u) / 0.08f});
            Set(objects[i], AlongRoute(routes[(i / 2) % routes.size()], u), grow);
        }
    };
    vesicles(plan.toGolgi, toGolgi);
    vesicles(plan.toMembrane, toMembrane);

    // Motors take one step at a time, easing into each, and start again at the centrosome.
    for (std::size_t i = 0; i < motors.size() && i < plan.motorTracks.size(); ++i) {
        const Route& track = plan.motorTracks[i];
        float length = 0.0f;
        for (std::size_t k = 1; k < track.size(); ++k) length += glm::distance(track[k - 1], track[k]);
        const double steps = t / kMotorStep + Phase(i) * 10.0;
        const float sub = Fraction(steps);
        const float eased = sub * sub * (3.0f - 2.0f * sub);
        const double along = (std::floor(steps) + eased) * kMotorStepLength;
        const float u = length > 0.0f ? Fraction(along / length) : 0.0f;
        Set(motors[i], AlongRoute(track, u), 1.0f);
        if (auto* o = motors[i].get()) {
            const glm::vec3 dir = glm::normalize(track.back() - track.front());
            o->transform.localRotation = glm::quat(glm::vec3(0, 1, 0), dir);
        }
    }

    for (std::size_t i = 0; i < particles.size() && i < plan.particles.size(); ++i) {
        const float p = Phase(i) * glm::two_pi<float>();
        const float s = static_cast<float>(t);
        const glm::vec3 drift(std::sin(0.31f * s + p), std::sin(0.23f * s + 2.0f * p), std::sin(0.27f * s + 3.0f * p));
        Set(particles[i], plan.particles[i] + drift * 0.25f, 1.0f);
    }

    for (std::size_t i = 0; i < drifters.size(); ++i) {
        auto* o = drifters[i].object.get();
        if (!o) continue;
        const Placement& rest = drifters[i].rest;
        const float p = Phase(i) * glm::two_pi<float>();
        const float s = static_cast<float>(t);
        o->transform.localPosition =
            rest.position +
            glm::vec3(std::sin(0.13f * s + p), std::sin(0.11f * s + 2.0f * p), std::sin(0.09f * s + p)) * 0.12f;
        o->transform.setLocalEulerAngles(
            rest.rotation + glm::vec3(3.0f * std::sin(0.2f * s + p), 5.0f * std::sin(0.15f * s + p), 0.0f));
        // All parts bow alike along the long axis, so the inner membrane stays inside the outer.
        if (drifters[i].halfLength <= 0.0f) continue;
        const glm::vec2 bend(kMitochondrionBend * std::sin(0.21f * s + 2.0f * p), 1.0f / drifters[i].halfLength);
        for (auto& part : drifters[i].parts)
            if (auto* r = part.get()) r->bend = bend;
    }
}

}  // namespace moravel
