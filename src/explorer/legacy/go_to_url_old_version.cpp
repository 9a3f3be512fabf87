/*
 * Finds the legacy orbit script and scene manager by tag at start, then turns a press during open
 * information into a counted click, a log entry and an opened page.
 */
#include "explorer/legacy/go_to_url_old_version.h"

#include "explorer/legacy/manager_old_version.h"
#include "explorer/legacy/mouse_orbit_old_version.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/io/url_opener.h"
#include "shell/google_analytics.h"

namespace moravel {

void GoToURLOldVersion::Start() {
    auto& scenes = engine().scenes();
    if (auto* player = scenes.FindWithTag("Player"))
        MouseOrbitScript = mv::Ref<MouseOrbitOldVersion>(player->GetComponent<MouseOrbitOldVersion>());
    if (auto* scene = scenes.FindWithTag("ManagerOldVersion"))
        manager = mv::Ref<ManagerOldVersion>(scene->GetComponent<ManagerOldVersion>());
}

void GoToURLOldVersion::OnPointerDown() {
    MouseOrbitOldVersion* orbit = MouseOrbitScript.get();
    if (!orbit || !orbit->infoOpened) return;
    // The manager is optional here: without it the click goes uncounted, but the page still opens.
    if (auto* scene = manager.get()) scene->SendTalvexBannerClick("Banner");
    LogScreen("Clicked Ad: " + URL);
    engine().urls().Open(URL);
}

}  // namespace moravel
