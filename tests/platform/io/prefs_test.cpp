/*
 * Exercises the preference store against real files in a scratch folder. Values are set in memory,
 * reach the disk through FlushIfChanged, and are read back by a second Prefs on the same path,
 * which plays the part of a restarted program. The fixture also collects the diagnostic lines, so
 * that a test can compare them with the warnings the store keeps. The later tests put damaged,
 * unmovable or unwritable files in the way and check that no data is lost and that the store goes
 * on working from memory.
 */
#include "platform/io/prefs.h"

#include "platform/io/diagnostics.h"
#include "platform/io/test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace mv {
namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink captures this fixture, so TearDown must replace it before the object goes away;
        // otherwise a later diagnostic would write into a dead vector.
        SetDiagnosticSink([this](const std::string& line) { diagnostics_.push_back(line); });
    }
    void TearDown() override { SetDiagnosticSink({}); }

    // Must stay declared before path_, whose initializer calls dir_.File(), since members are
    // initialized in order of declaration.
    test::ScratchDir dir_;
    std::string path_ = dir_.File("prefs.json");
    std::vector<std::string> diagnostics_;
};

TEST_F(PrefsTest, ReadsYieldDefaultsForAbsentKeysAndOtherTypes) {
    Prefs prefs(path_);
    // Without an explicit default the getters fall back to 0, 0.0f and the empty string.
    EXPECT_EQ(prefs.GetInt("language"), 0);
    EXPECT_EQ(prefs.GetInt("language", -1), -1);
    EXPECT_EQ(prefs.GetFloat("posX"), 0.0f);
    EXPECT_EQ(prefs.GetString("email"), "");
    EXPECT_EQ(prefs.GetString("email", "x"), "x");
    EXPECT_FALSE(prefs.HasKey("language"));

    prefs.SetString("idUsuario", "12");
    EXPECT_EQ(prefs.GetInt("idUsuario", 5), 5);  // a string is not an integer
    EXPECT_EQ(prefs.GetFloat("idUsuario", 1.5f), 1.5f);
    EXPECT_TRUE(prefs.HasKey("idUsuario"));
    EXPECT_FALSE(prefs.HasKey("IDUSUARIO"));  // keys are case-sensitive

    prefs.SetInt("idUsuario", 3);  // a write replaces the type too
    EXPECT_EQ(prefs.GetInt("idUsuario"), 3);
    EXPECT_EQ(prefs.GetString("idUsuario", "none"), "none");
}

TEST_F(PrefsTest, ValuesSurviveARestartExactly) {
    // 0.1 has no exact binary form, so the equality check after the reload fails if the file drops
    // even the last bit.
    const float tricky = 0.1f;
    const std::string notUtf8 = "Jo\xE3o";
    {
        Prefs prefs(path_);
        prefs.SetInt("language", -1);
        prefs.SetInt("big", std::numeric_limits<int>::min());
        prefs.SetFloat("posX", tricky);
        prefs.SetFloat("far", std::numeric_limits<float>::max());
        // JSON has no number literal for NaN or infinity, so these two values show that the file
        // format carries them in some other way.
        prefs.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        prefs.SetFloat("neg-inf", -std::numeric_limits<float>::infinity());
        prefs.SetString("nomeUsuario", "João \"Silva\"\n#@");
        prefs.SetString("latin1", notUtf8);
        prefs.SetInt(notUtf8, 7);  // a key made of a server's odd bytes
        prefs.SetString("", "empty key");
        ASSERT_TRUE(prefs.FlushIfChanged().ok());
    }
    // The first store is out of scope by now, so what is read here can come only from the file.
    Prefs again(path_);
    EXPECT_TRUE(again.warnings().empty());
    EXPECT_EQ(again.GetInt("language"), -1);
    EXPECT_EQ(again.GetInt("big"), std::numeric_limits<int>::min());
    EXPECT_EQ(again.GetFloat("posX"), tricky);
    EXPECT_EQ(again.GetFloat("far"), std::numeric_limits<float>::max());
    // NaN differs from itself, so an equality check would fail even on a correct round trip.
    EXPECT_TRUE(std::isnan(again.GetFloat("nan")));
    EXPECT_EQ(again.GetFloat("neg-inf"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(again.GetString("nomeUsuario"), "João \"Silva\"\n#@");
    EXPECT_EQ(again.GetString("latin1"), notUtf8);
    EXPECT_EQ(again.GetInt(notUtf8), 7);
    EXPECT_EQ(again.GetString(""), "empty key");
}

TEST_F(PrefsTest, WritesOnlyWhenSomethingChanged) {
    Prefs prefs(path_);
    EXPECT_TRUE(prefs.FlushIfChanged().ok());
    EXPECT_FALSE(std::filesystem::exists(path_));  // nothing to save yet

    prefs.SetInt("language", 1);
    prefs.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    ASSERT_TRUE(prefs.FlushIfChanged().ok());
    EXPECT_FALSE(prefs.changed());
    // Setting equal values again must leave the store unchanged. NaN is the hard case: a plain
    // comparison finds it different from itself and would cause a write on each such call.
    prefs.SetInt("language", 1);
    prefs.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    EXPECT_FALSE(prefs.changed());

    std::filesystem::remove(path_);  // proves that no write happens below
    EXPECT_TRUE(prefs.FlushIfChanged().ok());
    EXPECT_FALSE(std::filesystem::exists(path_));
    EXPECT_FALSE(std::filesystem::exists(path_ + ".tmp"));
}

TEST_F(PrefsTest, CreatesItsFolder) {
    // Neither a nor b exists yet; the flush has to create both levels before it can write the
    // file.
    std::string nested = dir_.File("a/b/prefs.json");
    Prefs prefs(nested);
    prefs.SetString("serverURL", "https://example.test/Moravel/webservices/");
    ASSERT_TRUE(prefs.FlushIfChanged().ok());
    EXPECT_EQ(Prefs(nested).GetString("serverURL"), "https://example.test/Moravel/webservices/");
}

TEST_F(PrefsTest, DamagedFileIsSetAsideAndReported) {
    // Each entry breaks one rule of the format: 4294967296 is 2^32 and does not fit an int, 1e300
    // is beyond the largest float (about 3.4e38), 1.5 is not an integer, \"text\" is not an
    // accepted type name, and version 2 is not the version read here.
    const std::string damaged[] = {
        "{\"format\": \"moravel-prefs\", \"version\": 1, \"values\": {\"language\": {\"int\": 1}",  // cut short
        "",
        "[1, 2, 3]",
        "{\"language\": 1}",  // not our format
        "{\"format\": \"moravel-prefs\", \"version\": 1, \"values\": {\"language\": {\"int\": 1.5}}}",
        "{\"format\": \"moravel-prefs\", \"version\": 1, \"values\": {\"language\": {\"int\": 4294967296}}}",
        "{\"format\": \"moravel-prefs\", \"version\": 1, \"values\": {\"x\": {\"float\": 1e300}}}",
        "{\"format\": \"moravel-prefs\", \"version\": 1, \"values\": {\"x\": {\"text\": \"a\"}}}",
        "{\"format\": \"moravel-prefs\", \"version\": 2, \"values\": {}}",
        "{\"format\": \"moravel-prefs\", \"version\": 1, \"values\": {\"a\": \"\xE3\"}}",  // bad UTF-8
    };
    // Counts the rounds and so predicts the suffix of the copy: the first damaged file becomes
    // .damaged-1, the tenth .damaged-10. Copies from earlier rounds stay in the folder, which
    // forces the store to pick a free number.
    int n = 0;
    for (const auto& bytes : damaged) {
        ++n;
        WriteFile(path_, bytes);
        // Drops the lines of the previous round, because the comparison below expects exactly the
        // one warning of this store.
        diagnostics_.clear();
        Prefs prefs(path_);
        EXPECT_FALSE(prefs.HasKey("language")) << bytes;
        ASSERT_EQ(prefs.warnings().size(), 1u) << bytes;
        std::string kept = path_ + ".damaged-" + std::to_string(n);
        EXPECT_NE(prefs.warnings()[0].find(kept), std::string::npos) << prefs.warnings()[0];
        EXPECT_EQ(diagnostics_, prefs.warnings());
        EXPECT_EQ(ReadFile(kept), bytes);  // nothing lost: earlier copies are kept too
        EXPECT_FALSE(std::filesystem::exists(path_));

        prefs.SetInt("language", 2);  // the store works on from empty
        ASSERT_TRUE(prefs.FlushIfChanged().ok());
        // The file is valid again here; the next round truncates it and writes its own damaged
        // bytes.
        EXPECT_EQ(Prefs(path_).GetInt("language"), 2);
    }
}

TEST_F(PrefsTest, DamagedFileThatCannotBeMovedIsNeverWrittenOver) {
    // A file of the kernel's: not a preference file, and no rename can move it.
    Prefs prefs("/proc/version");
    ASSERT_EQ(prefs.warnings().size(), 1u);
    EXPECT_NE(prefs.warnings()[0].find("could not be moved aside"), std::string::npos);
    prefs.SetInt("language", 1);
    EXPECT_EQ(prefs.GetInt("language"), 1);  // memory still works for the run
    // The original is still at its path, so the flush must refuse and say so instead of replacing
    // it.
    auto status = prefs.FlushIfChanged();
    EXPECT_FALSE(status.ok());
    EXPECT_NE(status.error().find("not saved"), std::string::npos);
}

TEST_F(PrefsTest, FailedWriteIsReportedOnceAndRetried) {
    // A regular file stands where the folder should be, so creating blocker/prefs.json fails
    // whatever the user's permissions, even for root.
    WriteFile(dir_.File("blocker"), "x");
    Prefs blocked(dir_.File("blocker/prefs.json"));  // its folder is a file: writes fail
    blocked.SetInt("language", 1);
    EXPECT_FALSE(blocked.FlushIfChanged().ok());
    EXPECT_FALSE(blocked.FlushIfChanged().ok());
    // Two failed flushes leave one warning, so a program that retries often does not flood its
    // log.
    EXPECT_EQ(blocked.warnings().size(), 1u);
    EXPECT_TRUE(blocked.changed());  // still pending

    // With the obstacle gone the same store saves on the next flush, although nothing was set in
    // between; this works only because the failures left the change pending.
    std::filesystem::remove(dir_.File("blocker"));
    EXPECT_TRUE(blocked.FlushIfChanged().ok());
    EXPECT_EQ(Prefs(dir_.File("blocker/prefs.json")).GetInt("language"), 1);
}

}  // namespace
}  // namespace mv
