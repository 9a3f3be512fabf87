// The activities that open inside the cell scene, as the activity launcher sees them (a
// challenge or fixing-games panel implements one of these), and what such an activity may
// ask of the cell scene in return (ActivityHost): neither side includes the controller.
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

class Manager;

class ActivityHost {
public:
    virtual ~ActivityHost() = default;

    // The module the learner chose (the activity's module).
    virtual int SelectedModule() const = 0;
    // The learner record, when the scene has one.
    virtual Manager* Learner() const = 0;
    // After a grade or result was written into the learner record: the module detail and
    // the course sums are drawn again.
    virtual void updateModuleProgress(int idModule) = 0;
    virtual void UpdateAllProgress() = 0;
    // The fixing games' link to the module content: the activity's module becomes the
    // selected one (nothing else is redrawn), then its content opens.
    virtual void SetSelectedModule(int idModule) = 0;
    virtual void OpenContent() = 0;
    // A login asked for by an activity.
    virtual void OpenLoginPanel() = 0;
};

}  // namespace moravel
