#pragma once
// What both PostgreSQL connections (the pooled one and the pipelined reads) share: the SQL
// and parameters as libpq takes them, and rows as the storage contract gives them.
#include <libpq-fe.h>

#include <string>
#include <string_view>
#include <vector>

#include "storage/database.h"

namespace moravel::server {

// "?" placeholders become "$1", "$2", ...; the server's SQL has no "?" inside literals.
std::string NumberPlaceholders(std::string_view sql);

// Parameters as the text libpq sends; Pointers() is valid while this lives.
class PgParams {
 public:
  explicit PgParams(const SqlParams& params);
  int Count() const { return static_cast<int>(texts_.size()); }
  std::vector<const char*> Pointers() const;

 private:
  std::vector<std::string> texts_;
  std::vector<bool> null_;
};

// Columns sent as text are taken as they are; columns sent in binary (numbers, booleans and
// text only) become the text the database would have sent. Throws StorageError on another type.
SqlRows RowsOf(const PGresult* r);

}  // namespace moravel::server
