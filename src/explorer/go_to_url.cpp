#include "explorer/go_to_url.h"

#include "course/manager_cell.h"
#include "explorer/mouse_orbit.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/io/url_opener.h"
#include "shell/google_analytics.h"

namespace moravel {

void GoToURL::Start() {
    auto& scenes = engine().scenes();
    if (auto* player = scenes.FindWithTag("Player")) MouseOrbitScript = mv::Ref<MouseOrbit>(player->GetComponent<MouseOrbit>());
    if (auto* cell = scenes.FindWithTag("ManagerCell")) manager = mv::Ref<ManagerCell>(cell->GetComponent<ManagerCell>());
}

void GoToURL::OnPointerDown() {
    MouseOrbit* orbit = MouseOrbitScript.get();
    if (!orbit || !orbit->infoOpened) return;
    if (auto* cell = manager.get()) cell->SendTalvexBannerClick("Banner");
    LogScreen("Clicked Ad: " + URL);
    engine().urls().Open(URL);
}

}  // namespace moravel
