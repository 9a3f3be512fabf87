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
constexpr std::array<char, 4> kProgressKinds = {'c', 'd', 'j', 'a'};

struct LearnerResults {
  int64_t id = 0;
  std::string name;
  std::string email;
  // [module - 2][kind index]: the stored entry, empty when there is none.
  std::array<std::array<std::optional<double>, 4>, kStudyModuleCount> progress{};
  int missionsCompleted = 0;
  std::optional<double> essayGrade;
  int64_t reviewsReceived = 0;
  int64_t reviewsGiven = 0;
  double points = 0;
};

std::vector<LearnerResults> LoadClassResults(SqlConnection& c, int64_t classId);
std::string ClassResultsCsv(SqlConnection& c, int64_t classId);

}  // namespace moravel::server
