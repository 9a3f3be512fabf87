#pragma once
// Every text of the professor area, one table per language (labels_en/pt/es.cpp), and the
// choice of language for a request.
#include <array>
#include <string>

#include "http/http_server.h"

namespace moravel::server {

struct Labels {
  const char* code;  // "en", "pt", "es"
  const char* languageName;
  char csvSeparator;
  char decimalMark;
  std::array<const char*, 13> modules;       // modules 2 to 14
  std::array<const char*, 4> kinds;          // content, challenge, fixing games, assessment
  std::array<const char*, 4> kindsAchieved;  // chart legend
  const char* professorArea;
  const char* myClasses;
  const char* signOut;
  const char* joinHint;
  const char* noClasses;
  const char* classCol;
  const char* codeCol;
  const char* learnersCol;
  const char* classCode;
  const char* learnerCount;  // "learner(s)"
  const char* downloadCsv;
  const char* overview;
  const char* learner;
  const char* coursePercent;
  const char* modulesPassed;
  const char* finalAssessment;
  const char* points;
  const char* lastActive;
  const char* essays;
  const char* missions;
  const char* reviewsReceivedGiven;
  const char* essaysNotSent;
  const char* essaysReviews;  // followed by "n/2"
  const char* essayGrade;
  const char* never;
  const char* sortBy;
  const char* progressPerModule;
  const char* chartLabel;
  const char* of;
  const char* legend;
  const char* moduleDetail;
  const char* solved;
  const char* opened;
  const char* flaggedTitle;
  const char* noDiverging;
  const char* diverging;
  const char* reviewScores;
  const char* reviewers;
  // Learner page.
  const char* attempts;
  const char* module;
  const char* activity;
  const char* grade;
  const char* when;
  const char* record;
  const char* noAttempts;
  const char* attemptOf;
  const char* question;
  const char* reviewsReceived;
  const char* counting;
  const char* finalGrade;
  const char* noGradeYet;
  const char* reviewer;
  const char* levels;
  const char* score;
  const char* countsTowardGrade;
  const char* counts;
  const char* notCountedNoEssays;
  const char* setAsideByYou;
  const char* countAgain;
  const char* setAside;
  const char* noEssays;
  const char* reviewsGiven;
  const char* author;
  const char* noReviewsGiven;
  const char* missionAttempts;
  const char* mission;
  const char* progress;
  const char* logs;
  const char* noMissions;
  // Essays needing attention and class management.
  const char* computedGrade;
  const char* yourGrade;
  const char* setGrade;
  const char* askReview;
  const char* reviewRequested;
  const char* attentionTitle;
  const char* noAttention;
  const char* fewReviews;
  const char* days;
  const char* belowPass;
  const char* removeLearner;
  const char* newClass;
  const char* create;
  const char* rename;
  const char* className;
  const char* manageClass;
  const char* reasons;
  const char* actions;
  const char* openEssay;
  // Attempts the server judged otherwise than their record.
  const char* attemptsToCheck;
  const char* noFlaggedAttempts;
  const char* recordJudged;
  const char* answersOtherwise;
  const char* judgedNote;
  // Module view and readable attempts.
  const char* modulesTitle;
  const char* reached;
  const char* attemptsCount;
  const char* averageBest;
  const char* passed;
  const char* questions;
  const char* answered;
  const char* successRate;
  const char* wrongAnswers;
  const char* hardest;
  const char* noAnswers;
  const char* right;
  const char* wrong;
  const char* answer;
  // The module of the class with the largest share of failing graded results.
  const char* hardestModule;
  const char* gradedBelowPass;
  // Mission steps.
  const char* step;
  const char* duration;
  const char* hints;
  const char* mistakes;
  // Refusals.
  const char* openFromApp;
  const char* onlyProfessors;
  const char* signedOut;
  const char* notFound;
  const char* notFoundText;
};

extern const Labels kLabelsEn;
extern const Labels kLabelsPt;
extern const Labels kLabelsEs;

const Labels& LabelsFor(const std::string& code);  // English for anything unknown
// The "lang" parameter, then the language cookie, then the browser's Accept-Language.
const Labels& RequestLabels(const HttpRequest& req);
constexpr const char* kLangCookie = "moravel_lang";

}  // namespace moravel::server
