#include "app/scenario_fields.h"

#include "missions/board_game.h"
#include "missions/cycle_mission_manager.h"
#include "missions/label_board.h"
#include "missions/mission3_manager.h"
#include "platform/core/object.h"

#include <functional>
#include <map>

namespace moravel {

namespace {

template <class T>
using Readers = std::map<std::string, std::function<std::string(const T&)>>;

template <class T>
std::optional<std::string> Read(const mv::GameObject& object, const Readers<T>& readers, const std::string& field) {
    auto* c = object.GetComponent<T>();
    auto it = readers.find(field);
    if (!c || it == readers.end()) return std::nullopt;
    return it->second(*c);
}

std::string Int(int v) { return std::to_string(v); }
std::string Bool(bool v) { return v ? "true" : "false"; }

}  // namespace

std::optional<std::string> ReadField(const mv::GameObject& object, const std::string& field) {
    static const Readers<MissionManager> missions = {
        {"nLives", [](const MissionManager& m) { return Int(m.nLives); }},
        {"currentStep", [](const MissionManager& m) { return Int(m.currentStep); }},
        {"strFormatedToSend", [](const MissionManager& m) { return m.strFormatedToSend; }},
        {"strAnswers", [](const MissionManager& m) { return m.strAnswers; }},
        {"strAnswersTabuleiro", [](const MissionManager& m) { return m.strAnswersTabuleiro; }},
        {"nDicasUsed", [](const MissionManager& m) { return Int(m.nDicasUsed); }},
        {"quitMission", [](const MissionManager& m) { return Bool(m.quitMission); }},
        {"uploadsStarted", [](const MissionManager& m) { return Int(m.uploadsStarted()); }},
    };
    static const Readers<CycleMissionManager> cycle = {
        {"currentDicaLegendas", [](const CycleMissionManager& m) { return Int(m.currentDicaLegendas); }},
    };
    static const Readers<Mission3Manager> mission3 = {
        {"currentREL", [](const Mission3Manager& m) { return Int(m.currentREL); }},
        {"aux", [](const Mission3Manager& m) { return Int(m.aux); }},
    };
    static const Readers<MinigameTabuleiro> board = {
        {"nCorrects", [](const MinigameTabuleiro& b) { return Int(b.nCorrects); }},
        {"currentURLtoOpen", [](const MinigameTabuleiro& b) { return b.currentURLtoOpen; }},
    };
    static const Readers<MinigameDragAndDrop2> labels = {
        {"drag1corrects", [](const MinigameDragAndDrop2& b) { return Int(b.drag1corrects); }},
    };
    for (auto value : {Read(object, missions, field), Read(object, cycle, field), Read(object, mission3, field),
                       Read(object, board, field), Read(object, labels, field)})
        if (value) return value;
    return std::nullopt;
}

}  // namespace moravel
