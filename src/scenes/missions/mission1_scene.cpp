// Build indices 7, 10 and 13: mission 1 in English, Portuguese and Spanish.
#include "missions/mission1_manager.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/ui/label.h"
#include "scenes/missions/mission1_parts.h"
#include "scenes/scene_parts.h"
#include "scenes/scene_table.h"
#include "scenes/ui_kit.h"

namespace moravel {

void BuildMission1Scene(mv::Engine& engine, const SceneContext& context, int language) {
    AddLearnerRecord(engine);
    auto& controller = engine.scenes().CreateObject("Mission1Manager");
    auto& m = *controller.AddComponent<Mission1Manager>();
    auto& canvas = ui::Root(engine, "MissionCanvas");
    MissionBuild b{engine, context, language, MissionTexts::Load(context.contentDir, language, 1), m, canvas};
    BuildMissionFrame(b, {}, {0, 0, 1});
    // The first task shows from the start: no begin button comes before it.
    if (auto* label = m.stepLabel.get(); label && !m.stepTxts.empty()) label->text = m.stepTxts.front();
    BuildMission1Sets(b, m);
    BuildArea2D(b);
    BuildMission1Area2D(b, m);
    BuildBoardGame(b);
    BuildMission1BoardVesicles(m);
    BuildMission1Panels(b, m);
    BuildMissionPanels(b);
}

}  // namespace moravel
