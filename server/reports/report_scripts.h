#pragma once
// Course-info flags, questionnaire and true/false results, usage reports and the cross-app
// analytics records.
#include "http/script_router.h"

namespace moravel::server {

void AddReportScripts(ScriptRouter& router);

}  // namespace moravel::server
