/*
 * Runs one thread per simulated learner, each with its own HTTP client and session. A worker
 * repeats sign-up and login until they succeed, then posts attempts one after another until the
 * count, the deadline or the stop flag ends it. Acknowledged records gather in a list local to the
 * worker and join the shared result under a mutex at the end, so the posting itself takes no lock.
 */
#include "attempt_load.h"

#include <httplib.h>

#include "http/form.h"

#include <chrono>
#include <mutex>
#include <thread>

namespace moravel::server::tools {
namespace {

struct Session {
    std::string id;
    std::string cookie;
};

// The sign-up's status is not looked at; only a missing reply ends the try. That lets a repeat go
// on to the login when an earlier try already created the account.
bool SignUpAndLogin(httplib::Client& c, const LoadOptions& o, int n, Session& s) {
    // The address goes into the form bodies unencoded, so the tag must hold only characters that
    // need no escaping, such as hex digits.
    const std::string email = "load-" + o.tag + "-" + std::to_string(n) + "@load.test";
    const std::string password = "load-password-" + std::to_string(n);
    auto up = c.Post((o.basePath + "cadastrarUsuario.php").c_str(),
                     "nome=Load+" + std::to_string(n) + "&email=" + email + "&senha=" + password + "&type=3",
                     "application/x-www-form-urlencoded");
    if (!up) return false;
    auto in = c.Post((o.basePath + "checarLogin_v3.php").c_str(),
                     "email=" + email + "&senha=" + password + "&codigoTurma=", "application/x-www-form-urlencoded");
    if (!in || in->status != 200) return false;
    const std::string cookie = in->get_header_value("Set-Cookie");
    // The id is the text before the first '#', or the whole body without one: "17#x" gives "17".
    // An empty id or "0" counts as a refused login.
    s.id = in->body.substr(0, in->body.find('#'));
    // Keeps only the pair to send back: "sid=ab; Path=/" becomes "sid=ab".
    s.cookie = cookie.substr(0, cookie.find(';'));
    return !s.id.empty() && s.id != "0" && !s.cookie.empty();
}

}  // namespace

LoadResult RunAttemptLoad(const LoadOptions& o, const std::atomic<bool>* stop) {
    LoadResult result;
    std::mutex m;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(o.seconds);
    // Checked between requests only, so a request under way at the deadline is still waited for.
    auto over = [&] { return (stop && stop->load()) || std::chrono::steady_clock::now() >= deadline; };
    std::vector<std::thread> workers;
    for (int n = 0; n < o.learners; ++n) {
        // n is copied because the loop goes on changing it; the rest may be captured by reference
        // since all workers are joined before the function returns.
        workers.emplace_back([&, n] {
            httplib::Client c(o.host, o.port);
            c.set_keep_alive(true);
            c.set_connection_timeout(2);
            c.set_read_timeout(5);
            Session s;
            while (!over() && !SignUpAndLogin(c, o, n, s)) std::this_thread::sleep_for(std::chrono::milliseconds(50));
            std::vector<Ack> acked;
            long failed = 0;
            // A learner who never got an id posts nothing and adds nothing to either count.
            for (int i = 0; i < o.maxAttemptsPerLearner && !over() && !s.id.empty(); ++i) {
                // One entry the bank does not hold, so the server judges it wrong: a stored attempt
                // comes back as the grade "0" after the mark.
                const std::string record = std::to_string(100000 + i) + "#load-" + std::to_string(n) + "#1#0#1";
                // The module id cycles through 2 to 13: i = 0 gives 2, i = 11 gives 13, i = 12
                // gives 2 again.
                const std::string body = "idUsuario=" + s.id + "&idModulo=" + std::to_string(2 + i % 12) +
                                         "&idTurma=&submodulo=a&tentativa=" + UrlEncode(record) + "&lang=en";
                auto r = c.Post((o.basePath + "cadastrarTentativa.php").c_str(), {{"Cookie", s.cookie}}, body,
                                "application/x-www-form-urlencoded");
                // Only the exact body counts as acknowledged. The literal is split because "\xBF0"
                // would be read as one long hex escape.
                if (r && r->status == 200 &&
                    r->body ==
                        "\xEF\xBB\xBF"
                        "0") {
                    acked.push_back({s.id, record});
                    if (o.ackCount) ++*o.ackCount;
                } else ++failed;
            }
            std::lock_guard lock(m);
            result.acked.insert(result.acked.end(), acked.begin(), acked.end());
            result.failed += failed;
        });
    }
    for (auto& w : workers) w.join();
    return result;
}

}  // namespace moravel::server::tools
