// One statement card of the organelle quiz, dragged in the world plane of the quiz camera.
#pragma once

#include "platform/core/object.h"
#include "platform/ui/tap_control.h"

#include <glm/glm.hpp>

#include <string>

namespace mv {
class TextMesh;
}

namespace moravel::activities {

class Quiz;

class DragDrop : public mv::Component {
public:
    mv::Ref<Quiz> quiz;
    int id = 0;  // the category this card position scores for, in every question
    mv::Ref<mv::TextMesh> txt;
    bool mouseDown = false;
    glm::vec3 mouseDownPos{0.0f};
    glm::vec3 initialPos{0.0f};
    glm::vec3 offset{0.0f};
    int currentSlot = -1;
    glm::vec4 textColor{0.106f, 0.122f, 0.231f, 1.0f};

    void Start() override;
    void Update() override;
    void OnPointerDown() override;
    void OnPointerUp() override;
    void SetText(const std::string& str);

private:
    glm::vec3 PointerWorld() const;
};

// The card as a keyboard control: Tab reaches it, Return or Space ranks it in the first free
// slot or takes it back (the drag stays the pointer's way).
class DragDropKeys : public mv::TapControl {
public:
    mv::Ref<DragDrop> card;

protected:
    void OnSubmit(mv::Canvas& canvas) override;
};

}  // namespace moravel::activities
