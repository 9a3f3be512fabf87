/*
 * Lets a scenario script read members of game components as text. One static table pairs each
 * script-visible name with a reader bound to a component type. ReadField scans it for a requested
 * name and gives the first match the object can answer, while ReadableFields runs the same readers
 * to list what the object offers. Names repeat between component types, so the order of the rows
 * decides which component answers.
 */
#include "app/scenario_fields.h"

#include "activities/assessment/game.h"
#include "explorer/legacy/manager_old_version.h"
#include "explorer/mouse_orbit.h"
#include "missions/board_game.h"
#include "missions/cycle_mission_manager.h"
#include "missions/label_board.h"
#include "missions/mission1_manager.h"
#include "missions/mission1_minigames.h"
#include "missions/mission3_manager.h"
#include "platform/core/object.h"
#include "platform/io/text.h"
#include "platform/render/camera.h"
#include "platform/ui/scroll_list.h"

#include <functional>

namespace moravel {

namespace {

// One row of the table. The component type is hidden inside `read`, which lets rows for unrelated
// components share one vector. `name` is no unique key: "nLives" is listed for Game and for
// MissionManager, "nQuestions" for Game and for MinigameClatrina.
struct Field {
    std::string name;
    // The value, or nothing when the object has no component of the field's type.
    std::function<std::optional<std::string>(const mv::GameObject&)> read;
};

// Builds a row for component type T. T has to be spelled out at the call because no argument
// mentions it, while Read is deduced from the lambda.
template <class T, class Read>
Field Of(std::string name, Read read) {
    // The return type is written out because the two returns differ (a string and nullopt) and
    // could not be deduced together. `read` is captured by value since the row outlives this call.
    return {std::move(name), [read](const mv::GameObject& o) -> std::optional<std::string> {
                // Presence of the component alone decides whether there is a value: an empty
                // string read from a component still counts as one.
                if (const T* c = o.GetComponent<T>()) return read(*c);
                return std::nullopt;
            }};
}

// Uses the same formatter as Describe does for bar sizes, so scripts see floats in one form.
// Integer fields go through std::to_string instead.
std::string Number(float v) { return mv::FormatFloat(v); }

// The rows are built on the first call and live until the program ends, so the returned reference
// stays valid. A new row is picked up by both lookup functions without further changes.
const std::vector<Field>& Table() {
    static const std::vector<Field> table{
        Of<MouseOrbit>("distance", [](const MouseOrbit& m) { return Number(m.distance); }),
        Of<MouseOrbit>("x", [](const MouseOrbit& m) { return Number(m.x); }),
        Of<MouseOrbit>("y", [](const MouseOrbit& m) { return Number(m.y); }),
        Of<Game>("currentQuestion", [](const Game& g) { return std::to_string(g.currentQuestion); }),
        Of<Game>("nQuestions", [](const Game& g) { return std::to_string(g.nQuestions); }),
        Of<Game>("nLives", [](const Game& g) { return std::to_string(g.nLives); }),
        Of<Game>("nAcertos", [](const Game& g) { return std::to_string(g.nAcertos); }),
        Of<Game>("infoQuestions", [](const Game& g) { return g.infoQuestions; }),
        Of<Game>("questionId", [](const Game& g) { return g.CurrentId(); }),
        Of<Game>("alternatives", [](const Game& g) { return g.CurrentAlternatives(); }),
        Of<Game>("currentWord", [](const Game& g) { return g.currentWord; }),
        Of<Game>("board", [](const Game& g) { return g.BoardAsShown(); }),
        Of<Game>("wordScale", [](const Game& g) { return Number(g.WordScale()); }),
        Of<mv::Camera>("rect",
                       [](const mv::Camera& c) {
                           return Number(c.rect.x) + " " + Number(c.rect.y) + " " + Number(c.rect.z) + " " +
                                  Number(c.rect.w);
                       }),
        Of<ManagerOldVersion>("nClicks", [](const ManagerOldVersion& m) { return std::to_string(m.nClicks); }),
        Of<MissionManager>("nLives", [](const MissionManager& m) { return std::to_string(m.nLives); }),
        Of<MissionManager>("currentStep", [](const MissionManager& m) { return std::to_string(m.currentStep); }),
        Of<MissionManager>("strFormatedToSend", [](const MissionManager& m) { return m.strFormatedToSend; }),
        Of<MissionManager>("strAnswers", [](const MissionManager& m) { return m.strAnswers; }),
        Of<MissionManager>("strAnswersTabuleiro", [](const MissionManager& m) { return m.strAnswersTabuleiro; }),
        Of<MissionManager>("nDicasUsed", [](const MissionManager& m) { return std::to_string(m.nDicasUsed); }),
        Of<MissionManager>("quitMission",
                           [](const MissionManager& m) { return std::string(m.quitMission ? "true" : "false"); }),
        Of<MissionManager>("uploadsStarted",
                           [](const MissionManager& m) { return std::to_string(m.uploadsStarted()); }),
        Of<CycleMissionManager>("currentDicaLegendas",
                                [](const CycleMissionManager& m) { return std::to_string(m.currentDicaLegendas); }),
        Of<Mission3Manager>("currentREL", [](const Mission3Manager& m) { return std::to_string(m.currentREL); }),
        Of<Mission3Manager>("aux", [](const Mission3Manager& m) { return std::to_string(m.aux); }),
        Of<Mission1Manager>("stepSintese", [](const Mission1Manager& m) { return std::to_string(m.stepSintese); }),
        Of<Mission1Manager>("nRibossomos", [](const Mission1Manager& m) { return std::to_string(m.nRibossomos); }),
        Of<MinigameClatrina>("randomAnswers",
                             [](const MinigameClatrina& g) {
                                 std::string turns;
                                 // The separator goes in front of each item but the first: 2, 0, 1
                                 // becomes "2 0 1", and an empty list gives an empty string.
                                 for (int item : g.randomAnswers) turns += (turns.empty() ? "" : " ") + std::to_string(item);
                                 return turns;
                             }),
        Of<MinigameClatrina>("nQuestions", [](const MinigameClatrina& g) { return std::to_string(g.nQuestions); }),
        Of<MinigameEnzymeP>("nCorrectsReceptor",
                            [](const MinigameEnzymeP& g) { return std::to_string(g.nCorrectsReceptor); }),
        Of<MinigameEnzymeP>("nCorrectsFosforos",
                            [](const MinigameEnzymeP& g) { return std::to_string(g.nCorrectsFosforos); }),
        Of<MinigameTabuleiro>("nCorrects", [](const MinigameTabuleiro& b) { return std::to_string(b.nCorrects); }),
        Of<MinigameTabuleiro>("currentURLtoOpen", [](const MinigameTabuleiro& b) { return b.currentURLtoOpen; }),
        Of<MinigameDragAndDrop2>("drag1corrects",
                                 [](const MinigameDragAndDrop2& b) { return std::to_string(b.drag1corrects); }),
        Of<mv::ScrollList>("verticalNormalizedPosition",
                           [](const mv::ScrollList& s) { return Number(s.verticalNormalizedPosition()); }),
    };
    return table;
}

}  // namespace

// The name must match exactly, including case. A matching row whose component is absent does not
// end the search: for "nLives" on an object with only a MissionManager, the Game row yields
// nothing and the later MissionManager row answers. With both components present, Game's value
// wins.
std::optional<std::string> ReadField(const mv::GameObject& object, const std::string& field) {
    for (const Field& f : Table())
        if (f.name == field)
            if (auto value = f.read(object)) return value;
    // Reached for an unknown name as well as for a known one whose component is absent.
    // ScenarioRunner::Value reports both in the same way.
    return std::nullopt;
}

std::vector<std::string> ReadableFields(const mv::GameObject& object) {
    std::vector<std::string> names;
    // Each reader runs in full just to see whether it yields a value, and the text is dropped. A
    // name appears twice when two components of the object both list it.
    for (const Field& f : Table())
        if (f.read(object)) names.push_back(f.name);
    return names;
}

}  // namespace moravel
