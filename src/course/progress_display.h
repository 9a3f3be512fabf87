// What the cell scene shows of the learner's progress: the logged-in view, each module's
// percentage or completion mark, the selected module's check icons and grades, the course
// bar and its line, and the peer review button's state. Always recomputed from the learner
// record.
#pragma once

namespace moravel {

class ManagerCell;

class ProgressDisplay {
public:
    explicit ProgressDisplay(ManagerCell& cell) : cell_(cell) {}

    // Name and class, module 1 done, login entry points hidden, logout shown.
    void ShowLoggedInView();
    void RecoverProgress();
    void UpdateAllProgress();
    void UpdateProgressBar();
    void UpdateModule(int idModule);
    void ForceUpdateModule(int idModule);
    // The chosen module's bare title: no ticks, grades or bar.
    void ShowLoggedOutModule(int idModule);

private:
    void ShowModuleDetail(int idModule, bool gradeRules);

    ManagerCell& cell_;
};

}  // namespace moravel
