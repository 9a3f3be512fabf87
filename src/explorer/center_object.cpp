/*
 * Releasing the pointer on the label makes it the marked link and copies its object's position to
 * the "FOCUS" marker. CleanAll runs before the colouring, so the new mark is set last. Targets
 * that cannot be found are skipped.
 */
#include "explorer/center_object.h"

#include "explorer/menu_links.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/ui/text_mesh.h"

namespace moravel {

void CenterObject::OnPointerUp() {
    auto& scenes = engine().scenes();
    if (auto* menu = scenes.Find("Menu"))
        if (auto* links = menu->GetComponent<MenuLinks>()) links->CleanAll();
    if (auto* t = text.get()) t->color = kMarked;
    if (auto* t = text2.get()) t->color = kMarked;
    if (auto* focus = scenes.Find("FOCUS"))
        if (auto* o = objectToCenter.get()) focus->transform.setPosition(o->transform.position());
}

}  // namespace moravel
