/*
 * Changes the learner's language from either the cycling toggle or a language button. Both paths
 * store the choice before loading the cell scene for it, because ManagerCell reads that preference
 * again when it starts. ShowButtons only repaints the buttons and stores nothing.
 */
#include "course/language_switch.h"

#include "course/manager_cell.h"
#include "course/scene_refs.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/io/prefs.h"
#include "platform/ui/image.h"
#include "shell/google_analytics.h"
#include "shell/language.h"
#include "shell/pref_keys.h"

namespace moravel {

void LanguageSwitch::ShowButtons(int selected) {
    ManagerCell& c = cell_;
    for (size_t i = 0; i < c.langButtons.size(); ++i)
        if (auto* b = c.langButtons[i].get()) {
            const auto& pics = static_cast<int>(i) == selected ? c.langSelectedTextures : c.langTextures;
            // Button index and language id are the same number. A button with no matching picture
            // keeps its current sprite.
            if (i < pics.size()) b->sprite = pics[i];
        }
}

void LanguageSwitch::Cycle() {
    ManagerCell& c = cell_;
    // Relies on the ids being consecutive, with LANG_EN first and LANG_ES last.
    c.language = c.language == LANG_ES ? LANG_EN : c.language + 1;
    c.engine().prefs().SetInt(keys::language, c.language);
    LogEvent("language", "lang", LanguageTag(c.language));
    SetTextByLanguage(c.lgTxt, c.engine(), c.language, &LearnerTexts::languageCaption);
    if (auto scene = CellScene(c.language)) c.engine().scenes().LoadScene(Index(*scene));
}

void LanguageSwitch::Select(int id) {
    ManagerCell& c = cell_;
    auto& prefs = c.engine().prefs();
    // Compares with the stored choice, not with c.language, which may have been resolved from the
    // system language.
    if (id == prefs.GetInt(keys::language, 0)) return;
    prefs.SetInt(keys::language, id);
    ShowButtons(id);
    SetShown(c.loadingTxt, true);
    c.language = id;
    LogEvent("language", "lang", LanguageTag(id));
    std::string scene = CellSceneName(id);
    if (!scene.empty()) c.engine().scenes().LoadScene(scene);
}

}  // namespace moravel
