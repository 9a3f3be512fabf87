#pragma once
// Password recovery: a one-hour, single-use link mailed through the mail hook, and the page
// behind it where the new password is chosen.
#include "http/http_server.h"

#include "accounts/users.h"
#include "core/context.h"

namespace moravel::server {

constexpr const char* kResetPage = "redefinirSenha.php";

// At most three links per account and hour, so the form cannot flood a mailbox.
void SendResetMail(ServerContext& ctx, SqlConnection& c, const User& user, int64_t now);
void AddPasswordResetPage(HttpServer& server, ServerContext& ctx);

}  // namespace moravel::server
