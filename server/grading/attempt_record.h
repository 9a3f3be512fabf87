#pragma once
// Reading and grading the attempt records the activities upload as "tentativa".
//
// Game record (assessment "a", fixing games "j"): entries joined by "@", each
// id#answer#correct#extra#seconds with correct "1"/"0" and whole numbers after it. A typed
// answer may itself hold "#" or "@", so an entry is read from both ends: the id up to the
// first "#", the last three fields from the end, the answer in between.
//
// Challenge record ("d"): one entry id#answers#solved#seconds, answers read the same way.
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace moravel::server {

// One entry of a game record; the views point into the record.
struct GameEntry {
  std::string_view id;
  std::string_view answer;
  bool claimed = false;  // the record's own correct flag
  int64_t extra = 0;     // lives lost for hangman, else 0
  int64_t seconds = 0;   // from showing the question to judging the answer
};

struct GameGrade {
  int entries = 0;
  int correct = 0;          // entries the judge found right
  int mismatches = 0;       // entries where the judge and the record's flag differ
  double grade = 0;         // 100 x correct / entries, rounded to two decimals
  double claimedGrade = 0;  // the same from the record's own flags
};

constexpr int kMaxEntries = 500;

// The entries of a game record; nothing when it is malformed, empty or too long.
std::optional<std::vector<GameEntry>> ReadGameRecord(std::string_view record);
// Grades the entries by `judge` (is this entry's answer right?), beside the record's flags.
GameGrade GradeEntries(const std::vector<GameEntry>& entries,
                       const std::function<bool(const GameEntry&)>& judge);
// 1 when the challenge was solved, 0 when the answers were revealed.
std::optional<int> ChallengeResult(std::string_view record);

}  // namespace moravel::server
