/*
 * Changes of the on state go through Set, which updates the checkmark, then the group, then the
 * listeners.
 */
#include "platform/ui/toggle.h"

#include "platform/ui/toggle_group.h"

namespace mv {

void Toggle::Awake() {
    Selectable::Awake();
    // The state is unchanged here, so this only matches the checkmark to it.
    Set(isOn_, false);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.get()) old->Unregister(*this);
    group_ = Ref<ToggleGroup>(group);
    if (group) {
        group->Register(*this);
        // A toggle that joins while on switches the other members off.
        if (isOn_) group->NotifyToggleOn(*this);
    }
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    bool changed = on != isOn_;
    isOn_ = on;
    if (Graphic* g = graphic.get()) g->enabled = on;
    if (!changed) return;
    // The group goes first, so listeners find the other toggles already off.
    if (on)
        if (ToggleGroup* g = group_.get()) g->NotifyToggleOn(*this);
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::OnClick(Canvas&) {
    ToggleGroup* g = group_.get();
    if (isOn_ && g && !g->allowSwitchOff) return;
    SetIsOn(!isOn_);
}

}  // namespace mv
