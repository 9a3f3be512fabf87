/*
 * Gives each test its own data folder and a running app that moves only when the test steps it.
 * SetUp just fills in the options, which a test may still change; Start must come before engine(),
 * input() or sent(), since those go through pointers it sets. Input is placed on the backend and
 * then played in by frames, so the pointer helpers alternate the two. The lookups throw a message
 * naming what is absent from the scene.
 */
#include "explorer/explorer_fixture.h"

#include "app/scenario_probe.h"
#include "course/manager_cell.h"
#include "explorer/focus_organele.h"
#include "explorer/mouse_orbit.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/io/prefs.h"
#include "platform/io/recording_transport.h"

#include <fstream>
#include <random>

#include <unistd.h>

namespace moravel::testing {

void ExplorerTest::SetUp() {
    std::random_device rd;
    // The process id and a random number keep test processes that run side by side out of each
    // other's folders.
    root_ = std::filesystem::temp_directory_path() /
            ("moravel-explorer-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(root_ / "data");
    // Nothing listens on port 9: the intro's probe and any server call fail at once.
    std::ofstream(root_ / "settings.json")
        << R"({"serverURL": "http://127.0.0.1:9/Moravel/webservices/", "probeURL": "http://127.0.0.1:9/"})";
    options_.headless = true;
    options_.dataDir = (root_ / "data").string();
    options_.contentDir = MORAVEL_SOURCE_DIR "/content";
    options_.settingsFile = (root_ / "settings.json").string();
    options_.deviceLanguage = "en";
}

void ExplorerTest::TearDown() {
    // The app goes before its folder, so nothing still running has its files removed beneath it.
    // The error_code overload keeps a failed removal from throwing out of the teardown.
    app_.reset();
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

void ExplorerTest::Start(int language, bool touch, std::function<void(mv::Engine&)> prepare) {
    options_.touch = touch;
    auto backend = std::make_unique<mv::HeadlessBackend>(
        mv::HeadlessConfig{glm::ivec2(options_.width, options_.height), options_.dpi});
    // Taken before the move, which leaves the local pointer empty. The app owns the backend from
    // then on, so this pointer is good only as long as app_ lives.
    backend_ = backend.get();
    app_ = std::make_unique<App>(options_, std::move(backend),
                                 [this](mv::Engine& e) { recorder_ = mv::RecordingTransport::Install(e.http()); });
    // The intro loads the cell scene of its own accord 2.5 s after it starts; once it has,
    // the test's own load is the last one.
    for (int i = 0; i < 400 && engine().scenes().activeSceneIndex() == 0; ++i) Frames(1);
    engine().prefs().SetInt("language", language);
    if (prepare) prepare(engine());
    // Language 1 loads scene 5, language 2 scene 6, and any other value scene 1.
    const int index = language == 1 ? 5 : language == 2 ? 6 : 1;
    engine().scenes().LoadScene(index);
    Frames(2);
    ASSERT_EQ(engine().scenes().activeSceneIndex(), index);
}

void ExplorerTest::Restart(int language, std::function<void(mv::Engine&)> prepare) {
    Frames(1);
    // Ended before Start builds the next one; otherwise two apps would be open on the same data
    // folder for a while.
    app_.reset();
    Start(language, options_.touch, std::move(prepare));
}

mv::Engine& ExplorerTest::engine() { return app_->engine(); }

ManagerCell& ExplorerTest::cell() {
    auto* object = engine().scenes().FindWithTag("ManagerCell");
    if (!object) throw std::runtime_error("no ManagerCell in the scene");
    return *object->GetComponent<ManagerCell>();
}

MouseOrbit& ExplorerTest::orbit() {
    auto* object = engine().scenes().FindWithTag("Player");
    if (!object) throw std::runtime_error("no Player in the scene");
    return *object->GetComponent<MouseOrbit>();
}

mv::GameObject& ExplorerTest::Object(const std::string& name) {
    auto* object = engine().scenes().FindIncludingInactive(name);
    if (!object) throw std::runtime_error("no object " + name);
    return *object;
}

FocusOrganele& ExplorerTest::Organelle(const std::string& name) {
    auto* focus = Object(name).GetComponent<FocusOrganele>();
    if (!focus) throw std::runtime_error(name + " has no FocusOrganele");
    return *focus;
}

void ExplorerTest::Frames(int n) {
    for (int i = 0; i < n; ++i) engine().Frame();
}

// Counts 60 frames to the second and rounds to the nearest: 0.55 s is 33 frames, 1.1 s is 66.
// Plain truncation could lose a frame when the product falls just under a whole number.
void ExplorerTest::Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }

glm::vec2 ExplorerTest::ScreenPoint(const std::string& name) {
    auto point = ScreenPointOf(engine(), Object(name));
    if (!point) throw std::runtime_error(name + " is not on the screen");
    return *point;
}

void ExplorerTest::Tap(glm::vec2 at) {
    input().SetPointer(at);
    Frames(1);
    input().PressMouse();
    Frames(1);
    input().ReleaseMouse();
    Frames(1);
}

void ExplorerTest::Drag(glm::vec2 from, glm::vec2 to, int steps) {
    input().SetPointer(from);
    Frames(1);
    input().PressMouse();
    Frames(1);
    for (int i = 1; i <= steps; ++i) {
        // The last step has i equal to steps, so the pointer ends exactly at `to`; with one step
        // it jumps there in a single frame.
        input().SetPointer(from + (to - from) * (static_cast<float>(i) / steps));
        Frames(1);
    }
    input().ReleaseMouse();
    Frames(1);
}

}  // namespace moravel::testing
