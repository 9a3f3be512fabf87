// Scenario commands of the assessment scene: `seed N` (the engine's shared generator, so
// the question order repeats) and `typekey LETTER` (press, move and release on the 3D key
// whose `letra` is LETTER, through the keyboard's own pointer path).
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace mv {
class Engine;
}

namespace moravel {

class ScenarioPointer;

struct ScenarioHooks {
    std::function<void(int)> frames;
    std::function<void(const std::string&)> fail;
};

// True when `command` is one of these commands (and it ran, or failed through hooks.fail).
bool RunAssessmentCommand(mv::Engine& engine, ScenarioPointer& pointer, const std::string& command,
                          const std::string& rest, const ScenarioHooks& hooks);

}  // namespace moravel
