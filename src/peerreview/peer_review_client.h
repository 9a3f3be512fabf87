// The peer review screen's six exchanges with the course server, one call each. Every call
// posts its form fields in the server's order to the stored base URL and returns the
// request for the caller's task to wait on; "lang" is left out for a language code
// outside 0..2.
#pragma once

#include <memory>
#include <string>

namespace mv {
class Engine;
class HttpRequest;
}  // namespace mv

namespace moravel::peerreview {

using Request = std::shared_ptr<mv::HttpRequest>;

Request RequestQuestions(mv::Engine& engine, int language);
Request SendAnswers(mv::Engine& engine, int language, const std::string& tentativa);
Request RequestQueue(mv::Engine& engine, int language);
Request SendReview(mv::Engine& engine, const std::string& idAvaliacao, const std::string& correcao);
Request RequestStatus(mv::Engine& engine, int language);
Request RequestReviewsGiven(mv::Engine& engine);

// The reply text of a finished request, without white space at both ends.
std::string TrimmedReply(const mv::HttpRequest& request);

}  // namespace moravel::peerreview
