// Mission 1's 3D actors: the organelle taps and the ribosomal subunits (ClickOrganele),
// and the objects dragged along the trail surfaces with a grace period (TFEB, the messenger
// RNA, the amino-acid carriers). A release outside every drop zone sends the object back in
// 0.2 s and costs a life 0.1 s later, unless the zone it was released in reports the contact
// first. The signal-recognition particle of the 2D area (DragPRS) is here too.
#pragma once

#include "missions/key_targets.h"
#include "platform/core/object.h"

#include <glm/glm.hpp>

#include <string>

namespace mv {
class Camera;
class Collider;
}  // namespace mv

namespace moravel {

class Mission1Manager;

class Drag3D : public mv::Component, public KeyCarry {
public:
    mv::Ref<Mission1Manager> mission1Manager;
    bool mouseDown = false;
    bool correct = false;
    glm::vec3 initialPos{0.0f};  // world position at scene start

    void Start() override { initialPos = transform().position(); }
    void Update() override;
    void OnTriggerExit(mv::Collider& other) override;
    void LoseLife();

    bool Carrying() const override { return mouseDown; }
    // Along the drag surface to where the line of sight to the zone crosses it.
    void CarryTo(const mv::GameObject& zone) override;
    void LetGo() override;
    void PutBack() override;

protected:
    mv::Camera* MainCamera() const;
    void FollowTo(glm::vec2 screen);  // where the drag surface is under that screen point
    void BeginDrag();
    // Ends a contact with a drop zone: the grace life cancelled, the move back stopped.
    void Caught();
    void CollidersOn(bool on);
    // Where a release sends the object; false: it stays where it was dropped.
    virtual bool ReturnPosition(glm::vec3& to) const {
        to = initialPos;
        return true;
    }
    virtual std::string ReleaseFragment() const = 0;
};

class TFEB : public Drag3D {
public:
    void OnPointerDown() override { BeginDrag(); }
    void OnTriggerEnter(mv::Collider& other) override;

protected:
    bool ReturnPosition(glm::vec3& to) const override;
    std::string ReleaseFragment() const override;
};

class RNA : public Drag3D {
public:
    void OnPointerDown() override { BeginDrag(); }
    void OnTriggerEnter(mv::Collider& other) override;

protected:
    std::string ReleaseFragment() const override { return "Arrastou RNA||"; }
};

class Aminoacidos : public Drag3D {
public:
    std::string code;  // "MET", "LYS", "PRO" or "SER"

    void OnPointerDown() override;
    void OnTriggerEnter(mv::Collider& other) override;
    void OnTriggerExit(mv::Collider&) override {}
    // The synthesis sub-step at which this carrier joins, and its site.
    int SubStep() const;
    glm::vec3 Site() const;

protected:
    std::string ReleaseFragment() const override { return "Arrastou objeto||"; }
};

// The organelle of a tap step (5: the ribosome, 11: the Golgi); at steps 6 and 7 the
// ribosomal subunits (id 1 small, id 2 large) are dragged like the actors above.
class ClickOrganele : public Drag3D {
public:
    int id = 0;

    void Start() override {
        Drag3D::Start();
        returnPos_ = initialPos;
    }
    void OnPointerDown() override;
    void OnTriggerEnter(mv::Collider& other) override;
    void OnTriggerExit(mv::Collider&) override {}
    void NextStep();
    void MoveToInitialCodon();
    void UniteRibossom();
    void OpenPanel3();

protected:
    bool ReturnPosition(glm::vec3& to) const override {
        to = returnPos_;
        return true;
    }
    std::string ReleaseFragment() const override { return "Arrastou objeto||"; }

private:
    glm::vec3 returnPos_{0.0f};
};

// Whether the keyboard's focus is on the object (a piece to pick up or a zone to drop on).
bool KeyFocused(const mv::GameObject& o);

// The fall of a ribosome in the signal-recognition game: its local y goes evenly to the end
// of the fall while it turns once about z. It holds still while the keyboard's focus is on
// it, so a learner choosing it by keys never sees it leave.
class Fall2D : public mv::Component {
public:
    static Fall2D& Of(mv::GameObject& o);  // the object's fall, added if it has none
    void Begin(float toY, float seconds);   // from where it is now
    void Stop() { running_ = false; }
    void Update() override;

private:
    bool running_ = false;
    float fromY_ = 0.0f, toY_ = 0.0f, seconds_ = 0.0f, elapsed_ = 0.0f, angle_ = 0.0f;
};

// The signal-recognition particle: dropped on a falling ribosome that carries the signal
// strand, it rides it to the row of caught ones.
class DragPRS : public mv::Component, public KeyCarry {
public:
    mv::Ref<Mission1Manager> manager;
    bool mouseDown = false;
    glm::vec2 mouseDownPos{0.0f};
    glm::vec3 initialPos{0.0f};  // local position at scene start
    glm::vec3 offset{0.0f};
    bool correct = false, wrong = false;
    mv::Ref<mv::GameObject> ribTarget;

    void Start() override { initialPos = transform().localPosition; }
    void OnPointerDown() override;
    void Update() override;
    void OnTriggerEnter(mv::Collider& other) override;
    void OnTriggerExit(mv::Collider& other) override;
    void Release();

    bool Carrying() const override { return mouseDown; }
    void CarryTo(const mv::GameObject& zone) override { PlaceOver(gameObject(), zone); }
    void LetGo() override { Release(); }
    void PutBack() override;
};

}  // namespace moravel
