// The texts the peer review screen sends and reads: the answer string, the review string,
// and the grammars of the question, queue, status and count replies. Pure functions, so
// the screen's exchanges can be checked without a server.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace moravel {

// Seconds on one question as a whole number, halves to the even number (2.5 → 2, 3.5 → 4).
long long RoundHalfToEven(double seconds);

// One question's entry of the answer string: "q#part||part#seconds" (q 0-based).
std::string AnswerEntry(int question, const std::vector<std::string>& parts, double seconds);
// One essay's entry of the review string: "q#l1||l2||l3".
std::string ReviewEntry(int question, const std::array<int, 3>& levels);

// "a||b||c" into its parts, empty ones included.
std::vector<std::string> SplitParts(std::string_view text);

// The two question numbers of the questions reply (1-based on the wire) as 0-based indices,
// each below `questionCount`; nothing when the reply is "0", short or not numbers.
std::optional<std::array<int, 2>> ParseQuestionsReply(const std::string& trimmed, int questionCount);

// The review queue reply: the attempt id, then the two essays "q#part||part".
struct QueueEssay {
    int question = 0;
    std::vector<std::string> parts;
};
struct QueueReply {
    std::string attemptId;
    std::vector<QueueEssay> essays;  // two
};
// Nothing when the reply lacks an essay (a review always covers two) or an essay's
// question index is not an integer from 0 to questionCount - 1. Records past the third
// are ignored.
std::optional<QueueReply> ParseQueueReply(const std::string& trimmed, int questionCount);

}  // namespace moravel
