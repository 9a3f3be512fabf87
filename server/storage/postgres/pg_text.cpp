/*
 * Converts between the storage layer's values and what libpq sends and receives. Outgoing SQL gets
 * numbered placeholders and its parameters become text with separate NULL marks. Incoming results
 * become rows of optional text, whether a column arrived as text or binary, so SqlRow reads both
 * alike.
 */
#include "storage/postgres/pg_text.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace moravel::server {

// Turns "a = ? AND b = ?" into "a = $1 AND b = $2". Quotes are not parsed, so a "?" inside a
// literal would be numbered too.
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
      // 17 significant digits let a double read back exactly; the longest result, about 24
      // characters, fits the buffer.
      std::snprintf(buf, sizeof buf, "%.17g", *d);
      texts_[i] = buf;
    } else {
      texts_[i] = std::get<std::string>(v);
    }
  }
}

// A null pointer means NULL to libpq, while empty text keeps a valid pointer. The pointers borrow
// from this object, which must outlive their use.
std::vector<const char*> PgParams::Pointers() const {
  std::vector<const char*> values(texts_.size(), nullptr);
  for (size_t i = 0; i < texts_.size(); ++i)
    if (!null_[i]) values[i] = texts_[i].c_str();
  return values;
}

namespace {

// Type ids of the columns read in binary (pg_type.oid).
constexpr Oid kBool = 16, kName = 19, kInt8 = 20, kInt2 = 21, kInt4 = 23, kText = 25, kFloat4 = 700,
              kFloat8 = 701, kBpchar = 1042, kVarchar = 1043;

template <class T>
T BigEndian(const char* bytes) {
  // Accumulates unsigned and converts at the end: bytes FF FE give 65534, which as int16_t is -2.
  std::make_unsigned_t<T> v = 0;
  for (size_t i = 0; i < sizeof(T); ++i)
    v = static_cast<decltype(v)>(v << 8 | static_cast<unsigned char>(bytes[i]));
  return static_cast<T>(v);
}

template <class T>
std::string Decimal(T v) {
  char buf[32];
  // to_chars writes no terminator, so the returned end pointer bounds the string.
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

// A binary value as the text the database would have sent for it (numbers in the shortest
// form that reads back exactly, booleans as "t" or "f").
std::string TextOfBinary(Oid type, const char* bytes, int length) {
  // Fixed-size types check this length before decoding; a mismatch breaks out to the throw at the
  // end.
  const auto size = static_cast<size_t>(length);
  switch (type) {
    case kInt2:
      if (size == 2) return Decimal(BigEndian<int16_t>(bytes));
      break;
    case kInt4:
      if (size == 4) return Decimal(BigEndian<int32_t>(bytes));
      break;
    case kInt8:
      if (size == 8) return Decimal(BigEndian<int64_t>(bytes));
      break;
    case kFloat4:
      if (size == 4) return Decimal(std::bit_cast<float>(BigEndian<uint32_t>(bytes)));
      break;
    case kFloat8:
      if (size == 8) return Decimal(std::bit_cast<double>(BigEndian<uint64_t>(bytes)));
      break;
    case kBool:
      if (size == 1) return bytes[0] ? "t" : "f";
      break;
    case kText:
    case kVarchar:
    case kBpchar:
    case kName: return std::string(bytes, size);
    // Types not listed, such as numeric, fail here, so a query returning one needs a cast to a
    // listed type.
    default: throw StorageError("column type " + std::to_string(type) + " is not read in binary");
  }
  throw StorageError("a binary value of type " + std::to_string(type) + " has " + std::to_string(length) +
                     " bytes");
}

}  // namespace

// Only reads the result; the caller still has to clear it, also when a value throws StorageError.
SqlRows RowsOf(const PGresult* r) {
  SqlRows rows;
  const int nrow = PQntuples(r), ncol = PQnfields(r);
  std::vector<Oid> binaryType(ncol, 0);  // 0: the column came as text
  for (int c = 0; c < ncol; ++c)
    if (PQfformat(r, c) == 1) binaryType[c] = PQftype(r, c);
  rows.reserve(nrow);
  for (int i = 0; i < nrow; ++i) {
    std::vector<std::optional<std::string>> cols;
    cols.reserve(ncol);
    for (int c = 0; c < ncol; ++c) {
      // NULL is tested first because PQgetvalue returns an empty string for it, which would look
      // like empty text.
      if (PQgetisnull(r, i, c)) cols.emplace_back(std::nullopt);
      else if (binaryType[c])
        cols.emplace_back(TextOfBinary(binaryType[c], PQgetvalue(r, i, c), PQgetlength(r, i, c)));
      else cols.emplace_back(std::string(PQgetvalue(r, i, c), PQgetlength(r, i, c)));
    }
    rows.emplace_back(std::move(cols));
  }
  return rows;
}

}  // namespace moravel::server
