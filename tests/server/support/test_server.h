#pragma once
// A real course server on 127.0.0.1 for one test, on a fresh database of the chosen
// backend: a temporary SQLite file, or a schema of its own in the PostgreSQL named by
// MORAVEL_TEST_PG.
#include <httplib.h>

#include <map>
#include <memory>
#include <string>

#include "app/course_server.h"
#include "core/clock.h"

namespace moravel::server::test {

enum class Backend { Sqlite, Postgres };
std::string BackendName(Backend b);
// The PostgreSQL connection string for tests, empty when none is configured.
std::string TestPostgres();

// A fresh, empty database; removed (file or schema) on destruction.
class TestDatabase {
public:
    explicit TestDatabase(Backend backend);
    ~TestDatabase();
    const std::string& Location() const { return location_; }  // "sqlite:..." / "postgres:..."

private:
    Backend backend_;
    std::string location_, dir_, schema_;
};

struct Reply {
    int status = 0;
    std::string body;  // without a leading byte-order mark
    bool hadMark = false;
    std::string setCookie;  // the Set-Cookie header, if any
    std::string location;
};

// An HTTP client that keeps cookies like the app's client does for a run.
class Client {
public:
    Client(int port, std::string basePath);
    Reply Post(const std::string& script, const std::map<std::string, std::string>& fields);
    Reply PostRaw(const std::string& script, const std::string& body);
    Reply Get(const std::string& pathAndQuery);  // below the base path
    Reply Get(const std::string& pathAndQuery, const std::map<std::string, std::string>& headers);
    void ForgetCookies() { cookies_.clear(); }
    std::map<std::string, std::string>& Cookies() { return cookies_; }

private:
    Reply Finish(const httplib::Result& r);
    httplib::Client http_;
    std::string base_;
    std::map<std::string, std::string> cookies_;
};

class TestServer {
public:
    explicit TestServer(Backend backend, ServerConfig extra = {});
    ~TestServer();
    int Port() const { return port_; }
    Client NewClient() const { return Client(port_, config_.basePath); }
    ManualClock& Clock() { return clock_; }
    Database& Db() { return server_->Db(); }
    const std::string& Outbox() const { return outbox_; }
    const ServerConfig& Config() const { return config_; }
    int64_t Count(const std::string& table);

private:
    TestDatabase db_;
    ManualClock clock_;
    std::string outbox_;
    ServerConfig config_;
    std::unique_ptr<CourseServer> server_;
    int port_ = 0;
};

// Form encoding as the app sends it.
std::string EncodeForm(const std::map<std::string, std::string>& fields);

}  // namespace moravel::server::test
