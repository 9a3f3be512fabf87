#pragma once
// One simulated learner: the course flow it runs over the wire, what each reply must say, and
// what the server must hold for it at the end.
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "course_records.h"
#include "wire_client.h"

namespace moravel::load {

class ScriptStats;

struct RunSettings {
    std::string tag;     // makes e-mails unique across runs on one database
    int modules = 12;    // study modules each learner works through (of the twelve)
    int reviews = 2;     // classmates' essays each learner reviews
    double think = 0.5;  // mean pause between two actions, seconds
};

// Faults found, counted per kind: "lost" is something acknowledged that the server no longer
// holds, "wrong" a reply or a stored value other than the one the flow implies.
struct Findings {
    long lost = 0, wrong = 0;
    std::vector<std::string> samples;  // the first few, for the report
    void Note(bool lostKind, const std::string& what);
    void Sample(const std::string& what);  // kept for the report, not counted
};

enum class Step {
    SignUp,
    Login,
    Device,
    Screen,
    FirstProgress,
    Ranking,
    Content,
    ChallengeOpen,
    Challenge,
    Fixing,
    Assessment,
    Quiz,
    TrueFalse,
    Info,
    Questions,
    Essays,
    Review,
    Mission,
    Status,
    // after every learner has run the flow
    CheckProgress,
    CheckInfo,
    CheckStatus,
    CheckReviewsGiven,
    CheckRanking,
    Logout,
    CheckLoggedOut
};

struct Action {
    Step step = Step::SignUp;
    int module = 0;          // study module, or mission 1-3
    std::vector<int> picks;  // bank questions of a graded attempt
    int right = 0;           // how many of them are answered right; a challenge: 1 solved
};

class Learner;

// What every learner shares: banks, settings, the class lists for the ranking check.
struct Course {
    const CourseBanks* banks = nullptr;
    RunSettings settings;
    std::vector<Learner>* learners = nullptr;
    std::mutex reviewsLock;  // guards what learners record on each other (reviews received)
};

class Learner {
public:
    Learner(int index, const std::string& classCode, int classSlot, const Course& course);

    // The next action of the current plan, done over `wire`; returns the pause before the
    // one after, or a negative number when the plan is done.
    double Next(WireClient& wire, Course& course, ScriptStats& stats, Findings& findings);
    void BeginChecks();  // the plan that checks the stored state, run once every flow is over

    int index() const { return index_; }
    const std::string& classCode() const { return classCode_; }
    bool ranksClass() const { return classSlot_ == 0; }
    // Ranking points the stored state must give this learner.
    double ExpectedPoints() const;
    const std::string& id() const { return id_; }
    const std::string& name() const { return name_; }

private:
    WireReply Call(WireClient& wire, ScriptStats& stats, const std::string& script, const std::string& body,
                   bool get = false);
    std::string Record(const Action& a) const;
    void Expect(Findings& f, bool good, const std::string& what, const WireReply& r) const;
    void DoReview(WireClient& wire, Course& course, ScriptStats& stats, Findings& f);
    void CheckClassRanking(WireClient& wire, Course& course, ScriptStats& stats, Findings& f);

    const CourseBanks* banks_;
    int index_, classSlot_;
    std::string lang_, email_, password_, name_, classCode_;
    std::string id_, cookie_, classId_;
    std::vector<Action> plan_;
    size_t next_ = 0;
    std::mt19937 rng_;
    double think_;
    int reviewsWanted_;

    // What the server was told and acknowledged.
    std::map<std::pair<int, std::string>, double> progress_;  // (module, kind) -> value
    std::set<int> contentRead_, challengesSolved_, missionsDone_;
    bool quizSent_ = false;
    int questions_[2] = {0, 0};  // 1-based, as pegarQuestoesAvaliacao names them
    bool essaysSent_ = false;
    std::string essayParts_[2];
    int reviewsGiven_ = 0, queuePolls_ = 0;
    std::set<std::string> reviewedAttempts_;
    std::vector<double> scoresReceived_;          // written by reviewers, under Course::reviewsLock
    std::string pendingAttempt_, pendingReview_;  // handed out and not yet reviewed
    int pendingAuthor_ = -1;
};

}  // namespace moravel::load
