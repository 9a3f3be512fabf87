/*
 * Exercises CredentialStore on a real file in a scratch folder: values outlive the store object,
 * the file stays owner-only, and odd things found at the path (wide permissions, a link, a damaged
 * file, a folder) are dealt with. A new store on the same path stands for a restart of the
 * program, so what it reads has come from disk. Diagnostics are gathered in a string during each
 * test.
 */
#include "platform/io/credentials.h"

#include "platform/io/diagnostics.h"
#include "platform/io/test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <sys/stat.h>

namespace mv {
namespace {

mode_t ModeOf(const std::string& path) {
    struct stat st {};
    stat(path.c_str(), &st);
    // Drops the file type bits and keeps the permission, set-id and sticky bits, so a regular file
    // can be compared with 0600 directly.
    return st.st_mode & 07777;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class CredentialsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetDiagnosticSink([this](const std::string& line) { diagnostics_ += line + "\n"; });
    }
    // The sink captures `this`, so it must be replaced before the fixture is destroyed.
    void TearDown() override { SetDiagnosticSink({}); }

    // Must be declared before path_, whose initializer uses it.
    test::ScratchDir dir_;
    std::string path_ = dir_.File("credentials.json");
    std::string diagnostics_;
};

TEST_F(CredentialsTest, WriteReadClearSurviveRestarts) {
    {
        CredentialStore store(path_);
        EXPECT_EQ(store.Read("senha"), "");
        store.Write("senha", "s3gr3d0 çã");
        EXPECT_EQ(store.Read("senha"), "s3gr3d0 çã");
    }
    EXPECT_EQ(CredentialStore(path_).Read("senha"), "s3gr3d0 çã");
    {
        CredentialStore store(path_);
        store.Clear("senha");
        EXPECT_EQ(store.Read("senha"), "");
    }
    EXPECT_EQ(CredentialStore(path_).Read("senha"), "");
    EXPECT_EQ(ReadFile(path_).find("s3gr3d0"), std::string::npos);  // cleared on disk too
}

TEST_F(CredentialsTest, FileIsOwnerOnlyEvenUnderAPermissiveUmask) {
    // With a zero mask no mode bit is removed by the system, so 0600 has to come from the store
    // itself. The mask belongs to the whole process and is put back before the check.
    mode_t previous = umask(0);
    CredentialStore(path_).Write("senha", "x");
    umask(previous);
    EXPECT_EQ(ModeOf(path_), 0600u);
}

TEST_F(CredentialsTest, WiderPermissionsAreNarrowedAtOpen) {
    CredentialStore(path_).Write("senha", "x");
    chmod(path_.c_str(), 0644);
    // Opening alone narrows the mode, before any read or write, and the warning quotes the old
    // one.
    CredentialStore store(path_);
    EXPECT_EQ(ModeOf(path_), 0600u);
    EXPECT_EQ(store.Read("senha"), "x");
    ASSERT_EQ(store.warnings().size(), 1u);
    EXPECT_NE(store.warnings()[0].find("0644"), std::string::npos);
}

TEST_F(CredentialsTest, SymbolicLinkIsRefusedAndLeftAlone) {
    std::string target = dir_.File("elsewhere");
    std::ofstream(target) << "precious";
    std::filesystem::create_symlink(target, path_);
    CredentialStore store(path_);
    EXPECT_EQ(store.warnings().size(), 1u);
    // Writing through the link would change the target, and renaming a new file over it would
    // destroy the link; the checks below rule out both.
    store.Write("senha", "x");
    EXPECT_EQ(ReadFile(target), "precious");
    EXPECT_TRUE(std::filesystem::is_symlink(path_));
}

TEST_F(CredentialsTest, DamagedFileIsSetAside) {
    // JSON cut off in the middle. The store starts out empty, keeps the damaged file under another
    // name and can write a new one at the path.
    std::ofstream(path_) << "{\"format\": \"moravel-credentials\", \"entries\": ";
    CredentialStore store(path_);
    EXPECT_EQ(store.Read("senha"), "");
    EXPECT_TRUE(std::filesystem::exists(path_ + ".damaged-1"));
    store.Write("senha", "new");
    EXPECT_EQ(CredentialStore(path_).Read("senha"), "new");
}

TEST_F(CredentialsTest, SecretsNeverReachTheDiagnostics) {
    CredentialStore(path_).Write("senha", "hunter2");
    chmod(path_.c_str(), 0666);
    CredentialStore(path_).Write("senha", "hunter3");
    std::filesystem::remove(path_);
    std::filesystem::create_directories(path_);  // a folder in the way: the write fails
    CredentialStore(path_).Write("senha", "hunter4");
    // Without this check the next one would pass on an empty log. All three passwords contain
    // "hunter", so one search covers them.
    EXPECT_FALSE(diagnostics_.empty());
    EXPECT_EQ(diagnostics_.find("hunter"), std::string::npos) << diagnostics_;
}

}  // namespace
}  // namespace mv
