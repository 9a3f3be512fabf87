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
#include "shell/pref_keys.h"

namespace moravel {

void BuildPendingScene(mv::Engine& engine, const SceneContext&, int) {
    AddMainCamera(engine, {0, 0, -10}, {0.05f, 0.11f, 0.24f, 1.0f});
    AddLearnerRecord(engine);
    int lang = engine.prefs().GetInt(keys::language, 0);
    static const std::string en = "This activity is not available yet.",
                             pt = "Esta atividade ainda não está disponível.",
                             es = "Esta actividad aún no está disponible.";
    auto& canvas = ui::Root(engine, "PendingCanvas");
    ui::Text(engine, &canvas, "pendingTxt", ByLanguage(lang, en, pt, es, en), ui::Place{{0.5f, 0.6f}, {0, 0}, {1000, 80}},
             ui::theme::bodySize, ui::theme::textOnDark, mv::TextAnchor::MiddleCenter);
    static const std::string backEn = "Back to the cell", backPt = "Voltar à célula", backEs = "Volver a la célula";
    mv::Engine* e = &engine;
    ui::Button(engine, &canvas, "BackToCell", ByLanguage(lang, backEn, backPt, backEs, backEn),
               ui::Place{{0.5f, 0.4f}, {0, 0}, {420, 96}}, [e] {
                   int l = ResolveLanguage(e->prefs().GetInt(keys::language, 0), e->device().systemLanguage);
                   e->scenes().LoadScene(Index(CellScene(l).value_or(SceneIndex::CellEN)));
               });
}

}  // namespace moravel
