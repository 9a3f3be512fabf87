#pragma once
// Essay questions, essay upload, the review queue, review upload and the status replies.
#include "http/script_router.h"

namespace moravel::server {

void AddPeerReviewScripts(ScriptRouter& router);

}  // namespace moravel::server
