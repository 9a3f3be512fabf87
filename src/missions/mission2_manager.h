// Mission 2: the G1 phase, DNA replication with its enzymes and Okazaki fragments, and the
// order of the phases of the cycle. Steps 0 to 9; step 10 is the end.
#pragma once

#include "missions/cycle_mission_manager.h"

#include <array>

namespace mv {
class Collider;
}

namespace moravel {

class Mission2Manager : public CycleMissionManager {
public:
    mv::Ref<mv::GameObject> btnOpenConteudo;
    std::array<mv::Ref<mv::Collider>, 2> collidersStep4;
    mv::Ref<mv::GameObject> minigameLegendas, minigameCartas1, minigameCartas2, minigameDrop4;
    mv::Ref<mv::GameObject> quiz3;

    int missionId() const override { return 2; }
    int finalStep() const override { return 10; }

    void StartCurrentStep() override;
    void ShowGameLegendas();
    void ShowGameCards();

    // The rotating legend hints of step 2, by index and language code.
    static const std::string& LegendTip(int index, int language);

protected:
    void EnterStep(int step) override;
    void AdjustTip() override;
    void HintOpened() override;
    void AfterMessageClosed(int id) override;
    std::string BeginHeading(int language) const override;
};

}  // namespace moravel
