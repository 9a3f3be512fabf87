// Plays the cell's motion (cell_motion.h): vesicles bud, travel and fuse, motor proteins
// step along microtubules, the scattered mitochondria drift, sway and bend, faint particles drift
// in the cytoplasm. Driven by the engine's scaled time, so it stands still at time scale 0
// and every scripted run draws the same frames; it also holds still while a panel covers
// the middle of the view, and stays at rest when the learner asked for less motion.
#pragma once

#include "explorer/cell_model/cell_model.h"
#include "explorer/cell_model/cell_motion.h"
#include "platform/core/object.h"
#include "platform/render/mesh_renderer.h"

#include <string>
#include <vector>

namespace moravel {

// Preference (int): 1 keeps the cell at rest.
inline constexpr const char* kReduceMotionKey = "reduceMotion";

class LivingCell : public mv::Component {
public:
    CellMotionPlan plan;
    // Two vesicles on each route, one motor on each track, one object per particle.
    std::vector<mv::Ref<mv::GameObject>> toGolgi, toMembrane, motors, particles;
    struct Drifter {
        mv::Ref<mv::GameObject> object;
        Placement rest;
        std::vector<mv::Ref<mv::MeshRenderer>> parts;  // found at start; they bend as one
        float halfLength = 0.0f;                       // of the longest part along x
    };
    std::vector<Drifter> drifters;

    void Start() override;
    void Update() override;
    double elapsed() const { return elapsed_; }

private:
    void Pose();

    double elapsed_ = 0.0;
    bool still_ = false;
};

}  // namespace moravel
