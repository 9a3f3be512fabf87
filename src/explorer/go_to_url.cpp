/*
 * Looks up the orbit script and the course host by scene tag at start; a press on the banner while
 * the information is open then counts the click, logs the screen and opens URL.
 */
#include "explorer/go_to_url.h"

#include "explorer/explorer_host.h"
#include "explorer/mouse_orbit.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/io/url_opener.h"
#include "shell/google_analytics.h"

#include <memory>

namespace moravel {

void GoToURL::Start() {
    auto& scenes = engine().scenes();
    if (auto* player = scenes.FindWithTag("Player"))
        MouseOrbitScript = mv::Ref<MouseOrbit>(player->GetComponent<MouseOrbit>());
    // The cast also accepts classes derived from ExplorerHost; if several components match, the
    // last one is kept.
    if (auto* cell = scenes.FindWithTag("ManagerCell"))
        for (const auto& component : cell->components())
            if (auto host = std::dynamic_pointer_cast<ExplorerHost>(component)) manager = host;
}

void GoToURL::OnPointerDown() {
    MouseOrbit* orbit = MouseOrbitScript.get();
    if (!orbit || !orbit->infoOpened) return;
    if (auto* cell = manager.get()) cell->SendTalvexBannerClick("Banner");
    LogScreen("Clicked Ad: " + URL);
    engine().urls().Open(URL);
}

}  // namespace moravel
