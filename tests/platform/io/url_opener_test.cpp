/*
 * Checks how addresses are recorded, filtered by scheme and handed to an external program. The
 * fixture writes a small shell script that serves as the browser and logs its arguments to a file,
 * so a test can see exactly what was launched. Launching happens in another process, hence the
 * polling for output and the short sleeps before checking that nothing came.
 */
#include "platform/io/url_opener.h"

#include "platform/io/diagnostics.h"
#include "platform/io/test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <sys/stat.h>

namespace mv {
namespace {

TEST(UrlScheme, ReadsTheSchemeOnly) {
    EXPECT_EQ(UrlScheme("https://x.test/a"), "https");
    EXPECT_EQ(UrlScheme("HTTP://x"), "http");
    EXPECT_EQ(UrlScheme("file:///tmp/a.pdf"), "file");
    EXPECT_EQ(UrlScheme("javascript:alert(1)"), "javascript");
    // A scheme has to begin with a letter, so a text that looks like a command-line option has
    // none.
    EXPECT_EQ(UrlScheme("-x:y"), "");
    EXPECT_EQ(UrlScheme("no scheme"), "");
    EXPECT_EQ(UrlScheme(""), "");
}

class UrlOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A stand-in browser that writes each argument it gets on a line of its own.
        launcher_ = dir_.File("browser");
        // One line per argument shows whether an address arrived whole; appending keeps the output
        // of earlier launches.
        std::ofstream(launcher_) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> " << out_ << "; done\n";
        chmod(launcher_.c_str(), 0755);
        SetDiagnosticSink([this](const std::string& line) { diagnostics_ += line + "\n"; });
    }
    void TearDown() override { SetDiagnosticSink({}); }

    // Waits until the stand-in has written `lines` lines, then returns everything it wrote.
    std::string Output(size_t lines) {
        for (int i = 0; i < 5000; ++i) {
            std::ifstream in(out_);
            std::stringstream s;
            s << in.rdbuf();
            std::string text = s.str();
            // Counts newlines rather than bytes, so a half-written line is not returned. Surplus
            // lines are returned as well and make the caller's comparison fail.
            if (static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) >= lines) return text;
            usleep(1000);
        }
        return "(timed out)";
    }

    test::ScratchDir dir_;
    std::string launcher_, out_ = dir_.File("out.txt");
    std::string diagnostics_;
};

TEST_F(UrlOpenerTest, RecordsEveryAddressWithoutLaunchingByDefault) {
    UrlOpener opener;
    opener.SetLauncher(launcher_);
    opener.Open("https://x.test/TCLE/TCLE_Moravel_PT.pdf");
    opener.Open("javascript:alert(1)");
    opener.PlayVideo("https://x.test/videos/Glicosilacao.mp4");
    EXPECT_EQ(opener.opened(),
              (std::vector<std::string>{"https://x.test/TCLE/TCLE_Moravel_PT.pdf", "javascript:alert(1)"}));
    EXPECT_EQ(opener.videos(), (std::vector<std::string>{"https://x.test/videos/Glicosilacao.mp4"}));
    // Gives a launch that should not have happened 100 ms to leave its file before the check.
    usleep(100000);
    EXPECT_FALSE(std::filesystem::exists(out_));
}

TEST_F(UrlOpenerTest, LaunchesWebAndFileAddressesAsOneArgument) {
    UrlOpener opener;
    opener.SetLauncher(launcher_);
    opener.SetLaunch(true);
    // Full of characters a shell would act on: if the address passed through one, the part after
    // the semicolon would create the file pwned.
    const std::string tricky = "https://x.test/a?q=1;touch " + dir_.File("pwned") + "&b='$(id)'";
    opener.Open(tricky);
    EXPECT_EQ(Output(1), tricky + "\n");
    // The scheme is matched without regard to case, yet the address is passed on as written.
    opener.PlayVideo("FILE:///tmp/v.mp4");
    EXPECT_EQ(Output(2), tricky + "\nFILE:///tmp/v.mp4\n");
    EXPECT_FALSE(std::filesystem::exists(dir_.File("pwned")));
}

TEST_F(UrlOpenerTest, RefusesOtherSchemesWithoutRevealingTheAddress) {
    UrlOpener opener;
    opener.SetLauncher(launcher_);
    opener.SetLaunch(true);
    for (const char* url : {"javascript:steal('senha')", "ssh://host/senha", "-senha", "mailto:a@b.c?senha=1"})
        opener.Open(url);
    // An accepted address after the refused ones acts as a marker: its line must be the first and
    // sole one in the output.
    opener.Open("http://x.test/last");
    EXPECT_EQ(Output(1), "http://x.test/last\n");
    usleep(100000);
    EXPECT_EQ(Output(1), "http://x.test/last\n");  // nothing else arrived
    // Four refused addresses and the launched one: refusal stops the launch, not the recording.
    EXPECT_EQ(opener.opened().size(), 5u);
    EXPECT_NE(diagnostics_.find("\"javascript\""), std::string::npos);
    EXPECT_EQ(diagnostics_.find("senha"), std::string::npos) << diagnostics_;
}

TEST_F(UrlOpenerTest, MissingLauncherIsReported) {
    UrlOpener opener;
    opener.SetLauncher(dir_.File("no-such-program"));
    opener.SetLaunch(true);
    opener.Open("https://x.test/");
    // Checked right after Open, so the failure must be reported before that call returns.
    EXPECT_NE(diagnostics_.find("cannot start"), std::string::npos);
}

}  // namespace
}  // namespace mv
