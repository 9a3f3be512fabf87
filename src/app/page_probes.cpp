/*
 * Answers text queries about the running engine, looking up the named object or preference key
 * afresh at each call. The handlers keep no results between calls, but they hold the engine by
 * reference, so it must outlive them. An object or point that is not found is told through the
 * returned string itself.
 */
#include "app/page_probes.h"

#include "app/scenario_aim.h"
#include "app/scenario_fields.h"
#include "app/scenario_probe.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/io/host_calls.h"
#include "platform/io/text.h"

namespace moravel {

void RegisterPageProbes(mv::Engine& engine) {
    auto& calls = engine.hostCalls();
    calls.RegisterQuery("locate", [&engine](const std::string& name) -> std::string {
        auto* object = engine.scenes().FindNamed(name);
        if (!object || !object->activeInHierarchy()) return "";
        // The same aiming as the runner's tap, so an object that is wholly covered gives an empty
        // answer.
        auto aim = AimAt(engine, *object);
        if (!aim.point) return "";
        return mv::FormatFloat(aim.point->x) + " " + mv::FormatFloat(aim.point->y);
    });
    // NAME first, so names with a dot still work; then NAME.FIELD split at the last dot.
    calls.RegisterQuery("describe", [&engine](const std::string& name) -> std::string {
        auto& scenes = engine.scenes();
        if (auto* object = scenes.FindNamed(name)) return Describe(object);
        // If nothing is called Door.Left.text, this reads the field text of Door.Left; a name
        // without a dot has no owner.
        const auto dot = name.rfind('.');
        auto* owner = dot == std::string::npos ? nullptr : scenes.FindNamed(name.substr(0, dot));
        if (!owner) return Describe(nullptr);
        return ReadField(*owner, name.substr(dot + 1)).value_or("");
    });
    calls.RegisterQuery("where", [&engine](const std::string& name) -> std::string {
        auto* object = engine.scenes().FindNamed(name);
        if (!object) return "";
        const glm::vec3 p = object->transform.position();
        return mv::FormatFloat(p.x) + " " + mv::FormatFloat(p.y) + " " + mv::FormatFloat(p.z);
    });
    calls.RegisterQuery("pref", [&engine](const std::string& key) { return PrefText(engine.prefs(), key); });
}

}  // namespace moravel
