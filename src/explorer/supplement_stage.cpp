/*
 * Polls whether the panel is active in the hierarchy and acts only when that changes. Show then
 * switches the cameras, orbit, canvas children and frame together, keeping what closing must
 * restore: the frame's alpha and the children it hid.
 */
#include "explorer/supplement_stage.h"

#include "explorer/mouse_look_y.h"
#include "explorer/mouse_orbit.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"

namespace moravel {

void SupplementStage::Update() {
    auto* p = panel.get();
    const bool open = p && p->activeInHierarchy();
    if (open != shown_) Show(open);
}

void SupplementStage::Show(bool shown) {
    shown_ = shown;
    if (auto* eye = stageCamera.get()) {
        eye->tag = "MainCamera";
        eye->SetActive(shown);
    }
    if (auto* camera = cellCamera.get()) {
        camera->enabled = !shown;
        if (auto* look = camera->gameObject().GetComponent<MouseLookY>()) look->enabled = !shown;
    }
    if (auto* o = orbit.get()) o->enabled = !shown;
    HideOthers(shown);
    if (auto* f = frame.get())
        if (auto* image = f->GetComponent<mv::Image>()) {
            // Saved only on opening, because by closing time the image's alpha has been set to 0.
            if (shown) frameAlpha_ = image->color.a;
            image->color.a = shown ? 0.0f : frameAlpha_;
            image->raycastTarget = !shown;
        }
}

void SupplementStage::HideOthers(bool hide) {
    if (!hide) {
        for (auto& o : hidden_)
            if (auto* object = o.get()) object->SetActive(true);
        hidden_.clear();
        return;
    }
    auto* root = canvas.get();
    if (!root) return;
    for (auto& child : root->transform.children()) {
        // Children already inactive are not recorded, so closing does not reveal widgets that were
        // hidden before the panel opened.
        if (!child->activeSelf() || child.get() == frame.get()) continue;
        child->SetActive(false);
        hidden_.push_back(child->ref());
    }
}

}  // namespace moravel
