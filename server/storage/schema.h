#pragma once
// The one schema of the course server, as numbered migrations applied in order.
#include "storage/database.h"

namespace moravel::server {

// Applies the migrations the database lacks, under a lock so that several server
// processes starting together apply each one once.
void MigrateSchema(SqlConnection& c);
int SchemaVersion(SqlConnection& c);

}  // namespace moravel::server
