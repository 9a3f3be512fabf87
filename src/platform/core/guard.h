// Runs one hook or callback so that an exception escaping it is logged and stops there:
// a fault in one component never takes the frame loop (or the other components) down.
// False when it threw.
#pragma once

#include "platform/core/log.h"

#include <exception>
#include <string>
#include <string_view>

namespace mv {

template <class Fn>
bool Guarded(std::string_view what, Fn&& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        log::Error(std::string(what) + " failed: " + e.what());
    } catch (...) {
        log::Error(std::string(what) + " failed");
    }
    return false;
}

}  // namespace mv
