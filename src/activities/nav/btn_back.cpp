/*
 * Tints a 3D button while it is held and, on release over it, loads the cell scene that matches
 * the language preference.
 */
#include "activities/nav/btn_back.h"

#include "activities/nav/material_colour.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/io/prefs.h"
#include "shell/language.h"
#include "shell/pref_keys.h"

namespace moravel::activities {

void BtnBack::Start() { originalColor = MaterialColour(bg.get()); }
void BtnBack::OnPointerDown() { SetMaterialColour(bg.get(), hitColor); }
void BtnBack::OnPointerExit() { SetMaterialColour(bg.get(), originalColor); }

void BtnBack::OnPointerUpAsButton() {
    SetMaterialColour(bg.get(), originalColor);
    const int cell = CellSceneIndex(engine().prefs().GetInt(keys::language, 0));
    // With no scene for the language, the loading panel must stay hidden, as nothing would replace
    // it.
    if (cell < 0) return;
    if (auto* panel = loadingPanel.get()) panel->SetActive(true);
    engine().scenes().LoadScene(cell);
}

}  // namespace moravel::activities
