/*
 * Maps organelle identifiers to their names.
 */
#include "shell/course_model.h"

namespace moravel {

const char* OrganelleName(ORGANELA id) {
    static constexpr const char* names[kOrganelleCount] = {
        "NONE",      "MITOCONDRIA", "COMPLEXO_GOLGI", "RETICULO_LISO", "RETICULO_RUGOSO",     "CENTRIOLO",
        "RIBOSSOMO", "LISSOSOMO",   "PEROXISSOMO",    "CITOESQUELETO", "MEMBRANA_PLASMATICA", "NUCLEO",
        "NUCLEOLO",  "CROMOSSOMO"};
    // The value is the index, so names must follow ORGANELA's order: 11 gives "NUCLEO".
    // Out-of-range values give "NONE".
    int i = static_cast<int>(id);
    return i >= 0 && i < kOrganelleCount ? names[i] : "NONE";
}

}  // namespace moravel
