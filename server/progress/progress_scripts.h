#pragma once
// Progress download and update, and the graded attempt upload.
#include "http/script_router.h"

namespace moravel::server {

void AddProgressScripts(ScriptRouter& router);

}  // namespace moravel::server
