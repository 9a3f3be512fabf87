// Picture widget. An empty sprite draws a plain rectangle in the colour; the sprite may be
// swapped at any time (icons that change with state).
#pragma once

#include "platform/ui/graphic.h"

#include <string>

namespace mv {

class Image : public Graphic {
public:
    std::string sprite;  // picture path below the content folder
    bool preserveAspect = false;

    void Emit(std::vector<DrawUiItem>& out, const UiDrawContext& ctx) const override;
};

}  // namespace mv
