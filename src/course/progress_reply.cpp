/*
 * Parses a downloaded progress body into items, then writes them into the learner record. The two
 * counting functions only read their arguments, and the count from AchievedEntries, summed over
 * modules, is meant for CourseFraction.
 */
#include "course/progress_reply.h"

namespace moravel {

void ApplyProgressReply(const std::string& body, std::vector<Submodulos>& modules, std::vector<std::string>* rejected) {
    ProgressReply reply = ParseProgressEntries(body);
    if (rejected) rejected->insert(rejected->end(), reply.rejected.begin(), reply.rejected.end());
    ApplyProgressItems(reply.items, modules);
}

void ApplyProgressItems(const std::vector<ProgressItem>& items, std::vector<Submodulos>& modules) {
    // An item whose module has no slot in `modules` is dropped here without reaching `rejected`.
    for (const ProgressItem& item : items)
        if (item.module >= 0 && item.module < static_cast<int>(modules.size()))
            modules[item.module].progresso[item.entry] = item.value;
}

int AchievedEntries(const Submodulos& module, float limitGrade) {
    int a = 0;
    for (int k = 0; k < 4; ++k) {
        double v = module.progresso[k];
        if (v == kNotDone) continue;
        // With a limit of 7, a grade of 6.9 is left out and 7 counts.
        if ((k == FIXING_GAMES || k == ASSESSMENT) && v < limitGrade) continue;
        ++a;
    }
    return a;
}

float CourseFraction(int achievedEntries, int missionsDone, int peerReviewDone) {
    // Twelve modules with four entries give 48, three missions 6, the review 4 and the constant 1:
    // 59.
    return static_cast<float>(achievedEntries + 2 * missionsDone + 4 * peerReviewDone + 1) / 59.0f;
}

}  // namespace moravel
