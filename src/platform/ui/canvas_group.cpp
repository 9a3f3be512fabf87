/*
 * Walks from an object up its parents; the first enabled, non-interactable group ends the search.
 */
#include "platform/ui/canvas_group.h"

namespace mv {

bool CanvasGroup::GroupsAllowInteraction(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->transform.parent())
        for (const auto& c : o->components())
            if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->enabled && !g->interactable) return false;
    // Also reached when no group exists, so interaction is the default.
    return true;
}

}  // namespace mv
