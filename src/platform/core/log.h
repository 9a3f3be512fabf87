// Diagnostic log: levelled lines to stderr and to a small in-memory record that tests read.
// Never pass a secret (password, token, credential) to it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mv::log {

enum class Level { Debug, Info, Warn, Error };

struct Entry {
    Level level;
    std::string message;
};

void Write(Level level, std::string_view message);
inline void Debug(std::string_view message) { Write(Level::Debug, message); }
inline void Info(std::string_view message) { Write(Level::Info, message); }
inline void Warn(std::string_view message) { Write(Level::Warn, message); }
inline void Error(std::string_view message) { Write(Level::Error, message); }

// Lines below this level are kept in memory but not printed (default: Info).
void SetStderrLevel(Level level);

// The most recent lines (at most kKept), oldest first.
constexpr size_t kKept = 512;
std::vector<Entry> Recent();
void ClearRecent();
// True when a recent line of at least `level` contains `text`.
bool Contains(std::string_view text, Level level = Level::Debug);

const char* LevelName(Level level);

}  // namespace mv::log
