// Build indices 1, 5 and 6, explorer half: the 3D cell, the orbit rig and camera, the
// explorer's buttons and overlays, and the content panels, wired to the cell controller.
#include "scenes/explorer/cell_explorer.h"

#include "course/manager_cell.h"
#include "explorer/content_panel.h"
#include "explorer/focus_organele.h"
#include "explorer/mouse_orbit.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"
#include "scenes/explorer/parts.h"
#include "scenes/ui_kit.h"

#include <algorithm>

namespace moravel {

namespace {

// A warm key light from the upper left, a cool, weaker fill from the lower right, and an
// ambient that is lighter from above than from below: shapes get depth without shadows.
void AddLighting(mv::Engine& engine) {
    auto& sun = engine.scenes().CreateObject("Directional Light");
    sun.transform.setEulerAngles({40.0f, -35.0f, 0.0f});
    auto* key = sun.AddComponent<mv::Light>();
    key->intensity = 0.85f;
    key->color = {1.0f, 0.96f, 0.9f};
    auto& fillObject = engine.scenes().CreateObject("Fill Light");
    fillObject.transform.setEulerAngles({-25.0f, 150.0f, 0.0f});
    auto* fill = fillObject.AddComponent<mv::Light>();
    fill->intensity = 0.3f;
    fill->color = {0.75f, 0.85f, 1.0f};
    auto* settings = engine.scenes().CreateObject("RenderSettings").AddComponent<mv::RenderSettings>();
    settings->ambientLight = {0.42f, 0.44f, 0.5f};
    settings->groundLight = {0.2f, 0.19f, 0.22f};
}

mv::GameObject& CanvasOf(mv::Engine& engine, ManagerCell& cell) {
    if (auto* main = cell.contentMainPanel.get())
        if (auto* parent = main->transform.parent()) return *parent;
    if (auto* canvas = engine.scenes().FindIncludingInactive("CellCanvas")) return *canvas;
    return ui::Root(engine, "CellCanvas");
}

}  // namespace

CellExplorer BuildCellExplorer(mv::Engine& engine, const SceneContext& context, int language, ManagerCell& cell) {
    const ExplorerContent content = ExplorerContent::Load(context.contentDir);
    AddLighting(engine);
    mv::Camera* camera = nullptr;
    MouseOrbit& orbit = BuildOrbitRig(engine, cell, camera);
    mv::GameObject& canvas = CanvasOf(engine, cell);
    ExplorerBuild b{engine, context, std::clamp(language, 0, 2), cell, canvas, content, orbit, *camera};

    CellExplorer explorer;
    explorer.mouseOrbit = orbit.ref<MouseOrbit>();
    explorer.organelles = BuildCellObjects(b);
    b.orbit.organelles = explorer.organelles;
    BuildOrganellePlate(b);
    explorer.btnAim = BuildExplorerButtons(b).ref();

    mv::GameObject& panels = cell.contentMainPanel ? *cell.contentMainPanel.get() : canvas;
    explorer.contentPanels = BuildContentPanels(b, panels);
    explorer.contentPanels.resize(kModuleCount);
    explorer.contentPanels[SUPPLEMENT] = BuildSupplement(b, panels);
    BuildOverlays(b);
    return explorer;
}

}  // namespace moravel
