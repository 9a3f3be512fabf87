#include "course/progress_reply.h"

#include "platform/io/text.h"

#include <cmath>

namespace moravel {

namespace {

constexpr int kFirstDownloadedModule = MEMBRANES;
constexpr int kLastDownloadedModule = FINALASSESSMENT;

int EntryOfKind(const std::string& letter) {
    for (int k = 0; k < 4; ++k)
        if (letter.size() == 1 && letter[0] == kEntryLetters[k]) return k;
    return CONTENT;
}

}  // namespace

void ApplyProgressReply(const std::string& body, std::vector<Submodulos>& modules,
                        std::vector<std::string>* rejected) {
    auto reject = [&](const std::string& entry) {
        if (rejected) rejected->push_back(entry);
    };
    for (const std::string& entry : mv::Split(body, '@')) {
        std::vector<std::string> f = mv::Split(entry, '#');
        if (f.size() < 3) {
            reject(entry);
            continue;
        }
        double value = kNotDone;
        if (f[2] != "-1") {
            // The server sends unsigned decimals; anything else would corrupt the record.
            auto parsed = mv::ParseDouble(f[2]);
            if (!parsed || *parsed < 0.0 || !std::isfinite(*parsed)) {
                reject(entry);
                continue;
            }
            value = *parsed;
        }
        int module = mv::ParseInt(f[0]).value_or(MEMBRANES);
        if (module < kFirstDownloadedModule || module > kLastDownloadedModule ||
            module >= static_cast<int>(modules.size())) {
            reject(entry);
            continue;
        }
        modules[module].progresso[EntryOfKind(f[1])] = value;
    }
}

int AchievedEntries(const Submodulos& module, float limitGrade) {
    int a = 0;
    for (int k = 0; k < 4; ++k) {
        double v = module.progresso[k];
        if (v == kNotDone) continue;
        if ((k == FIXING_GAMES || k == ASSESSMENT) && v < limitGrade) continue;
        ++a;
    }
    return a;
}

float CourseFraction(int achievedEntries, int missionsDone, int peerReviewDone) {
    return static_cast<float>(achievedEntries + 2 * missionsDone + 4 * peerReviewDone + 1) / 59.0f;
}

}  // namespace moravel
