// Text widget. The text keeps its rich-text tags (<color=#rrggbb>…</color>, <b>…</b>) for
// the renderer. Font sizes are in canvas units.
#pragma once

#include "platform/ui/graphic.h"

#include <string>

namespace mv {

class Label : public Graphic {
public:
    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;      // false: overflow horizontally
    bool bestFit = false;  // shrink or grow between the limits to fit the rectangle
    int minFontSize = 10;
    int maxFontSize = 40;
    bool bold = false;

    void Emit(std::vector<DrawUiItem>& out, const UiDrawContext& ctx) const override;
};

}  // namespace mv
