/*
 * Formats single entries of the texts sent to the server and checks question numbers before they
 * serve as indices. Each builder makes one entry; putting several together is left to the caller.
 */
#include "peerreview/peer_review_strings.h"

#include <cmath>

namespace moravel {

// Works from the floor, so negatives follow the same rule: -2.5 gives whole -3 and rest 0.5, and
// as -3 is odd the result is -2. The parity test is "!= 0" because -3 % 2 is -1.
long long RoundHalfToEven(double seconds) {
    double whole = std::floor(seconds);
    double rest = seconds - whole;
    auto n = static_cast<long long>(whole);
    if (rest > 0.5 || (rest == 0.5 && n % 2 != 0)) ++n;
    return n;
}

namespace {

std::string JoinParts(const std::vector<std::string>& parts) {
    std::string out;
    // An empty part keeps its place: "a", "", "b" become "a||||b".
    for (size_t i = 0; i < parts.size(); ++i) out += (i ? "||" : "") + parts[i];
    return out;
}

}  // namespace

std::string AnswerEntry(int question, const std::vector<std::string>& parts, double seconds) {
    return std::to_string(question) + "#" + JoinParts(parts) + "#" + std::to_string(RoundHalfToEven(seconds));
}

std::string ReviewEntry(int question, const std::array<int, 3>& levels) {
    return std::to_string(question) + "#" +
           JoinParts({std::to_string(levels[0]), std::to_string(levels[1]), std::to_string(levels[2])});
}

std::optional<std::array<int, 2>> ZeroBasedQuestions(const std::array<int, 2>& numbers, int questionCount) {
    std::array<int, 2> chosen{};
    for (int i = 0; i < 2; ++i) {
        // With 5 questions, {1, 5} becomes {0, 4}, while a 0 or a 6 rejects the pair.
        if (numbers[i] < 1 || numbers[i] > questionCount) return std::nullopt;
        chosen[i] = numbers[i] - 1;
    }
    return chosen;
}

bool ReviewsTwoKnownEssays(const ReviewItem& item, int questionCount) {
    if (item.essays.size() < 2) return false;
    for (const auto& essay : item.essays)
        if (essay.question < 0 || essay.question >= questionCount) return false;
    return true;
}

}  // namespace moravel
