#pragma once
// PostgreSQL backend through libpq; several server processes may share one database.
#include <memory>
#include <string>

#include "storage/database.h"

namespace moravel::server {

std::unique_ptr<SqlConnection> OpenPostgres(const std::string& conninfo);

}  // namespace moravel::server
