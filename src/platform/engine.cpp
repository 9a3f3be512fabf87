// The engine: creates the services and runs the frame loop. The order of one frame lives in
// Frame() and nowhere else.
#include "platform/engine.h"

#include "platform/backend/backend.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene_manager.h"
#include "platform/core/scheduler.h"
#include "platform/core/time.h"
#include "platform/core/tween.h"
#include "platform/input/input.h"
#include "platform/input/input_state.h"
#include "platform/input/pointer_events.h"
#include "platform/io/credentials.h"
#include "platform/io/device.h"
#include "platform/io/host_calls.h"
#include "platform/io/http.h"
#include "platform/io/prefs.h"
#include "platform/io/url_opener.h"
#include "platform/physics/physics.h"
#include "platform/render/draw_list.h"
#include "platform/render/world_draw.h"
#include "platform/ui/canvas.h"
#include "platform/ui/gui.h"

#include <filesystem>
#include <random>
#include <system_error>

namespace mv {

namespace {

std::string DataFile(const std::string& dataDir, const char* name) {
    std::filesystem::path dir = dataDir.empty() ? std::filesystem::path(".") : std::filesystem::path(dataDir);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) log::Error("cannot create the data folder " + dir.string() + ": " + ec.message());
    return (dir / name).string();
}

uint64_t FreshSeed() {
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) ^ device();
}

}  // namespace

Engine::Engine(EngineConfig config, std::unique_ptr<Backend> backend)
    : config_(std::move(config)), backend_(std::move(backend)) {
    time_ = std::make_unique<Time>();
    // A fresh seed per run; tests and scripted runs call random().Seed() for repeatable ones.
    random_ = std::make_unique<Random>(FreshSeed());
    prefs_ = std::make_unique<Prefs>(DataFile(config_.dataDir, "prefs.json"));
    credentials_ = std::make_unique<CredentialStore>(DataFile(config_.dataDir, "credentials"));
    http_ = std::make_unique<HttpClient>();
    device_ = std::make_unique<Device>();
    urls_ = std::make_unique<UrlOpener>();
    hostCalls_ = std::make_unique<HostCalls>();
    input_ = std::make_unique<Input>();
    physics_ = std::make_unique<Physics>(*this);
    canvas_ = std::make_unique<Canvas>(*this);
    worldDraw_ = std::make_unique<WorldDraw>(*this);
    gui_ = std::make_unique<Gui>(*this);
    pointer_ = std::make_unique<PointerEvents>(*this);
    tweens_ = std::make_unique<Tweens>(*time_);
    scheduler_ = std::make_unique<Scheduler>(*time_);
    scenes_ = std::make_unique<SceneManager>(*this);
    inputState_ = std::make_unique<InputState>();
    drawList_ = std::make_unique<DrawList>();
    input_->SetPointerOverUIQuery([this] { return canvas_->IsPointerOverUI(); });
    backend_->Attach(*this);
}

Engine::~Engine() {
    // Objects go while every service they may call in OnDestroy still exists.
    scenes_->Shutdown();
    if (flushAtExit_) prefs_->FlushIfChanged();
}

void Engine::Frame() {
    // 1. Input of this frame, and the clock.
    time_->BeginFrame(backend_->FrameDelta());
    backend_->PollInput(*inputState_);
    input_->BeginFrame(*inputState_, time_->unscaledDeltaTime());
    // 2. Trigger contacts.
    physics_->UpdateTriggers();
    // 3. Pointer events: UI first, then the colliders the UI did not take.
    canvas_->DispatchPointer();
    pointer_->Dispatch();
    // 4. Awake and Start of new objects.
    scenes_->AwakeAndStart();
    // 5. Update hooks.
    scenes_->Update();
    // 6. HTTP completions, then due delayed calls, then tasks.
    http_->Poll();
    scheduler_->RunDelayedCalls();
    scheduler_->ResumeTasks();
    // 7. Tweens.
    tweens_->Step();
    // 8. Late update.
    scenes_->LateUpdate();
    // 9. Draw. The GUI hooks always run (they carry logic); gathering the world and the
    //    canvas is skipped for a backend that draws nothing.
    DrawList& list = *drawList_;
    list.screen = backend_->ScreenSize();
    list.canvas.clear();
    list.gui.clear();
    gui_->Begin();
    scenes_->OnGUI();
    gui_->End(list);
    if (backend_->Draws()) {
        worldDraw_->Build(list);  // refills the cameras in place, keeping their buffers
        canvas_->BuildDrawList(list);
        backend_->Draw(list);
    } else {
        list.cameras.clear();
    }
    // 10. End of frame: removals, a requested scene load, the preference file.
    scenes_->EndFrame();
    prefs_->FlushIfChanged();
    ++framesEnded_;
}

void Engine::Run() {
    backend_->RunLoop([this] {
        if (quitRequested_ || backend_->CloseRequested()) return false;
        Frame();
        return true;
    });
    prefs_->FlushIfChanged();
}

}  // namespace mv
