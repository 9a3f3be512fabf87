// The start-up singleton: fixes the base URL, shows the loading label and loads the cell
// scene of the language 2.5 s later; then, surviving every scene change, it sends the
// usage reports of every scene.
#pragma once

#include "platform/core/object.h"
#include "platform/core/task.h"

#include <string>

namespace mv {
class Label;
}

namespace moravel {

class CheckConnection;

class GoogleAnalytics : public mv::Component {
public:
    static mv::Ref<GoogleAnalytics> instance;

    mv::Ref<mv::Label> loadingTxt;             // optional
    mv::Ref<CheckConnection> checkConnection;  // the intro's reachability probe
    std::string baseURL;                       // the build's web-service base URL

    void Awake() override;
    void Start() override;

    void ServerURL();
    void SelectLanguage();
    void LoadScene(const std::string& str);

    void LogScreen(const std::string& title);
    void LogEvent(const std::string& evento, const std::string& paramName, const std::string& paramValue);

private:
    mv::Task Report(std::string address);
    bool duplicate_ = false;
};

// Reports through the singleton when it exists; a scene started without the intro
// carries on without reports.
void LogScreen(const std::string& title);
void LogEvent(const std::string& evento, const std::string& paramName, const std::string& paramValue);

}  // namespace moravel
