// The activities that open inside the cell scene, as the activity launcher sees them: a
// challenge or fixing-games panel implements one of these, with no need of the controller.
#pragma once

#include "platform/core/object.h"

namespace moravel {

class ChallengePanel : public mv::Component {
public:
    virtual void StartChallenge() = 0;
};

class FixingGamesPanel : public mv::Component {
public:
    virtual void StartFixingGame() = 0;
};

}  // namespace moravel
