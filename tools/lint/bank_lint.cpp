/*
 * Checks question banks in two layers: each file on its own, then the files of the same name in
 * sibling language folders against each other. The file name selects the grammar, the grammar
 * selects a line checker, and the checkers add messages to one list through a shared helper that
 * carries the current file and line. The ids collected while a file is checked feed the comparison
 * between languages. Problems are reported as messages, and checking goes on wherever the
 * remaining fields can still be read.
 */
#include "bank_lint.h"

#include "activities/assessment/assessment_layout.h"
#include "activities/assessment/hangman_text.h"
#include "activities/banks/bank_lines.h"
#include "platform/io/file_io.h"
#include "platform/io/text.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

namespace fs = std::filesystem;

namespace moravel::lint {

namespace {

// Stamps each message with the current file and line. It holds references, so the path and the
// list must outlive it. The line stays 0, meaning the whole file, until the loop over the records
// sets it.
struct Checker {
    const std::string& file;
    std::vector<Message>& out;
    int line = 0;
    void Error(const std::string& field, const std::string& text) { out.push_back({file, line, field, text}); }
};

// Names in field order, so indexing with the number of fields present names the first missing one:
// a line with two fields gives index 2, "kind".
const char* const kAssessmentFields[] = {"id", "weight", "kind", "text", "extra"};
const char* const kFixingFields[] = {"id", "weight", "marker", "statement", "companion", "number"};
const char* const kAvalFields[] = {"kind", "answer", "question"};

std::string Trim(std::string_view s) { return mv::Trim(s); }

bool HasEmptyPart(const std::vector<std::string>& parts) {
    return std::any_of(parts.begin(), parts.end(), [](const std::string& p) { return Trim(p).empty(); });
}

// Checks run from structure to content. A line too short to read, or of an unknown kind, ends the
// check early, since the later fields have no meaning without the kind. Other problems are
// gathered, so one line can yield several messages.
void CheckAssessmentLine(Checker& c, const BankLine& line, int language) {
    const auto& f = line.fields;
    if (f.size() < 3) {
        c.Error(kAssessmentFields[f.size()], "missing field (a question has id#weight#KIND#text#extra)");
        return;
    }
    if (Trim(f[0]).empty()) c.Error("id", "empty id");
    if (!ParseBankWeight(f[1])) c.Error("weight", "\"" + f[1] + "\" is not a number (digits and one \".\" only)");
    auto kind = AssessmentKind(f[2]);
    if (kind == ASSESSMENT_QUESTION::NONE) {
        c.Error("kind", "unknown keyword \"" + f[2] + "\" (COMPLETE, MEMORY, DRAG, CHOICE or HANGMAN)");
        return;
    }
    // COMPLETE carries its answer inside the text and stops at four fields; the other kinds need
    // the extra field.
    const std::size_t need = kind == ASSESSMENT_QUESTION::COMPLETE ? 4 : 5;
    // This must come before any read of f[3] or f[4]. Here f.size() is 3 or 4, so the name looked
    // up is "text" or "extra".
    if (f.size() < need) {
        c.Error(kAssessmentFields[f.size()], std::string("missing field for ") + f[2]);
        return;
    }
    if (f.size() > need) c.Error("extra", "more fields than " + f[2] + " reads");
    if (Trim(f[3]).empty()) c.Error("text", "empty text");
    switch (kind) {
        case ASSESSMENT_QUESTION::COMPLETE:
        case ASSESSMENT_QUESTION::DRAG: {
            auto parts = SplitParts(f[3]);
            // The middle part is read below as parts[1], so a wrong count has to leave the case
            // first.
            if (parts.size() != 3) {
                c.Error("text", "needs three \"@\" parts (before@answer@after), has " + std::to_string(parts.size()));
                break;
            }
            if (Trim(parts[1]).empty()) {
                c.Error("text", "empty answer");
            } else if (kind == ASSESSMENT_QUESTION::COMPLETE) {
                std::string_view rest = parts[1];
                // Walks the alternatives one by one. With "a or b", the first round checks "a" and
                // drops it with the separator, the second finds no separator, checks "b" and
                // stops. A separator at the very start or end leaves an empty piece, which is
                // reported.
                for (;;) {
                    auto at = rest.find(kAnswerOr);
                    if (Trim(rest.substr(0, at)).empty()) c.Error("text", "empty accepted answer around \" or \"");
                    if (at == std::string_view::npos) break;
                    rest.remove_prefix(at + kAnswerOr.size());
                }
            }
            if (kind == ASSESSMENT_QUESTION::DRAG) {
                auto wrong = SplitParts(f[4]);
                if (HasEmptyPart(wrong)) c.Error("extra", "empty word");
                // The answer takes one button itself, so the wrong words must number exactly one
                // less than the buttons.
                if (static_cast<int>(wrong.size()) + 1 != kDragButtons)
                    c.Error("extra", std::to_string(wrong.size()) + " wrong words + the answer do not fill the " +
                                         std::to_string(kDragButtons) + " buttons of the panel");
                // The comparison is exact: a wrong word that differs from the answer in case or
                // spaces is not reported.
                if (std::find(wrong.begin(), wrong.end(), parts[1]) != wrong.end())
                    c.Error("extra", "a wrong word repeats the answer");
            }
            break;
        }
        case ASSESSMENT_QUESTION::MEMORY: {
            auto cards = SplitParts(f[4]);
            if (HasEmptyPart(cards)) c.Error("extra", "empty card");
            if (static_cast<int>(cards.size()) != kMemoryButtons)
                c.Error("extra", std::to_string(cards.size()) + " cards do not match the " +
                                     std::to_string(kMemoryButtons) + " cards of the panel");
            // A set drops duplicates, so a smaller size means that at least two cards have
            // identical text.
            if (std::set<std::string>(cards.begin(), cards.end()).size() != cards.size())
                c.Error("extra", "two cards are the same");
            break;
        }
        case ASSESSMENT_QUESTION::CHOICE: {
            if (Trim(f[4]).empty()) {
                c.Error("extra", "empty answer key");
                break;
            }
            // Outside the en, pt and es folders the language is -1, which would index before the
            // array, so the first language's captions are used.
            const auto& captions = kChoiceCaptions[language < 0 ? 0 : language];
            std::string rest = f[4];
            // Removes every occurrence of each caption; whatever is left over is text that no
            // caption accounts for. A key may therefore join several captions, in any order.
            for (const auto& caption : captions)
                for (auto at = rest.find(caption); at != std::string::npos; at = rest.find(caption))
                    rest.erase(at, caption.size());
            if (!rest.empty() || rest.size() == f[4].size())
                c.Error("extra", "answer key \"" + f[4] + "\" is not made of the captions " + captions[0] + ", " +
                                     captions[1] + ", " + captions[2]);
            break;
        }
        case ASSESSMENT_QUESTION::HANGMAN: {
            const std::string& word = f[4];
            // The length is counted in UTF-16 units, not bytes: an accented letter such as "é"
            // takes two bytes in UTF-8 but one cell here.
            auto units = mv::Utf8ToUtf16(word);
            if (Trim(word).empty()) {
                c.Error("extra", "empty answer");
                break;
            }
            if (static_cast<int>(units.size()) > kHangmanCells)
                c.Error("extra", "answer of " + std::to_string(units.size()) + " characters does not fit the " +
                                     std::to_string(kHangmanCells) + " cells of the board");
            // front() and back() need a non-empty string, which the empty-answer check above has
            // made sure of.
            if (word.front() == ' ' || word.back() == ' ' || word.find("  ") != std::string::npos)
                c.Error("extra", "answer has a leading, trailing or double space");
            if (auto bad = UntypableHangmanChar(word); !bad.empty())
                c.Error("extra", "\"" + bad + "\" has no key on the keyboard");
            break;
        }
        case ASSESSMENT_QUESTION::NONE: break;
    }
}

void CheckFixingLine(Checker& c, const BankLine& line) {
    const auto& f = line.fields;
    // All six fields are required, so everything below can index up to f[5]. With fewer, the count
    // again picks the name of the first missing field.
    if (f.size() < 6) {
        c.Error(kFixingFields[f.size()], "missing field (a statement has id#weight#marker#statement#companion#number)");
        return;
    }
    if (Trim(f[0]).empty()) c.Error("id", "empty id");
    if (!ParseRegionalNumber(f[1])) c.Error("weight", "\"" + f[1] + "\" is not a number");
    if (f[2] != kFixingTrueMarker && f[2] != "(F)") c.Error("marker", "\"" + f[2] + "\" is neither (T) nor (F)");
    if (Trim(f[3]).empty()) c.Error("statement", "empty statement");
    if (!ParseRegionalNumber(f[5])) c.Error("number", "\"" + f[5] + "\" is not a number");
    if (f.size() > 6) c.Error("number", "more fields than a statement has");
}

void CheckAvalLine(Checker& c, const BankLine& line) {
    const auto& f = line.fields;
    // The kind is read before the field count is checked, so a record must hold at least one
    // field.
    auto kind = AvalKind(f[0]);
    if (!kind) {
        c.Error("kind", "unknown keyword \"" + f[0] + "\" (Tipo_VouF, Tipo_Texto or Tipo_Jogo)");
        return;
    }
    if (f.size() < 3) {
        c.Error(kAvalFields[f.size()], "missing field");
        return;
    }
    if (f.size() > 3) c.Error("question", "more fields than the kind reads");
    switch (*kind) {
        case QTYPE::TRUEFALSE:
            if (f[1] != kAvalTrueMarker && f[1] != "(F)") c.Error("answer", "\"" + f[1] + "\" is neither (V) nor (F)");
            if (Trim(f[2]).empty()) c.Error("question", "empty statement");
            break;
        case QTYPE::TEXT:
            // Accepted answers are separated by "/", so "a//b" or a trailing "/" gives an empty
            // part and is reported.
            if (HasEmptyPart(mv::Split(f[1], '/'))) c.Error("answer", "empty accepted answer");
            if (Trim(f[2]).empty()) c.Error("question", "empty question");
            break;
        case QTYPE::GAME:
            // For a game the question sits in the second field, hence the message; the third must
            // exist but its content is not checked.
            if (Trim(f[1]).empty()) c.Error("answer", "empty question");
            break;
    }
}

}  // namespace

std::string Format(const Message& m) { return m.file + ":" + std::to_string(m.line) + ":" + m.field + ": " + m.text; }

Grammar GrammarOf(const std::string& path) {
    std::string name = fs::path(path).filename().string();
    // rfind with position 0 can match only at the start, which makes it a prefix test. The rest of
    // the name, module number and extension included, is not checked.
    if (name.rfind("assessment_", 0) == 0) return Grammar::Assessment;
    if (name.rfind("fixing_", 0) == 0) return Grammar::Fixing;
    if (name == "avaliacao.txt") return Grammar::Aval;
    return Grammar::Unknown;
}

int LanguageOf(const std::string& path) {
    // Only the folder directly above the file counts: "banks/en/fixing_2.txt" gives 0, while
    // "en/old/fixing_2.txt" gives -1.
    std::string folder = fs::path(path).parent_path().filename().string();
    if (folder == "en") return 0;
    if (folder == "pt") return 1;
    if (folder == "es") return 2;
    return -1;
}

std::vector<Message> CheckBank(const std::string& path, const std::string& text, std::vector<std::string>* ids) {
    std::vector<Message> out;
    Checker c{path, out};
    Grammar grammar = GrammarOf(path);
    if (grammar == Grammar::Unknown) {
        c.Error("file", "not a bank name (assessment_<module>.txt, fixing_<module>.txt or avaliacao.txt)");
        return out;
    }
    // Bad encoding is reported but does not stop the check, so the line problems still come out in
    // the same run.
    if (!mv::IsValidUtf8(text)) c.Error("file", "not valid UTF-8");
    auto lines = SplitBankLines(text);
    if (lines.empty()) c.Error("file", "no questions");
    // 0 stands for no limit; only assessment banks are held to a maximum number of questions.
    const int records = grammar == Grammar::Assessment ? kAssessmentRecords : 0;
    if (records > 0 && static_cast<int>(lines.size()) > records)
        c.Error("file", std::to_string(lines.size()) + " questions, the game holds " + std::to_string(records));
    std::map<std::string, int> seen;
    for (const BankLine& line : lines) {
        c.line = line.number;
        if (line.fields.back().find('\r') != std::string::npos) c.Error("line", "carriage return at the end");
        switch (grammar) {
            case Grammar::Assessment: CheckAssessmentLine(c, line, LanguageOf(path)); break;
            case Grammar::Fixing: CheckFixingLine(c, line); break;
            case Grammar::Aval: CheckAvalLine(c, line); break;
            case Grammar::Unknown: break;
        }
        if (grammar != Grammar::Aval) {
            const std::string& id = line.fields[0];
            // emplace keeps the first entry, so a third use of an id still points to the line
            // where it first appeared.
            if (auto [it, fresh] = seen.emplace(id, line.number); !fresh)
                c.Error("id", "\"" + id + "\" already used on line " + std::to_string(it->second));
            // Duplicates are added too, so that positions in the list match question positions
            // when languages are compared. A null `ids` skips the collecting.
            if (ids) ids->push_back(id);
        }
    }
    return out;
}

std::vector<Message> CheckPaths(const std::vector<std::string>& paths) {
    std::vector<std::string> files;
    for (const auto& p : paths) {
        if (fs::is_directory(p)) {
            for (const auto& entry : fs::recursive_directory_iterator(p))
                if (entry.is_regular_file() && entry.path().extension() == ".txt")
                    files.push_back(entry.path().string());
        } else {
            files.push_back(p);
        }
    }
    // Directory iteration has no fixed order; sorting makes the messages come out in the same
    // order on each run.
    std::sort(files.begin(), files.end());
    std::vector<Message> out;
    // Same file name in the language folders of one bank root: same ids, same order.
    std::map<std::pair<std::string, std::string>, std::map<int, std::pair<std::string, std::vector<std::string>>>>
        byName;
    for (const auto& file : files) {
        auto read = mv::ReadWholeFile(file, mv::FileAccess::Normal);
        if (!read || !read.value().exists) {
            out.push_back({file, 0, "file", "cannot be read"});
            continue;
        }
        std::vector<std::string> ids;
        auto messages = CheckBank(file, read.value().bytes, &ids);
        out.insert(out.end(), messages.begin(), messages.end());
        int language = LanguageOf(file);
        // Files outside a language folder have no counterpart to compare with, and the avaliacao
        // grammar yields no ids.
        if (language >= 0 && GrammarOf(file) != Grammar::Aval) {
            // The root is the folder above the language folder, so equal file names under two
            // different roots are not compared with each other.
            auto root = fs::path(file).parent_path().parent_path().string();
            byName[{root, fs::path(file).filename().string()}][language] = {file, ids};
        }
    }
    for (const auto& [key, languages] : byName) {
        // The inner map is sorted by language number, so the base is en when present, otherwise
        // pt. A file found in one language only has nothing to compare.
        const auto first = languages.begin();
        for (auto it = std::next(first); it != languages.end(); ++it) {
            const auto& [file, ids] = it->second;
            const auto& [baseFile, baseIds] = first->second;
            if (ids == baseIds) continue;
            // Finds the first difference only, since one missing question shifts all that follow.
            // With ids 1, 2, 4 against a base of 1, 2, 3, 4, i stops at 2 and the message says
            // question 3 is "4" where the base has "3". A list that ends early shows "no
            // question".
            std::size_t i = 0;
            while (i < ids.size() && i < baseIds.size() && ids[i] == baseIds[i]) ++i;
            std::string got = i < ids.size() ? "\"" + ids[i] + "\"" : "no question";
            std::string want = i < baseIds.size() ? "\"" + baseIds[i] + "\"" : "no question";
            out.push_back({file, 0, "id",
                           "question " + std::to_string(i + 1) + " is " + got + " where " + baseFile + " has " + want});
        }
    }
    return out;
}

}  // namespace moravel::lint
