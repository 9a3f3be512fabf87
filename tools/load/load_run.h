#pragma once
// A class-sized load run: every learner runs the course flow, with think times, over a pool
// of connections; then every learner's stored state is read back and compared.
#include <string>
#include <vector>

#include "learner.h"

namespace moravel::load {

struct RunOptions {
    std::string host = "127.0.0.1";
    int port = 8750;
    std::string basePath = "/Moravel/webservices/";
    std::string contentDir;
    std::vector<std::string> classCodes;  // learners are spread over these, in turn
    int learners = 100;
    int connections = 64;  // requests in flight at most
    double retryFor = 60;  // seconds a refused or lost request is retried
    RunSettings settings;
};

struct RunReport {
    std::string table;  // per-script figures of the whole run
    double flowSeconds = 0, checkSeconds = 0;
    long requests = 0, failed = 0, retries = 0;
    Findings findings;
    int learners = 0, learnersDone = 0;  // all, and those who logged in and ran their flow
    bool Clean() const { return failed == 0 && findings.lost == 0 && findings.wrong == 0 && learnersDone == learners; }
    std::string Summary() const;
};

RunReport RunLoad(const RunOptions& options);

}  // namespace moravel::load
