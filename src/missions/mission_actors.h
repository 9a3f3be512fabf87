// Tap actors of the missions: the right object of a tap step and the wrong-click areas
// around it.
#pragma once

#include "missions/key_targets.h"
#include "platform/core/object.h"

#include <glm/glm.hpp>

namespace moravel {

class MissionManager;
class Mission3Manager;

// The right object of a tap step in mission 2 (ClickOrganele2) or 3 (ClickOrganele3).
class ClickOrganele2 : public mv::Component {
public:
    mv::Ref<MissionManager> mission1Manager;  // the controller of its scene
    int id = 0;
    bool mouseDown = false;
    bool correct = false;
    glm::vec3 initialPos{0.0f};

    void Start() override { initialPos = transform().position(); }
    void OnPointerDown() override;
    void LoseLife();

protected:
    virtual void Tapped(MissionManager&) {}
};

class ClickOrganele3 : public ClickOrganele2 {
protected:
    void Tapped(MissionManager& manager) override;  // reports its id before the step ends
};

// A wrong-click area: a tap on it (not through a UI element) costs a life.
class ClickWrong : public mv::Component, public KeyTap {
public:
    mv::Ref<MissionManager> mission1Manager;
    void OnPointerDown() override;
    // The wrong tap itself (the keyboard's, or the pointer's once it is clear of the UI).
    void Tapped() override;

protected:
    virtual void BeforeLife(MissionManager&) {}
};

class ClickWrong2 : public ClickWrong {};

class ClickWrong3 : public ClickWrong {
public:
    mv::Ref<Mission3Manager> mission3Manager;
    void Start() override;

protected:
    void BeforeLife(MissionManager& manager) override;  // shows the hint button first
};

}  // namespace moravel
