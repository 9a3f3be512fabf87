/*
 * Posts the given form fields to the course server and waits for the outcome.
 */
#include "activities/score_client.h"

#include "platform/core/log.h"
#include "platform/engine.h"
#include "platform/io/prefs.h"
#include "shell/pref_keys.h"

namespace moravel::activities {

mv::Task SendScore(mv::Engine& engine, mv::FormFields fields) {
    // The stored address is joined to the script name as it stands, so it must end with a slash.
    auto request = engine.http().PostForm(engine.prefs().GetString(keys::serverURL) + "sendScore.php", std::move(fields));
    co_await mv::WaitFor(*request);
    if (request->failed()) mv::log::Warn("sendScore.php failed: " + request->error());
}

}  // namespace moravel::activities
