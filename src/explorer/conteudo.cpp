/*
 * Slides concept panels vertically with tweens and deactivates the picture viewer. Select records
 * the id that CloseCurrentPanel later uses to find its panel.
 */
#include "explorer/conteudo.h"

#include "platform/core/tween.h"
#include "platform/engine.h"

namespace moravel {

void Conteudo::Select(int id) {
    // Stored before the range check, so after an out-of-range id CloseCurrentPanel has nothing to
    // slide and returns.
    currentId = id;
    if (id < 0 || id >= static_cast<int>(panels.size())) return;
    if (auto* p = panels[id].get())
        engine().tweens().MoveY(*p, kShownY, engine().tweens().Motion(kSlideSeconds)).SetEase(mv::Ease::OutQuad);
}

void Conteudo::CloseCurrentPanel() {
    if (currentId < 0 || currentId >= static_cast<int>(panels.size())) return;
    if (auto* p = panels[currentId].get())
        engine().tweens().MoveY(*p, kHiddenY, engine().tweens().Motion(kSlideSeconds)).SetEase(mv::Ease::InQuad);
}

void Conteudo::CloseImg() {
    if (auto* p = panel.get()) p->SetActive(false);
}

}  // namespace moravel
