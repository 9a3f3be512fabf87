// The pieces of the cell scene's explorer, each built onto the orbit controller: the 3D
// cell, the camera and organelle buttons with the plate and overlays, the module content
// panels and the supplement's 3D stage. Internal to the cell explorer builder (the legacy
// explorer shares the cell's geometry and the content files).
#pragma once

#include "explorer/cell_model/cell_model.h"
#include "platform/core/object.h"
#include "scenes/scene_table.h"
#include "shell/course_model.h"

#include <nlohmann/json.hpp>

#include <array>
#include <string>
#include <vector>

namespace mv {
class Engine;
class GameObject;
class Camera;
}  // namespace mv

namespace moravel {

class ManagerCell;
class MouseOrbit;
class FocusOrganele;
class ContentPanel;

// The explorer's content in the three languages (index = language code).
struct ExplorerContent {
    std::array<nlohmann::json, 3> captions, organelles, modules, supplement, help, credits;

    static ExplorerContent Load(const std::string& contentDir);
    // A caption of the explorer in `language`; a missing one shows its key.
    std::string Caption(int language, const std::string& key) const;
};

struct ExplorerBuild {
    mv::Engine& engine;
    const SceneContext& context;
    int language;  // 0..2
    ManagerCell& cell;
    mv::GameObject& canvas;
    const ExplorerContent& content;
    MouseOrbit& orbit;
    mv::Camera& camera;
};

// The rig tagged "Player" with the main camera as its child, and the pivot.
MouseOrbit& BuildOrbitRig(mv::Engine& engine, ManagerCell& cell, mv::Camera*& camera);
// The 3D cell's objects before any focus component: each organelle's whole model with its
// parts, collider and measures, and its hidden half model when it has one, then the
// decorative copies. Shared with the legacy explorer.
struct CellGeometry {
    const OrganelleEntry* entry;  // in the model passed in
    mv::GameObject* whole;
    mv::GameObject* half;  // null without a paired model
    std::vector<mv::Ref<mv::GameObject>> measures;
};
std::vector<CellGeometry> BuildCellGeometry(mv::Engine& engine, const CellModel& model, int language);
// Organelles, paired half models, measures and decorative copies; returns them by ORGANELA.
std::vector<mv::Ref<FocusOrganele>> BuildCellObjects(ExplorerBuild& b);
// The mode, ruler, half, help and credits buttons; returns their column (the controller's
// btnAim, hidden while the side menu is open).
mv::GameObject& BuildExplorerButtons(ExplorerBuild& b);
void BuildOrganellePlate(ExplorerBuild& b);
void BuildOverlays(ExplorerBuild& b);
// Content panels of the study modules, by module index.
std::vector<mv::Ref<ContentPanel>> BuildContentPanels(ExplorerBuild& b, mv::GameObject& parent);
// The supplement's panel (module 15) with its 3D stage of concepts and links.
mv::Ref<ContentPanel> BuildSupplement(ExplorerBuild& b, mv::GameObject& parent);

// Lines of at most `width` characters, broken at spaces (for 3D labels, which do not wrap).
std::string WrapText(const std::string& text, std::size_t width);

}  // namespace moravel
