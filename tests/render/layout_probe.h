// What a laid-out canvas shows, for the layout tests: the texts and controls under an object
// as screen rectangles, and the size each text takes when laid out with the real font at the
// size it is drawn (the learner's text size included).
#pragma once

#include "platform/backend/gl/font_library.h"
#include "platform/backend/gl/text_layout.h"
#include "platform/core/object.h"
#include "platform/engine.h"
#include "platform/ui/label.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace mv::test {

// A text or a control shown under a panel: a control's own captions are part of it (marked as
// captions, for the text checks only). Inside a scroll list only the horizontal extent counts
// (the list clips the rest), so those are marked as scrolled.
struct Leaf {
    std::string name;
    glm::vec4 rect;
    const Label* label = nullptr;
    bool scrolled = false;
    bool caption = false;
    glm::vec4 visible{0.0f};  // the part the scroll lists around it show
};

class LayoutProbe {
public:
    explicit LayoutProbe(Engine& engine) : engine_(engine) {}
    // False with a message when the fonts cannot be found.
    bool OpenFonts(std::string& error);

    // The leaves under `object` that are shown, in screen pixels.
    std::vector<Leaf> Leaves(GameObject& object);
    // Canvas units the label's text takes laid out in a box `width` units wide, at the size it
    // is drawn (for a best-fit label, the size the renderer picks for its box).
    glm::vec2 TextSize(const Label& label, glm::vec2 box);
    // The words of the label's text that its layout in a box `box` large breaks across lines
    // although each, at the size it is drawn, would keep to one line `room` units wide: a box
    // made too narrow for a word that a wider box could hold.
    std::vector<std::string> SplitWords(const Label& label, glm::vec2 box, float room);

    // Rectangles touching at an edge do not overlap; half a pixel absorbs rounding.
    static bool Overlap(glm::vec4 a, glm::vec4 b) {
        return a.x + a.z > b.x + 0.5f && b.x + b.z > a.x + 0.5f && a.y + a.w > b.y + 0.5f && b.y + b.w > a.y + 0.5f;
    }
    static glm::vec4 Clip(glm::vec4 a, glm::vec4 b);

private:
    TextStyle StyleOf(const Label& label, const std::vector<StyledChar>& chars, glm::vec2 box);
    void Collect(GameObject& object, bool scrolled, bool inControl, glm::vec4 shown, std::vector<Leaf>& out);
    Engine& engine_;
    FontLibrary fonts_;
};

}  // namespace mv::test
