// Lets a learner drag a memory card or a fill-the-blank word onto the question text: the
// card lifted on one panel and dropped on its question label is picked, as a press on it
// would pick it.
#pragma once

#include "platform/core/object.h"

#include <vector>

namespace mv {
class Button;
class RectTransform;
}  // namespace mv

namespace moravel {

class Game;

class CardDrop : public mv::Component {
public:
    mv::Ref<Game> game;
    std::vector<mv::Ref<mv::Button>> cards;
    mv::Ref<mv::RectTransform> target;  // the question label

    void Update() override;

private:
    int held_ = -1;
};

}  // namespace moravel
