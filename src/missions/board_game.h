// The board game that ends missions 2 and 3 (and mission 1): three paths of three question
// squares and a final square. A right answer turns a square into a hint about the name
// at the end of its path; at the final square the learner types that name. Three right
// names end the board.
#pragma once

#include "missions/key_targets.h"
#include "platform/core/object.h"

#include <glm/glm.hpp>

#include <array>
#include <string>
#include <vector>

namespace mv {
class Button;
class InputField;
class Label;
class TextMesh;
}  // namespace mv

namespace moravel {

class MissionManager;
class MinigameTabuleiro;

struct QuizAnswer {
    std::string answer;
    bool isCorrect = false;
};

class ClickCasaTabuleiro;

struct QuizQuestions {
    mv::Ref<mv::TextMesh> casaTxt;
    mv::Ref<ClickCasaTabuleiro> casaScript;
    std::string question;
    std::vector<QuizAnswer> answers;
    std::string dica;
    std::string dicaQuestao;
    std::string urlDicaQuestao;
    bool hasNDA = false;
};

struct Path {
    std::string finalAnswer;
    std::vector<QuizQuestions> questions;  // one per question square
};

// A square of the board.
class ClickCasaTabuleiro : public mv::Component, public KeyTap {
public:
    bool canShowTip = false;  // answered: shows its hint on hover and no longer opens
    mv::Ref<MinigameTabuleiro> minigameTabuleiro;
    int pathId = 0;
    int casaId = 0;  // 3: the final square

    void OnPointerDown() override { pressed_ = true; }
    void OnPointerUp() override;
    void OnPointerEnter() override;
    void OnPointerExit() override;
    void Tapped() override;  // opens the square's question (or its final name)

private:
    bool pressed_ = false;
};

class MinigameTabuleiro : public mv::Component {
public:
    std::string currentURLtoOpen;
    mv::Ref<mv::GameObject> btnURLDica;
    int missionId = 1;
    int nCorrects = 0;
    std::array<mv::Ref<mv::TextMesh>, 3> nomesVesiculas;
    std::array<mv::Ref<mv::InputField>, 3> answersVesiculas;
    std::array<mv::Ref<mv::GameObject>, 3> panelFinalName;
    std::vector<mv::Ref<mv::Label>> finalTipsPath0, finalTipsPath1, finalTipsPath2;
    mv::Ref<mv::GameObject> panelTip;
    mv::Ref<mv::Label> txtTip;
    mv::Ref<mv::GameObject> colliderOver;
    mv::Ref<mv::Label> textQuestion;
    std::array<mv::Ref<mv::Label>, 4> textAnswers;
    std::array<mv::Ref<mv::GameObject>, 4> buttonAnswers;
    std::array<Path, 3> paths;
    mv::Ref<MissionManager> manager;  // the controller of missionId's scene
    mv::Ref<mv::GameObject> panelQuizVesiculas;
    mv::Ref<mv::GameObject> panelNomesVesiculas;
    std::array<mv::Ref<mv::GameObject>, 3> firstPathCase;
    std::vector<mv::Ref<mv::GameObject>> path0objs, path1objs, path2objs;  // item 3: the final square
    int currentPath = 0;
    int currentCasa = 0;
    // Mission 1: the vesicle that flies to the end of each path named right, one at a time.
    std::vector<mv::Ref<mv::GameObject>> vesicula0;
    std::array<glm::vec3, 3> finalVesicula0Pos{};

    void SelectCasa(int casaId, int pathId);
    void SelectAnswerQuizTabuleiro(int id);
    void AnswerVesicula(int i);
    void BackToBoard(int i);
    void restoreInputColor(int i);
    void SelectPath(int id);
    void UnlockPath(int pathId);
    void OpenURL();
    void ShowTip(const std::string& text, bool shown);
    void ShowNewVesicule();
    void HideVesicule();

private:
    std::vector<mv::Ref<mv::GameObject>>& PathObjects(int i);
    std::vector<mv::Ref<mv::Label>>& FinalTips(int i);
    void FadeFlown(int index);
};

}  // namespace moravel
