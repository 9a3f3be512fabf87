/*
 * Sets up one run of the program: the constructor prepares settings, data folder, engine, network,
 * device and learner settings in that order, then registers the scenes and loads the intro.
 * Problems with the settings file, the data folder or the device id do not stop it; they are
 * collected as warnings for the caller. CreateBackend is called separately, and its result is
 * handed to the constructor, which takes ownership.
 */
#include "app/app.h"

#include "course/manager.h"
#include "platform/backend/backend.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/io/device.h"
#include "platform/io/diagnostics.h"
#include "platform/io/host_calls.h"
#include "platform/io/http.h"
#include "platform/io/prefs.h"
#include "scenes/scene_table.h"
#include "shell/motion_setting.h"
#include "shell/pref_keys.h"
#include "shell/scene_index.h"
#include "shell/text_size.h"
#include "shell/time_setting.h"

#ifdef MORAVEL_HAVE_SDL
#include "platform/backend/sdl/sdl_backend.h"
#endif
// The web build sends its requests from the page; every other build through libcurl.
#ifdef MORAVEL_HAVE_WEB
#include "app/page_probes.h"
#include "platform/backend/web/fetch_transport.h"
#include "platform/backend/web/web_backend.h"
using NetworkTransport = mv::FetchTransport;
#else
#include "platform/backend/curl/curl_transport.h"
using NetworkTransport = mv::CurlTransport;
#endif

#include <filesystem>

namespace moravel {

App::App(const AppOptions& options, std::unique_ptr<mv::Backend> backend,
         const std::function<void(mv::Engine&)>& beforeFirstScene) {
    std::string error;
    settings_ = BuildSettings::Load(options.settingsFile, &error);
    if (!error.empty()) warnings_.push_back(error);
    // Applied after the load, so the command line wins over the settings file.
    if (!options.server.empty()) settings_.serverURL = options.server;

    std::error_code ec;
    // The error_code form does not throw, and a folder that already exists is no error. It comes
    // before the engine, which is given this folder.
    std::filesystem::create_directories(options.dataDir, ec);
    if (ec) warnings_.push_back("cannot create the data folder " + options.dataDir + ": " + ec.message());

    // The io services report through the engine's diagnostic log.
    mv::SetDiagnosticSink([](const std::string& line) { mv::log::Warn(line); });
    engine_ = std::make_unique<mv::Engine>(mv::EngineConfig{options.dataDir, options.contentDir}, std::move(backend));
    for (auto& w : engine_->prefs().warnings()) warnings_.push_back(w);
#ifdef MORAVEL_HAVE_WEB
    // Unlike the curl transport below, this one is given no condition to wait for.
    engine_->http().SetTransport(std::make_shared<NetworkTransport>());
#else
    // Requests wait until the first frame has been drawn: libcurl is loaded then.
    engine_->http().SetTransport(
        std::make_shared<NetworkTransport>([engine = engine_.get()] { return engine->framesEnded() > 0; }));
#endif

    auto& device = engine_->device();
    if (auto status = device.SetIdFile(options.dataDir + "/device-id"); !status)
        warnings_.push_back("device id: " + status.error());
    // Without the option, the language the device object already holds stays in force.
    if (!options.deviceLanguage.empty()) device.systemLanguage = options.deviceLanguage;
    device.deviceClass = options.touch ? mv::DeviceClass::Handheld : mv::DeviceClass::Desktop;

    // A hosting page logs the learner in by e-mail; before the learner record exists the
    // address is kept for the cell scene's start.
    engine_->hostCalls().Register("WebLogin", [engine = engine_.get()](const std::string& email) {
        // The instance is looked up at each call, because the manager may appear only after this
        // handler is registered.
        if (Manager::instance) Manager::instance->WebLogin(email);
        else engine->prefs().SetString(keys::useremail, email);
    });
#ifdef MORAVEL_HAVE_WEB
    RegisterPageProbes(*engine_);
#endif
    ApplyMotionSetting(*engine_);
    // The option can only switch the setting on; leaving it out does not touch what the learner
    // stored earlier.
    if (options.moreTime) SetMoreTime(*engine_, true);
    // Stored before ApplyTextScale, which is handed only the engine and never sees the option
    // itself.
    if (options.textScale) StoreTextScale(engine_->prefs(), options.textScale);
    ApplyTextScale(*engine_);
    RegisterScenes(*engine_, SceneContext{settings_, options.contentDir});
    // Placed after SetTransport, so the hook can wrap the real transport, and before the intro
    // scene, whose objects send requests as they start.
    if (beforeFirstScene) beforeFirstScene(*engine_);
    // The first scene is there before the first frame, as on any start.
    engine_->scenes().LoadScene(Index(SceneIndex::Intro));
    engine_->scenes().EndFrame();
}

// Defined here because the header only declares Engine, and unique_ptr needs the complete type to
// delete it.
App::~App() = default;

// Headless works in every build; otherwise the web backend takes precedence over SDL at compile
// time. A build with neither sets the error and returns null, so the caller must check before
// constructing App.
std::unique_ptr<mv::Backend> CreateBackend(const AppOptions& options, std::string& error) {
    if (!options.headless) {
#if defined(MORAVEL_HAVE_WEB)
        return mv::CreateWebBackend(mv::WebOptions{options.contentDir, options.touch}, error);
#elif defined(MORAVEL_HAVE_SDL)
        mv::SdlOptions sdl;
        sdl.width = options.width;
        sdl.height = options.height;
        sdl.fullscreen = options.fullscreen;
        sdl.touch = options.touch;
        sdl.contentDir = options.contentDir;
        // Either a script or a screenshot is enough to turn the fixed step on.
        sdl.fixedStep = !options.script.empty() || !options.screenshot.empty();
        if (!options.cacheDir.empty()) sdl.programCacheDir = options.cacheDir + "/programs";
        return mv::CreateSdlBackend(sdl, error);
#else
        error = "this build has no window backend; run with --headless";
        return nullptr;
#endif
    }
    return std::make_unique<mv::HeadlessBackend>(
        mv::HeadlessConfig{glm::ivec2(options.width, options.height), options.dpi});
}

}  // namespace moravel
