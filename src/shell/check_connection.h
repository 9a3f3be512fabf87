// The intro's internet reachability probe: on failure it shows an error panel with a
// restart button. It never holds back the scheduled change to the cell scene.
#pragma once

#include "platform/core/object.h"
#include "platform/core/task.h"

#include <string>
#include <vector>

namespace mv {
class Label;
}

namespace moravel {

class CheckConnection : public mv::Component {
public:
    mv::Ref<mv::GameObject> errorPanel;
    mv::Ref<mv::Label> feedbackTxt;    // authored English text
    mv::Ref<mv::Label> connectingTxt;  // authored English text
    std::string probeURL;
    // What the error panel lies over (the screen's own texts), hidden while it shows.
    std::vector<mv::Ref<mv::GameObject>> covered;

    void Start() override;
    mv::Task Check();
    void ShowError();
    void RestartApp();
};

}  // namespace moravel
