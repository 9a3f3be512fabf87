/*
 * Turns the raw reply bytes of the course endpoints into typed results, keeping no state between
 * calls. A parser first normalises the body as its endpoint needs, then compares it with the
 * refusal tokens, and only then splits it or reads it as JSON. That order matters: a lone "0" has
 * too few fields and would otherwise come back as malformed instead of refused. Progress entries
 * are the exception to all-or-nothing parsing, since a bad entry is set aside and the rest are
 * kept.
 */
#include "course/course_replies.h"

#include "platform/io/json.h"
#include "platform/io/text.h"

#include <cmath>

namespace moravel {

namespace {

constexpr std::string_view kMark = "\xEF\xBB\xBF";
constexpr int kFirstDownloadedModule = MEMBRANES;
constexpr int kLastDownloadedModule = FINALASSESSMENT;

// The position in kEntryLetters is cast straight to ProgressEntry, so the letters must stay in the
// order of the enum's first four values. An empty or longer text falls through to CONTENT.
ProgressEntry EntryOfKind(const std::string& letter) {
    for (int k = 0; k < 4; ++k)
        if (letter.size() == 1 && letter[0] == kEntryLetters[k]) return static_cast<ProgressEntry>(k);
    return CONTENT;
}

// Digits with at most one "." and at least one digit: the grade texts the server writes.
std::optional<double> ParseUnsignedDecimal(std::string_view text) {
    // "7.5" passes, "1.2.3" stops at the second point, and a sign, space or exponent stops the
    // scan at once.
    bool digit = false, point = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    // Catches the empty text and a lone ".", which the loop lets through.
    if (!digit) return std::nullopt;
    return mv::ParseDouble(text);
}

// Gives text whatever the JSON type, so a score sent as 12 and one sent as "12" both read as "12".
// A missing member and an explicit null both become "".
std::string MemberText(const nlohmann::json& object, const char* name) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return "";
    if (it->is_string()) return it->get<std::string>();
    return mv::DumpJson(*it);  // a number or flag sent without quotes
}

}  // namespace

std::string SkipMark(std::string_view body) {
    if (body.size() < kMark.size()) return {};
    if (body.substr(0, kMark.size()) == kMark) return std::string(body.substr(kMark.size()));
    return std::string(body);
}

// --- Account ---

CourseResult<LoginReply> ParseLoginReply(std::string_view body) {
    if (body == "class error" || body == "0") return CourseError::Refusal(std::string(body));
    std::vector<std::string> f = mv::Split(body, '#');
    // Five is the least that makes f[4], the name, readable; f[2] and f[3] are not used. With six
    // fields the class is incomplete, so hasClass stays false.
    if (f.size() < 5)
        return CourseError::Bad(std::string(body), "login reply with " + std::to_string(f.size()) + " fields");
    LoginReply r;
    r.idUsuario = f[0];
    r.idType = f[1];
    r.nomeUsuario = f[4];
    if (f.size() >= 7) {
        r.hasClass = true;
        r.idTurma = f[5];
        r.nomeTurma = f[6];
    }
    return r;
}

CourseResult<SignUpReply> ParseSignUpReply(std::string_view body) {
    std::string text = SkipMark(body);
    if (text == "0" || text == "email") return CourseError::Refusal(text);
    return SignUpReply{};
}

// --- Progress ---

ProgressReply ParseProgressEntries(std::string_view list) {
    ProgressReply out;
    out.text = std::string(list);
    for (const std::string& entry : mv::Split(list, '@')) {
        std::vector<std::string> f = mv::Split(entry, '#');
        if (f.size() < 3) {
            out.rejected.push_back(entry);
            continue;
        }
        double value = kNotDone;
        // The exact text "-1" is the not-done marker and skips the number check. "-1.0" does not
        // match it and is rejected below as negative.
        if (f[2] != "-1") {
            // The server sends unsigned decimals; anything else would corrupt the record.
            auto parsed = mv::ParseDouble(f[2]);
            // NaN compares false with 0.0, so the isfinite test is what keeps it out, along with
            // infinity.
            if (!parsed || *parsed < 0.0 || !std::isfinite(*parsed)) {
                out.rejected.push_back(entry);
                continue;
            }
            value = *parsed;
        }
        // The fallback happens before the range check, so an unreadable module field passes as
        // MEMBRANES, while a readable one such as 99 is rejected.
        int module = mv::ParseInt(f[0]).value_or(MEMBRANES);
        if (module < kFirstDownloadedModule || module > kLastDownloadedModule) {
            out.rejected.push_back(entry);
            continue;
        }
        out.items.push_back({module, EntryOfKind(f[1]), value});
    }
    return out;
}

CourseResult<ProgressReply> ParseProgressReply(std::string_view body) {
    std::string text = SkipMark(body);
    if (text == "0") return CourseError::Refusal(text);
    return ParseProgressEntries(mv::Trim(text));
}

CourseResult<CourseInfo> ParseCourseInfoReply(std::string_view body) {
    std::vector<std::string> f = mv::Split(mv::Trim(body), '#');
    if (f.size() < 2) return CourseError::Bad(std::string(body), "course-info reply without its two flags");
    return CourseInfo{f[0], f[1]};
}

std::optional<Ranking> ParseRanking(const std::string& body) {
    // Wrapping the array gives it a member name to be looked up by. An empty body leaves invalid
    // JSON and so yields nullopt, while "[]" yields an empty ranking.
    auto doc = mv::ParseJson("{\"ranking\":" + body + "}");
    if (!doc || !doc->is_object()) return std::nullopt;
    const auto& list = (*doc)["ranking"];
    if (!list.is_array()) return std::nullopt;
    Ranking out;
    for (const auto& item : list) {
        // One element that is not an object discards the whole ranking, not just that row.
        if (!item.is_object()) return std::nullopt;
        out.ranking.push_back({MemberText(item, "id"), MemberText(item, "nome"), MemberText(item, "pontuacao")});
    }
    return out;
}

CourseResult<Ranking> ParseRankingReply(std::string_view body) {
    std::string text = SkipMark(body);
    auto parsed = ParseRanking(text);
    if (!parsed) return CourseError::Bad(text, "ranking reply is not a list");
    return std::move(*parsed);
}

// --- Attempts ---

CourseResult<GradeReply> ParseGradeReply(std::string_view body) {
    std::string text = SkipMark(body);
    if (mv::Trim(text) == "-1") return CourseError::Refusal("-1");
    GradeReply r;
    // Must run before the move on the next line, which takes the text away. The text is not
    // trimmed here, so a trailing newline leaves `grade` empty.
    r.grade = ParseUnsignedDecimal(text);
    r.text = std::move(text);
    return r;
}

// --- Essays and peer review ---

CourseResult<EssayQuestions> ParseEssayQuestionsReply(std::string_view body) {
    std::string text = mv::Trim(body);
    if (text == "0") return CourseError::Refusal(text);
    std::vector<std::string> f = mv::Split(text, '#');
    if (f.size() < 2) return CourseError::Bad(text, "essay questions reply with fewer than two numbers");
    auto first = mv::ParseInt(f[0]), second = mv::ParseInt(f[1]);
    if (!first || !second) return CourseError::Bad(text, "essay question number is not an integer");
    // Fields after the second are ignored, and the numbers are passed on without a range check.
    return EssayQuestions{{*first, *second}};
}

CourseResult<Sent> ParseAcceptedReply(std::string_view body) {
    std::string text = mv::Trim(body);
    if (text == "0") return CourseError::Refusal(text);
    return Sent{};
}

CourseResult<ReviewItem> ParseReviewQueueReply(std::string_view body) {
    std::string text = mv::Trim(body);
    if (text == "0") return CourseError::Refusal(text);
    std::vector<std::string> records = mv::Split(text, '@');
    if (records.size() < 2) return CourseError::Bad(text, "review queue reply without an essay");
    ReviewItem item;
    item.idAvaliacao = records[0];
    // Record 0 is the attempt id, so essays start at 1; the second condition caps them at two.
    for (size_t i = 1; i < records.size() && i <= 2; ++i) {
        const std::string& record = records[i];
        size_t hash = record.find('#');
        // Without a "#", hash is npos and substr takes the whole record as the index. The essay
        // then has a single empty part.
        auto q = mv::ParseInt(std::string_view(record).substr(0, hash));
        if (!q) return CourseError::Bad(text, "review queue essay without a question index");
        ReviewEssay essay;
        essay.question = *q;
        // Only the first "#" separates, so later ones stay in the answer.
        std::string answer = hash == std::string::npos ? std::string() : record.substr(hash + 1);
        // For "a||b", sep is 1, "a" is stored and start moves to 3; the next search fails, "b" is
        // stored and the loop ends. Empty parts are kept, so "a||" gives "a" and "", and each part
        // keeps its position.
        for (size_t start = 0;;) {
            size_t sep = answer.find("||", start);
            essay.parts.push_back(answer.substr(start, sep == std::string::npos ? std::string::npos : sep - start));
            if (sep == std::string::npos) break;
            start = sep + 2;
        }
        item.essays.push_back(std::move(essay));
    }
    return item;
}

CourseResult<PeerStatus> ParsePeerStatusReply(std::string_view body) {
    std::string text = mv::Trim(body);
    if (text == "0") return CourseError::Refusal(text);
    PeerStatus s;
    s.fields = mv::Split(text, '#');
    // Still a success: the caller gets the raw fields, with the optional values left empty.
    if (s.fields.size() < 2) return s;
    s.reviews = mv::ParseInt(s.fields[0]);
    s.gradeText = s.fields[1];
    s.grade = mv::ParseDouble(s.fields[1]);
    if (s.fields.size() >= 3) s.completionDate = s.fields[2];
    return s;
}

CourseResult<int> ParseReviewsGivenReply(std::string_view body) {
    std::string text = mv::Trim(body);
    if (text == "0") return CourseError::Refusal(text);
    return mv::ParseInt(text).value_or(0);
}

// --- Missions ---

CourseResult<Sent> ParseMissionUploadReply(int mission, std::string_view body) {
    // The mission number is tested first, so a "0" for mission 1 counts as sent.
    if (mission != 1 && mv::Trim(body) == "0") return CourseError::Refusal("0");
    return Sent{};
}

}  // namespace moravel
