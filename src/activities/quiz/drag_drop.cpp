/*
 * Moves a card with the pointer and leaves the ranking to Quiz. A press frees the card's slot and
 * records its offset from the pointer, Update keeps that offset while the press lasts, and the
 * release lets Quiz::Drop place the card or send it home.
 */
#include "activities/quiz/drag_drop.h"

#include "activities/quiz/quiz.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/text_mesh.h"

namespace moravel::activities {

void DragDrop::Start() { initialPos = transform().position(); }

glm::vec3 DragDrop::PointerWorld() const {
    const mv::Camera* camera = mv::Camera::main(engine());
    if (!camera) return glm::vec3(0.0f);
    const glm::vec2 p = engine().input().mousePosition();
    return camera->ScreenToWorldPoint({p.x, p.y, transform().position().z - camera->transform().position().z});
}

void DragDrop::OnPointerDown() {
    if (Quiz* q = quiz.get()) q->PickUp(*this);
    mouseDown = true;
    mouseDownPos = glm::vec3(engine().input().mousePosition(), 0.0f);
    glm::vec3 p = transform().position();
    transform().setPosition({p.x, p.y, -1.0f});  // in front of the other cards
    // Measured after the change of z, because PointerWorld projects to the card's current depth,
    // as Update will.
    offset = transform().position() - PointerWorld();
}

void DragDrop::Update() {
    if (!mouseDown) return;
    const glm::vec3 pointer = PointerWorld();
    glm::vec3 p = transform().position();
    transform().setPosition({pointer.x + offset.x, pointer.y + offset.y, p.z});
}

void DragDrop::OnPointerUp() {
    // ShowQuestion also clears mouseDown, so a release that follows a new deal drops nothing.
    if (!mouseDown) return;
    mouseDown = false;
    if (Quiz* q = quiz.get()) q->Drop(*this);
}

void DragDrop::SetText(const std::string& str) {
    if (auto* label = txt.get()) {
        label->text = str;
        label->color = textColor;
    }
}

void DragDropKeys::OnSubmit(mv::Canvas&) {
    DragDrop* c = card.get();
    Quiz* q = c ? c->quiz.get() : nullptr;
    if (q) q->PlaceOrTakeBack(*c);
}

}  // namespace moravel::activities
