// Build indices 1, 5 and 6: the cell scene of each language (placeholder composition:
// the learner record and a title; the course shell and explorer are built on it).
#include "platform/engine.h"
#include "platform/ui/label.h"
#include "scenes/scene_parts.h"
#include "scenes/scene_table.h"
#include "scenes/ui_kit.h"
#include "shell/language.h"

namespace moravel {

void BuildCellScene(mv::Engine& engine, const SceneContext&, int language) {
    AddMainCamera(engine, {0, 0, -30}, {0.05f, 0.11f, 0.24f, 1.0f});
    AddLearnerRecord(engine);
    auto& canvas = ui::Root(engine, "CellCanvas");
    ui::Text(engine, &canvas, "sceneTitle", CellSceneName(language), ui::Place{{0.5f, 0.9f}, {0, 0}, {800, 60}},
             ui::theme::bodySize, ui::theme::textOnDark, mv::TextAnchor::MiddleCenter);
}

}  // namespace moravel
