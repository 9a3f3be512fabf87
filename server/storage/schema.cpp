#include "storage/schema.h"

#include <ctime>
#include <string>
#include <vector>

namespace moravel::server {
namespace {

struct Migration {
  int version;
  // "$ID" stands for the dialect's auto-numbered key column type; "$KEYED" ends a table
  // that is always read by its primary key (SQLite stores it in that key's order).
  const char* sql;
};

// Times are Unix seconds. E-mails are kept lowercase. Progress values are the client's
// numbers (-1 not done, 0..100 grades, 1/0 for content and challenge).
const std::vector<Migration> kMigrations = {
    {1, R"SQL(
CREATE TABLE users (
  id $ID,
  email TEXT NOT NULL UNIQUE,
  name TEXT NOT NULL,
  type BIGINT NOT NULL,
  password_hash TEXT NOT NULL,
  digest_hash TEXT,
  created_at BIGINT NOT NULL
);
CREATE TABLE classes (
  id $ID,
  name TEXT NOT NULL,
  code TEXT NOT NULL UNIQUE,
  professor_id BIGINT REFERENCES users(id),
  created_at BIGINT NOT NULL
);
CREATE TABLE memberships (
  user_id BIGINT NOT NULL REFERENCES users(id),
  class_id BIGINT NOT NULL REFERENCES classes(id),
  joined_at BIGINT NOT NULL,
  last_login_at BIGINT NOT NULL,
  PRIMARY KEY (user_id, class_id)
) $KEYED;
CREATE TABLE sessions (
  token_hash TEXT PRIMARY KEY,
  user_id BIGINT NOT NULL REFERENCES users(id),
  kind TEXT NOT NULL,
  created_at BIGINT NOT NULL,
  expires_at BIGINT NOT NULL
) $KEYED;
CREATE INDEX sessions_user ON sessions(user_id);
CREATE TABLE login_throttle (
  key TEXT PRIMARY KEY,
  failures BIGINT NOT NULL,
  last_failure_at BIGINT NOT NULL,
  blocked_until BIGINT NOT NULL
);
CREATE TABLE password_resets (
  token_hash TEXT PRIMARY KEY,
  user_id BIGINT NOT NULL REFERENCES users(id),
  created_at BIGINT NOT NULL,
  expires_at BIGINT NOT NULL,
  used BIGINT NOT NULL DEFAULT 0
);
CREATE TABLE progress (
  user_id BIGINT NOT NULL REFERENCES users(id),
  module BIGINT NOT NULL,
  kind TEXT NOT NULL,
  value DOUBLE PRECISION NOT NULL,
  updated_at BIGINT NOT NULL,
  PRIMARY KEY (user_id, module, kind)
) $KEYED;
CREATE TABLE attempts (
  id $ID,
  user_id BIGINT NOT NULL REFERENCES users(id),
  module BIGINT NOT NULL,
  kind TEXT NOT NULL,
  class_id BIGINT REFERENCES classes(id),
  lang TEXT NOT NULL,
  record TEXT NOT NULL,
  grade DOUBLE PRECISION NOT NULL,
  created_at BIGINT NOT NULL
);
CREATE INDEX attempts_user ON attempts(user_id, module);
CREATE TABLE score_results (
  id $ID,
  user_id BIGINT NOT NULL REFERENCES users(id),
  type TEXT NOT NULL,
  answers TEXT NOT NULL,
  answers_is_correct TEXT NOT NULL,
  score TEXT NOT NULL,
  result TEXT NOT NULL,
  created_at BIGINT NOT NULL
);
CREATE TABLE usage_events (
  id $ID,
  kind TEXT NOT NULL,
  name TEXT NOT NULL,
  param_name TEXT NOT NULL,
  param_value TEXT NOT NULL,
  created_at BIGINT NOT NULL
);
CREATE TABLE analytics_records (
  id $ID,
  script TEXT NOT NULL,
  device_id TEXT NOT NULL,
  device_model TEXT NOT NULL,
  device_name TEXT NOT NULL,
  device_os TEXT NOT NULL,
  device_type TEXT NOT NULL,
  native_language TEXT NOT NULL,
  from_app TEXT NOT NULL,
  from_link TEXT NOT NULL,
  created_at BIGINT NOT NULL
);
CREATE TABLE mission_attempts (
  id $ID,
  user_id BIGINT NOT NULL REFERENCES users(id),
  mission BIGINT NOT NULL,
  class_id BIGINT REFERENCES classes(id),
  progress DOUBLE PRECISION NOT NULL,
  answers TEXT NOT NULL,
  board TEXT NOT NULL,
  lang TEXT NOT NULL,
  created_at BIGINT NOT NULL
);
CREATE INDEX mission_attempts_user ON mission_attempts(user_id);
CREATE TABLE essay_draws (
  user_id BIGINT PRIMARY KEY REFERENCES users(id),
  q1 BIGINT NOT NULL,
  q2 BIGINT NOT NULL,
  created_at BIGINT NOT NULL
);
CREATE TABLE essay_attempts (
  id $ID,
  user_id BIGINT NOT NULL REFERENCES users(id),
  class_id BIGINT REFERENCES classes(id),
  lang TEXT NOT NULL,
  q1 BIGINT NOT NULL,
  q2 BIGINT NOT NULL,
  answers TEXT NOT NULL,
  submitted_at BIGINT NOT NULL
);
CREATE INDEX essay_attempts_user ON essay_attempts(user_id);
CREATE TABLE review_assignments (
  reviewer_id BIGINT NOT NULL REFERENCES users(id),
  attempt_id BIGINT NOT NULL REFERENCES essay_attempts(id),
  assigned_at BIGINT NOT NULL,
  PRIMARY KEY (reviewer_id, attempt_id)
);
CREATE TABLE reviews (
  id $ID,
  attempt_id BIGINT NOT NULL REFERENCES essay_attempts(id),
  reviewer_id BIGINT NOT NULL REFERENCES users(id),
  review TEXT NOT NULL,
  score DOUBLE PRECISION NOT NULL,
  created_at BIGINT NOT NULL,
  UNIQUE (attempt_id, reviewer_id)
);
CREATE INDEX reviews_reviewer ON reviews(reviewer_id);
)SQL"},
    // Addresses each account logged in from (the owner's usual addresses keep a throttling
    // count of their own); reviews a professor set aside; a digest of an attempt's session and
    // fields (a retried upload is stored once).
    {2, R"SQL(
CREATE TABLE login_sources (
  user_id BIGINT NOT NULL REFERENCES users(id),
  address TEXT NOT NULL,
  last_login_at BIGINT NOT NULL,
  PRIMARY KEY (user_id, address)
) $KEYED;
ALTER TABLE reviews ADD COLUMN excluded BIGINT NOT NULL DEFAULT 0;
ALTER TABLE attempts ADD COLUMN retry_key TEXT;
)SQL"},
    // The server judges graded attempts itself: the grade the record's own flags give, and
    // how many entries the server judged otherwise (the professor area flags those attempts).
    {3, R"SQL(
ALTER TABLE attempts ADD COLUMN claimed_grade DOUBLE PRECISION;
ALTER TABLE attempts ADD COLUMN mismatches BIGINT NOT NULL DEFAULT 0;
)SQL"},
    // The professor's own final grade for an essay attempt, kept beside the computed one, and
    // the time the professor asked for another review of it (the queue hands it out first).
    {4, R"SQL(
ALTER TABLE essay_attempts ADD COLUMN grade_override DOUBLE PRECISION;
ALTER TABLE essay_attempts ADD COLUMN review_requested_at BIGINT;
)SQL"},
    // A retried upload is found by its digest, not by reading all of the learner's attempts.
    {5, R"SQL(
CREATE INDEX attempts_retry ON attempts(user_id, retry_key);
)SQL"},
    // One index per stored attempt instead of two: a retried upload is found among the
    // learner's latest attempts of its module, from the index alone. Each index of a table
    // adds a page written per upload, and uploads of a class arriving together write as many
    // pages as there are.
    {6, R"SQL(
DROP INDEX attempts_retry;
DROP INDEX attempts_user;
CREATE INDEX attempts_user ON attempts(user_id, module, created_at, retry_key);
)SQL"},
};

std::string ForDialect(const char* sql, Dialect d) {
  std::string s(sql);
  const std::string id = d == Dialect::Sqlite ? "INTEGER PRIMARY KEY AUTOINCREMENT" : "BIGSERIAL PRIMARY KEY";
  const std::string keyed = d == Dialect::Sqlite ? "WITHOUT ROWID" : "";
  for (size_t pos; (pos = s.find("$ID")) != std::string::npos;) s.replace(pos, 3, id);
  for (size_t pos; (pos = s.find("$KEYED")) != std::string::npos;) s.replace(pos, 6, keyed);
  return s;
}

}  // namespace

int SchemaVersion(SqlConnection& c) {
  auto row = c.QueryOne("SELECT COALESCE(MAX(version), 0) FROM schema_migrations");
  return row ? static_cast<int>(row->Int(0)) : 0;
}

void MigrateSchema(SqlConnection& c) {
  Transaction tx(c);
  // PostgreSQL: an advisory lock held until the transaction ends serialises processes that
  // start together. SQLite's write transaction already does.
  if (c.GetDialect() == Dialect::Postgres) c.Query("SELECT pg_advisory_xact_lock(7365001)");
  c.ExecScript(
      "CREATE TABLE IF NOT EXISTS schema_migrations (version BIGINT PRIMARY KEY, "
      "applied_at BIGINT NOT NULL)");
  const int have = SchemaVersion(c);
  for (const auto& m : kMigrations) {
    if (m.version <= have) continue;
    c.ExecScript(ForDialect(m.sql, c.GetDialect()));
    c.Query("INSERT INTO schema_migrations(version, applied_at) VALUES (?, ?)",
            {int64_t{m.version}, static_cast<int64_t>(std::time(nullptr))});
  }
  tx.Commit();
}

}  // namespace moravel::server
