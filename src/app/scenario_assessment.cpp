#include "app/scenario_assessment.h"

#include "activities/assessment/keyboard_keys.h"
#include "app/scenario_pointer.h"
#include "app/scenario_probe.h"
#include "platform/core/random.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"

#include <charconv>

namespace moravel {

namespace {

BtnTecla* KeyOf(mv::Engine& engine, const std::string& letra) {
    BtnTecla* found = nullptr;
    engine.scenes().ForEachActiveComponent<BtnTecla>([&](BtnTecla& key) {
        if (!found && key.letra == letra) found = &key;
    });
    return found;
}

}  // namespace

bool RunAssessmentCommand(mv::Engine& engine, ScenarioPointer& pointer, const std::string& command,
                          const std::string& rest, const ScenarioHooks& hooks) {
    if (command == "seed") {
        uint64_t seed = 0;
        auto [ptr, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), seed);
        if (ec != std::errc() || ptr != rest.data() + rest.size()) hooks.fail("seed wants a whole number, got " + rest);
        else engine.random().Seed(seed);
        return true;
    }
    if (command == "typekey") {
        auto* key = KeyOf(engine, rest);
        if (!key) {
            hooks.fail("typekey: no active key types " + rest);
            return true;
        }
        auto point = ScreenPointOf(engine, key->gameObject());
        if (!point) {
            hooks.fail("typekey: key " + rest + " is not on screen");
            return true;
        }
        // Down a little below the key's centre, slide onto it, lift the finger there.
        pointer.Press(*point + glm::vec2(0.0f, -6.0f));
        hooks.frames(1);
        hooks.frames(pointer.MoveTo(*point));
        pointer.Release();
        hooks.frames(1);
        return true;
    }
    return false;
}

}  // namespace moravel
