/*
 * Reads the system's wall clock in whole seconds, which can jump back when it is set.
 */
#include "core/clock.h"

#include <ctime>

namespace moravel::server {

int64_t SystemClock::Now() const { return static_cast<int64_t>(std::time(nullptr)); }

}  // namespace moravel::server
