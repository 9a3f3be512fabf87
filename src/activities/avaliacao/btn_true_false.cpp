#include "activities/avaliacao/btn_true_false.h"

#include "activities/avaliacao/avaliacao.h"
#include "platform/ui/image.h"

namespace moravel::activities {

namespace {

void Tint(mv::GameObject& object, const glm::vec4& colour) {
    if (auto* image = object.GetComponent<mv::Image>()) image->color = colour;
}

}  // namespace

// The authored colour is read from the image here, so leaving or releasing gives back what the
// scene had. Without an image `originalColor` stays white and Tint does nothing.
void BtnTrueFalse::Start() {
    if (auto* image = gameObject().GetComponent<mv::Image>()) originalColor = image->color;
}
void BtnTrueFalse::OnPointerDown() { Tint(gameObject(), hitColor); }
void BtnTrueFalse::OnPointerExit() { Tint(gameObject(), originalColor); }
// The colour is restored before the answer is passed on, so the button is back to normal whatever
// the assessment does next.
void BtnTrueFalse::OnPointerUpAsButton() {
    Tint(gameObject(), originalColor);
    if (auto* a = avaliacao.get()) a->SelectTrueFalse(isTrue);
}

}  // namespace moravel::activities
