#include "platform/backend/gl/driver_settings.h"

#include <cstdlib>

namespace mv {

void PreferQuickShaderCompiles() {
#ifndef _WIN32
    setenv("GALLIVM_PERF", "nopt", 0);  // 0: a value the user set stands, even an empty one
#endif
}

}  // namespace mv
