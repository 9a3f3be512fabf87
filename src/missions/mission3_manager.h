// Mission 3: a question about the cycle, then the reticulum and the membrane. Steps 0 to
// 5; step 6 is the end.
#pragma once

#include "missions/cycle_mission_manager.h"

#include <vector>

namespace mv {
class Collider;
}

namespace moravel {

class Mission3Manager : public CycleMissionManager {
public:
    mv::Ref<mv::GameObject> btnOpenREL, btnOpenMemb;
    std::vector<mv::Ref<mv::Collider>> collidersStep0;
    std::vector<mv::Ref<mv::Collider>> collidersStep3;
    mv::Ref<mv::GameObject> minigameDrop1;
    int currentREL = 0;
    int aux = 0;

    int missionId() const override { return 3; }
    int finalStep() const override { return 6; }

    void StartCurrentStep() override;
    void ShowQuiz1();
    void ClickedREL(int relId) { currentREL = relId; }
    void ShowMessage3();

protected:
    void StartMission() override;
    void EnterStep(int step) override;
    void AdjustTip() override;
    void AfterMessageClosed(int id) override;
    std::string BeginHeading(int language) const override;
};

}  // namespace moravel
