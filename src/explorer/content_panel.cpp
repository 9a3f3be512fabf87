/*
 * Refreshes the panel's texts in list order, skipping references that no longer resolve.
 */
#include "explorer/content_panel.h"

namespace moravel {

void ContentPanel::UpdateTexts() {
    for (auto& text : texts)
        if (auto* t = text.get()) t->UpdateText();
}

}  // namespace moravel
