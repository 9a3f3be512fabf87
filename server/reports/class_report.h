#pragma once
// A class's results per learner, for the professor's pages and the CSV export.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "storage/database.h"

namespace moravel::server {

constexpr int kFirstStudyModule = 2;
constexpr int kLastStudyModule = 13;
constexpr int kStudyModuleCount = kLastStudyModule - kFirstStudyModule + 1;
constexpr int kFinalAssessmentModule = 14;
// Study modules plus the final assessment, indexed from module 2.
constexpr int kReportModuleCount = kFinalAssessmentModule - kFirstStudyModule + 1;
constexpr std::array<char, 4> kProgressKinds = {'c', 'd', 'j', 'a'};
constexpr int kMissionCount = 3;

using ModuleEntries = std::array<std::optional<double>, 4>;

struct LearnerResults {
  int64_t id = 0;
  std::string name;
  std::string email;
  // [module - 2][kind index]: the stored entry, empty when there is none.
  std::array<ModuleEntries, kReportModuleCount> progress{};
  int missionsCompleted = 0;
  std::optional<double> essayGrade;  // the professor's override when set, else the computed grade
  std::optional<double> essayComputed;
  bool essayOverridden = false;
  int64_t essayAttempt = 0;
  int64_t essaySentAt = 0;
  bool reviewRequested = false;
  bool essaysSent = false;
  int64_t reviewsReceived = 0;
  int64_t reviewsGiven = 0;
  double points = 0;
  int64_t lastActive = 0;  // 0: never
};

// An entry is done when stored and not -1; graded entries (fixing games, assessment) are
// achieved from the pass mark on, the others once done.
bool EntryDone(const std::optional<double>& v);
bool EntryAchieved(const std::optional<double>& v, int kind);
// The challenge entry holds 1 once solved (0 when only opened or revealed).
bool ChallengeSolved(const std::optional<double>& v);
// Study modules with all four entries achieved.
int ModulesPassed(const LearnerResults& l);
// The app's course fraction, 0 to 1: achieved entries of the study modules, two per completed
// mission, four for a finished peer review (two reviews received) and one for logging in,
// out of 59.
double CourseFraction(const LearnerResults& l);
std::optional<double> FinalAssessmentGrade(const LearnerResults& l);

std::vector<LearnerResults> LoadClassResults(SqlConnection& c, int64_t classId);

}  // namespace moravel::server
