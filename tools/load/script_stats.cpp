/*
 * Collects reply times, retries and failures under each script's name and turns them into a text
 * table. Add records one request, Merge pools the figures of another collection, and Table derives
 * rates and quantiles from the raw times kept until then. Nothing here locks, so an object shared
 * between threads needs a lock held by the caller.
 */
#include "script_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace moravel::load {

// A failed request leaves no time behind, so it cannot distort the quantiles, but its retries
// still count.
void ScriptStats::Add(const std::string& script, double seconds, int retries, bool failed) {
    auto& s = scripts_[script];
    if (!failed) s.seconds.push_back(seconds);
    s.retries += retries;
    s.failed += failed ? 1 : 0;
}

// Raw times are appended because the quantiles of a union cannot be worked out from the quantiles
// of its parts.
void ScriptStats::Merge(const ScriptStats& other) {
    for (const auto& [name, f] : other.scripts_) {
        auto& s = scripts_[name];
        s.seconds.insert(s.seconds.end(), f.seconds.begin(), f.seconds.end());
        s.retries += f.retries;
        s.failed += f.failed;
    }
}

double Quantile(std::vector<double>& values, double q) {
    if (values.empty()) return 0;
    // Nearest rank, counted from zero: for 10 values q = 0.5 gives ceil(5) - 1 = 4, the fifth
    // smallest, and q = 0.99 gives ceil(9.9) - 1 = 9, the largest. At q = 0 nothing is subtracted,
    // since the unsigned index would wrap.
    const size_t k = std::min(values.size() - 1, static_cast<size_t>(std::ceil(q * values.size())) - (q > 0 ? 1 : 0));
    // Only position k is sure to hold its sorted value afterwards; the rest is merely split around
    // it.
    std::nth_element(values.begin(), values.begin() + static_cast<long>(k), values.end());
    return values[k];
}

std::string ScriptStats::Table(double wallSeconds) const {
    std::string out;
    char line[256];
    std::snprintf(line, sizeof line, "%-32s %9s %9s %10s %10s %8s %7s\n", "script", "requests", "req/s", "p50 ms",
                  "p99 ms", "retries", "failed");
    out += line;
    std::vector<double> all;
    for (const auto& [name, f] : scripts_) {
        // A copy, because Quantile reorders its argument and this method is const.
        auto s = f.seconds;
        all.insert(all.end(), s.begin(), s.end());
        const double p50 = Quantile(s, 0.5), p99 = Quantile(s, 0.99);
        std::snprintf(line, sizeof line, "%-32s %9zu %9.1f %10.2f %10.2f %8ld %7ld\n", name.c_str(), f.seconds.size(),
                      f.seconds.size() / wallSeconds, p50 * 1e3, p99 * 1e3, f.retries, f.failed);
        out += line;
    }
    const size_t total = all.size();
    // Taken over the pooled times, so busy scripts weigh more than they would in an average of the
    // rows.
    const double p50 = Quantile(all, 0.5), p99 = Quantile(all, 0.99);
    std::snprintf(line, sizeof line, "%-32s %9zu %9.1f %10.2f %10.2f %8ld %7ld\n", "all", total, total / wallSeconds,
                  p50 * 1e3, p99 * 1e3, Retries(), Failed());
    out += line;
    return out;
}

long ScriptStats::Requests() const {
    long n = 0;
    // Failures are added back because they have no entry among the times.
    for (const auto& [name, f] : scripts_) n += static_cast<long>(f.seconds.size()) + f.failed;
    return n;
}

long ScriptStats::Failed() const {
    long n = 0;
    for (const auto& [name, f] : scripts_) n += f.failed;
    return n;
}

long ScriptStats::Retries() const {
    long n = 0;
    for (const auto& [name, f] : scripts_) n += f.retries;
    return n;
}

}  // namespace moravel::load
