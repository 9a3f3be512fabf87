// The practice activities' exchanges with the course server, one call per endpoint.
#pragma once

#include "platform/core/task.h"
#include "platform/io/http.h"

#include <string>

namespace mv { class Engine; }

namespace moravel::activities {

// "sendScore.php": a questionnaire's or an assessment's answers, identified by e-mail.
// The reply is not read; a failure is only logged.
mv::Task SendScore(mv::Engine& engine, mv::FormFields fields);

}  // namespace moravel::activities
