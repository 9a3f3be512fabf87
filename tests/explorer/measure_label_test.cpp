// Measure labels of the focused organelle on the real cell scene: with the ruler on, each
// label's middle and both ends land where no canvas panel covers them, and its text is at
// least the smallest text size a learner is given, on every screen shape.
#include "explorer/explorer_fixture.h"

#include "explorer/focus_organele.h"
#include "explorer/measure_label.h"
#include "explorer/mouse_orbit.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text_mesh.h"

namespace moravel::testing {
namespace {

class MeasureLabels : public ExplorerTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(MeasureLabels, StayClearOfThePanelsWhenTheRulerIsOn) {
    Start();
    const char* name = GetParam();
    TapObject(name);
    Seconds(1.2);
    FocusOrganele& organelle = Organelle(name);
    ASSERT_FALSE(organelle.measureObjects.empty());
    orbit().ToggleMeasures();
    ASSERT_TRUE(organelle.MeasuresShown());
    Frames(2);
    auto* camera = mv::Camera::main(engine());
    ASSERT_NE(camera, nullptr);
    for (const auto& measure : organelle.measureObjects) {
        auto* label = measure->GetComponentInChildren<MeasureLabel>();
        ASSERT_NE(label, nullptr);
        const glm::vec3 middle = label->transform().position();
        const glm::vec3 halfSpan = camera->transform().right() * label->halfWidth * measure->transform.lossyScale().x *
                                   label->transform().localScale.x;
        for (const glm::vec3& p : {middle, middle - halfSpan, middle + halfSpan}) {
            const glm::vec3 screen = camera->WorldToScreenPoint(p);
            EXPECT_GT(screen.z, 0.0f);
            EXPECT_FALSE(engine().canvas().IsOverUI({screen.x, screen.y})) << screen.x << ", " << screen.y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Organelles, MeasureLabels, ::testing::Values("MITOCONDRIA", "NUCLEO", "COMPLEXO_GOLGI"));

// No text is smaller than 22 canvas units (11 pt on the smallest phone), 3D labels included.
constexpr float kSmallestText = 22.0f;

class MeasureLabelSize : public ExplorerTest, public ::testing::WithParamInterface<glm::ivec2> {};

TEST_P(MeasureLabelSize, EveryRulerLabelIsReadableAtTheFocusDistance) {
    options_.width = GetParam().x;
    options_.height = GetParam().y;
    Start();
    for (const char* name : {"MITOCONDRIA", "NUCLEO", "COMPLEXO_GOLGI", "NUCLEOLO", "RETICULO_RUGOSO", "RETICULO_LISO",
                             "CENTRIOLO", "RIBOSSOMO", "LISSOSOMO", "PEROXISSOMO", "MEMBRANA_PLASMATICA"}) {
        SCOPED_TRACE(name);
        FocusOrganele& organelle = Organelle(name);
        organelle.FocusThisOrganele();
        Seconds(1.2);
        if (!organelle.MeasuresShown()) orbit().ToggleMeasures();
        Frames(2);
        auto* camera = mv::Camera::main(engine());
        ASSERT_NE(camera, nullptr);
        for (const auto& measure : organelle.measureObjects) {
            auto* text = measure->GetComponentInChildren<mv::TextMesh>();
            ASSERT_NE(text, nullptr);
            // The font size in world units, as the label's scale makes it, seen from the camera.
            const mv::Transform& at = text->transform();
            const float world = text->fontSize * text->characterSize * at.lossyScale().y;
            const glm::vec3 bottom = camera->WorldToScreenPoint(at.position());
            const glm::vec3 top = camera->WorldToScreenPoint(at.position() + camera->transform().up() * world);
            ASSERT_GT(bottom.z, 0.0f);
            EXPECT_GE(glm::distance(glm::vec2(top), glm::vec2(bottom)) / engine().canvas().scaleFactor(), kSmallestText)
                << text->text;
        }
        orbit().ToggleMeasures();
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, MeasureLabelSize,
                         ::testing::Values(glm::ivec2(1280, 720), glm::ivec2(1024, 768), glm::ivec2(720, 1280),
                                           glm::ivec2(2400, 1080)),
                         [](const auto& info) {
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

}  // namespace
}  // namespace moravel::testing
