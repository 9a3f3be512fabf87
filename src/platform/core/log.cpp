/*
 * Keeps the diagnostic log behind one mutex and one lazily made state. Write prints a line to
 * stderr when it reaches the threshold, then stores it in a bounded record whatever its level. The
 * reading functions look at that record under the same mutex, and Recent hands back a copy, so a
 * caller never walks the deque while another thread writes to it.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <deque>
#include <mutex>

namespace mv::log {

namespace {

// The log is the one process-wide service: it must work before and after any engine.
struct State {
    std::mutex mutex;
    std::deque<Entry> recent;
    Level stderrLevel = Level::Info;
};

State& state() {
    // Made on the first call, so code that logs while other statics are being constructed still
    // finds it ready.
    static State s;
    return s;
}

}  // namespace

const char* LevelName(Level level) {
    switch (level) {
        case Level::Debug: return "debug";
        case Level::Info: return "info";
        case Level::Warn: return "warn";
        case Level::Error: return "error";
    }
    return "?";
}

void Write(Level level, std::string_view message) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (level >= s.stderrLevel)
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
    s.recent.push_back({level, std::string(message)});
    // Each call adds one line, so dropping one is enough: the 513th line pushes out the first.
    if (s.recent.size() > kKept) s.recent.pop_front();
}

void SetStderrLevel(Level level) {
    std::lock_guard lock(state().mutex);
    state().stderrLevel = level;
}

std::vector<Entry> Recent() {
    std::lock_guard lock(state().mutex);
    return {state().recent.begin(), state().recent.end()};
}

void ClearRecent() {
    std::lock_guard lock(state().mutex);
    state().recent.clear();
}

bool Contains(std::string_view text, Level level) {
    std::lock_guard lock(state().mutex);
    for (auto& e : state().recent)
        if (e.level >= level && e.message.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace mv::log
