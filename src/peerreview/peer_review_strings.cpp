#include "peerreview/peer_review_strings.h"

#include "platform/io/text.h"

#include <cmath>

namespace moravel {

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
    for (size_t i = 0; i < parts.size(); ++i) out += (i ? "||" : "") + parts[i];
    return out;
}

}  // namespace

std::string AnswerEntry(int question, const std::vector<std::string>& parts, double seconds) {
    return std::to_string(question) + "#" + JoinParts(parts) + "#" + std::to_string(RoundHalfToEven(seconds));
}

std::string ReviewEntry(int question, const std::array<int, 3>& levels) {
    return std::to_string(question) + "#" + JoinParts({std::to_string(levels[0]), std::to_string(levels[1]),
                                                       std::to_string(levels[2])});
}

std::vector<std::string> SplitParts(std::string_view text) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (size_t at = text.find("||"); at != std::string_view::npos; at = text.find("||", from)) {
        parts.emplace_back(text.substr(from, at - from));
        from = at + 2;
    }
    parts.emplace_back(text.substr(from));
    return parts;
}

std::optional<std::array<int, 2>> ParseQuestionsReply(const std::string& trimmed, int questionCount) {
    auto fields = mv::Split(trimmed, '#');
    if (fields.size() < 2) return std::nullopt;
    std::array<int, 2> chosen{};
    for (int i = 0; i < 2; ++i) {
        auto n = mv::ParseInt(mv::Trim(fields[i]));
        if (!n || *n < 1 || *n > questionCount) return std::nullopt;
        chosen[i] = *n - 1;
    }
    return chosen;
}

std::optional<QueueReply> ParseQueueReply(const std::string& trimmed, int questionCount) {
    auto records = mv::Split(trimmed, '@');
    if (records.size() < 3) return std::nullopt;
    QueueReply reply;
    reply.attemptId = records[0];
    for (size_t r = 1; r < records.size() && r <= 2; ++r) {
        auto fields = mv::Split(records[r], '#');
        auto q = mv::ParseInt(mv::Trim(fields[0]));
        if (!q || *q < 0 || *q >= questionCount) return std::nullopt;
        reply.essays.push_back({*q, SplitParts(fields.size() > 1 ? fields[1] : std::string())});
    }
    return reply;
}

}  // namespace moravel
