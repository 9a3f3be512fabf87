#include "storage/postgres/pg_pipeline.h"

#include <libpq-fe.h>

#include <utility>  // before Asio, whose headers use std::exchange without it

#include <boost/asio.hpp>
#include <deque>
#include <optional>
#include <unordered_map>
#include <vector>

#include "storage/postgres/pg_text.h"

namespace moravel::server {

namespace asio = boost::asio;

namespace {

// Queries per sync: bounds how long the last of a burst waits behind the others.
constexpr size_t kMaxBatch = 256;
// A query skipped this often (each time behind another's error) fails itself.
constexpr int kMaxSkips = 3;

struct Job {
  std::string sql;
  SqlParams params;
  PgPipeline::Done done;
  int skipped = 0;
};

// What the next result on the wire answers, in the order sent.
struct Sent {
  enum class Kind { Prepare, Query, Sync } kind;
  std::optional<Job> job;  // Query
  std::string sql;         // Prepare
  ExecStatusType status = PGRES_EMPTY_QUERY;
  SqlRows rows;
  std::string error;
};

}  // namespace

class PgPipeline::Impl {
 public:
  Impl(std::string conninfo, asio::io_context& loop) : conninfo_(std::move(conninfo)), io_(loop) {}

  ~Impl() { Close(); }

  // What the loop's handlers hand in before the loop comes back to this goes in one batch.
  void Query(Job job) {
    incoming_.push_back(std::move(job));
    if (flushPosted_) return;
    flushPosted_ = true;
    asio::post(io_, [this, alive = std::weak_ptr<bool>(alive_)] {
      if (alive.lock()) Flush();
    });
  }

 private:
  void Flush() {
    std::deque<Job> jobs;
    jobs.swap(incoming_);
    flushPosted_ = false;
    if (jobs.empty()) return;
    if (!conn_ && !Connect()) return FailAll(jobs, error_);
    size_t inBatch = 0;
    bool sending = true;
    while (sending && !jobs.empty()) {
      sending = Send(jobs.front());
      if (!sending) break;
      jobs.pop_front();
      if (++inBatch == kMaxBatch || jobs.empty()) {
        sending = Sync();
        inBatch = 0;
      }
    }
    if (sending && PQstatus(conn_) != CONNECTION_BAD) {
      const int pushed = PQflush(conn_);
      if (pushed == 1) WaitWrite();
      if (pushed >= 0) return;
    }
    // Sending failed: the connection is gone, with what was in flight on it.
    const std::string why = PQerrorMessage(conn_);
    Broken(why);
    FailAll(jobs, why);
  }

  bool Connect() {
    conn_ = PQconnectdb(conninfo_.c_str());
    if (PQstatus(conn_) != CONNECTION_OK || PQsetnonblocking(conn_, 1) != 0 || !PQenterPipelineMode(conn_)) {
      error_ = PQerrorMessage(conn_);
      PQfinish(conn_);
      conn_ = nullptr;
      return false;
    }
    PQsetClientEncoding(conn_, "UTF8");
    socket_.emplace(io_, PQsocket(conn_));
    WaitRead();
    return true;
  }

  // Queues the query (and its statement's preparation, the first time on this connection)
  // in libpq's output buffer; false when the connection failed.
  bool Send(Job& job) {
    auto named = names_.find(job.sql);
    const int count = static_cast<int>(job.params.size());
    if (named == names_.end()) {
      const std::string name = "r" + std::to_string(++lastName_);
      if (!PQsendPrepare(conn_, name.c_str(), NumberPlaceholders(job.sql).c_str(), count, nullptr))
        return false;
      sent_.push_back(Sent{.kind = Sent::Kind::Prepare, .sql = job.sql});
      named = names_.emplace(job.sql, name).first;
    }
    const PgParams texts(job.params);
    const auto values = texts.Pointers();
    // Results in binary: the database skips formatting each number as text.
    if (!PQsendQueryPrepared(conn_, named->second.c_str(), count, values.data(), nullptr, nullptr, 1))
      return false;
    sent_.push_back(Sent{.kind = Sent::Kind::Query, .job = std::move(job)});
    return true;
  }

  bool Sync() {
    if (!PQpipelineSync(conn_)) return false;
    sent_.push_back(Sent{.kind = Sent::Kind::Sync});
    return true;
  }

  // Always waiting to read while connected, so that a connection the database closes while
  // idle is noticed at once.
  void WaitRead() {
    socket_->async_wait(
        asio::posix::descriptor_base::wait_read,
        [this, alive = std::weak_ptr<bool>(alive_), generation = generation_](boost::system::error_code ec) {
          if (ec || !alive.lock() || generation != generation_) return;
          OnReadable();
        });
  }

  void WaitWrite() {
    if (writing_) return;
    writing_ = true;
    socket_->async_wait(
        asio::posix::descriptor_base::wait_write,
        [this, alive = std::weak_ptr<bool>(alive_), generation = generation_](boost::system::error_code ec) {
          if (!alive.lock() || generation != generation_) return;
          writing_ = false;
          if (ec) return;
          const int pushed = PQflush(conn_);
          if (pushed < 0) return Broken(PQerrorMessage(conn_));
          if (pushed == 1) WaitWrite();
        });
  }

  void OnReadable() {
    if (!PQconsumeInput(conn_)) return Broken(PQerrorMessage(conn_));
    // Results are matched to queries by their order alone, so on a broken connection none
    // is taken: every query in flight gets the error instead.
    while (!sent_.empty() && PQstatus(conn_) != CONNECTION_BAD && !PQisBusy(conn_)) {
      PGresult* r = PQgetResult(conn_);
      Sent& front = sent_.front();
      const bool atSync = front.kind == Sent::Kind::Sync;
      if (!r) {  // the end of the front query's results (none follows a sync)
        if (atSync) return Broken("results out of step with the queries sent");
        Sent done = std::move(front);
        sent_.pop_front();
        Finish(done);
        continue;
      }
      const ExecStatusType status = PQresultStatus(r);
      if ((status == PGRES_PIPELINE_SYNC) != atSync) {
        PQclear(r);
        return Broken("results out of step with the queries sent");
      }
      if (atSync) {
        sent_.pop_front();
      } else {
        front.status = status;
        if (status == PGRES_TUPLES_OK) {
          try {
            front.rows = RowsOf(r);
          } catch (const StorageError& e) {
            front.status = PGRES_FATAL_ERROR;
            front.error = e.what();
          }
        } else if (status != PGRES_COMMAND_OK) {
          front.error = PQresultErrorMessage(r);
        }
      }
      PQclear(r);
    }
    if (PQstatus(conn_) == CONNECTION_BAD) return Broken(PQerrorMessage(conn_));
    WaitRead();
  }

  void Finish(Sent& done) {
    if (done.kind == Sent::Kind::Prepare) {
      // Prepared again on the next use; the queries behind it were skipped.
      if (done.status != PGRES_COMMAND_OK) names_.erase(done.sql);
      return;
    }
    Job& job = *done.job;
    if (done.status == PGRES_TUPLES_OK || done.status == PGRES_COMMAND_OK)
      return job.done(nullptr, std::move(done.rows));
    if (done.status == PGRES_PIPELINE_ABORTED && ++job.skipped < kMaxSkips) return Query(std::move(job));
    const std::string why = done.error.empty() ? "query skipped after an earlier error" : done.error;
    job.done(std::make_exception_ptr(StorageError("postgres: " + why)), {});
  }

  void Broken(const std::string& why) {
    std::deque<Sent> lost;
    lost.swap(sent_);
    Close();
    for (auto& s : lost)
      if (s.job) s.job->done(std::make_exception_ptr(StorageError("postgres: " + why)), {});
  }

  static void FailAll(std::deque<Job>& jobs, const std::string& why) {
    for (auto& job : jobs) job.done(std::make_exception_ptr(StorageError("postgres: " + why)), {});
    jobs.clear();
  }

  void Close() {
    ++generation_;
    writing_ = false;
    if (socket_) {
      socket_->cancel();
      socket_->release();  // libpq closes it
      socket_.reset();
    }
    if (conn_) PQfinish(conn_);
    conn_ = nullptr;
    names_.clear();
  }

  const std::string conninfo_;
  asio::io_context& io_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // for the flush posted to the loop
  std::deque<Job> incoming_;
  bool flushPosted_ = false;

  PGconn* conn_ = nullptr;
  std::optional<asio::posix::stream_descriptor> socket_;
  uint64_t generation_ = 0;  // of the connection: waits of an earlier one are ignored
  bool writing_ = false;
  std::deque<Sent> sent_;
  std::unordered_map<std::string, std::string> names_;  // prepared on this connection: SQL -> name
  uint64_t lastName_ = 0;
  std::string error_;  // of the last connection attempt
};

PgPipeline::PgPipeline(std::string conninfo, asio::io_context& loop)
    : impl_(std::make_unique<Impl>(std::move(conninfo), loop)) {}

PgPipeline::~PgPipeline() = default;

void PgPipeline::Query(std::string sql, SqlParams params, Done done) {
  impl_->Query(Job{std::move(sql), std::move(params), std::move(done)});
}

}  // namespace moravel::server
