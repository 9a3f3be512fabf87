/*
 * Shuffles a quiz's options once at the start and writes them on the buttons. The vector itself is
 * reordered, so the number of a pressed button leads straight to its option.
 */
#include "missions/mission_quiz.h"

#include "missions/cycle_mission_manager.h"
#include "platform/core/random.h"
#include "platform/engine.h"
#include "platform/ui/label.h"

namespace moravel {

void MissionQuiz::Start() {
    // With four options and hasNDA set, last is 2: the shuffle draws for indices 2 and 1, and
    // index 3 stays put. An empty list gives a negative last and no draw.
    int last = static_cast<int>(alternatives.size()) - 1 - (hasNDA ? 1 : 0);
    ShuffleDown(alternatives, last,
                [this](int min, int maxExclusive) { return engine().random().Range(min, maxExclusive); });
    static const char* letters[] = {"A) ", "B) ", "C) ", "D) "};
    for (size_t i = 0; i < btnTxt.size() && i < 4; ++i)
        if (auto* label = btnTxt[i].get())
            label->text = i < alternatives.size() ? letters[i] + alternatives[i].alternativeStr : "";
}

void MissionQuiz::SelectAlternative(int i) {
    auto* m = manager.get();
    if (!m || i < 0 || i >= static_cast<int>(alternatives.size())) return;
    // Logged before the outcome is handled, so wrong choices are in the log too.
    m->AppendAnswer(alternatives[i].alternativeStr + "||");
    if (alternatives[i].isCorrect) m->NextStep();
    else m->QuizAnswer(quizId, false);
}

void MissionQuiz::ZoomImage(bool b) {
    if (auto* o = zoomedImg.get()) o->SetActive(b);
}

}  // namespace moravel
