// The app's own scenes drawn by the desktop backend offscreen: the intro and the cell scene
// (English), checked for the camera's background and each visible label's ink in its
// colour inside its rectangle, at a 16:9 and a portrait phone size.
#include "render/render_fixture.h"

#include "app/app.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace mv::test {
namespace {

// A port that was free a moment ago: the app's probe and server calls are refused at once.
int ClosedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

class SceneRenderTest : public ::testing::TestWithParam<glm::ivec2> {
protected:
    void SetUp() override {
        UseOffscreenVideoWithoutDisplay();
        std::random_device rd;
        root_ = std::filesystem::temp_directory_path() / ("moravel-render-" + std::to_string(rd()));
        std::filesystem::create_directories(root_ / "data");
        const std::string closed = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/";
        std::ofstream(root_ / "settings.json") << "{\"serverURL\": \"" << closed << "Moravel/webservices/\", "
                                               << "\"probeURL\": \"" << closed << "\", \"analyticsBaseURL\": \""
                                               << closed << "analytics/\"}";
    }
    void TearDown() override {
        app_.reset();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    Engine& Start() {
        const glm::ivec2 size = GetParam();
        moravel::AppOptions o;
        o.dataDir = (root_ / "data").string();
        o.contentDir = MORAVEL_SOURCE_DIR "/content";
        o.settingsFile = (root_ / "settings.json").string();
        o.deviceLanguage = "en";
        o.width = size.x;
        o.height = size.y;
        SdlOptions sdl;
        sdl.width = size.x;
        sdl.height = size.y;
        sdl.vsync = false;
        sdl.fixedStep = true;
        sdl.contentDir = o.contentDir;
        auto backend = std::make_unique<SdlBackend>(sdl);
        std::string error;
        backend_ = backend.get();
        EXPECT_TRUE(backend->Start(error)) << error;
        app_ = std::make_unique<moravel::App>(o, std::move(backend));
        return app_->engine();
    }

    Pixels Shot(const std::string& name) {
        Pixels p;
        p.rgba = backend_->renderer().ReadPixels(p.size);
        // Kept for a person to look at when a check fails.
        backend_->SaveScreenshot((std::filesystem::path(::testing::TempDir()) / ("moravel-" + name + ".png")).string());
        return p;
    }

    // The camera's background at the four corners, where this scene puts no widget.
    void ExpectBackground(Engine& engine, const Pixels& p) {
        Camera* cam = Camera::main(engine);
        ASSERT_NE(cam, nullptr);
        const glm::ivec3 bg = Bytes(glm::vec3(cam->backgroundColor));
        for (glm::ivec2 at : {glm::ivec2(1, 1), glm::ivec2(p.size.x - 2, 1), glm::ivec2(1, p.size.y - 2),
                              glm::ivec2(p.size.x - 2, p.size.y - 2)})
            EXPECT_TRUE(Near(p.Rgb(at.x, at.y), bg)) << "corner " << at.x << "," << at.y;
    }

    // Pixels of the label's colour inside its screen rectangle: its text was drawn there.
    int LabelInk(Engine& engine, const Pixels& p, const std::string& name) {
        GameObject* object = engine.scenes().Find(name);
        if (!object) {
            ADD_FAILURE() << name << " missing or inactive";
            return 0;
        }
        auto* label = object->GetComponent<Label>();
        auto* rect = object->GetComponent<RectTransform>();
        if (!label || !rect) {
            ADD_FAILURE() << name << " is no label";
            return 0;
        }
        const glm::vec4 r = engine.canvas().ScreenRect(*rect);
        const glm::ivec3 colour = Bytes(glm::vec3(label->color));
        int ink = 0;
        for (int y = std::max(0, int(r.y)); y < std::min(p.size.y, int(r.y + r.w)); ++y)
            for (int x = std::max(0, int(r.x)); x < std::min(p.size.x, int(r.x + r.z)); ++x)
                if (Near(p.Rgb(x, y), colour, 12)) ++ink;
        return ink;
    }

    std::filesystem::path root_;
    SdlBackend* backend_ = nullptr;
    std::unique_ptr<moravel::App> app_;
};

TEST_P(SceneRenderTest, IntroShowsTitleAndConnectingLineOnItsBackground) {
    Engine& engine = Start();
    for (int i = 0; i < 2; ++i) engine.Frame();
    ASSERT_EQ(engine.scenes().activeSceneIndex(), 0);
    Pixels p = Shot("intro-" + std::to_string(GetParam().x));
    ExpectBackground(engine, p);
    EXPECT_GT(LabelInk(engine, p, "Title"), 300);
    EXPECT_GT(LabelInk(engine, p, "connectingTxt"), 50);
}

TEST_P(SceneRenderTest, CellSceneFollowsAndIsDrawn) {
    Engine& engine = Start();
    for (int i = 0; i < 200 && engine.scenes().activeSceneIndex() != 1; ++i) engine.Frame();
    ASSERT_EQ(engine.scenes().activeSceneIndex(), 1);
    engine.Frame();
    Pixels p = Shot("cell-" + std::to_string(GetParam().x));
    ExpectBackground(engine, p);
    // Every active label with text on screen shows ink of its colour.
    int labels = 0;
    engine.scenes().ForEachActiveComponent<Label>([&](Label& label) {
        if (label.text.empty() || label.color.a < 0.99f) return;
        ++labels;
        EXPECT_GT(LabelInk(engine, p, label.gameObject().name), 20) << label.gameObject().name;
    });
    EXPECT_GT(labels, 0);
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, SceneRenderTest, ::testing::Values(glm::ivec2(1280, 720), glm::ivec2(720, 1280)),
                         [](const auto& info) { return std::to_string(info.param.x) + "x" + std::to_string(info.param.y); });

}  // namespace
}  // namespace mv::test
