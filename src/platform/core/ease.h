// Easing curves: map linear progress t in [0, 1] to eased progress (0 → 0, 1 → 1).
#pragma once

namespace mv {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InBounce,
    OutBounce,
};

float Evaluate(Ease ease, float t);

}  // namespace mv
