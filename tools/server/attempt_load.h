#pragma once
// A load generator for the course server: learners sign up, log in and post graded
// attempts as fast as the server answers, for a bounded time and count. Every attempt whose
// reply arrived is listed, so that a crash test can check each one was stored.
#include <atomic>
#include <string>
#include <vector>

namespace moravel::server::tools {

struct LoadOptions {
    std::string host = "127.0.0.1";
    int port = 8750;
    std::string basePath = "/Moravel/webservices/";
    int learners = 8;
    double seconds = 5;
    int maxAttemptsPerLearner = 100000;
    std::string tag;                        // makes the learners' e-mails unique across runs
    std::atomic<long>* ackCount = nullptr;  // counts replies as they come, for callers that wait on them
};

struct Ack {
    std::string userId;
    std::string record;  // the "tentativa" sent; unique within a run
};

struct LoadResult {
    std::vector<Ack> acked;
    long failed = 0;  // transport errors and refusals
};

// Runs until the time or count is spent, or `stop` turns true.
LoadResult RunAttemptLoad(const LoadOptions& options, const std::atomic<bool>* stop = nullptr);

}  // namespace moravel::server::tools
