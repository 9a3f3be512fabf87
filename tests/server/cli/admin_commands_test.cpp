// The administration commands of moravel-server, run as a school's administrator would.
#include <gmock/gmock.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <regex>
#include <set>

#include "accounts/users.h"
#include "cli/commands.h"
#include "core/crypto.h"
#include "storage/database.h"

namespace moravel::server {
namespace {

using ::testing::HasSubstr;
using ::testing::MatchesRegex;

// The exit code of a command and everything it printed, with standard output and standard error
// merged in the order they were written.
struct Result {
    int status;
    std::string out;
};

// Runs the server binary through the shell with input on its standard input. The input goes
// through printf '%s', so percent signs and backslashes arrive unchanged, but it must not contain
// a single quote. The args are pasted in as they are, so callers quote names with spaces.
Result Shell(const std::string& args, const std::string& input = "") {
    const std::string cmd = "printf '%s' '" + input + "' | " + MORAVEL_SERVER_BIN + " " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    std::array<char, 4096> buf;
    while (fgets(buf.data(), buf.size(), p)) out += buf.data();
    // A pipeline's exit status is that of its last command, so this is the server's result and not
    // printf's.
    const int rc = pclose(p);
    return {WEXITSTATUS(rc), out};
}

class AdminCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The random suffix keeps test runs that happen at the same time out of each other's
        // folders.
        dir = std::filesystem::temp_directory_path() / ("moravel-cli-" + RandomHex(6));
        std::filesystem::create_directories(dir);
        db = "sqlite:" + (dir / "course.sqlite").string();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
    std::string db;
};

TEST_F(AdminCommandsTest, ProfessorClassListAndExport) {
    auto prof = Shell("create-professor --db " + db + " --email Rosa@School.test --name 'Prof Rosa'", "rosa-pass\n");
    ASSERT_EQ(prof.status, 0) << prof.out;
    auto cls = Shell("create-class --db " + db + " --name 'Turma A' --professor rosa@school.test");
    ASSERT_EQ(cls.status, 0) << cls.out;
    // Eight characters from an alphabet without I, O, 0 and 1, which are easily confused when a
    // code is copied by hand.
    EXPECT_THAT(cls.out, MatchesRegex("[A-HJ-NP-Z2-9]{8}\n"));
    auto list = Shell("list-classes --db " + db);
    EXPECT_THAT(list.out, HasSubstr(cls.out.substr(0, 8) + "\t0\trosa@school.test\tTurma A"));
    auto csv = Shell("export-csv --db " + db + " --class 1");
    EXPECT_EQ(csv.status, 0);
    // The export opens with the UTF-8 byte order mark. The default language separates the fields
    // with commas, while the Portuguese export below uses semicolons. The \xBF escape ends at the
    // "i" only because that is no hex digit; a header starting with a to f would be swallowed by
    // it.
    EXPECT_THAT(csv.out, ::testing::StartsWith("\xEF\xBB\xBFid,\"Learner\",email,\"Course %\""));
    EXPECT_THAT(Shell("export-csv --db " + db + " --class 1 --lang pt").out,
                ::testing::StartsWith("\xEF\xBB\xBFid;\"Aluno\";email;\"Curso %\""));
    EXPECT_NE(Shell("export-csv --db " + db + " --class 1 --lang de").status, 0);
    // The password arrived through standard input and is stored with its digest, hashed.
    auto opened = OpenDatabase(db, 1);
    auto c = opened->Acquire();
    auto user = FindUserByEmail(*c, "rosa@school.test");
    ASSERT_TRUE(user);
    EXPECT_EQ(user->type, kProfessorType);
    EXPECT_TRUE(VerifySecret(user->passwordHash, "rosa-pass"));
    EXPECT_TRUE(VerifySecret(user->digestHash, Md5Hex("rosa-pass")));
}

TEST_F(AdminCommandsTest, RefusalsAndHelp) {
    // Status 2 means that the command line or its input is unacceptable. Status 1 means that the
    // command was well formed but named something that does not exist, such as class 7 in an empty
    // database.
    EXPECT_EQ(Shell("create-professor --db " + db + " --email a@b.test --name X", "short\n").status, 2);
    EXPECT_EQ(Shell("create-class --db " + db + " --name 'A' --professor nobody@b.test").status, 1);
    EXPECT_EQ(Shell("create-class --db " + db + " --name 'A#1'").status, 2);
    EXPECT_EQ(Shell("export-csv --db " + db + " --class 7").status, 1);
    EXPECT_EQ(Shell("serve --listen nowhere --db " + db).status, 2);
    EXPECT_EQ(Shell("frobnicate").status, 2);
}

// Each command's --help has a line for exactly the options its parser accepts (other
// commands' options may be named in the prose), and the overall help names every command.
TEST(CommandHelpTest, HelpListsEveryOptionTheParserAccepts) {
    const auto overall = Shell("--help");
    EXPECT_EQ(overall.status, 0);
    // Matches an indented option, any capitalised placeholders and at least two spaces before the
    // description. From a line such as "  --name NAME  text", group 2 is "--name"; options named
    // in the prose do not fit this layout.
    const std::regex optionLine("(^|\n)  (--[a-z0-9][a-z0-9-]*)( [A-Z:|]+)*  +\\S");
    for (const auto& cmd : CommandTable()) {
        EXPECT_THAT(overall.out, HasSubstr(std::string("  ") + cmd.name + " ")) << cmd.name;
        auto help = Shell(std::string(cmd.name) + " --help");
        EXPECT_EQ(help.status, 0) << cmd.name;
        EXPECT_THAT(help.out, HasSubstr(std::string("usage: moravel-server ") + cmd.name)) << cmd.name;
        std::set<std::string> listed;
        for (std::sregex_iterator it(help.out.begin(), help.out.end(), optionLine), end; it != end; ++it)
            listed.insert((*it)[2].str());
        std::set<std::string> accepted = cmd.options->valued;
        accepted.insert(cmd.options->flags.begin(), cmd.options->flags.end());
        // Comparing whole sets fails both for an option that the help leaves out and for one that
        // the parser does not accept.
        EXPECT_EQ(listed, accepted) << cmd.name;
    }
}

TEST_F(AdminCommandsTest, ServeRefusesToStartWithoutSoundAnswerKeys) {
    // The answer keys are read before anything listens: a folder without banks, a broken bank
    // line and an id twice in one bank each stop the server, naming what is wrong.
    const auto banks = dir / "content" / "banks" / "pt";
    std::filesystem::create_directories(banks);
    // Port 0 lets the system choose a free port. Shell returns only when the server exits, so a
    // server that started despite a bad bank would hang this test.
    const std::string serve = "serve --listen 127.0.0.1:0 --db " + db + " --content " + (dir / "content").string();
    auto none = Shell(serve);
    EXPECT_EQ(none.status, 1);
    EXPECT_THAT(none.out, HasSubstr("no question banks"));
    struct Case {
        const char* bank;
        const char* says;
    };
    for (const Case& c :
         {Case{"m3c1#1#COMPLETE#only two@parts\n", "assessment_3.txt:1: field 3"},
          Case{"x1#1#CHOICE#A#FA\nx2#one#CHOICE#B#FI\n", "assessment_3.txt:2: field 1"},
          Case{"x1#1#CHOICE#A#FA\n\nx1#1#CHOICE#B#FI\n", "assessment_3.txt:3: question id \"x1\" appears twice"}}) {
        // Opening with "w" empties the file, so each case replaces the bank before it and only its
        // own error can be reported.
        std::FILE* f = std::fopen((banks / "assessment_3.txt").c_str(), "w");
        std::fputs(c.bank, f);
        std::fclose(f);
        auto r = Shell(serve);
        EXPECT_EQ(r.status, 1) << c.bank;
        EXPECT_THAT(r.out, HasSubstr(c.says)) << r.out;
    }
}

TEST(CommandHelpTest, VersionComesFromTheBuild) {
    const auto version = Shell("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_THAT(version.out, MatchesRegex("moravel-server [0-9]+\\.[0-9]+\\.[0-9]+(\\+g[0-9a-f]+(-dirty)?)?\n"));
}

}  // namespace
}  // namespace moravel::server
