/*
 * Runs a real course server inside the test process, on a database and a mail directory made for
 * it, and gives tests a client to talk to it. TestServer creates the database, overrides the
 * settings the tests rely on, binds and then starts; teardown goes the other way, the server
 * before its files and database. Client passes its replies through Finish, which also updates the
 * cookies sent with the next request. On PostgreSQL a test is kept apart by a schema of its own.
 */
#include "support/test_server.h"

#include <libpq-fe.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "accounts/mailer.h"
#include "core/crypto.h"
#include "core/text.h"
#include "http/form.h"

namespace moravel::server::test {

std::string BackendName(Backend b) { return b == Backend::Sqlite ? "Sqlite" : "Postgres"; }

std::string TestPostgres() {
    const char* v = std::getenv("MORAVEL_TEST_PG");
    return v ? v : "";
}

namespace {

void PgExec(const std::string& conninfo, const std::string& sql) {
    PGconn* c = PQconnectdb(conninfo.c_str());
    if (PQstatus(c) != CONNECTION_OK) {
        std::string msg = PQerrorMessage(c);
        PQfinish(c);
        throw std::runtime_error("test PostgreSQL: " + msg);
    }
    // The SET keeps notices, such as those of DROP SCHEMA with CASCADE, out of the test output.
    // PQexec reports on the last command, so `sql` must be one that returns no rows.
    PGresult* r = PQexec(c, ("SET client_min_messages TO warning; " + sql).c_str());
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    // Copied before PQfinish, which frees the connection's message.
    std::string msg = PQerrorMessage(c);
    PQclear(r);
    PQfinish(c);
    if (!ok) throw std::runtime_error("test PostgreSQL: " + msg);
}

std::string MakeTempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "moravel-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so `tmpl` then holds the real name.
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    return tmpl;
}

}  // namespace

TestDatabase::TestDatabase(Backend backend) : backend_(backend), dir_(MakeTempDir()) {
    if (backend == Backend::Sqlite) {
        location_ = "sqlite:" + dir_ + "/course.sqlite";
        // schema_ stays empty here, which tells the destructor there is nothing to drop.
        return;
    }
    schema_ = "t_" + RandomHex(8);
    PgExec(TestPostgres(), "CREATE SCHEMA " + schema_);
    // The search_path option makes connections opened with this string use the schema without
    // naming it.
    location_ = "postgres:" + TestPostgres() + " options='-csearch_path=" + schema_ + "'";
}

TestDatabase::~TestDatabase() {
    if (!schema_.empty()) {
        // An exception leaving a destructor would end the process, so a failed drop is ignored.
        try {
            PgExec(TestPostgres(), "DROP SCHEMA " + schema_ + " CASCADE");
        } catch (...) {
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

std::string EncodeForm(const std::map<std::string, std::string>& fields) {
    std::string body;
    for (const auto& [k, v] : fields) {
        if (!body.empty()) body += '&';
        body += UrlEncode(k) + "=" + UrlEncode(v);
    }
    return body;
}

Client::Client(int port, std::string basePath) : http_("127.0.0.1", port), base_(std::move(basePath)) {
    http_.set_keep_alive(true);
    http_.set_url_encode(false);  // queries are already form-encoded, as the app sends them
    http_.set_read_timeout(60);
}

Reply Client::Finish(const httplib::Result& r) {
    Reply out;
    if (!r) {
        // -1 marks a request that got no HTTP reply, as opposed to an error status from the
        // server.
        out.status = -1;
        return out;
    }
    out.status = r->status;
    out.body = r->body;
    if (StartsWith(out.body, "\xEF\xBB\xBF")) {
        out.hadMark = true;
        out.body = out.body.substr(3);
    }
    out.location = r->get_header_value("Location");
    out.setCookie = r->get_header_value("Set-Cookie");
    // A reply may set several cookies, so the loop visits each header, while `setCookie` keeps the
    // first. "k=v; Path=/" stores v under k; an empty value or Max-Age=0 deletes the cookie.
    for (size_t i = 0; i < r->get_header_value_count("Set-Cookie"); ++i) {
        const std::string c = r->get_header_value("Set-Cookie", i);
        const std::string pair = c.substr(0, c.find(';'));
        const size_t eq = pair.find('=');
        if (eq == std::string::npos) continue;
        const std::string name = pair.substr(0, eq), value = pair.substr(eq + 1);
        if (value.empty() || c.find("Max-Age=0") != std::string::npos) cookies_.erase(name);
        else cookies_[name] = value;
    }
    return out;
}

static httplib::Headers CookieHeaders(const std::map<std::string, std::string>& cookies) {
    std::string v;
    for (const auto& [k, val] : cookies) v += (v.empty() ? "" : "; ") + k + "=" + val;
    if (v.empty()) return {};
    return {{"Cookie", v}};
}

Reply Client::Post(const std::string& script, const std::map<std::string, std::string>& fields) {
    return PostRaw(script, EncodeForm(fields));
}

Reply Client::PostRaw(const std::string& script, const std::string& body) {
    return Finish(
        http_.Post((base_ + script).c_str(), CookieHeaders(cookies_), body, "application/x-www-form-urlencoded"));
}

Reply Client::Get(const std::string& pathAndQuery) { return Get(pathAndQuery, {}); }

Reply Client::Get(const std::string& pathAndQuery, const std::map<std::string, std::string>& headers) {
    auto all = CookieHeaders(cookies_);
    for (const auto& [k, v] : headers) all.emplace(k, v);
    return Finish(http_.Get((base_ + pathAndQuery).c_str(), all));
}

TestServer::TestServer(Backend backend, ServerConfig extra)
    : db_(backend), clock_(1'760'000'000), config_(std::move(extra)) {
    SetHashCost({kMinHashOps, kMinHashMemory});
    outbox_ = MakeTempDir();
    // These settings replace what `extra` holds, whereas contentDir is filled in only when empty.
    // Port 0 asks the system for a free port, which Bind then returns.
    config_.listenHost = "127.0.0.1";
    config_.listenPort = 0;
    config_.database = db_.Location();
    config_.dbConnections = 4;
    config_.httpThreads = 16;
    config_.outboxDir = outbox_;
    if (config_.contentDir.empty()) config_.contentDir = MORAVEL_TEST_CONTENT_DIR;
    server_ = std::make_unique<CourseServer>(config_, clock_, std::make_unique<OutboxMailer>(outbox_), false);
    port_ = server_->Bind();
    if (port_ <= 0) throw std::runtime_error("test server could not bind");
    config_ = server_->Config();
    server_->Start();
}

TestServer::~TestServer() {
    server_->Stop();
    // The server goes before its outbox is removed; db_, declared first, is destroyed last and so
    // drops the schema after both.
    server_.reset();
    std::error_code ec;
    std::filesystem::remove_all(outbox_, ec);
}

int64_t TestServer::Count(const std::string& table) {
    auto c = Db().Acquire();
    auto row = c->QueryOne("SELECT COUNT(*) FROM " + table);
    return row ? row->Int(0) : -1;
}

}  // namespace moravel::server::test
