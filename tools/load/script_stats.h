#pragma once
// Per-script request counts and reply times of a load run, gathered per worker and merged.
#include <map>
#include <string>
#include <vector>

namespace moravel::load {

struct ScriptFigures {
    std::vector<double> seconds;  // one per request that got a reply
    long retries = 0;
    long failed = 0;  // no reply within the retry time, or an HTTP error status
};

class ScriptStats {
public:
    void Add(const std::string& script, double seconds, int retries, bool failed);
    void Merge(const ScriptStats& other);
    // One line per script: requests, rate over `wallSeconds`, p50, p99, retries, failed.
    std::string Table(double wallSeconds) const;
    long Requests() const;
    long Failed() const;
    long Retries() const;

private:
    std::map<std::string, ScriptFigures> scripts_;
};

// The q-quantile (0..1) of `values` (sorted in place); 0 for none.
double Quantile(std::vector<double>& values, double q);

}  // namespace moravel::load
