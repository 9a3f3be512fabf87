// The hand-over between the cell scene and the module assessment scene: where the camera
// stood and which module was chosen, kept in the preference store across the scene change
// so that the cell scene comes back as the learner left it.
#pragma once

#include <glm/glm.hpp>

#include <optional>
#include <string>

namespace mv {
class Prefs;
}

namespace moravel {

struct CameraPose {
    glm::vec3 position{0.0f};  // the camera rig's world position
    glm::vec3 angles{0.0f};    // its Euler angles
    float x = 0.0f, y = 0.0f;  // orbit angles
    float moveCameraSpeed = 0.0f;
    float distance = 0.0f;
    std::string objFocused;           // scene object name of the focused organelle, empty for none
    std::optional<glm::vec3> target;  // world position of the orbit target
};

struct HandOver {
    int selectedIndex = 0;             // the module chosen in the cell scene
    std::optional<CameraPose> camera;  // absent when the scene had no orbit camera
};

// Writes the hand-over and marks it pending ("fromAssessment" 1).
void SaveHandOver(mv::Prefs& prefs, const HandOver& handOver);
// Whether a cell scene that starts now must restore a hand-over.
bool HandOverPending(const mv::Prefs& prefs);
// Reads the pending hand-over and clears the mark, so it is restored once; nothing when none
// is pending. Keys that are missing read as 0 (a camera pose is always read).
std::optional<HandOver> TakeHandOver(mv::Prefs& prefs);

}  // namespace moravel
