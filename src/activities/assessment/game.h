// The module assessment: `Game` loads the module's bank, plays its questions one after
// another in the panel of their kind (complete, memory, fill the blank, choice, hangman),
// records every answer in the attempt record, sends it to the course server at the end and
// keeps the better grade in the learner record.
//
// Sections of the implementation: game.cpp (flow, lives, grade, leaving) ·
// game_modes.cpp (the four panel kinds) · game_hangman.cpp (hangman board and letters)
#pragma once

#include "activities/assessment/assessment_texts.h"
#include "activities/assessment/hangman_layout.h"
#include "activities/banks/question_records.h"
#include "platform/core/object.h"
#include "platform/core/task.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace mv {
class Label;
class Bar;
class Button;
class InputField;
class TextMesh;
}  // namespace mv

namespace moravel {

class Manager;
class BtnTecla;

class Game : public mv::Component {
public:
    // --- Scene references (set by the scene builder) ---
    mv::Ref<Manager> manager;
    mv::Ref<mv::Label> titleTxt;
    mv::Ref<mv::Label> instructionsTxt;
    mv::Ref<mv::Bar> progressBar;
    mv::Ref<mv::GameObject> complete_panel, memory_panel, drag_panel, choice_panel;
    mv::Ref<mv::GameObject> panelHangManGame;
    mv::Ref<mv::GameObject> resultPanel;
    mv::Ref<mv::Label> grade;
    mv::Ref<mv::GameObject> loadingTxtCloseBtn;
    std::vector<mv::Ref<mv::GameObject>> lives;
    // Bank files per module index, one array per language.
    std::vector<std::string> bancoPerguntas, bancoPerguntasPT, bancoPerguntasES;
    std::vector<AssessmentQuestion> assessmentQuestions;
    std::string wrongAudio;
    mv::Ref<mv::GameObject> btnRestartGame;
    mv::Ref<mv::Label> lbScore;
    std::vector<float> scoring;
    std::vector<int> questionNMistakes;
    std::array<AssessmentTexts, 3> texts;

    // Panels of the four kinds.
    mv::Ref<mv::Label> complete_perguntaTxt;
    mv::Ref<mv::InputField> complete_answerInput;
    mv::Ref<mv::Button> complete_confirmButton;
    mv::Ref<mv::Label> memory_perguntaTxt;
    std::vector<mv::Ref<mv::Button>> memory_alternativesBtns;
    mv::Ref<mv::Button> memory_confirmButton;
    mv::Ref<mv::Label> drag_perguntaTxt;
    std::vector<mv::Ref<mv::Button>> drag_alternativesBtns;
    mv::Ref<mv::Button> drag_confirmButton;
    mv::Ref<mv::Label> choice_perguntaTxt;
    std::vector<mv::Ref<mv::Button>> choice_alternativesBtns;

    // Hangman board and keyboard.
    mv::Ref<mv::TextMesh> questionTxt;
    std::string LetraFundoPrefab, LetraSemFundoPrefab;  // template names
    mv::Ref<mv::GameObject> keyboard, keyboardFundo;
    std::vector<mv::Ref<BtnTecla>> keyboardKeys;
    mv::Ref<mv::GameObject> btnNextQuestion;
    HangmanLayout hangmanLayout;  // set by the board's builder at a larger text size
    float hangmanHeight = 0.0f;   // world units the board laid out so takes, from its top
    std::vector<std::string> finalHangmanWord;
    glm::vec4 keyBlockedColor{0.45f, 0.45f, 0.5f, 1.0f};
    std::string keySound;
    std::vector<std::string> sounds;

    // --- Game state ---
    int currentQuestion = 0;
    int nQuestions = 0;
    std::string infoQuestions;
    float startedQuestionTime = 0.0f;
    std::string chosenMemoryAlternative;
    const std::string lacunaStr = " ____________ ";
    int nLives = 3;
    glm::vec3 lifeInitialSize{1.0f};
    std::string currentWord;
    std::vector<mv::Ref<mv::GameObject>> letrasObjs;
    int nAcertos = 0;
    int finalHangmanWordLength = 0;
    glm::vec4 keyOriginalColor{1.0f};
    mv::Ref<BtnTecla> currentKey;

    void Start() override;

    void LoadBancoPerguntas();
    void shuffle(std::vector<std::string>& arr);
    void shuffleQuestions(std::vector<AssessmentQuestion>& arr);
    void ShowQuestion(int number);
    void ShowNextAssessmentQuestion();
    mv::Task RequestGrade();
    void UpdateProgressBarSize(float f);
    void RemoveLife();
    void QuitAssessment();
    void CalculateFinalScore();

    void UpdateCompleteInput();
    void CheckAnswerCompleteQuestion();
    void ChooseMemoryAlternative(int i);
    void CheckAnswerMemoryQuestion();
    void ChooseChoiceAlternative(int i);

    void MountWord(const std::string& wordStr);
    void CheckChar(BtnTecla& key, const std::string& character);
    void CheckAnswerHangman();
    static std::string RemoveAcentos(const std::string& letra);
    void ResetKeyboard();
    void ShowEndQuestionButtons(bool b);
    void ShowOnlyNextQuestionButtons(bool b);
    void UpdateQuestionText(const std::string& text);
    void ErrouPalavra();

    // What the word row shows: each tile's letter when revealed, "_" when still hidden, a
    // space for a gap (for scripts and tests).
    std::string BoardAsShown() const;
    float WordScale() const;  // the uniform scale of "PalavraQuestao"
    // The question on screen: its id, and its alternatives joined by "|" in button order.
    std::string CurrentId() const;
    std::string CurrentAlternatives() const;

    // The language code read from the preferences (absent reads 0).
    int language() const;

private:
    const AssessmentTexts* TextsOf(int language) const;
    std::string Numbered(const AssessmentQuestion& q) const;  // "N. " + questionTxt1
    const AssessmentQuestion& Current() const { return assessmentQuestions[currentQuestion]; }
    mv::GameObject* PanelOf(ASSESSMENT_QUESTION kind) const;
    void FillPanel(const AssessmentQuestion& q);
    void ShowHangman(const AssessmentQuestion& q);
    void PlaceTiles(mv::GameObject& row, const std::u16string& word);
    void Record(const std::string& answer, bool correct, mv::GameObject* panel);
    void AppendEntryStart();
    int SecondsOnQuestion() const;
    void Play(const std::string& clip);
    bool answering_ = false;  // the current question still takes an answer
};

}  // namespace moravel
