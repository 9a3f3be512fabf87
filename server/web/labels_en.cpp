/*
 * Defines the English texts of the professor area as a single constant. LabelsFor and
 * RequestLabels return it for the code "en" and also when they recognise no language, so its
 * wording reaches people whose language has no table. ClassResultsCsv takes headings, separator
 * and decimal mark from the table it is given, which makes some of these words part of the
 * downloaded file too. The values are plain characters and pointers to string literals, so the
 * table is ready before any dynamic initialization runs and owns no memory.
 */
#include "web/labels.h"

namespace moravel::server {

// The initializers must follow the order in which Labels declares its fields, so a new text goes
// at the matching place. modules is indexed by module number minus 2: Plasma membrane is module 2
// and Final assessment, the thirteenth entry, is 14. noClasses contains a code element, so
// escaping it would show the tags as text. legend quotes the words of solved and opened, and both
// legend and belowPass spell out the pass mark of 70; change them together. answersOtherwise opens
// a parenthesis that it leaves for the printing code to close.
const Labels kLabelsEn = {
    .code = "en", .languageName = "English", .csvSeparator = ',', .decimalMark = '.',
    .modules = {"Plasma membrane", "Centrioles and cytoskeleton", "Cell surface", "Nucleus", "Ribosomes",
                "Smooth endoplasmic reticulum", "Rough endoplasmic reticulum", "Golgi apparatus", "Lysosomes",
                "Mitochondria", "Cell cycle", "Cell signalling", "Final assessment"},
    .kinds = {"Content read", "Challenge", "Fixing games", "Assessment"},
    .kindsAchieved = {"Content read", "Challenge solved", "Fixing games passed", "Assessment passed"},
    .professorArea = "Professor area", .myClasses = "My classes", .signOut = "Sign out",
    .joinHint = "Learners join a class by typing its code at login.",
    .noClasses = "No classes yet. An administrator creates them with <code>moravel-server create-class</code>.",
    .classCol = "Class", .codeCol = "Code", .learnersCol = "Learners", .classCode = "Class code",
    .learnerCount = "learner(s)", .downloadCsv = "Download CSV", .overview = "Learners",
    .learner = "Learner", .coursePercent = "Course %", .modulesPassed = "Modules passed",
    .finalAssessment = "Final assessment", .points = "Points", .lastActive = "Last active", .essays = "Essays",
    .missions = "Missions", .reviewsReceivedGiven = "Reviews received / given", .essaysNotSent = "not sent",
    .essaysReviews = "reviews", .essayGrade = "grade", .never = "never", .sortBy = "Sort by",
    .progressPerModule = "Progress per module", .chartLabel = "Share of learners per module", .of = "of",
    .legend = "Grades are the best ones; 70 passes, failing grades are marked. \"-\" means not done. "
              "Challenge: \"solved\", or \"opened\" when opened or revealed.",
    .moduleDetail = "Every module, entry by entry", .solved = "solved", .opened = "opened", .flaggedTitle = "Peer reviews to check",
    .noDiverging = "No diverging peer reviews.", .diverging = "diverging", .reviewScores = "Review scores",
    .reviewers = "Reviewers",
    .attempts = "Attempts", .module = "Module", .activity = "Activity", .grade = "Grade", .when = "When",
    .record = "record", .noAttempts = "No attempts yet.", .attemptOf = "Attempt of", .question = "Question",
    .reviewsReceived = "Reviews received", .counting = "counting", .finalGrade = "final grade",
    .noGradeYet = "no grade yet", .reviewer = "Reviewer", .levels = "Levels (criteria 1/2/3)", .score = "Score",
    .countsTowardGrade = "Counts toward the grade", .counts = "counts",
    .notCountedNoEssays = "not counted: the reviewer has sent no essays in this class",
    .setAsideByYou = "set aside by you", .countAgain = "Count it again", .setAside = "Set aside",
    .noEssays = "No essays sent yet.", .reviewsGiven = "Reviews given", .author = "Author",
    .noReviewsGiven = "No reviews given yet.", .missionAttempts = "Mission attempts", .mission = "Mission",
    .progress = "Progress", .logs = "logs", .noMissions = "No mission attempts yet.",
    .computedGrade = "computed grade", .yourGrade = "your grade", .setGrade = "Set grade (empty: computed)", .askReview = "Ask for another review", .reviewRequested = "another review requested", .attentionTitle = "Essays needing attention", .noAttention = "No essays need attention.", .fewReviews = "fewer than two reviews after", .days = "days", .belowPass = "final grade below 70", .removeLearner = "Remove from class", .newClass = "New class", .create = "Create", .rename = "Rename", .className = "Class name", .manageClass = "Manage the class", .reasons = "Why", .actions = "What you can do", .openEssay = "open",
    .attemptsToCheck = "Attempts to check", .noFlaggedAttempts = "No attempts judged otherwise by their record.", .recordJudged = "record judged", .answersOtherwise = "answer(s) otherwise (its own grade:", .judgedNote = "Grades of the assessment and fixing games are the server's own judgement of each answer against the question bank; an attempt whose record judged itself otherwise is flagged.",
    .modulesTitle = "Modules", .reached = "Learners who reached it", .attemptsCount = "Attempts", .averageBest = "Average best grade", .passed = "Passed", .questions = "Questions", .answered = "Answers", .successRate = "Right", .wrongAnswers = "Most frequent wrong answers", .hardest = "hardest", .noAnswers = "No answers yet.", .right = "right", .wrong = "wrong", .answer = "Answer",
    .step = "Step", .duration = "Time", .hints = "Hints", .mistakes = "Mistakes",
    .openFromApp = "Please open the professor area from the app.",
    .onlyProfessors = "Access refused. Only professors can open this area; open it again from the app after "
                      "logging in with a professor account.",
    .signedOut = "You have signed out.", .notFound = "Not found",
    .notFoundText = "No such class or learner in your classes.",
};

}  // namespace moravel::server
