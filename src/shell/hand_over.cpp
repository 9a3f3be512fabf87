/*
 * Carries the camera pose and chosen module through the preference store. SaveHandOver() writes
 * the values and sets fromAssessment to 1; TakeHandOver() reads them back and sets it to 0, which
 * makes the restore happen once. The two functions must use the same keys, so a field added to one
 * needs its line in the other.
 */
#include "shell/hand_over.h"

#include "platform/io/prefs.h"
#include "shell/pref_keys.h"

namespace moravel {

void SaveHandOver(mv::Prefs& prefs, const HandOver& h) {
    // Without an orbit camera, only the mark and the module index are written.
    if (!h.camera) {
        prefs.SetInt(keys::fromAssessment, 1);
        prefs.SetInt(keys::selectedIndex, h.selectedIndex);
        return;
    }
    const CameraPose& c = *h.camera;
    prefs.SetFloat(keys::posX, c.position.x);
    prefs.SetFloat(keys::posY, c.position.y);
    prefs.SetFloat(keys::posZ, c.position.z);
    prefs.SetFloat(keys::angX, c.angles.x);
    prefs.SetFloat(keys::angY, c.angles.y);
    prefs.SetFloat(keys::angZ, c.angles.z);
    // These two go under the bare keys "x" and "y", so no other setting may use those names.
    prefs.SetFloat(keys::orbitX, c.x);
    prefs.SetFloat(keys::orbitY, c.y);
    prefs.SetInt(keys::fromAssessment, 1);
    prefs.SetInt(keys::selectedIndex, h.selectedIndex);
    prefs.SetFloat(keys::moveCameraSpeed, c.moveCameraSpeed);
    prefs.SetFloat(keys::distance, c.distance);
    prefs.SetString(keys::objFocused, c.objFocused);
    if (c.target) {
        prefs.SetFloat(keys::targetPosX, c.target->x);
        prefs.SetFloat(keys::targetPosY, c.target->y);
        prefs.SetFloat(keys::targetPosZ, c.target->z);
    }
}

// A missing key reads as 0, so a first run has nothing pending.
bool HandOverPending(const mv::Prefs& prefs) { return prefs.GetInt(keys::fromAssessment, 0) == 1; }

std::optional<HandOver> TakeHandOver(mv::Prefs& prefs) {
    if (!HandOverPending(prefs)) return std::nullopt;
    HandOver h;
    h.selectedIndex = prefs.GetInt(keys::selectedIndex, 0);
    CameraPose c;
    c.position = {prefs.GetFloat(keys::posX, 0), prefs.GetFloat(keys::posY, 0), prefs.GetFloat(keys::posZ, 0)};
    c.angles = {prefs.GetFloat(keys::angX, 0), prefs.GetFloat(keys::angY, 0), prefs.GetFloat(keys::angZ, 0)};
    c.x = prefs.GetFloat(keys::orbitX, 0);
    c.y = prefs.GetFloat(keys::orbitY, 0);
    c.moveCameraSpeed = prefs.GetFloat(keys::moveCameraSpeed, 0);
    c.distance = prefs.GetFloat(keys::distance, 0);
    c.objFocused = prefs.GetString(keys::objFocused);
    c.target = glm::vec3{prefs.GetFloat(keys::targetPosX, 0), prefs.GetFloat(keys::targetPosY, 0),
                         prefs.GetFloat(keys::targetPosZ, 0)};
    h.camera = c;
    // Only the mark is reset; the pose values stay in the store, and a second call returns nothing
    // before reading them.
    prefs.SetInt(keys::fromAssessment, 0);
    return h;
}

}  // namespace moravel
