// Check box: a click flips isOn (within a group, a click on the one that is on keeps it
// on unless the group allows switching off). The checkmark graphic is shown while on.
#pragma once

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace mv {

class ToggleGroup;

class Toggle : public Selectable {
public:
    Ref<Graphic> graphic;  // the checkmark
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);  // notifies listeners when it changes
    void SetIsOnWithoutNotify(bool on);

    ToggleGroup* group() const { return group_.get(); }
    void SetGroup(ToggleGroup* group);

    void Awake() override;

protected:
    void OnClick(Canvas& canvas) override;

private:
    void Set(bool on, bool notify);
    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

}  // namespace mv
