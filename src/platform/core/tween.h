// Tweens: small steppable animations run by the engine in scaled time (frame step 7).
#pragma once

#include "platform/core/alpha_target.h"
