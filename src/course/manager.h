// The learner record: who is logged in, their class, the module the assessment scene
// works on and the progress of every module, for the whole run.
#pragma once

#include "platform/core/object.h"
#include "shell/course_model.h"

#include <string>
#include <vector>

namespace moravel {

// What a hosting web page's login reaches in the cell scene.
class WebLoginTarget {
public:
    virtual ~WebLoginTarget() = default;
    virtual void RunGetInfo() = 0;
};

class Manager : public mv::Component {
public:
    static mv::Ref<Manager> instance;

    std::string idUsuario;
    std::string idType;  // "2" professor
    std::string senha;   // memory only: opens the professor area
    std::string nomeUsuario;
    int currentModuleId = 0;
    std::string currentModuleName;
    std::string idTurma;
    std::string nomeTurma;
    std::vector<Submodulos> progressoModulos = std::vector<Submodulos>(kModuleCount);
    bool loggedIn = false;
    // The progress above came from a completed download for this learner; until then a
    // logged-in view has nothing true to show.
    bool progressDownloaded = false;

    void Awake() override;
    // Entry point for a hosting web page.
    void WebLogin(const std::string& email);
};

}  // namespace moravel
