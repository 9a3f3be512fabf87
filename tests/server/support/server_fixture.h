#pragma once
// The fixture of the HTTP tests: one fresh server per test, run once per backend; the
// PostgreSQL run is skipped, saying why, when no test PostgreSQL is configured.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "support/test_server.h"

namespace moravel::server::test {

struct Learner {
    std::string id;
    std::string email;
    std::string password;
    Client client;
};

class ServerTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override;
    virtual ServerConfig Config() { return {}; }

    // Signs a learner up and logs them in (optionally into a class); the client keeps the
    // session cookie.
    Learner NewLearner(const std::string& name, const std::string& classCode = "");
    Reply Login(Client& c, const std::string& email, const std::string& password, const std::string& code = "");
    // Creates a professor (returns the id) and a class owned by them (returns the code).
    int64_t NewProfessor(const std::string& email, const std::string& name, const std::string& password);
    std::string NewClass(const std::string& name, std::optional<int64_t> professor = std::nullopt);
    int64_t ClassIdOf(const std::string& code);

    std::unique_ptr<TestServer> server;
    int learners_ = 0;
};

// A professor, Prof. Rosa, with a class of their own, "Turma A", and a client signed into
// the professor area as her.
class ProfessorClassTest : public ServerTest {
protected:
    void SetUp() override;
    // A client signed into the professor area through the app's link (its redirect checked).
    Client EnterArea(int64_t id, const std::string& password);

    int64_t profId = 0;
    std::string code, classId;
    std::unique_ptr<Client> prof;
};

std::string ParamName(const ::testing::TestParamInfo<Backend>& info);

#define MORAVEL_SERVER_BACKENDS(Suite)                                                                           \
    INSTANTIATE_TEST_SUITE_P(                                                                                    \
        Backends, Suite,                                                                                         \
        ::testing::Values(::moravel::server::test::Backend::Sqlite, ::moravel::server::test::Backend::Postgres), \
        ::moravel::server::test::ParamName)

}  // namespace moravel::server::test
