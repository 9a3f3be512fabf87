#pragma once
// What every part of a running server reaches: storage, settings, time and the mail hook.
#include "accounts/mailer.h"
#include "core/clock.h"
#include "core/config.h"
#include "storage/database.h"

namespace moravel::server {

struct ServerContext {
  Database& db;
  const ServerConfig& config;
  const Clock& clock;
  Mailer& mailer;
};

}  // namespace moravel::server
