#include "explorer/muda_texto.h"

#include "platform/engine.h"
#include "platform/io/prefs.h"
#include "platform/ui/label.h"
#include "platform/ui/text_mesh.h"
#include "shell/pref_keys.h"

namespace moravel {

void MudaTexto::Start() {
    if (auto* label = gameObject().GetComponent<mv::Label>()) txt = mv::Ref<mv::Label>(label);
    if (auto* sprite = gameObject().GetComponent<mv::TextMesh>()) spriteText = mv::Ref<mv::TextMesh>(sprite);
    UpdateText();
    Invoke("UpdateText", kRefreshSeconds, [this] { UpdateText(); });
}

void MudaTexto::UpdateText() {
    const int language = engine().prefs().GetInt(keys::language, 0);
    const std::string* chosen = language == 0 ? &strEN : language == 1 ? &strPT : language == 2 ? &strES : nullptr;
    if (!chosen) return;
    if (auto* label = txt.get()) label->text = *chosen;
    // A 3D label is drawn afresh every frame in its own colour, so the text is all it needs.
    if (auto* sprite = spriteText.get()) sprite->text = *chosen;
}

}  // namespace moravel
