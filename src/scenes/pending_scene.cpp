// Build indices whose activity is not part of the course yet: a notice and a way back
// to the cell scene of the stored language.
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/io/device.h"
#include "platform/io/prefs.h"
#include "platform/ui/label.h"
#include "scenes/scene_parts.h"
#include "scenes/scene_table.h"
#include "scenes/ui_kit.h"
#include "shell/language.h"
#include "shell/learner_texts.h"
#include "shell/pref_keys.h"

namespace moravel {

void BuildPendingScene(mv::Engine& engine, const SceneContext&, int) {
    AddMainCamera(engine, {0, 0, -10}, {0.05f, 0.11f, 0.24f, 1.0f});
    AddLearnerRecord(engine);
    const LearnerTexts* texts = LearnerTexts::For(engine, engine.prefs().GetInt(keys::language, 0));
    if (!texts) texts = LearnerTexts::For(engine, LANG_EN);
    auto& canvas = ui::Root(engine, "PendingCanvas");
    ui::Text(engine, &canvas, "pendingTxt", texts->pendingActivity, ui::Place{{0.5f, 0.6f}, {0, 0}, {1000, 80}},
             ui::theme::bodySize, ui::theme::textOnDark, mv::TextAnchor::MiddleCenter);
    mv::Engine* e = &engine;
    ui::Button(engine, &canvas, "BackToCell", texts->backToCell, ui::Place{{0.5f, 0.4f}, {0, 0}, {420, 96}}, [e] {
        int l = ResolveLanguage(e->prefs().GetInt(keys::language, 0), e->device().systemLanguage);
        e->scenes().LoadScene(Index(CellScene(l).value_or(SceneIndex::CellEN)));
    });
}

}  // namespace moravel
