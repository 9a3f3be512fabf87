/*
 * Runs a local HTTP server that answers mission uploads with scripted replies, and supplies the
 * steps with which tests drive a mission scene. The server works on its own thread and keeps each
 * request body, while the test thread advances the engine frame by frame. StartMission passes on
 * the server's address only if server_ already exists, so a test that wants one must create it
 * first. The other helpers find objects by name, press keys, click buttons and wait.
 */
#include "missions/mission_fixture.h"

#include "app/scenario_probe.h"
#include "missions/mission_manager.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/io/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"

#include <chrono>

namespace moravel::testing {

AttemptServer::AttemptServer(std::vector<ScriptedReply> replies) : replies_(std::move(replies)) {
    // One request per connection and a read timeout of 0.1 s keep idle connections from holding up
    // the shutdown.
    server_.set_keep_alive_max_count(1);
    server_.set_read_timeout(0, 100000);
    server_.Post("/Moravel/webservices/cadastrarTentativaMissao.php",
                 [this](const httplib::Request& req, httplib::Response& res) {
                     ScriptedReply reply;
                     {
                         std::lock_guard<std::mutex> lock(mutex_);
                         // The nth post gets the nth reply, and posts beyond the script get a
                         // default one. The lock ends before the delay, so Posts() is not blocked
                         // meanwhile.
                         size_t n = posts_.size();
                         posts_.push_back(req.body);
                         reply = n < replies_.size() ? replies_[n] : ScriptedReply{};
                     }
                     if (reply.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(reply.delayMs));
                     res.status = reply.status;
                     res.set_content(reply.body, "text/plain");
                     ++answered_;
                 });
    // Binding before the thread starts means the port is known when the constructor returns.
    port_ = server_.bind_to_any_port("127.0.0.1");
    serving_ = std::thread([this] { server_.listen_after_bind(); });
}

AttemptServer::~AttemptServer() {
    // Has to come before join, because the thread returns only once listening has stopped.
    server_.stop();
    serving_.join();
}

std::vector<std::string> AttemptServer::Posts() {
    std::lock_guard<std::mutex> lock(mutex_);
    return posts_;
}

void MissionTest::TearDown() {
    // The app goes first, so the server outlives whatever may still be talking to it.
    app_.reset();
    server_.reset();
    ExplorerTest::TearDown();
}

void MissionTest::StartMission(int index, int language, const std::string& user) {
    if (server_) options_.server = server_->BaseURL();
    Start(language, false, [user](mv::Engine& e) { e.prefs().SetString("idUsuario", user); });
    engine().scenes().LoadScene(index);
    Frames(2);
    ASSERT_EQ(engine().scenes().activeSceneIndex(), index);
}

MissionManager& MissionTest::Mission() {
    for (const char* name : {"Mission1Manager", "Mission2Manager", "Mission3Manager"})
        if (auto* o = engine().scenes().FindIncludingInactive(name))
            if (auto* m = o->GetComponent<MissionManager>()) return *m;
    throw std::runtime_error("no mission controller in the scene");
}

void MissionTest::Press(const char* key) {
    input().HoldKey(key);
    Frames(1);
    input().ReleaseKey(key);
    Frames(1);
}

bool MissionTest::TabTo(const std::function<bool(mv::Selectable&)>& wanted) {
    mv::Selectable* first = nullptr;
    for (int i = 0; i < 300; ++i) {
        Press("tab");
        mv::Selectable* s = engine().canvas().keyboardSelection();
        if (s && wanted(*s)) return true;
        // Meeting the first selection again means a full lap without a match. The limit of 300
        // covers a tab order that never returns to it.
        if (!s || s == first) return false;
        if (!first) first = s;
    }
    return false;
}

bool MissionTest::TabTo(const std::string& name) {
    return TabTo([&](mv::Selectable& s) { return s.gameObject().name == name; });
}

void MissionTest::ClickButton(const std::string& name) {
    auto* button = Object(name).GetComponent<mv::Button>();
    ASSERT_NE(button, nullptr) << name;
    ASSERT_TRUE(engine().canvas().Click(*button)) << name << ": " << engine().canvas().lastClickFailure();
    Frames(1);
}

bool MissionTest::Until(const std::function<bool()>& done, double seconds) {
    // Measured in real time, not engine time, because the server's replies arrive by the real
    // clock.
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

std::string MissionTest::Text(const std::string& name) {
    return Describe(engine().scenes().FindIncludingInactive(name));
}

bool MissionTest::Active(const std::string& name) {
    auto* o = engine().scenes().FindIncludingInactive(name);
    return o && o->activeInHierarchy();
}

}  // namespace moravel::testing
