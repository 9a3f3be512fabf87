/*
 * Shows the reload panel on request and reloads the active scene; Start() points instance at the
 * newest component, so callers reach the current scene's panel.
 */
#include "shell/reload_scene.h"

#include "platform/core/scene_manager.h"
#include "platform/engine.h"

namespace moravel {

mv::Ref<ReloadScene> ReloadScene::instance;

void ReloadScene::Start() { instance = ref<ReloadScene>(); }

void ReloadScene::ShowReloadPanel() {
    if (auto* p = panel.get()) p->SetActive(true);
}

void ReloadScene::Reload() { engine().scenes().LoadScene(engine().scenes().activeSceneIndex()); }

}  // namespace moravel
