// Where every activity of the course is opened from the cell scene: the module content,
// challenge and fixing games inside the scene; the assessment (after the camera hand-over),
// the organelle quiz, the legacy explorer and the missions in scenes of their own; and the
// module menu's gate that asks for a login first.
#pragma once

namespace moravel {

class ManagerCell;

class ActivityLauncher {
public:
    explicit ActivityLauncher(ManagerCell& cell) : cell_(cell) {}

    void OpenContent();
    void OpenAnexo();
    void CloseContent();
    void OpenChallenge();
    void CloseChallenge();
    void OpenFixingGames();
    void CloseFixingGames();
    void OpenAssessment();
    void OpenOrganeleQuiz();
    void LoadOldVersion();
    void OpenPanelMissions(bool b);
    void ShowMission(int id);
    void GoToLevel(int id);
    void ShowPeerLocked(bool b);
    void Gate(int id);

private:
    bool LoggedIn() const;

    ManagerCell& cell_;
};

}  // namespace moravel
