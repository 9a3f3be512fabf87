// The multiple-choice quizzes of missions 2 (Quiz2) and 3 (Quiz3): shuffled options
// lettered A) to D), the chosen text logged, a right option ending the step.
#pragma once

#include "platform/core/object.h"

#include <string>
#include <vector>

namespace mv {
class Label;
}

namespace moravel {

class CycleMissionManager;

struct Alternative {
    std::string alternativeStr;
    bool isCorrect = false;
};

class MissionQuiz : public mv::Component {
public:
    mv::Ref<CycleMissionManager> manager;
    int quizId = 0;
    std::vector<Alternative> alternatives;
    std::vector<mv::Ref<mv::Label>> btnTxt;
    mv::Ref<mv::GameObject> zoomedImg;
    bool hasNDA = false;  // keep the last option ("none of the above") last

    void Start() override;
    void SelectAlternative(int i);
    void ZoomImage(bool b);
};

class Quiz2 : public MissionQuiz {};
class Quiz3 : public MissionQuiz {};

// The shuffle of the question loaders: for i from `last` down to 1, swap item i with an item
// drawn uniformly from 0 .. i − 1.
template <class T, class Draw>
void ShuffleDown(std::vector<T>& items, int last, Draw&& draw) {
    for (int i = last; i >= 1; --i) std::swap(items[i], items[draw(0, i)]);
}

}  // namespace moravel
