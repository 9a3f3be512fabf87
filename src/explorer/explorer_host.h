// What the 3D explorer asks of the course shell that hosts it (the cell scene controller),
// and nothing more: the explorer never sees the course's panels, account or progress.
#pragma once

#include <string>

namespace moravel {

class Selection;

class ExplorerHost {
public:
    virtual ~ExplorerHost() = default;

    virtual Selection& selection() = 0;

    virtual void CloseMenu() = 0;
    // Hides the side menu's panel alone (a module chosen from it), leaving the view as it is.
    virtual void HideMenuPanel() = 0;
    virtual void OpenAnexo() = 0;
    virtual void OpenLoginPanel() = 0;
    // The content panel of the selected module, as its module button opens it.
    virtual void OpenContent() = 0;
    // The module detail of a module, its grades read without the pass mark (after a hand-over).
    virtual void forceUpdateModuleProgress(int idModule) = 0;
    // The progress download that follows a return from the assessment scene.
    virtual void ReloadProgress() = 0;
    virtual void SendTalvexBannerClick(const std::string& fromLink) = 0;
};

}  // namespace moravel
