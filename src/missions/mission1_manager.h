// Mission 1: a lysosomal protein from its gene to its vesicle. TFEB enters the nucleus and
// binds the chromosome, two label boards on DNA and RNA, the messenger RNA leaves through a
// pore, the ribosome is assembled and builds MET-LYS-PRO-SER codon by codon, the ribosome
// reaches the rough ER, the signal-recognition minigame, glycosylation, two quizzes, the
// Golgi, the enzyme, clathrin and board minigames. Steps 0 to 14; step 15 is the end.
#pragma once

#include "missions/mission1_layout.h"
#include "missions/mission_manager.h"

#include <array>
#include <string>
#include <vector>

namespace mv {
class Collider;
}

namespace moravel {

class MinigameClatrina;
class MinigameEnzymeP;
class DragAndDropMission;

class Mission1Manager : public MissionManager {
public:
    mv::Ref<mv::GameObject> panelStartGame;
    mv::Ref<MinigameClatrina> minigameClatrina;
    mv::Ref<MinigameEnzymeP> minigameEnzymeP;
    mv::Ref<mv::GameObject> minigameDragPRS;
    mv::Ref<mv::GameObject> RNA, RNA2;
    mv::Ref<mv::GameObject> panelMessage, panelMessage2, panelMessage3, panelMessage4, panelMessage5, panelMessage6;
    mv::Ref<mv::GameObject> panelQuiz1, panelQuiz2;
    int nRibossomos = 0;
    int drag1corrects = 0, drag2corrects = 0;
    std::vector<int> correctAnswers;
    std::vector<mv::Ref<DragAndDropMission>> slots;
    std::vector<mv::Ref<mv::GameObject>> slotPlaces;
    mv::Ref<mv::GameObject> dragAndDrop1, dragAndDrop2;
    mv::Ref<mv::GameObject> whiteBG, DNAimg;
    std::vector<int> correctAnswers2;
    std::vector<mv::Ref<DragAndDropMission>> slots2;
    std::vector<mv::Ref<mv::GameObject>> slotPlaces2;
    mv::Ref<mv::GameObject> tfeb;
    std::vector<mv::Ref<mv::GameObject>> step0objects, step1objects, step3objects;
    int stepSintese = 0;
    mv::Ref<mv::GameObject> DragAreaSubunidade, DragAreaSubunidadeMaior;
    mv::Ref<mv::GameObject> subunidadeMenor, subunidadeMaior;
    mv::Ref<mv::GameObject> MET, LYS, PRO, SER;
    std::array<mv::Ref<mv::GameObject>, 3> EPA;
    mv::Ref<mv::GameObject> aaMET, aaLYS, aaPRO, aaSER;
    std::vector<mv::Ref<mv::GameObject>> trailSintese, trailREG;
    mv::Ref<mv::GameObject> ribossomo1;
    std::string ribossomoPrefab, ribossomoSemFitaPrefab;  // template names
    mv::Ref<mv::GameObject> closeButton4;
    mv::Ref<mv::GameObject> wrongClickColliderRibossom, wrongClickColliderGolgi;
    Mission1Layout layout2D;  // where the 2D games spawn and line up their pieces

    // How many times longer the falling games' times last (the learner's more-time setting).
    float TimedStretch();

    int missionId() const override { return 1; }
    int finalStep() const override { return 15; }
    float progressFactor() const override { return 1.0f / 15.0f; }
    std::string endText() const override { return "Fim da missão 1"; }

    void NextStepSintese();
    void JoinLYS();
    void JoinPRO();
    void JoinSER();
    void FinishSintese();

    void OpenMessagePanel(bool b);
    void OpenMessage2Panel(bool b);
    void OpenMessage3Panel(bool b);
    void OpenMessage4Panel(bool b);
    void OpenMessage5Panel(bool b);
    void OpenMessage6Panel(bool b);

    void CorrectDropedAnswer(bool correct, const std::string& name);
    void CorrectDropedAnswer2(bool correct, const std::string& name);

    void StartMinigamePRS();
    void SpawnRibossom();
    void MinijogoPRSCorrect(bool b);

    void Quiz1Answer();
    void ShowMessage5();
    void ShowQuiz2();
    void Quiz2Answer();

    void ShowMinigameEnzyme();
    void FinishEnzymeMinigame();
    void OpenMessagesPanel5();
    void OpenMessagesPanel8();
    void ShowMinigameClatrina();
    void MinijogoClatrinaCorrect(bool b);
    void FinishClatrinaMinigame();
    void ShowMinigameTabuleiro();
    void FinishTabuleiroGame();

    void PauseGame(bool b) override;  // resuming also hides the start panel
    void WatchVideo(const std::string& url) override;
    void PlayAnimationGlicosilacao();
    void ShowSimulation();

    // The synthesis hints of sub-steps 1 and 2, by language code (empty outside 0..2).
    static std::string SinteseTip(int subStep, int language);

protected:
    void StartMission() override;
    bool TipAfterEntry() const override { return true; }
    void AdjustTip() override;
    void EnterStep(int step) override;
    void AfterMessageClosed(int id) override;

private:
    void ShowAll(const std::vector<mv::Ref<mv::GameObject>>& objects, bool shown);
    void ColliderOn(const mv::Ref<mv::GameObject>& object, bool on);
    void FadeObject(const mv::Ref<mv::GameObject>& object, float alpha, float seconds, float delay);
    void MoveLocal(const mv::Ref<mv::GameObject>& object, glm::vec3 to, float seconds, float delay);
    void ChainAdvance(const mv::Ref<mv::GameObject>& aminoAcid, glm::vec3 site, const mv::Ref<mv::GameObject>& carrier,
                      glm::vec3 ribosome, std::function<void()> joined, std::function<void()> ribosomeArrived);
    void PlayFullScreen(const std::string& video);
};

}  // namespace moravel
