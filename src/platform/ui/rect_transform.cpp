/*
 * Computes UI rectangles from anchors, pivot and sizeDelta, and keeps two views of the position,
 * anchored and local, in agreement. Reads and writes of the anchored position go through Sync,
 * which compares the transform with the value it last wrote to learn which side moved. Offsets,
 * stretching and placements build on that, while canvasRect walks up the parents and syncs each
 * one before using its local position. Sizes are worked out from the ancestors on each call, not
 * cached.
 */
#include "platform/ui/rect_transform.h"

#include "platform/engine.h"
#include "platform/ui/canvas.h"

namespace mv {

namespace {

// The parent's rectangle in its own local units: lower-left corner (relative to its pivot)
// and size. The canvas itself has its pivot at its lower-left corner.
void ParentFrame(const RectTransform& r, glm::vec2& min, glm::vec2& size) {
    if (RectTransform* p = r.parentRect()) {
        size = p->rectSize();
        // A parent 200 wide with pivot 0.5 starts at x = -100.
        min = -p->pivot * size;
    } else {
        size = r.engine().canvas().size();
        min = glm::vec2(0.0f);
    }
}

}  // namespace

RectTransform* RectTransform::parentRect() const {
    GameObject* p = transform().parent();
    return p ? p->GetComponent<RectTransform>() : nullptr;
}

glm::vec2 RectTransform::rectSize() const {
    glm::vec2 min, size;
    ParentFrame(*this, min, size);
    // In a 400-wide parent, anchors 0 and 1 with sizeDelta -20 give 380; with equal anchors
    // sizeDelta is the size itself.
    return size * (anchorMax - anchorMin) + sizeDelta;
}

glm::vec2 RectTransform::AnchorReference() const {
    glm::vec2 min, size;
    ParentFrame(*this, min, size);
    return min + size * glm::mix(anchorMin, anchorMax, pivot);
}

void RectTransform::Sync() const {
    glm::vec3& local = transform().localPosition;
    glm::vec2 reference = AnchorReference();
    // If the transform still holds written_, the anchored position wins and the local one is
    // recomputed, which carries the child along when its parent changes size.
    if (glm::vec2(local) != written_) anchored_ = glm::vec2(local) - reference;  // moved through the transform
    local.x = reference.x + anchored_.x;
    local.y = reference.y + anchored_.y;
    written_ = glm::vec2(local);
}

glm::vec2 RectTransform::anchoredPosition() const {
    Sync();
    return anchored_;
}

void RectTransform::setAnchoredPosition(glm::vec2 p) {
    Sync();
    anchored_ = p;
    // Makes the next Sync take p as the source instead of reading the old local position back into
    // it.
    written_ = glm::vec2(transform().localPosition);
    Sync();
}

glm::vec2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta * pivot; }
glm::vec2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta * (1.0f - pivot); }

void RectTransform::setOffsetMin(glm::vec2 v) {
    // Only the lower-left corner moves: raising the left offset by 10 at pivot 0.5 takes 10 off
    // the width and shifts the pivot by 5, so the right edge stays put.
    glm::vec2 change = v - offsetMin();
    sizeDelta -= change;
    setAnchoredPosition(anchoredPosition() + change * (1.0f - pivot));
}

void RectTransform::setOffsetMax(glm::vec2 v) {
    glm::vec2 change = v - offsetMax();
    sizeDelta += change;
    setAnchoredPosition(anchoredPosition() + change * pivot);
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    setOffsetMin({left, bottom});
    setOffsetMax({-right, -top});
}

RectTransform::Placement RectTransform::Current() const {
    return {anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition()};
}

void RectTransform::Place(const Placement& p) {
    anchorMin = p.anchorMin;
    anchorMax = p.anchorMax;
    pivot = p.pivot;
    sizeDelta = p.sizeDelta;
    // Comes last because the local position is derived from the new anchors and pivot.
    setAnchoredPosition(p.anchoredPosition);
}

void RectTransform::SetPortraitPlacement(const Placement& placement) {
    portrait_ = placement;
    if (portraitApplied_) Place(placement);
}

void RectTransform::ApplyOrientation(bool portrait) {
    if (!portrait_ || portrait == portraitApplied_) return;
    if (portrait) {
        // Taken at the moment of turning, so edits made in landscape return later, while edits
        // made in portrait are dropped.
        landscape_ = Current();
        Place(*portrait_);
    } else if (landscape_) {
        Place(*landscape_);
    }
    portraitApplied_ = portrait;
}

glm::vec2 RectTransform::canvasScale() const {
    glm::vec2 s = glm::vec2(transform().localScale);
    for (RectTransform* p = parentRect(); p; p = p->parentRect()) s *= glm::vec2(p->transform().localScale);
    return s;
}

glm::vec4 RectTransform::canvasRect() const {
    glm::vec2 size = rectSize();
    glm::vec2 a = -pivot * size, b = (1.0f - pivot) * size;
    for (const RectTransform* r = this; r; r = r->parentRect()) {
        r->Sync();
        glm::vec2 scale(r->transform().localScale);
        glm::vec2 offset(r->transform().localPosition);
        // The corners are relative to r's pivot; scaling and then adding the local position makes
        // them relative to the parent's pivot, and at the root to the canvas corner.
        a = offset + scale * a;
        b = offset + scale * b;
    }
    // A negative scale swaps the corners; sorting them keeps width and height from going negative.
    glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace mv
