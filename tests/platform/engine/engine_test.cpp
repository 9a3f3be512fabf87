/*
 * Drives a whole engine on the headless backend and checks what its frame loop and shutdown leave
 * behind: files in the data folder, the state of the clock, and the reasons Run returns. Each test
 * builds its own TestEngine, whose temporary folder is deleted with it, so files must be read
 * while it is still in scope. Frames are stepped by hand except where Run itself is under test.
 */
#include "platform/engine.h"

#include "platform/core/time.h"
#include "platform/engine/test_engine.h"
#include "platform/io/credentials.h"
#include "platform/io/prefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace mv {
namespace {

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(Engine, DataFilesLiveInTheDataFolderAndPrefsFlushAtTheEndOfTheFrame) {
    test::TestEngine t;
    auto data = std::filesystem::path(t.engine().config().dataDir);
    EXPECT_TRUE(std::filesystem::is_directory(data));  // made by the engine
    t.engine().prefs().SetInt("language", 2);
    // SetInt changes memory only, so this check has to come before the frame that writes the file.
    EXPECT_FALSE(std::filesystem::exists(data / "prefs.json"));
    t.Frames(1);
    EXPECT_NE(ReadFile(data / "prefs.json").find("language"), std::string::npos);

    t.engine().credentials().Write("senha", "s3cret");
    EXPECT_TRUE(std::filesystem::exists(data / "credentials"));
    EXPECT_EQ(ReadFile(data / "prefs.json").find("s3cret"), std::string::npos);
}

TEST(Engine, ClockAdvancesOnlyThroughTheBackendsFrames) {
    test::TestEngine t;
    EXPECT_EQ(t.engine().time().frameCount(), 0u);
    t.Frames(30);
    EXPECT_EQ(t.engine().time().frameCount(), 30u);
    // 30 frames of 1/60 s make 0.5 s, however long the test really took.
    EXPECT_NEAR(t.engine().time().time(), 0.5, 1e-5);
    EXPECT_NEAR(t.engine().time().realtimeSinceStartup(), 0.5, 1e-5);
    EXPECT_NEAR(t.engine().time().deltaTime(), 1.0 / 60, 1e-7);
}

class Quitter : public Component {
public:
    int frames = 0;
    void Update() override {
        // Counts first, then compares, so the fifth Update is the one that asks to quit.
        if (++frames == 5) engine().Quit();
    }
};

TEST(Engine, RunStopsOnQuitOrWhenTheBackendCloses) {
    test::TestEngine t;
    Quitter* q = t.scenes().CreateObject("quitter").AddComponent<Quitter>();
    t.engine().Run();
    EXPECT_EQ(q->frames, 5);
    EXPECT_TRUE(t.engine().quitRequested());

    test::TestEngine closed;
    // The close is asked for before Run, which must then return without running a single frame.
    closed.backend().RequestClose();
    closed.engine().Run();
    EXPECT_EQ(closed.engine().time().frameCount(), 0u);
}

TEST(Engine, PrefsWrittenDuringPlayAreOnDiskAfterShutdown) {
    test::TestEngine t;
    auto file = std::filesystem::path(t.engine().config().dataDir) / "prefs.json";
    t.Frames(1);
    t.engine().prefs().SetString("useremail", "ana@example.org");
    t.Shutdown();  // no frame ran after the write
    EXPECT_NE(ReadFile(file).find("ana@example.org"), std::string::npos);
}

}  // namespace
}  // namespace mv
