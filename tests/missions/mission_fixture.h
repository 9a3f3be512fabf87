// The real app on the headless backend with a mission scene loaded, and a local stand-in
// for the attempt endpoint whose replies a test scripts (status, text, delay).
#pragma once

#include "explorer/explorer_fixture.h"
#include "platform/ui/selectable.h"

#include <httplib.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace moravel {
class MissionManager;
}

namespace moravel::testing {

struct ScriptedReply {
    int status = 200;
    std::string body = "1";
    int delayMs = 0;
};

class AttemptServer {
public:
    explicit AttemptServer(std::vector<ScriptedReply> replies);
    ~AttemptServer();
    std::string BaseURL() const { return "http://127.0.0.1:" + std::to_string(port_) + "/Moravel/webservices/"; }
    // The attempt posts received so far, as their raw form bodies.
    std::vector<std::string> Posts();
    int answered() const { return answered_; }

private:
    httplib::Server server_;
    std::thread serving_;
    std::mutex mutex_;
    std::vector<ScriptedReply> replies_;
    std::vector<std::string> posts_;
    std::atomic<int> answered_{0};
    int port_ = 0;
};

class MissionTest : public ExplorerTest {
protected:
    void TearDown() override;
    // The cell scene of `language`, then the mission scene `index`, with `user` stored as
    // logged in (empty: nobody).
    void StartMission(int index, int language, const std::string& user);
    MissionManager& Mission();
    void ClickButton(const std::string& name);
    // Frames with real pauses until `done` holds (replies from a local server).
    bool Until(const std::function<bool()>& done, double seconds = 10.0);
    std::string Text(const std::string& name);
    bool Active(const std::string& name);
    // A key pressed and let go, a frame each.
    void Press(const char* key);
    // Tab until the focus is on a control `wanted` takes (or named `name`); false after a
    // whole round of the focus order.
    bool TabTo(const std::function<bool(mv::Selectable&)>& wanted);
    bool TabTo(const std::string& name);

    std::unique_ptr<AttemptServer> server_;
};

}  // namespace moravel::testing
