// Alpha, interactability and pointer blocking for a whole subtree of the UI (fades of
// panels tween its alpha).
#pragma once

#include "platform/core/alpha_target.h"
#include "platform/core/object.h"

namespace mv {

class CanvasGroup : public Component, public AlphaTarget {
public:
    float groupAlpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    float alpha() const override { return groupAlpha; }
    void setAlpha(float a) override { groupAlpha = a; }

    // False when an enabled group on the object or an ancestor is not interactable.
    static bool GroupsAllowInteraction(const GameObject& object);
};

}  // namespace mv
