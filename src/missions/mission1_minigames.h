// Mission 1's 2D minigames: the coat-naming game of the transport vesicles
// (MinigameClatrina), the phosphorylation and receptor-recycling game of the Golgi
// (MinigameEnzymeP with its Enzyme and DragVesiculas tokens), the labels of the DNA and RNA
// boards (DragAndDropMission) and the mission's multiple-choice quizzes (missions::Quiz).
#pragma once

#include "missions/key_targets.h"
#include "missions/mission_quiz.h"
#include "platform/core/object.h"

#include <glm/glm.hpp>

#include <functional>
#include <string>
#include <vector>

namespace mv {
class Collider;
class Label;
}  // namespace mv

namespace moravel {

class Mission1Manager;

// Answer codes: 0 COP1, 1 COP2, 2 Clatrina. Turn items: 0 the COP1 vesicle, 1 the COP2
// vesicle, 2 and 3 the two clathrin vesicles.
class MinigameClatrina : public mv::Component {
public:
    std::vector<int> randomAnswers = std::vector<int>(8, 0);
    std::vector<int> random1{0, 1, 2, 3}, random2{0, 1, 2, 3};
    mv::Ref<Mission1Manager> manager;
    mv::Ref<mv::GameObject> panelQuizClatrina, HighlightObject;
    mv::Ref<mv::GameObject> COP1_1, COP1_2, COP1_3, COP1_4, COP1_5, COP2, Clatrina1, Clatrina2;
    int currentRightAnswer = -1;
    int nQuestions = 0;
    mv::Ref<mv::GameObject> randomObj;
    mv::Ref<mv::GameObject> COP1_laranja, COP1_verde, COP2_laranja, COP2_verde;
    std::vector<glm::vec3> COP1path, COP1path2, Clatrina1path, Clatrina2path;

    void Start() override;
    void Update() override;
    void StartGame();
    void Shuffle(std::vector<int>& items);
    void HighlightNext();
    void AnswerMinigameClatrina(int option);
    void RestartAll();
    void Finish();

    void MoveClatrina1();
    void Clatrina1Restart();
    void Clatrina1Restart_delay();
    void MoveClatrina2();
    void Clatrina2Restart();
    void Clatrina2Restart_delay();
    void MoveCOP1_1();
    void COP1Path2();
    void COP1_1Restart();
    void COP1_1Restart_delay();
    void MoveCOP2();
    void COP2Restart();
    void COP2Restart_delay();

    static std::string AnswerName(int code);  // "" outside 0..2

private:
    glm::vec3 highlightOffset_{0.0f, 0.0f, 0.2f};
};

class MinigameEnzymeP : public mv::Component {
public:
    mv::Ref<Mission1Manager> manager;
    mv::Ref<mv::GameObject> receptor, enzyme;
    std::string receptorPrefab, enzymePrefab;  // template names
    int nCorrectsReceptor = 0, nCorrectsFosforos = 0;
    float spawnInterval = 7.0f;

    void StartGame();
    float Stretch() const;  // the mission's TimedStretch
    void SpawnReceptor();
    void SpawnEnzyme();
    void ReceptorCorreto(bool b);
    void FosforilacaoCorreta(bool b);
    void CheckEnd();
};

// An enzyme on its way from the cis to the trans face and out: it can take a phosphate
// from 2 s to 7 s and from 8 s to 13 s of its life (every time `stretch` times longer).
// Its life runs on its own clock, which stands still while the keyboard's focus is on it:
// a learner carrying a phosphate to it by Tab finds it where and as it was.
class Enzyme : public mv::Component {
public:
    bool canPhosforilate = false;
    float stretch = 1.0f;
    mv::Ref<mv::GameObject> enzima0, enzima1, enzima2;
    std::vector<glm::vec3> moveOut;

    void Update() override;
    void CanPhosforilateAfter(float seconds);
    void CanPhosforilate() { canPhosforilate = true; }
    void CantPhosforilate() { canPhosforilate = false; }
    void GoCis();
    void GoTrans();
    void MoveToTrans();
    void GoOut();
    void MoveOut();

private:
    // Calls `call` after `seconds` of the enzyme's life.
    void After(float seconds, std::function<void()> call);
    // An even move of its local position (of y alone when `yOnly`), then `done`.
    void Travel(glm::vec3 to, float seconds, bool yOnly, std::function<void()> done);

    struct Pending {
        float at;
        std::function<void()> call;
    };
    struct Trip {
        bool active = false, yOnly = false;
        glm::vec3 from{0.0f}, to{0.0f};
        float start = 0.0f, seconds = 0.0f;
        std::function<void()> done;
    };
    float age_ = 0.0f;
    std::vector<Pending> pending_;
    Trip trip_;
};

// A token of the enzyme game: a falling receptor ("receptor") or a phosphate ("P").
class DragVesiculas : public mv::Component, public KeyCarry {
public:
    std::string id = "P";
    std::string state = "falling";
    mv::Ref<MinigameEnzymeP> minigameEnzymeP;
    bool mouseDown = false;
    glm::vec2 mouseDownPos{0.0f};
    glm::vec3 initialPos{0.0f};
    glm::vec3 offset{0.0f};
    bool correct = false;
    mv::Ref<mv::GameObject> objTarget;
    bool wrong = false;

    void Start() override { initialPos = transform().localPosition; }
    void Update() override;
    void OnPointerDown() override;
    void OnTriggerEnter(mv::Collider& other) override;
    void OnTriggerExit(mv::Collider& other) override;
    void Release();
    void ContinueMoving() { state = "falling"; }

    bool Carrying() const override { return mouseDown; }
    void CarryTo(const mv::GameObject& zone) override { PlaceOver(gameObject(), zone); }
    void LetGo() override { Release(); }
    void PutBack() override;
};

// A label of mission 1's boards: board 1 while `currentStep` is 2, board 2 while it is 3.
class DragAndDropMission : public mv::Component, public KeyCarry {
public:
    mv::Ref<Mission1Manager> manager;
    int currentStep = 2;
    int id = 0;
    bool mouseDown = false;
    glm::vec2 mouseDownPos{0.0f};
    glm::vec3 initialPos{0.0f};
    glm::vec3 offset{0.0f};
    int currentSlot = -1;

    void Start() override { initialPos = transform().position(); }
    void OnPointerDown() override;
    void Update() override;
    void Release();

    bool Carrying() const override { return mouseDown; }
    void CarryTo(const mv::GameObject& zone) override { PlaceOver(gameObject(), zone); }
    void LetGo() override { Release(); }
    void PutBack() override;

    // Slot distance limits of the two boards.
    static constexpr float kLimitBoard1 = 2.0f, kLimitBoard2 = 0.27f;
};

namespace missions {

// Mission 1's quizzes: quiz 1's right option leads to message 5, quiz 2's ends the step.
class Quiz : public mv::Component {
public:
    mv::Ref<Mission1Manager> manager;
    int quizId = 1;
    std::vector<Alternative> alternatives;
    std::vector<mv::Ref<mv::Label>> btnTxt;
    mv::Ref<mv::GameObject> zoomedImg;

    void Start() override;
    void SelectAlternative(int i);
    void ZoomImage(bool b);
};

}  // namespace missions

}  // namespace moravel
