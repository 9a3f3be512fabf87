#pragma once
// The storage contract shared by the SQLite and PostgreSQL backends: parameterised queries
// ("?" placeholders) on pooled connections, rows read as text, transactions that roll back
// unless committed.
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace boost::asio {
class io_context;
}

namespace moravel::server {

struct StorageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

enum class Dialect { Sqlite, Postgres };

using SqlValue = std::variant<std::monostate, int64_t, double, std::string>;
using SqlParams = std::vector<SqlValue>;

// An optional id as a parameter: the id, or NULL.
inline SqlValue OrNull(const std::optional<int64_t>& id) { return id ? SqlValue(*id) : SqlValue{}; }

class SqlRow {
 public:
  explicit SqlRow(std::vector<std::optional<std::string>> cols) : cols_(std::move(cols)) {}
  size_t Size() const { return cols_.size(); }
  bool IsNull(size_t i) const { return !cols_.at(i).has_value(); }
  const std::string& Text(size_t i) const;  // empty text for NULL
  int64_t Int(size_t i) const;              // 0 for NULL
  double Double(size_t i) const;            // 0 for NULL

 private:
  std::vector<std::optional<std::string>> cols_;
};
using SqlRows = std::vector<SqlRow>;

class SqlConnection {
 public:
  virtual ~SqlConnection() = default;
  virtual Dialect GetDialect() const = 0;
  // One statement with "?" placeholders; throws StorageError on failure.
  virtual SqlRows Query(std::string_view sql, const SqlParams& params = {}) = 0;
  // Several statements without parameters (schema scripts).
  virtual void ExecScript(std::string_view sql) = 0;
  // Starts a write transaction (SQLite takes the write lock at once, so that two writers
  // never deadlock upgrading read locks).
  virtual void Begin() = 0;
  virtual void Commit() { ExecScript("COMMIT"); }
  virtual void Rollback() { ExecScript("ROLLBACK"); }
  // False when the connection is broken and must not go back to the pool.
  virtual bool Healthy() const = 0;

  std::optional<SqlRow> QueryOne(std::string_view sql, const SqlParams& params = {});
  int64_t InsertReturningId(std::string_view sql, const SqlParams& params);
};

class GroupCommitter;
class PgPipeline;

// A fixed-size pool of connections opened on demand, and durable writes that may share a
// commit.
class Database {
 public:
  using Opener = std::function<std::unique_ptr<SqlConnection>()>;
  using PipelineOpener = std::function<std::unique_ptr<PgPipeline>(boost::asio::io_context& loop)>;
  // Up to `readPipelines` pipelined read connections (PostgreSQL), one per event loop, opened
  // by `pipelineOpener`.
  Database(Dialect dialect, Opener opener, size_t maxConnections, PipelineOpener pipelineOpener = {},
           size_t readPipelines = 0);
  ~Database();

  class Lease {
   public:
    Lease(Database& db, std::unique_ptr<SqlConnection> c) : db_(&db), c_(std::move(c)) {}
    Lease(Lease&& o) noexcept : db_(o.db_), c_(std::move(o.c_)) {}
    ~Lease();
    SqlConnection* operator->() const { return c_.get(); }
    SqlConnection& operator*() const { return *c_; }

   private:
    Database* db_;
    std::unique_ptr<SqlConnection> c_;
  };

  Lease Acquire();
  Dialect GetDialect() const { return dialect_; }

  // Runs `write` in a write transaction and returns once it is committed; its error, or the
  // commit's, is rethrown and nothing of it is stored. On SQLite, where one fsync per commit
  // bounds the rate of writes, the writes of concurrent callers share one commit on a
  // connection outside the pool (so `write` must use only the connection it is given);
  // PostgreSQL groups concurrent commits itself, so there each runs on a pooled connection.
  // Never called inside a transaction of the caller's (on SQLite that would wait on itself).
  void Write(const std::function<void(SqlConnection&)>& write);

  // One statement that only reads, from a handler running on the event loop `loop`: `done` gets
  // the rows or the error (StorageError). Through the loop's read pipeline (PostgreSQL) it is
  // called later, on the loop, which goes on meanwhile, and the reads of the loop's other
  // requests share the round trip; without one (SQLite, or every pipeline taken) at once, from
  // a pooled connection.
  using ReadDone = std::function<void(std::exception_ptr error, SqlRows rows)>;
  void Read(boost::asio::io_context& loop, std::string sql, SqlParams params, ReadDone done);
  // Closes the read pipelines, dropping the reads still waiting in them uncalled. For a server
  // whose event loops have stopped and are about to go, with what those reads hold.
  void StopReads();

 private:
  void Return(std::unique_ptr<SqlConnection> c);

  Dialect dialect_;
  Opener opener_;
  size_t max_;
  size_t open_ = 0;
  std::vector<std::unique_ptr<SqlConnection>> idle_;
  std::mutex m_;
  std::condition_variable cv_;
  std::unique_ptr<GroupCommitter> committer_;  // SQLite only
  PgPipeline* PipelineFor(boost::asio::io_context& loop);
  PipelineOpener pipelineOpener_;
  size_t maxPipelines_;
  std::unordered_map<const boost::asio::io_context*, std::unique_ptr<PgPipeline>> pipelines_;  // by loop
  std::mutex pipelinesMutex_;
};

class Transaction {
 public:
  explicit Transaction(SqlConnection& c);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void Commit();

 private:
  SqlConnection& c_;
  bool done_ = false;
};

// Opens "sqlite:PATH" or "postgres:CONNINFO" and brings its schema up to date. On PostgreSQL,
// Read() uses `readPipelines` pipelined connections beside the pool (none: the pool).
std::unique_ptr<Database> OpenDatabase(const std::string& location, size_t maxConnections,
                                       size_t readPipelines = 0);

}  // namespace moravel::server
