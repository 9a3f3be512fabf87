#pragma once
// Login, sign-up and password recovery scripts.
#include "http/script_router.h"

namespace moravel::server {

void AddAccountScripts(ScriptRouter& router);

}  // namespace moravel::server
