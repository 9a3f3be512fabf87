// The legacy explorer's scene controller: the scene's own language and focus, the banner
// counter of the information list, and the records of the sibling apps' shared analytics.
#pragma once

#include "platform/core/object.h"
#include "platform/core/task.h"

#include <string>
#include <vector>

namespace moravel {

class FocusOrganeleOldVersion;

class ManagerOldVersion : public mv::Component {
public:
    mv::Ref<FocusOrganeleOldVersion> lastObjFocused;
    mv::Ref<FocusOrganeleOldVersion> objFocused;
    int nClicks = -1;  // information requests so far, minus one
    int language = 0;
    std::string analyticsBaseURL;  // build setting

    void Start() override;

    void SendGameInit();
    void SendDataToDB(const std::string& php, std::vector<std::string> fields, std::vector<std::string> values);
    void SendTalvexBannerClick(const std::string& fromLink);
};

}  // namespace moravel
