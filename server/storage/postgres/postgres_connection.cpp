#include "storage/postgres/postgres_connection.h"

#include <libpq-fe.h>

#include <cstdio>
#include <unordered_map>

namespace moravel::server {
namespace {

// "?" placeholders become "$1", "$2", ...; the server's SQL has no "?" inside literals.
std::string NumberPlaceholders(std::string_view sql) {
  std::string out;
  int n = 0;
  for (char c : sql) {
    if (c == '?') out += "$" + std::to_string(++n);
    else out += c;
  }
  return out;
}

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
    std::vector<std::string> texts(params.size());
    std::vector<const char*> values(params.size(), nullptr);
    for (size_t i = 0; i < params.size(); ++i) {
      const auto& v = params[i];
      if (std::holds_alternative<std::monostate>(v)) continue;
      if (auto* n = std::get_if<int64_t>(&v)) {
        texts[i] = std::to_string(*n);
      } else if (auto* d = std::get_if<double>(&v)) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.17g", *d);
        texts[i] = buf;
      } else {
        texts[i] = std::get<std::string>(v);
      }
      values[i] = texts[i].c_str();
    }
    PgResult r(PQexecPrepared(conn_, name.c_str(), static_cast<int>(params.size()), values.data(), nullptr,
                              nullptr, 0));
    const auto st = PQresultStatus(r.get());
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
      throw StorageError(std::string("postgres: ") + PQerrorMessage(conn_));
    SqlRows rows;
    const int nrow = PQntuples(r.get()), ncol = PQnfields(r.get());
    rows.reserve(nrow);
    for (int i = 0; i < nrow; ++i) {
      std::vector<std::optional<std::string>> cols;
      cols.reserve(ncol);
      for (int c = 0; c < ncol; ++c) {
        if (PQgetisnull(r.get(), i, c)) cols.emplace_back(std::nullopt);
        else cols.emplace_back(std::string(PQgetvalue(r.get(), i, c), PQgetlength(r.get(), i, c)));
      }
      rows.emplace_back(std::move(cols));
    }
    return rows;
  }

 private:
  const std::string& Prepare(std::string_view sql, int nparams) {
    std::string key(sql);
    if (auto it = names_.find(key); it != names_.end()) return it->second;
    std::string name = "s" + std::to_string(names_.size() + 1);
    const std::string text = NumberPlaceholders(sql);
    PgResult r(PQprepare(conn_, name.c_str(), text.c_str(), nparams, nullptr));
    if (PQresultStatus(r.get()) != PGRES_COMMAND_OK)
      throw StorageError(std::string("postgres: ") + PQerrorMessage(conn_));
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
