/*
 * Compares the colour name once, at start, with three exact lower-case words and overwrites the
 * label's colour on a match; without a text mesh it does nothing.
 */
#include "explorer/text_mesh_color.h"

#include "platform/ui/text_mesh.h"

namespace moravel {

void TextMeshColor::Start() {
    auto* label = gameObject().GetComponent<mv::TextMesh>();
    if (!label) return;
    if (color == "black") label->color = {0.0f, 0.0f, 0.0f, 1.0f};
    else if (color == "orange") label->color = {1.0f, 0.8f, 0.0f, 1.0f};
    else if (color == "darkgreen") label->color = {0.0f, 0.5f, 0.0f, 1.0f};
}

}  // namespace moravel
