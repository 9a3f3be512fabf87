// The app's course-client reply grammars on arbitrary server bodies. FUZZ_REPLY picks the
// grammar, so each target's corpus and coverage stay about one reply.
#include "course/course_replies.h"
#include "course/progress_reply.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using namespace moravel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view body(reinterpret_cast<const char*>(data), size);
#if FUZZ_REPLY == 1  // login and sign-up
    ParseLoginReply(body);
    ParseSignUpReply(body);
#elif FUZZ_REPLY == 2  // progress download, parsed and applied to the learner record
    ParseProgressReply(body);
    std::vector<Submodulos> modules(kModuleCount);
    std::vector<std::string> rejected;
    ApplyProgressReply(std::string(body), modules, &rejected);
#elif FUZZ_REPLY == 3  // ranking JSON
    ParseRanking(std::string(body));
    ParseRankingReply(body);
#elif FUZZ_REPLY == 4  // course info
    ParseCourseInfoReply(body);
#elif FUZZ_REPLY == 5  // peer-review queue
    ParseReviewQueueReply(body);
    ParseEssayQuestionsReply(body);
#elif FUZZ_REPLY == 6  // peer-review status and reviews given
    ParsePeerStatusReply(body);
    ParseReviewsGivenReply(body);
#elif FUZZ_REPLY == 7  // mission uploads (first byte picks the mission) and graded attempts
    int mission = size ? data[0] % 4 : 1;
    ParseMissionUploadReply(mission, size ? body.substr(1) : body);
    ParseGradeReply(body);
    ParseAcceptedReply(body);
#else
#error "FUZZ_REPLY names no reply grammar"
#endif
    return 0;
}
