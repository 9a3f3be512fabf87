#pragma once
// A class's results as a CSV file for spreadsheets: UTF-8 with a byte-order mark, headers
// in the chosen language, and that language's separator and decimal mark (";" and "," for
// Portuguese and Spanish, so the file opens in columns there).
#include <string>

#include "storage/database.h"
#include "web/labels.h"

namespace moravel::server {

std::string ClassResultsCsv(SqlConnection& c, int64_t classId, const Labels& labels);

}  // namespace moravel::server
