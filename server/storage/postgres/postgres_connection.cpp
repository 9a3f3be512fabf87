/*
 * Runs SQL over one libpq connection, turning a failed connect or statement into a StorageError
 * that carries libpq's message. Scripts go to the server as they are, while queries with
 * parameters are prepared once per SQL text and then executed by name. Prepared statements belong
 * to the server session, so the cache of their names lives and dies with the connection object.
 */
#include "storage/postgres/postgres_connection.h"

#include <libpq-fe.h>

#include <unordered_map>

#include "storage/postgres/pg_text.h"

namespace moravel::server {
namespace {

class PgResult {
 public:
  explicit PgResult(PGresult* r) : r_(r) {}
  ~PgResult() { PQclear(r_); }
  PGresult* get() const { return r_; }

 private:
  PGresult* r_;
};

class PostgresConnection final : public SqlConnection {
 public:
  explicit PostgresConnection(const std::string& conninfo) : conn_(PQconnectdb(conninfo.c_str())) {
    if (PQstatus(conn_) != CONNECTION_OK) {
      // The message belongs to the connection, so it is copied before PQfinish frees it; the
      // destructor does not run when the constructor throws.
      std::string msg = PQerrorMessage(conn_);
      PQfinish(conn_);
      conn_ = nullptr;
      throw StorageError("postgres: " + msg);
    }
    PQsetClientEncoding(conn_, "UTF8");
    ExecScript("SET client_min_messages TO warning");
  }

  ~PostgresConnection() override { PQfinish(conn_); }

  Dialect GetDialect() const override { return Dialect::Postgres; }
  bool Healthy() const override { return PQstatus(conn_) == CONNECTION_OK; }

  void Begin() override { ExecScript("BEGIN"); }

  void ExecScript(std::string_view sql) override {
    const std::string text(sql);
    PgResult r(PQexec(conn_, text.c_str()));
    const auto st = PQresultStatus(r.get());
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
      throw StorageError(std::string("postgres: ") + PQerrorMessage(conn_));
  }

  SqlRows Query(std::string_view sql, const SqlParams& params) override {
    const std::string& name = Prepare(sql, static_cast<int>(params.size()));
    const PgParams texts(params);
    const auto values = texts.Pointers();
    // Null lengths and formats send the parameters as null-terminated text, and the last 0 asks
    // for text columns.
    PgResult r(PQexecPrepared(conn_, name.c_str(), static_cast<int>(params.size()), values.data(), nullptr,
                              nullptr, 0));
    const auto st = PQresultStatus(r.get());
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
      throw StorageError(std::string("postgres: ") + PQerrorMessage(conn_));
    return RowsOf(r.get());
  }

 private:
  const std::string& Prepare(std::string_view sql, int nparams) {
    std::string key(sql);
    if (auto it = names_.find(key); it != names_.end()) return it->second;
    // With two statements cached the next is "s3"; a failed prepare adds no entry, so its number
    // is used again.
    std::string name = "s" + std::to_string(names_.size() + 1);
    const std::string text = NumberPlaceholders(sql);
    PgResult r(PQprepare(conn_, name.c_str(), text.c_str(), nparams, nullptr));
    if (PQresultStatus(r.get()) != PGRES_COMMAND_OK)
      throw StorageError(std::string("postgres: ") + PQerrorMessage(conn_));
    // The reference stays valid as the map grows, since rehashing does not move its elements.
    return names_.emplace(std::move(key), std::move(name)).first->second;
  }

  PGconn* conn_;
  std::unordered_map<std::string, std::string> names_;
};

}  // namespace

std::unique_ptr<SqlConnection> OpenPostgres(const std::string& conninfo) {
  return std::make_unique<PostgresConnection>(conninfo);
}

}  // namespace moravel::server
