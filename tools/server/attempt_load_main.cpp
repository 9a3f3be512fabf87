// moravel-attempt-load: posts graded attempts against a running course server, and checks
// afterwards that every acknowledged attempt is in the database.
//   moravel-attempt-load --port N [--learners N] [--seconds S] [--ack FILE]
//   moravel-attempt-load --verify DATABASE --ack FILE
#include <fstream>
#include <iostream>

#include "attempt_load.h"
#include "cli/arguments.h"
#include "core/crypto.h"
#include "storage/database.h"

using namespace moravel::server;

namespace {

// Looks up each acknowledged pair of user id and record, and returns 0 only when none is missing.
// It tests existence alone, so an attempt stored twice passes like one stored once.
int Verify(const std::string& location, const std::string& ackFile) {
    auto db = OpenDatabase(location, 1);
    auto c = db->Acquire();
    std::ifstream f(ackFile);
    std::string user, record;
    long checked = 0, missing = 0;
    // Reading by whitespace works because neither field contains any, as in "17
    // 100000#load-0#1#0#1". A space added to the record format would break the pairing.
    while (f >> user >> record) {
        ++checked;
        // The id is bound as a number; text that is not one makes stoll throw, which main reports
        // with status 1.
        if (!c->QueryOne("SELECT 1 FROM attempts WHERE user_id = ? AND record = ?", {std::stoll(user), record}))
            ++missing;
    }
    std::cout << checked << " acknowledged, " << missing << " missing\n";
    return missing == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto args = Arguments::Parse(argc, argv, 1,
                                 {"--host", "--port", "--base-path", "--learners", "--seconds", "--ack", "--verify"},
                                 {"--help"}, error);
    // One of --port and --verify must be given. Since the verify branch returns, --port is sure to
    // be present where it is dereferenced below.
    if (!args || args->Flag("--help") || (!args->Value("--port") && !args->Value("--verify"))) {
        std::cerr << (args ? "" : error + "\n")
                  << "usage: moravel-attempt-load --port N [--host H] [--base-path P] [--learners N] [--seconds S] "
                     "[--ack FILE]\n       moravel-attempt-load --verify DBSPEC --ack FILE\n";
        return args && args->Flag("--help") ? 0 : 2;
    }
    try {
        // Verifying wins over loading when both options are given. The acks.txt default applies to
        // this mode only; a load writes no file unless --ack names one.
        if (auto location = args->Value("--verify"))
            return Verify(*location, args->Value("--ack").value_or("acks.txt"));
        tools::LoadOptions o;
        o.host = args->Value("--host").value_or(o.host);
        o.port = std::stoi(*args->Value("--port"));
        o.basePath = args->Value("--base-path").value_or(o.basePath);
        o.learners = std::stoi(args->Value("--learners").value_or("8"));
        o.seconds = std::stod(args->Value("--seconds").value_or("5"));
        // Records carry no tag and repeat from run to run, so the user id stored beside them is
        // what tells runs apart.
        o.tag = RandomHex(4);
        auto result = tools::RunAttemptLoad(o);
        if (auto ack = args->Value("--ack")) {
            std::ofstream f(*ack);
            // The id comes first, then the record, one pair to a line: Verify depends on this
            // order.
            for (const auto& a : result.acked) f << a.userId << " " << a.record << "\n";
        }
        std::cout << result.acked.size() << " attempts acknowledged, " << result.failed << " failed\n";
        // Failed attempts are printed but leave the status at 0, as a server stopped on purpose
        // causes them too; whether anything was lost is for a later --verify to tell.
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "moravel-attempt-load: " << e.what() << "\n";
        return 1;
    }
}
