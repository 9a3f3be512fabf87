/*
 * Drives many simulated learners over a smaller set of worker connections, first through their
 * course flow and then through checks of the stored state. RunLoad builds the learners and runs
 * Phase twice. In each phase the workers loop: take the learner due earliest, run one action, and
 * put it back with its pause. Results are gathered per worker and merged as each one finishes.
 */
#include "load_run.h"

#include <chrono>
#include <condition_variable>
#include <queue>
#include <thread>

#include "script_stats.h"

namespace moravel::load {
namespace {

using Clock = std::chrono::steady_clock;

// Learners waiting for their next action, earliest first; each is held by one worker at a time.
class Schedule {
public:
    explicit Schedule(size_t learners) : pending_(learners) {
        for (size_t i = 0; i < learners; ++i) due_.push({Clock::now(), i});
    }
    // The next learner whose time has come; false once every plan is done.
    bool Take(size_t& learner) {
        std::unique_lock lock(m_);
        for (;;) {
            if (pending_ == 0) return false;
            if (!due_.empty()) {
                // Copied, because the wait releases the lock and another worker may then change
                // the top of the queue.
                const auto when = due_.top().first;
                if (when <= Clock::now()) {
                    learner = due_.top().second;
                    due_.pop();
                    return true;
                }
                cv_.wait_until(lock, when);
            } else {
                // Nothing is queued, but other workers still hold unfinished learners; the next
                // Put either requeues one or ends the last plan.
                cv_.wait(lock);
            }
        }
    }
    void Put(size_t learner, double pause) {
        std::lock_guard lock(m_);
        // A negative pause retires the learner. With 3 pending, three such calls bring the count
        // to 0, and Take then returns false to every worker.
        if (pause < 0) --pending_;
        else
            due_.push({Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(pause)),
                       learner});
        // Wakes all waiters, since the new entry may be due before the time they sleep towards, or
        // the last plan may just have ended.
        cv_.notify_all();
    }

private:
    using Entry = std::pair<Clock::time_point, size_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> due_;
    size_t pending_;
    std::mutex m_;
    std::condition_variable cv_;
};

double Phase(const RunOptions& o, std::vector<Learner>& learners, Course& course, ScriptStats& stats,
             Findings& findings) {
    const auto start = Clock::now();
    Schedule schedule(learners.size());
    std::mutex merge;
    std::vector<std::thread> workers;
    for (int w = 0; w < o.connections; ++w)
        workers.emplace_back([&] {
            WireClient wire(o.host, o.port, o.basePath, o.retryFor);
            ScriptStats mine;
            Findings found;
            // The learner goes back only after Next returns, so no two workers touch it at once
            // and it needs no lock; its next action may run over another worker's connection.
            for (size_t i; schedule.Take(i);) schedule.Put(i, learners[i].Next(wire, course, mine, found));
            std::lock_guard lock(merge);
            stats.Merge(mine);
            findings.lost += found.lost;
            findings.wrong += found.wrong;
            // Only the samples are capped, at 20 across both phases; the counts above stay
            // complete.
            for (auto& s : found.samples)
                if (findings.samples.size() < 20) findings.samples.push_back(std::move(s));
        });
    for (auto& w : workers) w.join();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

std::string RunReport::Summary() const {
    std::string out = std::to_string(learnersDone) + " of " + std::to_string(learners) + " learners logged in, " +
                      std::to_string(requests) + " requests (" + std::to_string(retries) + " retries, " +
                      std::to_string(failed) + " failed); " + std::to_string(findings.lost) + " lost, " +
                      std::to_string(findings.wrong) + " wrong\n";
    for (const auto& s : findings.samples) out += "  " + s + "\n";
    return out;
}

RunReport RunLoad(const RunOptions& o) {
    CourseBanks banks(o.contentDir);
    std::vector<Learner> learners;
    Course course;
    course.banks = &banks;
    course.settings = o.settings;
    course.learners = &learners;
    learners.reserve(static_cast<size_t>(o.learners));
    // Learners are dealt round the classes: with 3 codes, learner 7 gets code 1 (7 % 3) and slot 2
    // (7 / 3).
    const size_t classes = o.classCodes.size();
    for (int i = 0; i < o.learners; ++i)
        learners.emplace_back(i, o.classCodes[static_cast<size_t>(i) % classes], static_cast<int>(i / classes), course);

    RunReport report;
    report.learners = o.learners;
    ScriptStats stats;
    report.flowSeconds = Phase(o, learners, course, stats, report.findings);
    // Phase has joined its workers, so the learners can be read and switched to their check plans
    // without locking.
    for (auto& l : learners) {
        if (!l.id().empty()) ++report.learnersDone;
        l.BeginChecks();
    }
    report.checkSeconds = Phase(o, learners, course, stats, report.findings);
    report.table = stats.Table(report.flowSeconds + report.checkSeconds);
    report.requests = stats.Requests();
    report.failed = stats.Failed();
    report.retries = stats.Retries();
    return report;
}

}  // namespace moravel::load
