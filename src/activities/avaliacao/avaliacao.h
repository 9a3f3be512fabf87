// The true/false and text assessment: the questions of the true/false-and-text bank of the
// learner's language in bank order, answered once each, then the count of right answers and
// one upload of the answers. A pre-test reports another type to the server.
#pragma once

#include "activities/banks/question_records.h"
#include "platform/core/object.h"
#include "platform/core/task.h"

#include <array>
#include <string>
#include <vector>

namespace mv {
class Bar;
class InputField;
class Label;
}  // namespace mv

namespace moravel::activities {

class Avaliacao : public mv::Component {
public:
    mv::Ref<mv::Label> instructionsTxt;
    std::array<std::string, 3> instructionsStr1;  // true/false questions, by language code
    std::array<std::string, 3> instructionsStr2;  // typed-answer questions
    std::array<std::string, 3> instructionsStr3;  // authored; not shown
    mv::Ref<mv::Label> perguntaTxt;
    std::array<std::string, 3> bancoPerguntas;  // the banks' texts, by language code
    std::vector<QuestionAval> perguntas;
    mv::Ref<mv::GameObject> PanelObj;
    mv::Ref<mv::Bar> progressBar;
    mv::Ref<mv::GameObject> TrueFalseControls;
    mv::Ref<mv::GameObject> WordControls;
    mv::Ref<mv::InputField> textField;
    mv::Ref<mv::Label> scoreTxt;
    mv::Ref<mv::GameObject> resultPanel;
    std::string audioClick;  // optional
    bool isPreTeste = false;

    int currentQuestion = 0;
    int nCorrect = 0;
    std::string answers;
    std::string answers_is_correct;

    static constexpr float kOffscreen = 1400.0f;  // canvas units beside the panel's rest place

    // Starts the assessment afresh, as a new scene would; the panel of the cell scene is
    // opened as the pre-test or as the final assessment.
    void Open(bool preTeste);
    void ShowQuestion(int id);
    void SelectTrueFalse(bool b);
    void FinishQuestionTextType();
    void Next();
    void ShowNext();
    mv::Task SendAvaliacao();

private:
    int Language() const;  // "language" preference, Portuguese when absent
    const QuestionAval* Current() const;
};

}  // namespace moravel::activities
