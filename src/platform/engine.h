// The engine: one instance per app run, owning every service and the frame loop.
//
// The course code reaches the machine only through the services below. A component
// reaches them through Component::engine().
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace mv {

class Backend;
class SceneManager;
class Time;
class Scheduler;
class Tweens;
class Random;
class Prefs;
class CredentialStore;
class HttpClient;
class Device;
class UrlOpener;
class HostCalls;
class Input;
class PointerEvents;
class Physics;
class Canvas;
class Gui;
class WorldDraw;
struct InputState;
struct DrawList;

struct EngineConfig {
    std::string dataDir;     // preference and credential files live here (created if missing)
    std::string contentDir;  // authored content (banks, strings, pictures)
};

class Engine {
public:
    Engine(EngineConfig config, std::unique_ptr<Backend> backend);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // One frame, in this order:
    //  1. backend fills the input state          2. trigger contacts
    //  3. pointer events on UI, then colliders   4. awake/start of new objects
    //  5. update hooks                           6. HTTP completions, due delayed calls and tasks
    //  7. tweens                                 8. late update
    //  9. draw: the immediate-mode GUI runs its OnGUI hooks (always: they carry logic);
    //     the world and canvas are gathered into a DrawList only when the backend draws
    // 10. end of frame: destroyed objects removed, requested scene load carried out,
    //     preference store flushed if it changed.
    void Frame();
    // Runs frames until Quit() is requested or the backend reports a close.
    void Run();
    void Quit() { quitRequested_ = true; }
    // The process is about to end as if killed: the destructor writes nothing more to disk.
    void EndAsIfKilled() { flushAtExit_ = false; }
    bool quitRequested() const { return quitRequested_; }
    // Frames run to their end (the first of them drawn once this is 1).
    std::uint64_t framesEnded() const { return framesEnded_; }

    const EngineConfig& config() const { return config_; }
    Backend& backend() { return *backend_; }
    SceneManager& scenes() { return *scenes_; }
    Time& time() { return *time_; }
    Scheduler& scheduler() { return *scheduler_; }
    Tweens& tweens() { return *tweens_; }
    Random& random() { return *random_; }
    Prefs& prefs() { return *prefs_; }
    CredentialStore& credentials() { return *credentials_; }
    HttpClient& http() { return *http_; }
    Device& device() { return *device_; }
    UrlOpener& urls() { return *urls_; }
    HostCalls& hostCalls() { return *hostCalls_; }
    Input& input() { return *input_; }
    PointerEvents& pointer() { return *pointer_; }
    Physics& physics() { return *physics_; }
    Canvas& canvas() { return *canvas_; }
    WorldDraw& worldDraw() { return *worldDraw_; }
    Gui& gui() { return *gui_; }

private:
    EngineConfig config_;
    bool quitRequested_ = false;
    bool flushAtExit_ = true;
    std::unique_ptr<Backend> backend_;
    std::unique_ptr<Time> time_;
    std::unique_ptr<Random> random_;
    std::unique_ptr<Prefs> prefs_;
    std::unique_ptr<CredentialStore> credentials_;
    std::unique_ptr<HttpClient> http_;
    std::unique_ptr<Device> device_;
    std::unique_ptr<UrlOpener> urls_;
    std::unique_ptr<HostCalls> hostCalls_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<Physics> physics_;
    std::unique_ptr<Canvas> canvas_;
    std::unique_ptr<WorldDraw> worldDraw_;
    std::unique_ptr<Gui> gui_;
    std::unique_ptr<PointerEvents> pointer_;
    std::unique_ptr<Tweens> tweens_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<SceneManager> scenes_;    // last: its objects use the services above
    std::unique_ptr<InputState> inputState_;  // reused every frame
    std::unique_ptr<DrawList> drawList_;
    std::uint64_t framesEnded_ = 0;
};

}  // namespace mv
