#include "platform/ui/canvas_group.h"

namespace mv {

bool CanvasGroup::GroupsAllowInteraction(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->transform.parent())
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>())
            if (g->enabled && !g->interactable) return false;
    return true;
}

}  // namespace mv
