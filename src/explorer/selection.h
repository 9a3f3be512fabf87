// What the learner has chosen in the 3D cell: the selected module, the organelle in focus
// and the one before it. The explorer changes it; the course shell reads it and listens to
// onChanged, so neither writes into the other.
#pragma once

#include "platform/core/object.h"
#include "platform/ui/ui_event.h"

namespace moravel {

class FocusOrganele;

class Selection {
public:
    enum class Change { Module, Focus };

    // Raised after every change made through the operations below (also when the new value
    // equals the old one: choosing the same module again refreshes what shows it).
    mv::Event<const Selection&, Change> onChanged;

    int module = 0;                      // the selected module (a MODULE value)
    mv::Ref<FocusOrganele> focused;      // organelle in focus
    mv::Ref<FocusOrganele> lastFocused;  // the one before, for returning to it
    float initialDist = 0.0f;            // orbit radius of the focused organelle

    void Select(int moduleIndex);
    void Focus(const mv::Ref<FocusOrganele>& organelle, float organelleInitialDist);
    // The paired model of the focused organelle takes its place.
    void Replace(const mv::Ref<FocusOrganele>& organelle);
    // Free look: nothing in focus, the last one remembered.
    void Unfocus();
    // Back to the remembered organelle.
    void Refocus();
};

}  // namespace moravel
