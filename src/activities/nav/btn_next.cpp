/*
 * Darkens the button's grey while it is held and, on release over it, passes control to
 * Quiz::Next, which checks the slots itself.
 */
#include "activities/nav/btn_next.h"

#include "activities/nav/material_colour.h"
#include "activities/quiz/quiz.h"

namespace moravel::activities {

void BtnNext::OnPointerDown() { SetMaterialColour(bg.get(), {0.25f, 0.25f, 0.25f, 1.0f}); }
void BtnNext::OnPointerExit() { SetMaterialColour(bg.get(), {0.5f, 0.5f, 0.5f, 1.0f}); }
void BtnNext::OnPointerUpAsButton() {
    SetMaterialColour(bg.get(), {0.5f, 0.5f, 0.5f, 1.0f});
    if (auto* q = quiz.get()) q->Next();
}

}  // namespace moravel::activities
