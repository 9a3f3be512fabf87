/*
 * Hands out pooled database connections and routes reads and writes by backend. Acquire reuses an
 * idle connection or opens one below the limit, and the lease returns it on destruction. Reads go
 * through the loop's pipeline if it has one, otherwise through the pool. Writes go to the group
 * committer on SQLite, or run in a transaction on a leased connection. The pool and the pipelines
 * have separate mutexes.
 */
#include "storage/database.h"

#include "core/text.h"
#include "storage/group_commit.h"
#include "storage/postgres/pg_pipeline.h"
#include "storage/postgres/postgres_connection.h"
#include "storage/schema.h"
#include "storage/sqlite/sqlite_connection.h"

namespace moravel::server {

// The reference points into the row, or to the shared empty string for NULL, so it must not
// outlive the row.
const std::string& SqlRow::Text(size_t i) const {
  static const std::string empty;
  const auto& c = cols_.at(i);
  return c ? *c : empty;
}

int64_t SqlRow::Int(size_t i) const {
  const auto& c = cols_.at(i);
  if (!c) return 0;
  // Text that does not start with a number, such as a boolean's "t", throws std::invalid_argument,
  // not StorageError.
  return std::stoll(*c);
}

double SqlRow::Double(size_t i) const {
  const auto& c = cols_.at(i);
  if (!c) return 0;
  return std::stod(*c);
}

std::optional<SqlRow> SqlConnection::QueryOne(std::string_view sql, const SqlParams& params) {
  auto rows = Query(sql, params);
  if (rows.empty()) return std::nullopt;
  return std::move(rows.front());
}

int64_t SqlConnection::InsertReturningId(std::string_view sql, const SqlParams& params) {
  // The suffix is appended as is, so the statement must not end in a semicolon or have its own
  // RETURNING clause.
  auto row = QueryOne(std::string(sql) + " RETURNING id", params);
  if (!row) throw StorageError("insert returned no id");
  return row->Int(0);
}

// A limit of 0 becomes 1, since Acquire would otherwise wait forever. maxPipelines_ tests the
// member pipelineOpener_, which is declared before it and so already initialised.
Database::Database(Dialect dialect, Opener opener, size_t maxConnections, PipelineOpener pipelineOpener,
                   size_t readPipelines)
    : dialect_(dialect),
      opener_(std::move(opener)),
      max_(std::max<size_t>(1, maxConnections)),
      pipelineOpener_(std::move(pipelineOpener)),
      maxPipelines_(pipelineOpener_ ? readPipelines : 0) {
  if (dialect_ == Dialect::Sqlite) committer_ = std::make_unique<GroupCommitter>(opener_);
}

Database::~Database() = default;

PgPipeline* Database::PipelineFor(boost::asio::io_context& loop) {
  if (maxPipelines_ == 0) return nullptr;
  std::lock_guard lock(pipelinesMutex_);
  if (auto it = pipelines_.find(&loop); it != pipelines_.end()) return it->second.get();
  // Loops beyond the limit get null and read through the pool.
  if (pipelines_.size() >= maxPipelines_) return nullptr;
  return pipelines_.emplace(&loop, pipelineOpener_(loop)).first->second.get();
}

void Database::Read(boost::asio::io_context& loop, std::string sql, SqlParams params, ReadDone done) {
  if (auto* pipeline = PipelineFor(loop))
    return pipeline->Query(std::move(sql), std::move(params), std::move(done));
  SqlRows rows;
  try {
    // The temporary lease ends with this statement, so the connection is back in the pool before
    // done runs, and done may acquire one itself even when the limit is 1.
    rows = Acquire()->Query(sql, params);
  } catch (...) {
    return done(std::current_exception(), {});
  }
  // Outside the try, so an exception thrown by done cannot cause a second call to it.
  done(nullptr, std::move(rows));
}

void Database::StopReads() {
  decltype(pipelines_) closing;
  {
    std::lock_guard lock(pipelinesMutex_);
    // Swapped out so that the pipelines are destroyed after the mutex is released.
    closing.swap(pipelines_);
  }
}

Database::Lease::~Lease() {
  if (c_) db_->Return(std::move(c_));
}

Database::Lease Database::Acquire() {
  std::unique_lock lock(m_);
  cv_.wait(lock, [&] { return !idle_.empty() || open_ < max_; });
  if (!idle_.empty()) {
    auto c = std::move(idle_.back());
    idle_.pop_back();
    return Lease(*this, std::move(c));
  }
  // The slot is reserved before unlocking, so concurrent callers cannot exceed the limit while the
  // slow opening runs without the lock.
  ++open_;
  lock.unlock();
  try {
    return Lease(*this, opener_());
  } catch (...) {
    // Gives the reserved slot back and wakes a waiter, which may then try to open a connection
    // itself.
    std::lock_guard relock(m_);
    --open_;
    cv_.notify_one();
    throw;
  }
}

void Database::Return(std::unique_ptr<SqlConnection> c) {
  std::lock_guard lock(m_);
  // A broken connection is destroyed instead of pooled, and its slot becomes free for a new one.
  if (c->Healthy()) idle_.push_back(std::move(c));
  else --open_;
  cv_.notify_one();
}

void Database::Write(const std::function<void(SqlConnection&)>& write) {
  if (committer_) return committer_->Run(write);
  auto c = Acquire();
  // Declared after the lease, so on an exception the rollback runs before the connection returns
  // to the pool.
  Transaction tx(*c);
  write(*c);
  tx.Commit();
}

Transaction::Transaction(SqlConnection& c) : c_(c) { c_.Begin(); }

Transaction::~Transaction() {
  if (done_) return;
  try {
    c_.Rollback();
  } catch (...) {
    // A failed rollback leaves the connection unhealthy; the pool drops it.
  }
}

void Transaction::Commit() {
  c_.Commit();
  // Set only after the commit succeeds; if it throws, the destructor still rolls back.
  done_ = true;
}

std::unique_ptr<Database> OpenDatabase(const std::string& location, size_t maxConnections,
                                       size_t readPipelines) {
  std::unique_ptr<Database> db;
  if (StartsWith(location, "sqlite:")) {
    // Skips the 7 characters of "sqlite:", so "sqlite:a.db" gives "a.db".
    const std::string path = location.substr(7);
    if (path.empty()) throw StorageError("sqlite: needs a file path");
    db = std::make_unique<Database>(
        Dialect::Sqlite, [path] { return OpenSqlite(path); }, maxConnections);
  } else if (StartsWith(location, "postgres:")) {
    const std::string conninfo = location.substr(9);
    db = std::make_unique<Database>(
        Dialect::Postgres, [conninfo] { return OpenPostgres(conninfo); }, maxConnections,
        [conninfo](boost::asio::io_context& loop) { return std::make_unique<PgPipeline>(conninfo, loop); },
        readPipelines);
  } else {
    throw StorageError("database must be sqlite:PATH or postgres:CONNINFO");
  }
  // Migration runs before the database is handed out; if it throws, the lease is released before
  // the database is destroyed.
  auto lease = db->Acquire();
  MigrateSchema(*lease);
  return db;
}

}  // namespace moravel::server
