/*
 * Reads one JSON file per language and copies its strings into an array indexed by language code,
 * so a caller picks texts with the same 0 to 2 code the preferences store. Loading doesn't stop on
 * bad content: an unreadable file or absent key ends as empty strings plus warnings in the log,
 * and the other languages are still read.
 */
#include "activities/assessment/assessment_texts.h"

#include "activities/banks/bank_paths.h"
#include "platform/core/log.h"
#include "platform/io/file_io.h"
#include "platform/io/json.h"

namespace moravel {

namespace {

// A value that is present but not a string counts as missing too, so the caller gets an empty
// string instead of a type exception.
std::string Get(const nlohmann::json& doc, const char* key, const std::string& path) {
    auto it = doc.find(key);
    if (it != doc.end() && it->is_string()) return it->get<std::string>();
    mv::log::Warn("assessment text missing: " + path + ": " + key);
    return {};
}

}  // namespace

std::array<AssessmentTexts, 3> LoadAssessmentTexts(const std::string& contentDir) {
    std::array<AssessmentTexts, 3> all;
    for (int language = 0; language < 3; ++language) {
        const std::string path = contentDir + "/text/" + BankLanguageFolder(language) + "/assessment.json";
        nlohmann::json doc = nlohmann::json::object();
        auto file = mv::ReadWholeFile(path, mv::FileAccess::Normal);
        if (file && file.value().exists) {
            // Text that doesn't parse, or parses to something other than an object, leaves `doc`
            // as the empty object, so the lookups below still work and each log their key.
            if (auto parsed = mv::ParseJson(file.value().bytes); parsed && parsed->is_object()) doc = *parsed;
        }
        if (doc.empty()) mv::log::Warn("assessment texts missing or not a JSON object: " + path);
        AssessmentTexts& t = all[language];
        auto instructions = doc.value("instructions", nlohmann::json::object());
        // The order must follow the ASSESSMENT_QUESTION values, because Game::ShowQuestion indexes
        // `instructions` with the enum's number. Slot 0 belongs to NONE and is skipped by the
        // loop.
        const char* kinds[] = {"", "COMPLETE", "MEMORY", "DRAG", "CHOICE", "HANGMAN"};
        for (int k = 1; k < 6; ++k) t.instructions[k] = Get(instructions, kinds[k], path);
        t.conceptBlank = Get(doc, "conceptBlank", path);
        t.conceptChosen = Get(doc, "conceptChosen", path);
        t.gradeError = Get(doc, "gradeError", path);
        t.gradePending = Get(doc, "gradePending", path);
        t.resultTitle = Get(doc, "resultTitle", path);
        t.confirm = Get(doc, "confirm", path);
        t.next = Get(doc, "next", path);
        t.quit = Get(doc, "quit", path);
        t.loading = Get(doc, "loading", path);
        t.answerPlaceholder = Get(doc, "answerPlaceholder", path);
        t.noQuestions = Get(doc, "noQuestions", path);
    }
    return all;
}

}  // namespace moravel
