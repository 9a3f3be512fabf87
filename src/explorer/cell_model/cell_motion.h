// What moves in the living cell, worked out once from the cell's layout: routes of
// transport vesicles (from ER exit sites to the Golgi's cis face, and from its trans face to
// the plasma membrane), tracks along microtubules for motor proteins, and the resting places
// of faint particles drifting in the cytoplasm. Positions at a moment are pure functions of
// time, so a frame can always be drawn again the same way.
#pragma once

#include "explorer/cell_model/cell_model.h"

#include <glm/glm.hpp>

#include <vector>

namespace moravel {

using Route = std::vector<glm::vec3>;  // a polyline in cell space

struct CellMotionPlan {
    std::vector<Route> toGolgi;      // ER exit site → cis face
    std::vector<Route> toMembrane;   // trans face → plasma membrane, along a microtubule
    std::vector<Route> motorTracks;  // microtubules from the centrosome outwards
    std::vector<glm::vec3> particles;
};

CellMotionPlan PlanCellMotion(const CellModel& cell);

// The point a share `t` (0..1) of the route's length along it.
glm::vec3 AlongRoute(const Route& route, float t);

// Seconds a vesicle takes for its route, a motor for one step, and the step's length.
inline constexpr float kVesicleTrip = 9.0f;
inline constexpr float kMotorStep = 0.45f;
inline constexpr float kMotorStepLength = 0.08f;

}  // namespace moravel
