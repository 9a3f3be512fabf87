// moravel-load: a class-sized load on a running course server. Every simulated learner runs the
// course flow over the wire protocol with think times; the run reports each script's rate and
// reply times, and reads every learner's stored state back to compare with what was sent.
#include <iostream>

#include "cli/arguments.h"
#include "core/crypto.h"
#include "load_run.h"

using namespace moravel;

namespace {

const char* kUsage =
    "usage: moravel-load --classes CODE[,CODE...] [--host H] [--port N] [--base-path P] [--learners N]\n"
    "                    [--connections N] [--modules N] [--reviews N] [--think SECONDS] [--retry-for SECONDS]\n"
    "                    [--content DIR] [--tag TEXT]\n"
    "Learners are spread over the class codes in turn; use fresh classes of at most 50 learners,\n"
    "so that each class's ranking can be checked whole. Exit status 0 when every reply was right\n"
    "and nothing acknowledged was lost, 1 otherwise.\n";

// Splits on commas and drops empty pieces, so "A,,B," gives A and B. An empty list gives an empty
// vector, which main turns into an error.
std::vector<std::string> Codes(const std::string& list) {
    std::vector<std::string> out;
    // When no comma is left, find returns npos and min clamps it to the end, so the last piece is
    // taken like the others. For "A,B" start goes 0, 2, 4, and 4 is past the size of 3, which ends
    // the loop.
    for (size_t start = 0; start <= list.size();) {
        const size_t comma = std::min(list.find(',', start), list.size());
        if (comma > start) out.push_back(list.substr(start, comma - start));
        start = comma + 1;
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto args = server::Arguments::Parse(argc, argv, 1,
                                         {"--host", "--port", "--base-path", "--classes", "--learners", "--connections",
                                          "--modules", "--reviews", "--think", "--retry-for", "--content", "--tag"},
                                         {"--help"}, error);
    // The order matters: args has to be tested before it is dereferenced. A request for help exits
    // 0, a command line that cannot be used exits 2.
    if (!args || args->Flag("--help") || !args->Value("--classes")) {
        std::cerr << (args ? "" : error + "\n") << kUsage;
        return args && args->Flag("--help") ? 0 : 2;
    }
    try {
        load::RunOptions o;
        // Text options fall back to the defaults in RunOptions, but port, learners, connections
        // and retry time repeat theirs here as literals. A default changed in the struct has to be
        // changed here as well.
        o.host = args->Value("--host").value_or(o.host);
        // stoi and stod throw on text that does not start with a number, which ends in the handler
        // below before any load is sent.
        o.port = std::stoi(args->Value("--port").value_or("8750"));
        o.basePath = args->Value("--base-path").value_or(o.basePath);
        o.classCodes = Codes(*args->Value("--classes"));
        if (o.classCodes.empty()) throw std::invalid_argument("--classes names no class code");
        o.learners = std::stoi(args->Value("--learners").value_or("100"));
        // Zero or a negative count is raised to 1, so the run has at least one connection.
        o.connections = std::max(1, std::stoi(args->Value("--connections").value_or("64")));
        o.retryFor = std::stod(args->Value("--retry-for").value_or("60"));
        o.contentDir = args->Value("--content").value_or(MORAVEL_SOURCE_CONTENT);
        o.settings.modules = std::stoi(args->Value("--modules").value_or("12"));
        o.settings.reviews = std::stoi(args->Value("--reviews").value_or("2"));
        o.settings.think = std::stod(args->Value("--think").value_or("0.5"));
        o.settings.tag = args->Value("--tag").value_or(server::RandomHex(4));
        const auto report = load::RunLoad(o);
        std::cout << report.table << "flow " << report.flowSeconds << " s, checks " << report.checkSeconds << " s\n"
                  << report.Summary();
        // Clean also wants every learner to have finished, so a learner who never logged in gives
        // status 1 even when no request is counted as failed.
        return report.Clean() ? 0 : 1;
    } catch (const std::exception& e) {
        // Status 2 keeps a run that could not be carried out apart from one that finished with bad
        // findings, which is 1.
        std::cerr << "moravel-load: " << e.what() << "\n";
        return 2;
    }
}
