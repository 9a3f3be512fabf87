/*
 * Loads the message table of a language from its JSON file and keeps it for the run. Load() walks
 * kKeys and fills one member per row, and For() caches the result by content folder and language.
 * Trouble with the file never stops the program: it is logged, and the key names stand in for the
 * texts.
 */
#include "shell/learner_texts.h"

#include "platform/core/log.h"
#include "platform/engine.h"
#include "platform/io/file_io.h"
#include "platform/io/json.h"

#include <map>
#include <utility>

namespace moravel {

namespace {

using Member = std::string LearnerTexts::*;

// Pairs each JSON key with the member it fills. A new message needs a member and a row here;
// without the row it stays empty and no warning is logged.
constexpr std::pair<const char*, Member> kKeys[] = {
    {"loading", &LearnerTexts::loading},
    {"probeFailed", &LearnerTexts::probeFailed},
    {"tryAgain", &LearnerTexts::tryAgain},
    {"noInternet", &LearnerTexts::noInternet},
    {"connecting", &LearnerTexts::connecting},
    {"downloadFailed", &LearnerTexts::downloadFailed},
    {"classMissing", &LearnerTexts::classMissing},
    {"wrongCredentials", &LearnerTexts::wrongCredentials},
    {"signUpRefused", &LearnerTexts::signUpRefused},
    {"emailTaken", &LearnerTexts::emailTaken},
    {"signUpSucceeded", &LearnerTexts::signUpSucceeded},
    {"loggedOut", &LearnerTexts::loggedOut},
    {"loggedAs", &LearnerTexts::loggedAs},
    {"progressArrived", &LearnerTexts::progressArrived},
    {"courseProgress", &LearnerTexts::courseProgress},
    {"languageCaption", &LearnerTexts::languageCaption},
    {"rankingName", &LearnerTexts::rankingName},
    {"rankingPoints", &LearnerTexts::rankingPoints},
    {"peerRefused", &LearnerTexts::peerRefused},
    {"peerNothingToReview", &LearnerTexts::peerNothingToReview},
    {"peerSendingAnswers", &LearnerTexts::peerSendingAnswers},
    {"peerAnswersAccepted", &LearnerTexts::peerAnswersAccepted},
    {"peerEssaysCompleted", &LearnerTexts::peerEssaysCompleted},
    {"peerSendingReview", &LearnerTexts::peerSendingReview},
    {"peerReviewAccepted", &LearnerTexts::peerReviewAccepted},
    {"peerReviewedBefore", &LearnerTexts::peerReviewedBefore},
    {"peerReviewedAfter", &LearnerTexts::peerReviewedAfter},
    {"peerUntouchedAnswer", &LearnerTexts::peerUntouchedAnswer},
    {"peerReceivedBefore", &LearnerTexts::peerReceivedBefore},
    {"peerReceivedAfter", &LearnerTexts::peerReceivedAfter},
    {"peerGradedHead", &LearnerTexts::peerGradedHead},
    {"peerGradeLead", &LearnerTexts::peerGradeLead},
    {"peerBelowPass", &LearnerTexts::peerBelowPass},
    {"peerStepCompleted", &LearnerTexts::peerStepCompleted},
    {"peerCourseCompleted", &LearnerTexts::peerCourseCompleted},
    {"backToCell", &LearnerTexts::backToCell},
};

// Codes other than 1 and 2 fall to English. For() turns away codes outside 0..2 first, but a
// direct call to Load() does not.
const char* Folder(int language) { return language == 1 ? "pt" : language == 2 ? "es" : "en"; }

}  // namespace

LearnerTexts LearnerTexts::Load(const std::string& contentDir, int language) {
    LearnerTexts texts;
    std::string path = contentDir + "/text/" + Folder(language) + "/messages.json";
    std::optional<nlohmann::json> doc;
    if (auto file = mv::ReadWholeFile(path, mv::FileAccess::Normal); file && file.value().exists)
        doc = mv::ParseJson(file.value().bytes);
    // Covers an unreadable or absent file, a failed parse and valid JSON of another kind, such as
    // an array. The empty object put in its place lets the loop below run as usual and give every
    // member its key name.
    if (!doc || !doc->is_object()) {
        mv::log::Warn("messages missing or not a JSON object: " + path);
        doc = nlohmann::json::object();
    }
    for (const auto& [key, member] : kKeys) {
        auto it = doc->find(key);
        // The type test matters because get<std::string>() throws on a number or null. A file
        // holding only "loading" fills that member, while tryAgain becomes the text "tryAgain".
        if (it != doc->end() && it->is_string()) {
            texts.*member = it->get<std::string>();
        } else {
            mv::log::Warn(std::string("message missing: ") + key + " in " + path);
            texts.*member = key;
        }
    }
    return texts;
}

const LearnerTexts* LearnerTexts::For(const mv::Engine& engine, int language) {
    // Callers must check for null: -1 (not chosen) is not resolved by the device language here.
    if (language < 0 || language > 2) return nullptr;
    // One table per content folder and language for the whole run (main thread only).
    static std::map<std::pair<std::string, int>, LearnerTexts> tables;
    auto key = std::make_pair(engine.config().contentDir, language);
    auto it = tables.find(key);
    // The file is read only on a miss, so later changes to it do not show until the next run.
    if (it == tables.end()) it = tables.emplace(key, Load(key.first, language)).first;
    // Map entries keep their address when others are added and none is erased, so the pointer
    // holds for the run.
    return &it->second;
}

}  // namespace moravel
