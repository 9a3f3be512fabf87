#pragma once
// Mission attempt upload.
#include "http/script_router.h"

namespace moravel::server {

void AddMissionScripts(ScriptRouter& router);

}  // namespace moravel::server
