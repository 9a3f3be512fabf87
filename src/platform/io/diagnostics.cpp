/*
 * Holds one process-wide sink and passes each diagnostic line to it, or to standard error while
 * the sink is empty.
 */
#include "platform/io/diagnostics.h"

#include <cstdio>

namespace mv {
namespace {

DiagnosticSink& Sink() {
    static DiagnosticSink sink;
    return sink;
}

}  // namespace

void SetDiagnosticSink(DiagnosticSink sink) { Sink() = std::move(sink); }

void ReportDiagnostic(const std::string& line) {
    if (auto& sink = Sink()) {
        sink(line);
        return;
    }
    std::fprintf(stderr, "moravel io: %s\n", line.c_str());
}

}  // namespace mv
