// Push button: clicks when the pointer is released over the button it was pressed on,
// only while interactable.
#pragma once

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace mv {

class Button : public Selectable {
public:
    Event<> onClick;

protected:
    void OnClick(Canvas& canvas) override { onClick.Invoke(); }
};

}  // namespace mv
