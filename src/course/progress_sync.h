// The progress exchanges of the cell scene: the download after each login, the content and
// challenge updates, and the course-info download of a hosting page's login.
#pragma once

#include "platform/core/task.h"

#include <string>

namespace moravel {

class ManagerCell;

class ProgressSync {
public:
    explicit ProgressSync(ManagerCell& cell) : cell_(cell) {}

    mv::Task LoginUserAndGetProgress();
    mv::Task UpdateContentProgress();
    mv::Task UpdateChallengeProgress();
    mv::Task GetInfo();

private:
    // Sends one module's entry and, once the server has it, records `localValue` there.
    mv::Task PostProgress(int module, std::string kind, std::string value, int entry, double localValue);

    ManagerCell& cell_;
};

}  // namespace moravel
