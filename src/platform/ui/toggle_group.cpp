/*
 * Keeps a list of member toggles and turns the others off when one reports that it went on.
 */
#include "platform/ui/toggle_group.h"

#include "platform/ui/toggle.h"

#include <algorithm>

namespace mv {

void ToggleGroup::Register(Toggle& toggle) {
    for (auto& t : toggles_)
        if (t.get() == &toggle) return;
    toggles_.push_back(Ref<Toggle>(&toggle));
}

void ToggleGroup::Unregister(Toggle& toggle) {
    // Also drops references whose toggle is gone.
    std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& on) {
    // Loops over a copy, since listeners run by SetIsOn may change the membership. Switching off
    // does not notify the group, so this does not recurse.
    for (Toggle* t : toggles())
        if (t != &on && t->isOn()) t->SetIsOn(false);
}

bool ToggleGroup::AnyTogglesOn() const {
    auto all = toggles();
    return std::any_of(all.begin(), all.end(), [](Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (auto& t : toggles_)
        if (t) out.push_back(t.get());
    return out;
}

}  // namespace mv
