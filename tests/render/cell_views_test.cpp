// The cell scene's close-ups as the learner sees them, drawn offscreen at 1280×720: the cut-open
// models show inside colours the whole ones do not (the Golgi section its cisternae in order),
// and the mitochondrion still fills the view with the camera at the orbit's inner distance bound.
#include "render/offscreen_app.h"

#include "app/app.h"
#include "explorer/focus_organele.h"
#include "explorer/mouse_orbit.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/render/camera.h"

#include <filesystem>
#include <functional>

namespace mv::test {
namespace {

class CellViewsTest : public ::testing::Test {
protected:
    void SetUp() override { root_ = MakeClosedFolder("moravel-views-"); }
    void TearDown() override {
        app_.reset();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    // Starts the app afresh and runs it into the English cell scene, at the starting view.
    void Open() {
        app_.reset();
        std::string error;
        app_ = StartOffscreenApp(root_, glm::ivec2(0), 0, "en", &backend_, error);
        ASSERT_TRUE(app_) << error;
        engine().scenes().LoadScene(1);  // straight to the cell scene, past the intro
        for (int i = 0; i < 10 && engine().scenes().activeSceneIndex() != 1; ++i) engine().Frame();
        ASSERT_EQ(engine().scenes().activeSceneIndex(), 1);
        Frames(5);
    }

    Engine& engine() { return app_->engine(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine().Frame();
    }
    moravel::MouseOrbit& orbit() { return *engine().scenes().Find("mouseOrbit")->GetComponent<moravel::MouseOrbit>(); }
    moravel::FocusOrganele& Organelle(const std::string& name) {
        return *engine().scenes().Find(name)->GetComponent<moravel::FocusOrganele>();
    }
    // Focuses the organelle from the starting view and waits out the flight.
    void Focus(const std::string& name) {
        Organelle(name).FocusThisOrganele();
        Frames(80);
    }
    Pixels Shot() {
        Pixels p;
        p.rgba = backend_->renderer().ReadPixels(p.size);
        return p;
    }
    // Pixels matching `test` in a region (x, y from the bottom-left, width, height), every
    // other row and column.
    static int Count(const Pixels& p, glm::ivec4 r, const std::function<bool(glm::ivec3)>& test) {
        int n = 0;
        for (int y = r.y; y < r.y + r.w; y += 2)
            for (int x = r.x; x < r.x + r.z; x += 2) n += test(p.Rgb(x, y)) ? 1 : 0;
        return n;
    }
    // The part of the 3D view right of the info plate, around the middle of the screen.
    static constexpr glm::ivec4 kBesidePlate{640, 200, 400, 320};
    // A region given relative to the focused organelle's centre on screen as it shows from its
    // initialDist (x, y offsets, width, height), where the framing actually put it and at the
    // size it shows there.
    glm::ivec4 AroundFocused(const std::string& name, glm::vec4 atInitial) {
        auto& organelle = Organelle(name);
        const glm::vec3 centre = Camera::main(engine())->WorldToScreenPoint(organelle.transform().position());
        const float k = organelle.initialDist / orbit().distance;
        return glm::ivec4(glm::vec2(centre) + glm::vec2(atInitial) * k, glm::vec2(atInitial.z, atInitial.w) * k);
    }

    std::filesystem::path root_;
    SdlBackend* backend_ = nullptr;
    std::unique_ptr<moravel::App> app_;
};

TEST_F(CellViewsTest, CutOpenModelsShowInsideColoursTheWholeOnesDoNot) {
    struct Case {
        const char* organelle;
        const char* inside;
        std::function<glm::ivec4()> region;
        std::function<bool(glm::ivec3)> colour;
    };
    const Case cases[] = {
        // The mitochondrial matrix: purple, where the whole shows orange membranes.
        {"MITOCONDRIA", "matrix",
         [&] {
             return AroundFocused("MITOCONDRIA", {0, -160, 400, 320});
         },
         [](glm::ivec3 c) { return c.r > c.g + 40 && c.b > c.g + 30; }},
        // The pale lamina lining the nucleus, inside its lower right, where the whole shows
        // the purple envelope.
        {"NUCLEO", "lamina",
         [&] {
             return AroundFocused("NUCLEO", {40, -220, 180, 180});
         },
         [](glm::ivec3 c) { return c.g > 150 && c.b > 180 && c.r > 150; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.organelle);
        Open();
        Focus(c.organelle);
        const glm::ivec4 region = c.region();
        const int whole = Count(Shot(), region, c.colour);
        orbit().ShowOtherModel();
        Frames(2);
        ASSERT_TRUE(engine().scenes().Find(std::string(c.organelle) + "_half")->activeInHierarchy());
        const int half = Count(Shot(), region, c.colour);
        EXPECT_GT(half, region.z * region.w / 4 / 10) << c.inside;
        EXPECT_GT(half, whole * 5 + 100) << c.inside << ": whole " << whole;
    }
}

TEST_F(CellViewsTest, HalfGolgiShowsItsCisternaeInOrderFromCisToTrans) {
    // Bright trans orange and cis green, as the cut faces show them to the light.
    auto trans = [](glm::ivec3 c) { return c.r > 200 && c.g > 100 && c.g < 185 && c.b < 110 && c.r - c.g > 50; };
    auto cis = [](glm::ivec3 c) { return c.g > 140 && c.g > c.r + 5 && c.g > c.b + 60; };
    Open();
    Focus("COMPLEXO_GOLGI");
    orbit().ShowOtherModel();
    Frames(2);
    ASSERT_TRUE(engine().scenes().Find("COMPLEXO_GOLGI_half")->activeInHierarchy());
    const Pixels half = Shot();
    // Around the stack's place on screen, wherever the flight framed it.
    const glm::vec3 at =
        Camera::main(engine())->WorldToScreenPoint(engine().scenes().Find("COMPLEXO_GOLGI")->transform.position());
    const glm::ivec2 corner = glm::clamp(glm::ivec2(at) - 120, glm::ivec2(0), half.size - 241);
    const glm::ivec4 region{corner.x, corner.y, 240, 240};
    // Mean height of the pixels of a colour in the region.
    auto meanY = [&](const std::function<bool(glm::ivec3)>& test) {
        double sum = 0;
        int n = 0;
        for (int y = region.y; y < region.y + region.w; y += 2)
            for (int x = region.x; x < region.x + region.z; x += 2)
                if (test(half.Rgb(x, y))) sum += y, ++n;
        return n ? sum / n : 0.0;
    };
    const int transCount = Count(half, region, trans), cisCount = Count(half, region, cis);
    // Every cisterna in the section, the trans ones orange above the cis ones green.
    EXPECT_GT(transCount, 100);
    EXPECT_GT(cisCount, 100);
    EXPECT_GT(meanY(trans), meanY(cis) + 20);
}

TEST_F(CellViewsTest, MitochondrionStillFillsTheViewAtTheInnerDistanceBound) {
    Open();
    Focus("MITOCONDRIA");
    orbit().UpdateDist(0.0f);  // clamped to the inner bound by the next orbit step
    Frames(3);
    ASSERT_LT(orbit().distance, 0.02f);
    const glm::ivec3 background = Bytes(glm::vec3(Camera::main(engine())->backgroundColor));
    const int drawn = Count(Shot(), kBesidePlate, [&](glm::ivec3 c) { return !Near(c, background, 8); });
    EXPECT_GT(drawn, 200 * 160 * 3 / 4) << "of " << 200 * 160;
}

}  // namespace
}  // namespace mv::test
