// Bar widget with a size from 0 to 1: its handle covers that fraction of the bar's
// rectangle, starting at `value` of the free space (0 for a progress bar).
#pragma once

#include "platform/core/object.h"

namespace mv {

class RectTransform;

enum class BarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Bar : public Component {
public:
    Ref<RectTransform> handleRect;  // a child stretched along the bar by its anchors
    BarDirection direction = BarDirection::LeftToRight;

    float size() const { return size_; }
    void setSize(float s);  // clamped to 0..1
    float value() const { return value_; }
    void setValue(float v);  // clamped to 0..1

    void Awake() override { UpdateHandle(); }
    void UpdateHandle() const;  // places the handle's anchors

private:
    float size_ = 0.2f;
    float value_ = 0.0f;
};

}  // namespace mv
