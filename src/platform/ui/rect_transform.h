// Rectangle of a UI object: anchors in its parent's rectangle, pivot, position and size,
// in canvas units (see canvas.h).
//
// The anchored position is the pivot's offset from the anchor reference point (the point
// between the anchors, weighted by the pivot). transform().localPosition is kept in step
// with it: the pivot's offset from the parent's pivot, as in any transform. Code may move
// either; the next read or layout pass reconciles them, so tweens of the local position
// and "local x = 800" work, and anchored layouts follow screen-size changes.
// Rotation of UI objects is not drawn; scale is (around the pivot).
#pragma once

#include "platform/core/object.h"

#include <glm/glm.hpp>

#include <optional>

namespace mv {

class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 sizeDelta{100.0f};  // size minus the distance between the anchors

    glm::vec2 anchoredPosition() const;
    void setAnchoredPosition(glm::vec2 p);
    // Lower-left and upper-right corner relative to the lower-left and upper-right anchor.
    // offsetMin.x is the left offset, offsetMax.y minus the top offset.
    glm::vec2 offsetMin() const;
    void setOffsetMin(glm::vec2 v);
    glm::vec2 offsetMax() const;
    void setOffsetMax(glm::vec2 v);
    // Stretch to the parent's rectangle with the given insets (left, bottom, right, top).
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    glm::vec2 rectSize() const;  // own size in its local units
    // Rectangle in canvas units (x, y from the canvas's bottom-left, width, height),
    // ancestors' scale included.
    glm::vec4 canvasRect() const;
    // Canvas units per local unit (product of the ancestors' and own scale).
    glm::vec2 canvasScale() const;

    RectTransform* parentRect() const;  // nullptr: laid out against the canvas

    // Reconciles the anchored position with transform().localPosition.
    void Sync() const;

    // Where the rectangle sits on a portrait canvas, for layouts that reflow there; without
    // one it sits in the same place in both orientations. The canvas applies it in its
    // layout pass; turning back to landscape restores the placement the portrait one
    // replaced.
    struct Placement {
        glm::vec2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f}, sizeDelta{100.0f}, anchoredPosition{0.0f};
    };
    void SetPortraitPlacement(const Placement& placement);
    void ApplyOrientation(bool portrait);

private:
    Placement Current() const;
    void Place(const Placement& placement);

    std::optional<Placement> portrait_, landscape_;
    bool portraitApplied_ = false;

    glm::vec2 AnchorReference() const;  // in the parent's local units, from its pivot

    mutable glm::vec2 anchored_{0.0f};
    mutable glm::vec2 written_{0.0f};  // local position last written by Sync
};

}  // namespace mv
