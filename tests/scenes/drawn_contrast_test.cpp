// Every label the scene builders make, judged against the panel it sits on: each scene is
// built headless and each UI label (inactive ones included) is paired with the nearest
// filled, picture-less image above it. The kit's own table is moravel-contrast; this finds
// colours a scene sets itself.
#include "app/scenario_fixture.h"
#include "contrast.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/core/object.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "scenes/ui_kit.h"
#include "shell/scene_index.h"

#include <iostream>

namespace moravel {
namespace {

class DrawnContrastTest : public testing::ScenarioTest {};

// The colour a label is drawn on: the nearest image with a plain fill at or above it.
const mv::Image* BackdropOf(const mv::Label& label) {
    for (const mv::GameObject* o = &label.gameObject(); o; o = o->transform.parent()) {
        const auto* image = o->GetComponent<mv::Image>();
        if (image && image->sprite.empty() && image->color.a > 0.05f) return image;
    }
    return nullptr;
}

TEST_F(DrawnContrastTest, EveryLabelOnAPanelMeetsAA) {
    App app(Options(), std::make_unique<mv::HeadlessBackend>(mv::HeadlessConfig{glm::ivec2(1280, 720), 96.0f}));
    auto& engine = app.engine();
    std::vector<contrast::Pair> pairs;
    int unjudged = 0;
    for (int index = 0; index < kSceneTableSize; ++index) {
        engine.scenes().LoadScene(index);
        for (int frame = 0; frame < 5; ++frame) engine.Frame();
        if (engine.scenes().activeSceneIndex() != index) continue;
        const std::string scene = engine.scenes().activeSceneName();
        engine.scenes().ForEachComponent<mv::Label>([&](mv::Label& label) {
            if (label.color.a < 0.5f) return;  // faded out or a hidden template
            const mv::Image* backdrop = BackdropOf(label);
            if (!backdrop) {
                ++unjudged;  // over the 3D view or a picture
                return;
            }
            const double needs = label.fontSize >= ui::theme::titleSize ? 3.0 : 4.5;
            pairs.push_back({scene + ": " + label.gameObject().name, label.color, backdrop->color, needs});
        });
    }
    ASSERT_GT(pairs.size(), 50u) << "the scenes were not built";
    int failed = 0;
    for (const auto& v : contrast::Check(pairs)) {
        if (v.passes) continue;
        ++failed;
        ADD_FAILURE() << v.pair->what << ": " << contrast::Hex(v.pair->foreground) << " on "
                      << contrast::Hex(v.pair->background) << " is " << v.ratio << ":1, needs " << v.pair->required;
    }
    std::cout << pairs.size() << " label pairs judged, " << failed << " below AA, " << unjudged
              << " labels over the 3D view or a picture\n";
}

}  // namespace
}  // namespace moravel
