/*
 * Records each requested address and, when launching is on, passes it to a hand-over function or a
 * spawned program. Open and PlayVideo differ only in the list they append to; both then go through
 * Launch, which checks the scheme before either route. Spawned process ids stay in children_ until
 * a later launch or the destructor finds them finished.
 */
#include "platform/io/url_opener.h"

#include "platform/io/diagnostics.h"

#include <cctype>
#include <cstring>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace mv {

std::string UrlScheme(const std::string& url) {
    // scheme = letter *( letter / digit / "+" / "-" / "." ) ":"
    std::string scheme;
    for (char c : url) {
        auto b = static_cast<unsigned char>(c);
        if (c == ':') return scheme;
        // Digits and "+-." count only after a first letter, so "1a:b" and "/a:b" have no scheme.
        bool allowed = std::isalpha(b) || (!scheme.empty() && (std::isdigit(b) || c == '+' || c == '-' || c == '.'));
        if (!allowed) return {};
        scheme += static_cast<char>(std::tolower(b));
    }
    return {};
}

UrlOpener::UrlOpener() = default;

UrlOpener::~UrlOpener() { ReapFinished(); }

void UrlOpener::Open(const std::string& url) {
    opened_.push_back(url);
    if (launch_) Launch(url);
}

void UrlOpener::PlayVideo(const std::string& url) {
    videos_.push_back(url);
    if (launch_) Launch(url);
}

void UrlOpener::Launch(const std::string& url) {
    ReapFinished();
    std::string scheme = UrlScheme(url);
    if (scheme != "http" && scheme != "https" && scheme != "file") {
        ReportDiagnostic("not opening an address with scheme \"" + scheme + "\"");
        return;
    }
    if (handOver_) {
        handOver_(url);
        return;
    }
    // The launcher's own chatter must not mix with the app's output.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // argv needs writable, null-terminated strings, so both are copied into locals that outlive
    // the spawn call.
    std::string program = launcher_, argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    // posix_spawnp returns the error number itself, so the message below is built from that and
    // not from errno.
    int error = posix_spawnp(&child, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        ReportDiagnostic("cannot start " + launcher_ + ": " + std::strerror(error));
        return;
    }
    children_.push_back(child);
}

void UrlOpener::ReapFinished() {
    // With WNOHANG, waitpid returns 0 while the child still runs, which keeps it listed; a
    // finished child or an error drops it, and the call does not block.
    std::erase_if(children_, [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; });
}

}  // namespace mv
