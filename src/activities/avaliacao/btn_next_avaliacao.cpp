/*
 * Darkens `bg` while the confirm button is held and restores mid grey when the pointer leaves or
 * is released; the release also makes the assessment finish its typed question. An unset reference
 * skips its step.
 */
#include "activities/avaliacao/btn_next_avaliacao.h"

#include "activities/avaliacao/avaliacao.h"
#include "platform/ui/image.h"

namespace moravel::activities {

namespace {

void Tint(const mv::Ref<mv::GameObject>& object, const glm::vec4& colour) {
    if (auto* o = object.get())
        if (auto* image = o->GetComponent<mv::Image>()) image->color = colour;
}

}  // namespace

void BtnNextAvaliacao::OnPointerDown() { Tint(bg, {0.25f, 0.25f, 0.25f, 1.0f}); }
void BtnNextAvaliacao::OnPointerExit() { Tint(bg, {0.5f, 0.5f, 0.5f, 1.0f}); }
void BtnNextAvaliacao::OnPointerUpAsButton() {
    Tint(bg, {0.5f, 0.5f, 0.5f, 1.0f});
    if (auto* a = avaliacao.get()) a->FinishQuestionTextType();
}

}  // namespace moravel::activities
