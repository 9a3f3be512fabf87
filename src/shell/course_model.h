// The course model shared by every subsystem: module and organelle identifiers and the four
// progress entries of a module. The module value indexes every per-module array (progress,
// titles, panels).
#pragma once

#include <array>

namespace moravel {

enum MODULE {
    NONE = 0,
    CERTIFICATION = 1,
    MEMBRANES = 2,
    CENTRIOLES = 3,
    SURFACE = 4,
    NUCLEUS = 5,
    RIBOSSOMES = 6,
    SMOOTHRETICULUM = 7,
    ROUGHRETICULUM = 8,
    GOLGI = 9,
    LYSOSOMES = 10,
    MITOCHONDIA = 11,
    CYCLE = 12,
    SIGN = 13,
    FINALASSESSMENT = 14,
    SUPPLEMENT = 15,
};
constexpr int kModuleCount = 16;
constexpr int kFirstStudyModule = MEMBRANES;  // modules 2..13 make up course progress
constexpr int kLastStudyModule = SIGN;

enum class ORGANELA {
    NONE = 0,
    MITOCONDRIA = 1,
    COMPLEXO_GOLGI = 2,
    RETICULO_LISO = 3,
    RETICULO_RUGOSO = 4,
    CENTRIOLO = 5,
    RIBOSSOMO = 6,
    LISSOSOMO = 7,
    PEROXISSOMO = 8,
    CITOESQUELETO = 9,
    MEMBRANA_PLASMATICA = 10,
    NUCLEO = 11,
    NUCLEOLO = 12,
    CROMOSSOMO = 13,
};
constexpr int kOrganelleCount = 14;

// The enumeration member's name, which is also the organelle's scene object name.
const char* OrganelleName(ORGANELA id);

// Progress entries of a module, with the kind letter the server uses for each.
enum ProgressEntry { CONTENT = 0, CHALLENGE = 1, FIXING_GAMES = 2, ASSESSMENT = 3 };
constexpr char kEntryLetters[4] = {'c', 'd', 'j', 'a'};
constexpr double kNotDone = -1.0;

struct Submodulos {
    std::array<double, 4> progresso{kNotDone, kNotDone, kNotDone, kNotDone};
};

}  // namespace moravel
