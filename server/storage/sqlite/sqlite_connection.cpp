#include "storage/sqlite/sqlite_connection.h"

#include "storage/sqlite/wal_checkpointer.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace moravel::server {
namespace {

// What this process's connections to one file share: writers queue on an in-process mutex
// (first come, first served) before they take SQLite's write lock, instead of all polling it
// through the busy handler, which starves some of them for seconds under load; and one
// checkpointer copies the log back into the file.
struct SharedFile {
  explicit SharedFile(const std::string& path) : checkpointer(path, writers) {}
  std::mutex writers;
  WalCheckpointer checkpointer;
};

std::shared_ptr<SharedFile> SharedFileOf(const std::string& path) {
  static std::mutex registryMutex;
  static std::map<std::string, std::weak_ptr<SharedFile>> registry;
  std::lock_guard lock(registryMutex);
  auto& slot = registry[path];
  auto f = slot.lock();
  if (!f) {
    f = std::make_shared<SharedFile>(path);
    slot = f;
  }
  return f;
}

// SQLite's memory statistics put one process-wide mutex around every allocation it makes;
// a thread holding it while malloc waits on the kernel (as it may while password hashes map
// and unmap their memory) would stall every query of every connection. Nothing here reads
// those statistics.
void TurnOffMemoryStatistics() {
  static const bool done = [] {
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    return true;
  }();
  (void)done;
}

class SqliteConnection final : public SqlConnection {
 public:
  explicit SqliteConnection(const std::string& path) : file_(SharedFileOf(path)) {
    TurnOffMemoryStatistics();
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    // A new file is made owner-only (the database holds password hashes and learners' work);
    // SQLite gives its WAL and shared-memory files the same mode.
    if (const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600); fd >= 0)
      ::close(fd);
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
      std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
      sqlite3_close(db_);
      db_ = nullptr;
      throw StorageError("cannot open " + path + ": " + msg);
    }
    sqlite3_busy_timeout(db_, 10000);
    // Switching a new file to WAL needs a lock that the busy handler does not wait for, so
    // two processes opening the same new file retry here for a while.
    for (int attempt = 0;; ++attempt) {
      try {
        ExecScript("PRAGMA journal_mode=WAL");
        break;
      } catch (const StorageError&) {
        if (attempt >= 200 || (sqlite3_errcode(db_) & 0xFF) != SQLITE_BUSY) throw;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
    }
    ExecScript("PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON; PRAGMA journal_size_limit=" +
               std::to_string(kWalSizeLimit));
    // In place of SQLite's own checkpoints, inside the commit that fills the log.
    sqlite3_wal_hook(db_, &WalCheckpointer::OnCommit, &file_->checkpointer);
  }

  ~SqliteConnection() override {
    for (auto& [sql, stmt] : cache_) sqlite3_finalize(stmt);
    sqlite3_close(db_);
  }

  Dialect GetDialect() const override { return Dialect::Sqlite; }
  bool Healthy() const override { return healthy_; }

  void Begin() override {
    std::unique_lock lock(file_->writers);
    ExecScript("BEGIN IMMEDIATE");
    writing_ = std::move(lock);
  }
  void Commit() override {
    ExecScript("COMMIT");
    writing_ = {};
  }
  void Rollback() override {
    // Released even when the rollback fails: the statement error leaves no transaction.
    struct Release {
      std::unique_lock<std::mutex>& l;
      ~Release() { l = {}; }
    } release{writing_};
    ExecScript("ROLLBACK");
  }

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
        const int type = sqlite3_column_type(stmt, c);
        if (type == SQLITE_NULL) {
          cols.emplace_back(std::nullopt);
        } else if (type == SQLITE_FLOAT) {
          // SQLite's own text form of a real goes through its printf; the shortest
          // round-trip form is cheaper and reads back the same.
          char buf[32];
          const auto res = std::to_chars(buf, buf + sizeof buf, sqlite3_column_double(stmt, c));
          cols.emplace_back(std::string(buf, res.ptr));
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
    if (code == SQLITE_IOERR || code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_CANTOPEN ||
        code == SQLITE_FULL)
      healthy_ = false;
    throw StorageError("sqlite: " + msg);
  }

  sqlite3_stmt* Prepare(std::string_view sql) {
    std::string key(sql);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db_, key.c_str(), static_cast<int>(key.size()), SQLITE_PREPARE_PERSISTENT, &stmt,
                           nullptr) != SQLITE_OK)
      Fail(sqlite3_errmsg(db_));
    cache_.emplace(std::move(key), stmt);
    return stmt;
  }

  static void Bind(sqlite3_stmt* stmt, int i, const SqlValue& v) {
    if (std::holds_alternative<std::monostate>(v)) sqlite3_bind_null(stmt, i);
    else if (auto* n = std::get_if<int64_t>(&v)) sqlite3_bind_int64(stmt, i, *n);
    else if (auto* d = std::get_if<double>(&v)) sqlite3_bind_double(stmt, i, *d);
    else {
      const auto& s = std::get<std::string>(v);
      sqlite3_bind_text(stmt, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
  }

  std::shared_ptr<SharedFile> file_;  // outlives db_
  std::unique_lock<std::mutex> writing_;
  sqlite3* db_ = nullptr;
  bool healthy_ = true;
  std::unordered_map<std::string, sqlite3_stmt*> cache_;
};

}  // namespace

std::unique_ptr<SqlConnection> OpenSqlite(const std::string& path) {
  return std::make_unique<SqliteConnection>(path);
}

}  // namespace moravel::server
