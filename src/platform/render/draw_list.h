// What one frame asks a renderer to draw, as plain data. The engine fills it from the
// scene, the canvas and the immediate-mode GUI; a backend draws it and keeps nothing of
// the scene itself. Engine coordinates: left-handed, y up; the renderer converts.
#pragma once

#include "platform/render/mesh.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace mv {

struct DrawMesh {
    MeshPtr mesh;
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};  // rgba; alpha < 1 draws it with the transparent pass
    std::string texture;    // picture path below the content folder; empty: none
    bool unlit = false;
    float rim = 0.0f;       // Fresnel rim: edges seen at a grazing angle glow and turn opaque
    float specular = 0.0f;  // strength of the key light's highlight
    bool twoSided = false;  // the inner face is drawn (and lit) too: a shell seen from inside
    glm::vec2 bend{0.0f};   // as MeshRenderer::bend
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct DrawText3D {
    std::string text;       // may carry <color=#rrggbb> tags
    glm::mat4 model{1.0f};  // world placement of the label's anchor point
    glm::vec4 color{1.0f};
    float characterSize = 0.1f;  // world units per font unit
    int fontSize = 32;
    TextAnchor anchor = TextAnchor::MiddleCenter;
};

struct DrawCamera {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 eye{0.0f};
    glm::vec4 viewport{0, 0, 1, 1};  // x, y, width, height in viewport units from bottom-left
    glm::vec4 clearColor{0, 0, 0, 1};
    bool clearColorBuffer = true;  // false: clear depth only
    float depth = 0;               // cameras are drawn in increasing depth
    std::vector<DrawMesh> meshes;
    std::vector<DrawText3D> texts;
};

struct DrawLight {
    glm::vec3 direction{0.3f, -1.0f, 0.5f};  // direction the light travels
    glm::vec3 color{1.0f};
    float intensity = 1.0f;
    glm::vec3 ambient{0.25f};        // from above (surfaces facing +y)
    glm::vec3 groundAmbient{-1.0f};  // from below; negative: the same as `ambient` (even)
    glm::vec3 fillDirection{0.0f, 0.0f, 1.0f};
    glm::vec3 fillColor{0.0f};  // a second, softer directional light; black: none
};

// How a picture fills its rectangle: stretched to it, scaled to fit inside it (keeping its
// aspect, centred), or scaled to cover it (keeping its aspect, cropped to it).
enum class ImageFit { Stretch, Fit, Crop };

// Canvas and immediate-mode GUI items. Rectangles are x, y, width, height in screen
// pixels; canvas items from the bottom-left corner, GUI items from the top-left corner.
struct DrawUiItem {
    enum class Kind { Rect, Image, Text } kind = Kind::Rect;
    glm::vec4 rect{0.0f};
    glm::vec4 clip{0.0f};  // scissor rectangle; width 0: none
    glm::vec4 color{1.0f};
    std::string sprite;                // Image: picture path; empty draws a plain rectangle
    ImageFit fit = ImageFit::Stretch;  // Image only
    std::string text;                  // Text: rich text with <color=#rrggbb> / <b> tags kept
    float fontSize = 16;               // pixels
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool bestFit = false;
    float minFontSize = 10, maxFontSize = 40;
    bool bold = false;
};

struct DrawList {
    glm::ivec2 screen{1280, 720};
    DrawLight light;
    std::vector<DrawCamera> cameras;  // sorted by depth
    std::vector<DrawUiItem> canvas;   // back to front
    std::vector<DrawUiItem> gui;      // back to front, top-left coordinates
};

}  // namespace mv
