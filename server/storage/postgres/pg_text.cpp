#include "storage/postgres/pg_text.h"

#include <cstdio>

namespace moravel::server {

std::string NumberPlaceholders(std::string_view sql) {
  std::string out;
  int n = 0;
  for (char c : sql) {
    if (c == '?') out += "$" + std::to_string(++n);
    else out += c;
  }
  return out;
}

PgParams::PgParams(const SqlParams& params) : texts_(params.size()), null_(params.size(), false) {
  for (size_t i = 0; i < params.size(); ++i) {
    const auto& v = params[i];
    if (std::holds_alternative<std::monostate>(v)) {
      null_[i] = true;
    } else if (auto* n = std::get_if<int64_t>(&v)) {
      texts_[i] = std::to_string(*n);
    } else if (auto* d = std::get_if<double>(&v)) {
      char buf[40];
      std::snprintf(buf, sizeof buf, "%.17g", *d);
      texts_[i] = buf;
    } else {
      texts_[i] = std::get<std::string>(v);
    }
  }
}

std::vector<const char*> PgParams::Pointers() const {
  std::vector<const char*> values(texts_.size(), nullptr);
  for (size_t i = 0; i < texts_.size(); ++i)
    if (!null_[i]) values[i] = texts_[i].c_str();
  return values;
}

SqlRows RowsOf(const PGresult* r) {
  SqlRows rows;
  const int nrow = PQntuples(r), ncol = PQnfields(r);
  rows.reserve(nrow);
  for (int i = 0; i < nrow; ++i) {
    std::vector<std::optional<std::string>> cols;
    cols.reserve(ncol);
    for (int c = 0; c < ncol; ++c) {
      if (PQgetisnull(r, i, c)) cols.emplace_back(std::nullopt);
      else cols.emplace_back(std::string(PQgetvalue(r, i, c), PQgetlength(r, i, c)));
    }
    rows.emplace_back(std::move(cols));
  }
  return rows;
}

}  // namespace moravel::server
