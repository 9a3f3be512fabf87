#pragma once
// Reads of many requests in flight at once on one PostgreSQL connection (libpq's pipeline
// mode), driven by an event loop. Queries handed in while the loop runs its other handlers go
// out together, each batch closed by one sync, so the database answers a whole batch for one
// round trip and one wake-up instead of one per query; each query is prepared once per
// connection, and its results come in binary (the database then formats no number as text).
//
// A query that fails gets its error; the queries after it in its batch, which the database
// then skips, are sent again. When the connection breaks, the queries in flight get the error
// and the next ones go out on a new connection.
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "storage/database.h"

namespace boost::asio {
class io_context;
}

namespace moravel::server {

class PgPipeline {
 public:
  // Called on the loop's thread: the rows, or the error (StorageError).
  using Done = std::function<void(std::exception_ptr error, SqlRows rows)>;

  // Connects on first use, on `loop`, which must outlive this.
  PgPipeline(std::string conninfo, boost::asio::io_context& loop);
  ~PgPipeline();  // drops what is still waiting, without calling it; not while the loop runs
  PgPipeline(const PgPipeline&) = delete;
  PgPipeline& operator=(const PgPipeline&) = delete;

  // On the loop's thread. `sql` is one statement with "?" placeholders that only reads.
  void Query(std::string sql, SqlParams params, Done done);

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace moravel::server
