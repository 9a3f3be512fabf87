// Alternative start-up components: a bootstrap intro that fetches the base URL before
// choosing the scene, a plain scene chooser, and a loader of the English cell scene.
#pragma once

#include "platform/core/object.h"
#include "platform/core/task.h"

#include <string>

namespace moravel {

class SkipIntroCS : public mv::Component {
public:
    std::string GetServerURL;  // bootstrap address; its reply body is the base URL

    void Start() override;
    void SelectLanguage();

private:
    mv::Task Bootstrap();
};

class SkipIntro : public mv::Component {
public:
    void SelectLanguage();
};

class LoadMenu : public mv::Component {
public:
    void Start() override;
};

}  // namespace moravel
