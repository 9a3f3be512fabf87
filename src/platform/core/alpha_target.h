// Anything whose opacity a tween can drive: UI graphics, canvas groups, materials, labels.
#pragma once

namespace mv {

class AlphaTarget {
public:
    virtual ~AlphaTarget() = default;
    virtual float alpha() const = 0;
    virtual void setAlpha(float a) = 0;
};

}  // namespace mv
