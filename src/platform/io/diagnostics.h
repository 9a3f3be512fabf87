// Where the io services send their diagnostic lines (damaged files, refused addresses,
// failed writes). The app points this at its log; until then lines go to standard error.
// Secrets never reach it: callers pass paths and reasons, never values.
#pragma once

#include <functional>
#include <string>

namespace mv {

using DiagnosticSink = std::function<void(const std::string& line)>;

// Replaces the sink; an empty function restores the standard-error default.
void SetDiagnosticSink(DiagnosticSink sink);
void ReportDiagnostic(const std::string& line);

}  // namespace mv
