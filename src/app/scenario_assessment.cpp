// Scenario commands of the assessment scene: `seed N` seeds the engine's shared generator
// (so the question order repeats) and `typekey LETTER` presses, moves and releases on the
// 3D key whose `letra` is LETTER, through the keyboard's own pointer path.
#include "activities/assessment/keyboard_keys.h"
#include "app/app.h"
#include "app/scenario_pointer.h"
#include "app/scenario_probe.h"
#include "app/scenario_runner.h"
#include "platform/core/random.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"

#include <charconv>

namespace moravel {

void ScenarioRunner::Seed(const std::string& args) {
    uint64_t seed = 0;
    auto [ptr, ec] = std::from_chars(args.data(), args.data() + args.size(), seed);
    if (ec != std::errc() || ptr != args.data() + args.size())
        return Fail(Where() + "seed wants a whole number, got " + args);
    app_->engine().random().Seed(seed);
}

void ScenarioRunner::TypeKey(const std::string& args) {
    auto& engine = app_->engine();
    BtnTecla* key = nullptr;
    engine.scenes().ForEachActiveComponent<BtnTecla>([&](BtnTecla& k) {
        if (!key && k.letra == args) key = &k;
    });
    if (!key) return Fail(Where() + "typekey: no active key types " + args);
    auto point = ScreenPointOf(engine, key->gameObject());
    if (!point) return Fail(Where() + "typekey: the key " + args + " is not on screen");
    // Down a little below the key's centre, slide onto it, lift the finger there.
    pointer_->Press(*point + glm::vec2(0.0f, -6.0f));
    Frames(1);
    Frames(pointer_->MoveTo(*point));
    pointer_->Release();
    Frames(1);
}

}  // namespace moravel
