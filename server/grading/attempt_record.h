#pragma once
// Reading and grading the attempt records the activities upload as "tentativa".
//
// Game record (assessment "a", fixing games "j"): entries joined by "@", each
// id#answer#correct#extra#seconds with correct "1"/"0" and whole numbers after it. A typed
// answer may itself hold "#" or "@", so an entry is read from both ends: the id up to the
// first "#", the last three fields from the end, the answer in between.
//
// Challenge record ("d"): one entry id#answers#solved#seconds, answers read the same way.
#include <optional>
#include <string_view>

namespace moravel::server {

struct GameGrade {
  int entries = 0;
  int correct = 0;
  double grade = 0;  // 100 x correct / entries, rounded to two decimals
};

constexpr int kMaxEntries = 500;

std::optional<GameGrade> GradeGameRecord(std::string_view record);
// 1 when the challenge was solved, 0 when the answers were revealed.
std::optional<int> ChallengeResult(std::string_view record);

}  // namespace moravel::server
