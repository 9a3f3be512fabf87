#pragma once
// Entry to the professor area. The app opens "autenticarUsuario.php?idUsuario=ID&senha=MD5"
// in the browser; the digest is checked against its argon2id hash (throttled like logins),
// exchanged at once for a session cookie (HttpOnly, SameSite=Strict), and the browser is
// sent to a clean address so the digest leaves the address bar and the history.
#include "http/http_server.h"

#include "core/context.h"

namespace moravel::server {

void AddProfessorLogin(HttpServer& server, ServerContext& ctx);

}  // namespace moravel::server
