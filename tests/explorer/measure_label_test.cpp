// Measure labels of the focused organelle on the real cell scene: with the ruler on, each
// label's middle and both ends land where no canvas panel covers them.
#include "explorer/explorer_fixture.h"

#include "explorer/focus_organele.h"
#include "explorer/measure_label.h"
#include "explorer/mouse_orbit.h"
#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"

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
        const glm::vec3 halfSpan = camera->transform().right() * label->halfWidth *
                                   measure->transform.lossyScale().x * label->transform().localScale.x;
        for (const glm::vec3& p : {middle, middle - halfSpan, middle + halfSpan}) {
            const glm::vec3 screen = camera->WorldToScreenPoint(p);
            EXPECT_GT(screen.z, 0.0f);
            EXPECT_FALSE(engine().canvas().IsOverUI({screen.x, screen.y})) << screen.x << ", " << screen.y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Organelles, MeasureLabels, ::testing::Values("MITOCONDRIA", "NUCLEO", "COMPLEXO_GOLGI"));

}  // namespace
}  // namespace moravel::testing
