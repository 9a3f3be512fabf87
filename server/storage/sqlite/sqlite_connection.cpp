#include "storage/sqlite/sqlite_connection.h"

#include <sqlite3.h>

#include <unordered_map>

namespace moravel::server {
namespace {

class SqliteConnection final : public SqlConnection {
 public:
  explicit SqliteConnection(const std::string& path) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
      std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
      sqlite3_close(db_);
      db_ = nullptr;
      throw StorageError("cannot open " + path + ": " + msg);
    }
    sqlite3_busy_timeout(db_, 10000);
    ExecScript(
        "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;");
  }

  ~SqliteConnection() override {
    for (auto& [sql, stmt] : cache_) sqlite3_finalize(stmt);
    sqlite3_close(db_);
  }

  Dialect GetDialect() const override { return Dialect::Sqlite; }
  bool Healthy() const override { return healthy_; }

  void Begin() override { ExecScript("BEGIN IMMEDIATE"); }

  void ExecScript(std::string_view sql) override {
    char* err = nullptr;
    const std::string text(sql);
    if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
      std::string msg = err ? err : "unknown error";
      sqlite3_free(err);
      Fail(msg);
    }
  }

  SqlRows Query(std::string_view sql, const SqlParams& params) override {
    sqlite3_stmt* stmt = Prepare(sql);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    for (size_t i = 0; i < params.size(); ++i) Bind(stmt, static_cast<int>(i + 1), params[i]);
    SqlRows rows;
    const int ncol = sqlite3_column_count(stmt);
    while (true) {
      const int rc = sqlite3_step(stmt);
      if (rc == SQLITE_DONE) break;
      if (rc != SQLITE_ROW) {
        std::string msg = sqlite3_errmsg(db_);
        sqlite3_reset(stmt);
        Fail(msg);
      }
      std::vector<std::optional<std::string>> cols;
      cols.reserve(ncol);
      for (int c = 0; c < ncol; ++c) {
        if (sqlite3_column_type(stmt, c) == SQLITE_NULL) {
          cols.emplace_back(std::nullopt);
        } else {
          const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
          cols.emplace_back(std::string(p, sqlite3_column_bytes(stmt, c)));
        }
      }
      rows.emplace_back(std::move(cols));
    }
    sqlite3_reset(stmt);
    return rows;
  }

 private:
  [[noreturn]] void Fail(const std::string& msg) {
    // Statement errors leave the connection usable; a damaged file or device does not.
    const int code = sqlite3_errcode(db_) & 0xFF;
    if (code == SQLITE_IOERR || code == SQLITE_CORRUPT || code == SQLITE_NOTADB ||
        code == SQLITE_CANTOPEN || code == SQLITE_FULL)
      healthy_ = false;
    throw StorageError("sqlite: " + msg);
  }

  sqlite3_stmt* Prepare(std::string_view sql) {
    std::string key(sql);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db_, key.c_str(), static_cast<int>(key.size()),
                           SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
      Fail(sqlite3_errmsg(db_));
    cache_.emplace(std::move(key), stmt);
    return stmt;
  }

  static void Bind(sqlite3_stmt* stmt, int i, const SqlValue& v) {
    if (std::holds_alternative<std::monostate>(v))
      sqlite3_bind_null(stmt, i);
    else if (auto* n = std::get_if<int64_t>(&v))
      sqlite3_bind_int64(stmt, i, *n);
    else if (auto* d = std::get_if<double>(&v))
      sqlite3_bind_double(stmt, i, *d);
    else {
      const auto& s = std::get<std::string>(v);
      sqlite3_bind_text(stmt, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
  }

  sqlite3* db_ = nullptr;
  bool healthy_ = true;
  std::unordered_map<std::string, sqlite3_stmt*> cache_;
};

}  // namespace

std::unique_ptr<SqlConnection> OpenSqlite(const std::string& path) {
  return std::make_unique<SqliteConnection>(path);
}

}  // namespace moravel::server
