#include "activities/banks/bank_loaders.h"

#include "activities/banks/bank_lines.h"
#include "activities/banks/shuffle.h"
#include "platform/core/log.h"
#include "platform/io/file_io.h"

namespace moravel {

namespace {

BankLoad Stop(const BankLine& line, int field, std::string message) {
    return BankLoad{0, BankError{line.number, field, std::move(message)}};
}

std::string FieldCount(std::size_t need, std::size_t have) {
    return "needs " + std::to_string(need) + " fields, has " + std::to_string(have);
}

// Fills one assessment record; an error message when the line is broken.
std::optional<std::pair<int, std::string>> FillAssessment(const BankLine& line, AssessmentQuestion& q,
                                                          mv::Random& random) {
    const auto& f = line.fields;
    if (f.size() < 4) return std::pair{static_cast<int>(f.size()), FieldCount(4, f.size())};
    auto weight = ParseBankWeight(f[1]);
    if (!weight) return std::pair{1, "weight \"" + f[1] + "\" is not a number (digits and one \".\")"};
    q.id = f[0];
    q.weight = *weight;
    q.type = AssessmentKind(f[2]);
    switch (q.type) {
        case ASSESSMENT_QUESTION::COMPLETE:
        case ASSESSMENT_QUESTION::DRAG: {
            auto parts = SplitParts(f[3]);
            if (parts.size() < 3)
                return std::pair{3, "needs three \"@\" parts (before, answer, after), has " +
                                        std::to_string(parts.size())};
            if (q.type == ASSESSMENT_QUESTION::DRAG && f.size() < 5)
                return std::pair{4, "fill-the-blank question has no wrong words"};
            q.questionTxt1 = parts[0];
            q.answer = parts[1];
            q.questionTxt2 = parts[2];
            if (q.type == ASSESSMENT_QUESTION::DRAG) {
                q.alternatives = SplitParts(f[4]);
                q.alternatives.push_back(q.answer);
                Shuffle(q.alternatives, random);
            }
            break;
        }
        case ASSESSMENT_QUESTION::MEMORY:
        case ASSESSMENT_QUESTION::CHOICE:
        case ASSESSMENT_QUESTION::HANGMAN:
            if (f.size() < 5) return std::pair{4, FieldCount(5, f.size())};
            q.questionTxt1 = f[3];
            if (q.type == ASSESSMENT_QUESTION::MEMORY) {
                q.alternatives = SplitParts(f[4]);
                q.answer = q.alternatives.front();
                Shuffle(q.alternatives, random);
            } else {
                q.answer = f[4];
            }
            break;
        case ASSESSMENT_QUESTION::NONE:
            break;
    }
    return std::nullopt;
}

}  // namespace

BankLoad LoadAssessmentBank(std::string_view text, std::vector<AssessmentQuestion>& records, mv::Random& random) {
    auto lines = SplitBankLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i >= records.size()) return Stop(lines[i], 0, "more questions than the game has records");
        if (auto broken = FillAssessment(lines[i], records[i], random))
            return Stop(lines[i], broken->first, broken->second);
    }
    return BankLoad{static_cast<int>(lines.size()), std::nullopt};
}

BankLoad LoadFixingBank(std::string_view text, std::vector<QuestionGame>& records) {
    auto lines = SplitBankLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto& f = lines[i].fields;
        if (i >= records.size()) return Stop(lines[i], 0, "more statements than the game has records");
        if (f.size() < 6) return Stop(lines[i], static_cast<int>(f.size()), FieldCount(6, f.size()));
        auto weight = ParseRegionalNumber(f[1]);
        if (!weight) return Stop(lines[i], 1, "weight \"" + f[1] + "\" is not a number");
        auto y = ParseRegionalNumber(f[5]);
        if (!y) return Stop(lines[i], 5, "value \"" + f[5] + "\" is not a number");
        QuestionGame& q = records[i];
        q.id = f[0];
        q.weight = *weight;
        q.isTrue = f[2] == kFixingTrueMarker;
        q.question = f[3];
        q.seeContent = f[4];
        q.y = *y;
    }
    return BankLoad{static_cast<int>(lines.size()), std::nullopt};
}

BankLoad LoadAvalBank(std::string_view text, std::vector<QuestionAval>& records) {
    auto lines = SplitBankLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto& f = lines[i].fields;
        if (i >= records.size()) return Stop(lines[i], 0, "more questions than the assessment has records");
        QuestionAval& q = records[i];
        auto kind = AvalKind(f[0]);
        if (!kind) {
            q.question.clear();
            continue;
        }
        if (f.size() < 3) return Stop(lines[i], static_cast<int>(f.size()), FieldCount(3, f.size()));
        q.type = *kind;
        switch (*kind) {
            case QTYPE::TRUEFALSE:
                q.isTrue = f[1] == kAvalTrueMarker;
                q.question = f[2];
                break;
            case QTYPE::TEXT: {
                q.question = f[2];
                q.textAnswer.clear();
                std::string_view answers = f[1];
                for (;;) {
                    auto at = answers.find('/');
                    q.textAnswer.emplace_back(answers.substr(0, at));
                    if (at == std::string_view::npos) break;
                    answers.remove_prefix(at + 1);
                }
                break;
            }
            case QTYPE::GAME:
                q.question = f[1];
                q.textAnswer = {f[2]};
                break;
        }
    }
    return BankLoad{static_cast<int>(lines.size()), std::nullopt};
}

std::optional<std::string> ReadBankFile(const std::string& path) {
    auto file = mv::ReadWholeFile(path, mv::FileAccess::Normal);
    if (!file || !file.value().exists) {
        mv::log::Error("bank " + path + ": cannot be read");
        return std::nullopt;
    }
    return std::move(file.value().bytes);
}

void LogBankError(const std::string& path, const BankError& error) {
    mv::log::Error("bank " + path + ":" + std::to_string(error.line) + ": field " + std::to_string(error.field) +
                   ": " + error.message);
}

}  // namespace moravel
