#pragma once
// What every part of a running server reaches: storage, settings, time, the mail hook and
// the answer keys.
#include "accounts/mailer.h"
#include "core/clock.h"
#include "core/config.h"
#include "grading/answer_keys.h"
#include "storage/database.h"

namespace moravel::server {

struct ServerContext {
  Database& db;
  const ServerConfig& config;
  const Clock& clock;
  Mailer& mailer;
  const AnswerKeys& keys;  // of the graded games, from the content folder
};

}  // namespace moravel::server
