/*
 * Raises a material's opacity over time, and in the white variant changes scene at the end. Fade()
 * stamps the start time and arms doFade; Update() then works out alpha from the elapsed time each
 * frame until interval has passed, writes full opacity and calls Finished().
 */
#include "shell/fade.h"

#include "platform/backend/backend.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/engine.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/label.h"
#include "shell/scene_index.h"

namespace moravel {

void FadeOut::Start() { startTime = engine().time().time(); }

void FadeOut::Fade() {
    startTime = engine().time().time();
    doFade = true;
}

void FadeOut::Update() {
    if (!doFade) return;
    float now = engine().time().time();
    if (now >= startTime + interval) {
        alpha = 1.0f;
        // Cleared before Finished() runs, so the hook fires once for each Fade().
        doFade = false;
        ApplyColour();
        Finished();
        return;
    }
    // With interval 2 and variation 1, half a second in gives 0.5 / 2 = 0.25. An interval of 0
    // ends in the branch above, before this division.
    alpha = (now - startTime) / interval * variation;
    ApplyColour();
}

void FadeOut::ApplyColour() {
    if (auto* renderer = gameObject().GetComponent<mv::MeshRenderer>())
        if (renderer->material) renderer->material->color = glm::vec4(Tint(), alpha);
}

void FadeOutWhite::Start() {
    // Outside the authoring tool the fade starts with the scene.
    Fade();
}

void FadeOutWhite::LoadMenu() {
    if (auto* loading = engine().scenes().Find("Loading")) {
        glm::vec3 p = loading->transform.position();
        loading->transform.setPosition({p.x, p.y, 0.0f});
    }
    engine().scenes().LoadScene(Index(SceneIndex::CellEN));
}

void iPadRetina::Start() {
    if (engine().backend().ScreenSize().y > 1100)
        if (auto* label = UIText.get()) label->bestFit = true;
}

}  // namespace moravel
