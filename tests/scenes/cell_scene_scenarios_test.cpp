// Runs every tests/scenarios/cell_*.scenario with the real app binary against a real
// course server on 127.0.0.1 (fresh SQLite file per script).
//
// Lines of the script that start with "# " and one of these words prepare the run:
//   # account NAME EMAIL PASSWORD   sign a learner up (NAME without spaces)
//   # class NAME                    create a class; its code replaces ${CLASS_CODE}
//   # progress EMAIL ENTRIES        store "module#kind#value@..." for the learner
//   # sql STATEMENT                 run a statement on the server's database (a fault)
//   # args ARGS...                  more options for the app (e.g. --device-language pt)
//   # prints LINE                   the output must hold these lines, in order
//   # exit status N                 expected exit status (default 0)
// ${SERVER} stands for the server's base URL.
#include "scenes/course_server_process.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace moravel::testing {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> CellScenarios() {
    std::vector<std::string> names;
    for (auto& entry : fs::directory_iterator(MORAVEL_SOURCE_DIR "/tests/scenarios")) {
        std::string name = entry.path().filename().string();
        if (name.rfind("cell_", 0) == 0 && entry.path().extension() == ".scenario")
            names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

class CellScenario : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        std::random_device rd;
        root_ = fs::temp_directory_path() / ("moravel-cell-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
        fs::create_directories(root_);
    }
    void TearDown() override {
        server_.reset();
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    fs::path root_;
    std::unique_ptr<CourseServerProcess> server_;
};

TEST_P(CellScenario, PassesAgainstTheCourseServer) {
    std::ifstream in(std::string(MORAVEL_SOURCE_DIR "/tests/scenarios/") + GetParam() + ".scenario");
    ASSERT_TRUE(in) << GetParam();
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string script = buffer.str();

    server_ = std::make_unique<CourseServerProcess>(root_.string());
    ASSERT_TRUE(server_->ready()) << "the course server did not start; see " << server_->log();
    script = Replace(script, "${SERVER}", server_->BaseURL());

    std::string args, classCode;
    std::vector<std::string> prints;
    int wantStatus = 0;
    std::stringstream lines(script);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("# ", 0) != 0) continue;
        std::stringstream words(line.substr(2));
        std::string word;
        words >> word;
        std::string rest;
        std::getline(words >> std::ws, rest);
        if (word == "account") {
            std::string name, email, password;
            std::stringstream(rest) >> name >> email >> password;
            ASSERT_TRUE(server_->SignUp(name, email, password)) << line;
        } else if (word == "class") {
            classCode = server_->CreateClass(rest);
            ASSERT_FALSE(classCode.empty()) << line;
            script = Replace(script, "${CLASS_CODE}", classCode);
        } else if (word == "progress") {
            std::string email, entries;
            std::stringstream(rest) >> email >> entries;
            ASSERT_TRUE(server_->SetProgress(email, entries)) << line;
        } else if (word == "sql") {
            server_->Sql(rest);
        } else if (word == "args") {
            args += " " + rest;
        } else if (word == "prints") {
            prints.push_back(rest);
        } else if (word == "exit" && rest.rfind("status ", 0) == 0) {
            wantStatus = std::stoi(rest.substr(7));
        }
    }
    for (auto& p : prints) p = Replace(p, "${CLASS_CODE}", classCode);

    fs::path scriptFile = root_ / "script.scenario";
    std::ofstream(scriptFile) << script;
    fs::path settings = root_ / "settings.json";
    // The reachability probe and the analytics base point at the same local server.
    std::ofstream(settings) << "{\"serverURL\": \"" << server_->BaseURL() << "\", \"probeURL\": \""
                            << server_->BaseURL() << "\", \"analyticsBaseURL\": \"" << server_->BaseURL() << "\"}";
    int status = 0;
    std::string output =
        RunCommand(ShellQuote(MORAVEL_BINARY_DIR "/moravel") + " --headless --script " +
                       ShellQuote(scriptFile.string()) + " --data-dir " + ShellQuote((root_ / "data").string()) +
                       " --settings " + ShellQuote(settings.string()) + args + " 2>&1",
                   &status);
    EXPECT_EQ(status, wantStatus) << output;
    size_t at = 0;
    for (const auto& p : prints) {
        size_t found = output.find(p, at);
        EXPECT_NE(found, std::string::npos) << "missing, in order: " << p << "\n" << output;
        if (found != std::string::npos) at = found + p.size();
    }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, CellScenario, ::testing::ValuesIn(CellScenarios()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace moravel::testing
