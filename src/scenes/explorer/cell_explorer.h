// The cell scene's explorer: the 3D cell with its organelles, the orbit rig and camera, the
// organelle and camera buttons, the help and credits overlays, and the module content
// panels. Built after the course shell, whose controller it is wired to: the content panels
// go inside the controller's contentMainPanel, the buttons onto the scene's canvas.
#pragma once

#include "platform/core/object.h"
#include "scenes/scene_table.h"

#include <vector>

namespace mv {
class Engine;
}

namespace moravel {

class ManagerCell;
class MouseOrbit;
class FocusOrganele;
class ContentPanel;

struct CellExplorer {
    mv::Ref<MouseOrbit> mouseOrbit;
    std::vector<mv::Ref<ContentPanel>> contentPanels;  // by module index; empty where none
    std::vector<mv::Ref<FocusOrganele>> organelles;    // by ORGANELA value; empty where none
    mv::Ref<mv::GameObject> btnAim;                    // the camera mode button
};

CellExplorer BuildCellExplorer(mv::Engine& engine, const SceneContext& context, int language, ManagerCell& cell);

}  // namespace moravel
