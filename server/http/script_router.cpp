#include "http/script_router.h"

#include <cstdio>
#include <regex>

#include "accounts/sessions.h"
#include "accounts/users.h"
#include "core/text.h"

namespace moravel::server {
namespace {

// Form encoding may triple a field's size; a little room for names and separators.
size_t BodyLimit(const ScriptSpec& script) {
  size_t total = 1024;
  for (const auto& f : script.fields) total += 3 * f.maxBytes + f.name.size() + 2;
  return total;
}

std::string RegexEscape(const std::string& s) {
  static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
  return std::regex_replace(s, special, R"(\$&)");
}

std::string QueryOf(const httplib::Request& req) {
  const size_t q = req.target.find('?');
  return q == std::string::npos ? std::string() : req.target.substr(q + 1);
}

bool IdentityMatches(const ScriptSpec& script, const Form& form, SqlConnection& db,
                     std::optional<int64_t> user) {
  if (script.identity == Identity::None) return true;
  if (!user) return false;
  const std::string& claimed = form.Get(script.identityField);
  if (script.identity == Identity::UserId) return claimed == std::to_string(*user);
  auto u = FindUserById(db, *user);
  return u && u->email == NormaliseEmail(claimed);
}

}  // namespace

std::string LangField(const ScriptCall& call) {
  const std::string& lang = call.form.Get("lang");
  return (lang == "en" || lang == "pt" || lang == "es") ? lang : "";
}

std::optional<int64_t> ClassField(const ScriptCall& call) {
  auto id = ParseInt(Trim(call.form.Get("idTurma")));
  if (id && call.sessionUser && IsMember(call.db, *call.sessionUser, *id)) return id;
  return std::nullopt;
}

std::string WithMark(bool bom, const std::string& text) {
  return bom ? "\xEF\xBB\xBF" + text : text;
}

void ScriptRouter::Add(ScriptSpec script, ScriptHandler handler) {
  const std::string path = ctx_.config.basePath + script.name;
  refusals_.emplace_back(path, WithMark(script.bom, script.refusal));
  if (script.method == Method::Get) {
    server_.Get(RegexEscape(path), [this, script, handler](const httplib::Request& req, httplib::Response& res) {
      Serve(script, handler, req, QueryOf(req), res);
    });
    return;
  }
  // POST bodies are read here rather than by the library, which caps URL-encoded bodies at
  // 8 KiB (too small for essays and mission logs) and would parse them a second time.
  server_.Post(RegexEscape(path), [this, script, handler](const httplib::Request& req, httplib::Response& res,
                                                        const httplib::ContentReader& reader) {
    const size_t limit = BodyLimit(script);
    std::string body;
    bool tooLarge = false;
    reader([&](const char* data, size_t n) {
      if (body.size() + n > limit) {
        tooLarge = true;
        return false;
      }
      body.append(data, n);
      return true;
    });
    if (tooLarge) {
      res.set_header("Connection", "close");
      res.set_content(WithMark(script.bom, script.refusal), "text/plain; charset=utf-8");
      return;
    }
    Serve(script, handler, req, body, res);
  });
}

std::optional<std::string> ScriptRouter::RefusalFor(const std::string& path) const {
  for (const auto& [p, r] : refusals_)
    if (p == path) return r;
  return std::nullopt;
}

void ScriptRouter::Serve(const ScriptSpec& script, const ScriptHandler& handler,
                         const httplib::Request& req, const std::string& raw, httplib::Response& res) {
  const char* type = "text/plain; charset=utf-8";
  res.set_header("Cache-Control", "no-store");
  auto refuse = [&] { res.set_content(WithMark(script.bom, script.refusal), type); };

  if (raw.size() > BodyLimit(script)) return refuse();
  auto form = ParseForm(raw);
  if (!form || !CheckForm(*form, script.fields).empty()) return refuse();

  try {
    auto db = ctx_.db.Acquire();
    const int64_t now = ctx_.clock.Now();
    std::optional<int64_t> user;
    const std::string token = CookieValue(req.get_header_value("Cookie"), kAppCookie);
    if (!token.empty()) user = ResolveSession(*db, token, SessionKind::App, now);
    if (!IdentityMatches(script, *form, *db, user)) return refuse();
    ScriptCall call{*form, req, res, *db, ctx_, user, now};
    res.set_content(WithMark(script.bom, handler(call)), type);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "error in %s: %s\n", script.name.c_str(), e.what());
    res.status = 500;
    res.set_content(WithMark(script.bom, script.failure.empty() ? script.refusal : script.failure), type);
  }
}

}  // namespace moravel::server
