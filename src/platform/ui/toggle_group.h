// At most one toggle of the group is on; switching one on switches the others off.
#pragma once

#include "platform/core/object.h"

#include <vector>

namespace mv {

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    // Switches the other members off (with their events) after `on` went on.
    void NotifyToggleOn(Toggle& on);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> toggles() const;

private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace mv
