/*
 * Stores the new values first and raises onChanged last, so listeners read the finished state.
 */
#include "explorer/selection.h"

namespace moravel {

void Selection::Select(int moduleIndex) {
    module = moduleIndex;
    onChanged.Invoke(*this, Change::Module);
}

void Selection::Focus(const mv::Ref<FocusOrganele>& organelle, float organelleInitialDist) {
    focused = organelle;
    initialDist = organelleInitialDist;
    onChanged.Invoke(*this, Change::Focus);
}

// `initialDist` keeps its value here, because only Focus sets it.
void Selection::Replace(const mv::Ref<FocusOrganele>& organelle) {
    focused = organelle;
    onChanged.Invoke(*this, Change::Focus);
}

void Selection::Unfocus() {
    // Call this while something is in focus: a second call would remember null, and Refocus would
    // have nothing to bring back.
    lastFocused = focused;
    focused = nullptr;
    onChanged.Invoke(*this, Change::Focus);
}

void Selection::Refocus() {
    focused = lastFocused;
    onChanged.Invoke(*this, Change::Focus);
}

}  // namespace moravel
