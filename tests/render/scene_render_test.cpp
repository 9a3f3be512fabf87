// The app's own scenes drawn by the desktop backend offscreen: the intro and the cell scene
// (English), checked for the camera's background, each visible label's ink in its colour
// inside its rectangle and, where the camera sees meshes, a drawn 3D view; at 16:9, 4:3 and
// a portrait phone size.
#include "render/offscreen_app.h"

#include "app/app.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/render/world_draw.h"
#include "platform/ui/canvas.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace mv::test {
namespace {

class SceneRenderTest : public ::testing::TestWithParam<glm::ivec2> {
protected:
    void SetUp() override { root_ = MakeClosedFolder("moravel-render-"); }
    void TearDown() override {
        // A failed check leaves the frame for a person to look at.
        if (HasFailure() && backend_ && !shot_.empty()) {
            const auto path = std::filesystem::path(::testing::TempDir()) / ("moravel-" + shot_ + ".png");
            if (backend_->SaveScreenshot(path.string())) std::printf("frame written to %s\n", path.c_str());
        }
        app_.reset();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    Engine& Start() {
        std::string error;
        app_ = StartOffscreenApp(root_, GetParam(), 0, "en", &backend_, error);
        if (!app_) throw std::runtime_error("the offscreen backend did not start: " + error);
        return app_->engine();
    }

    Pixels Shot(const std::string& name) {
        Pixels p;
        p.rgba = backend_->renderer().ReadPixels(p.size);
        shot_ = name;
        return p;
    }

    // The main camera's background at the corners of its viewport that no canvas item covers.
    void ExpectBackground(Engine& engine, const Pixels& p, const DrawList& list) {
        Camera* cam = Camera::main(engine);
        ASSERT_NE(cam, nullptr);
        const glm::ivec3 bg = Bytes(glm::vec3(cam->backgroundColor));
        const glm::vec4 r = cam->pixelRect();
        int checked = 0;
        for (glm::vec2 at : {glm::vec2(r.x + 1, r.y + 1), glm::vec2(r.x + r.z - 2, r.y + 1),
                             glm::vec2(r.x + 1, r.y + r.w - 2), glm::vec2(r.x + r.z - 2, r.y + r.w - 2)}) {
            bool covered = false;
            for (const DrawUiItem& item : list.canvas)
                covered = covered || (at.x >= item.rect.x && at.x < item.rect.x + item.rect.z && at.y >= item.rect.y &&
                                      at.y < item.rect.y + item.rect.w);
            if (covered) continue;
            ++checked;
            EXPECT_TRUE(Near(p.Rgb(int(at.x), int(at.y)), bg)) << "corner " << at.x << "," << at.y;
        }
        EXPECT_GT(checked, 0) << "every corner of the 3D view is under a widget";
    }

    // Pixels of `colour` inside a screen rectangle (x, y from the bottom-left, w, h), as
    // strokes of text leave them: a rectangle mostly of that colour is a panel behind, not
    // text, and counts nothing.
    static int Ink(const Pixels& p, glm::vec4 r, glm::vec4 colour) {
        int ink = 0, area = 0;
        for (int y = std::max(0, int(r.y)); y < std::min(p.size.y, int(r.y + r.w)); ++y)
            for (int x = std::max(0, int(r.x)); x < std::min(p.size.x, int(r.x + r.z)); ++x, ++area)
                if (Near(p.Rgb(x, y), Bytes(glm::vec3(colour)), 12)) ++ink;
        return ink * 10 > area * 6 ? 0 : ink;
    }

    int LabelInk(Engine& engine, const Pixels& p, const std::string& name) {
        GameObject* object = engine.scenes().Find(name);
        auto* label = object ? object->GetComponent<Label>() : nullptr;
        auto* rect = object ? object->GetComponent<RectTransform>() : nullptr;
        if (!label || !rect) {
            ADD_FAILURE() << name << " is no active label";
            return 0;
        }
        return Ink(p, engine.canvas().ScreenRect(*rect), label->color);
    }

    // What the engine hands the backend for the frame just drawn.
    static DrawList Gathered(Engine& engine) {
        DrawList list;
        list.screen = engine.backend().ScreenSize();
        BuildWorldDrawList(engine, list);
        engine.canvas().BuildDrawList(list);
        return list;
    }

    // Opaque, unclipped labels fully on screen show ink of their colour in their rectangle
    // (most of them: a later widget may cover one).
    static void ExpectLabelsDrawn(const Pixels& p, const DrawList& list) {
        int labels = 0, drawn = 0;
        std::string missing;
        for (const DrawUiItem& item : list.canvas) {
            if (item.kind != DrawUiItem::Kind::Text || item.text.find_first_not_of(' ') == std::string::npos ||
                item.color.a < 0.99f || item.clip.z > 0 || item.rect.x < 0 || item.rect.y < 0 ||
                item.rect.x + item.rect.z > p.size.x || item.rect.y + item.rect.w > p.size.y)
                continue;
            ++labels;
            if (Ink(p, item.rect, item.color) >= 20) ++drawn;
            else missing += " \"" + item.text + "\"";
        }
        EXPECT_GT(labels, 0);
        EXPECT_GE(drawn * 2, labels) << "labels without ink:" << missing;
    }

    // Where the camera sees meshes, part of its view is not background.
    static void ExpectMeshesDrawn(const Pixels& p, const DrawList& list, glm::vec4 background) {
        if (list.cameras.empty() || list.cameras.front().meshes.empty()) return;
        int other = 0;
        for (int y = 0; y < p.size.y; y += 4)
            for (int x = 0; x < p.size.x; x += 4) other += Near(p.Rgb(x, y), Bytes(glm::vec3(background)), 6) ? 0 : 1;
        EXPECT_GT(other, p.size.x * p.size.y / 16 / 100) << "meshes to draw, but the view is background";
    }

    std::filesystem::path root_;
    std::string shot_;
    SdlBackend* backend_ = nullptr;
    std::unique_ptr<moravel::App> app_;
};

TEST_P(SceneRenderTest, IntroShowsTitleAndConnectingLineOnItsBackground) {
    Engine& engine = Start();
    engine.Frame();  // the first frame, before the refused probe brings up the error panel
    ASSERT_EQ(engine.scenes().activeSceneIndex(), 0);
    Pixels p = Shot("intro-" + std::to_string(GetParam().x) + "x" + std::to_string(GetParam().y));
    const DrawList list = Gathered(engine);
    ExpectBackground(engine, p, list);
    EXPECT_GT(LabelInk(engine, p, "Title"), 300);
    EXPECT_GT(LabelInk(engine, p, "connectingTxt"), 50);
    ExpectLabelsDrawn(p, list);
}

TEST_P(SceneRenderTest, CellSceneFollowsAndIsDrawn) {
    Engine& engine = Start();
    for (int i = 0; i < 200 && engine.scenes().activeSceneIndex() != 1; ++i) engine.Frame();
    ASSERT_EQ(engine.scenes().activeSceneIndex(), 1);
    engine.Frame();
    Pixels p = Shot("cell-" + std::to_string(GetParam().x) + "x" + std::to_string(GetParam().y));
    const DrawList list = Gathered(engine);
    ExpectBackground(engine, p, list);
    ExpectLabelsDrawn(p, list);
    ExpectMeshesDrawn(p, list, Camera::main(engine)->backgroundColor);
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, SceneRenderTest,
                         ::testing::Values(glm::ivec2(1280, 720), glm::ivec2(1024, 768), glm::ivec2(720, 1280)),
                         [](const auto& info) {
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

}  // namespace
}  // namespace mv::test
