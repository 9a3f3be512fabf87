#pragma once
// SQLite backend: one file in WAL mode, full sync at commit so that a reply sent after a
// commit survives a crash or a power cut.
#include <memory>
#include <string>

#include "storage/database.h"

namespace moravel::server {

std::unique_ptr<SqlConnection> OpenSqlite(const std::string& path);

}  // namespace moravel::server
