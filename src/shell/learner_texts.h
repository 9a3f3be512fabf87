// The messages the course code itself writes into labels (connection failures, login and
// sign-up results, progress lines, captions that change with the language), one table per
// language, read once from content/text/<lang>/messages.json. Texts that scene builders
// place are read from the same folder by the builders.
#pragma once

#include <string>

namespace mv {
class Engine;
}

namespace moravel {

struct LearnerTexts {
    // Start-up.
    std::string loading;      // intro loading label
    std::string probeFailed;  // the reachability probe failed
    std::string tryAgain;     // its restart button
    // Server calls.
    std::string noInternet;      // login, sign-up and peer review network failure
    std::string connecting;      // waiting for the login's progress download
    std::string downloadFailed;  // progress download failed
    // Account.
    std::string classMissing;  // the class code names no class
    std::string wrongCredentials;
    std::string signUpRefused;
    std::string emailTaken;
    std::string signUpSucceeded;
    std::string loggedOut;  // course progress label after a logout
    std::string loggedAs;   // followed by the name
    // Progress line, after the learner's name.
    std::string progressArrived;  // download arrived, before any sum
    std::string courseProgress;   // followed by the percentage
    // Language toggle caption of the language it switches to.
    std::string languageCaption;
    // Ranking headings.
    std::string rankingName;
    std::string rankingPoints;
    // Peer review: its uploads, the answer fields and the status ("Before" n "After").
    std::string peerRefused;
    std::string peerNothingToReview;
    std::string peerSendingAnswers;
    std::string peerAnswersAccepted;
    std::string peerEssaysCompleted;  // followed by the date and "."
    std::string peerSendingReview;
    std::string peerReviewAccepted;
    std::string peerReviewedBefore, peerReviewedAfter;  // reviews given
    std::string peerUntouchedAnswer;                    // an answer field nobody wrote in
    std::string peerReceivedBefore, peerReceivedAfter;  // reviews received
    std::string peerGradedHead;
    std::string peerGradeLead;  // before the final grade
    std::string peerBelowPass;  // after a final grade below the pass mark
    std::string peerStepCompleted;
    std::string peerCourseCompleted;
    std::string backToCell;

    // The table of a language code, loaded on first use from the engine's content folder;
    // nothing outside 0..2. A key missing from the file is logged and shows as its name.
    static const LearnerTexts* For(const mv::Engine& engine, int language);
    static LearnerTexts Load(const std::string& contentDir, int language);
};

}  // namespace moravel
