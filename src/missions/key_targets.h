// Keyboard paths through the missions' 3D and 2D objects. Every object a step lets the
// pointer tap or drag carries a KeyTarget (the right one and every other candidate in view),
// every drop zone a KeyZone. Tab visits them among the other loose controls in the reading
// order of their screen boxes, so the order tells nothing of the answer.
//
// The keyboard focus on a target is its hover: it gets the pointer's enter and leave (an
// answered square of the board game shows its hint).
//
// Return or Space on a target does what a press on it does: a tap (a wrong-click area
// answers as a wrong tap does), or, where the press starts a drag, the piece is picked up
// (it grows a little). Tab then also walks every drop zone of its game; Return or Space on
// one carries the piece to where the pointer would bring it over that zone and lets go
// there through the piece's own release, so the drop is judged as the pointer's is. Escape,
// or Return on the piece again, puts it back unjudged.
#pragma once

#include "platform/ui/tap_control.h"

#include <glm/glm.hpp>

#include <string>

namespace mv {
class Engine;
class GameObject;
}  // namespace mv

namespace moravel {

class KeyZone;

// What a draggable piece gives the keyboard. A piece held by the keys does not follow the
// pointer.
class KeyCarry {
public:
    virtual ~KeyCarry() = default;
    bool keyHeld = false;
    // After a press on the piece: whether that press started a drag.
    virtual bool Carrying() const = 0;
    // Where the pointer would bring the piece over the zone.
    virtual void CarryTo(const mv::GameObject& zone) = 0;
    // The pointer's release where the piece is.
    virtual void LetGo() = 0;
    // Back where it was picked up, nothing judged.
    virtual void PutBack() = 0;
};

// An object whose tap checks that the pointer is clear of the UI: the keyboard's tap goes
// straight to what the tap does.
class KeyTap {
public:
    virtual ~KeyTap() = default;
    virtual void Tapped() = 0;
};

// A 2D piece over a zone: its centre on the zone's, at its own depth.
void PlaceOver(mv::GameObject& piece, const mv::GameObject& zone);

// The loose keyboard controls of a mission; a 2D-area one is seen through the area's camera.
class KeyControl : public mv::TapControl {
public:
    void Start() override;
};

class KeyTarget : public KeyControl {
public:
    std::string game;  // whose zones its drops go to
    // Stands for what its children draw (an organelle of the whole cell) and has no hook of
    // its own: Return taps the wrong-click area a tap at its middle reaches, and it joins Tab
    // only while one is reached there.
    bool standsIn = false;

    void Update() override;
    glm::vec4 ScreenRect() const override;

    bool held() const { return held_; }
    void Drop(const KeyZone& zone);
    void PutBack();
    // The piece of `game` the keys hold, if any.
    static KeyTarget* Held(mv::Engine& engine, const std::string& game);

protected:
    void OnSubmit(mv::Canvas& canvas) override;

private:
    KeyCarry* Carry() const;
    bool OwnCollider() const;
    mv::GameObject* Reached() const;  // standsIn: the wrong-click area at its middle
    void Show(bool picked);

    bool held_ = false;
    bool focused_ = false;
    int releaseIn_ = 0;  // Updates until the carried piece is let go
    glm::vec3 scale_{1.0f};
    mv::Ref<mv::GameObject> answer_;
};

// Reached by Tab while a piece of its game is held, where it shows: a zone partly under a
// panel where it is uncovered, one wholly under a panel not until it shows (a falling
// ribosome of the signal-recognition game once below the head-up panel).
class KeyZone : public KeyControl {
public:
    std::string game;
    // Above 0: a place in view with no trigger of its own (the cytoplasm, a pore of the
    // envelope), as wide as this in the world. Offered beside a game's real zones, so that
    // the keys ask where the piece goes as the pointer does; a drop there lands where a
    // pointer's release over it lands and is judged the same way.
    float placeSize = 0.0f;

    void Update() override;
    glm::vec4 ScreenRect() const override;

protected:
    void OnSubmit(mv::Canvas& canvas) override;
};

}  // namespace moravel
