#pragma once
// A request as the handlers see it (read in full before a handler runs) and the reply they
// fill in.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace moravel::server {

struct HttpRequest {
  std::string method;  // "GET", "HEAD" (handled as GET), "POST"
  std::string target;  // path and query as sent
  std::string path;    // the target up to "?"
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  std::string remoteAddress;  // "127.0.0.1"

  // The first header of that name (case-insensitive); empty when absent.
  std::string Header(std::string_view name) const;
  // The query: what follows "?" in the target, still encoded.
  std::string Query() const;
  // A decoded query parameter; empty when absent or when the query is malformed.
  std::string Param(const std::string& name) const;
};

struct HttpResponse {
  int status = 200;
  std::vector<std::pair<std::string, std::string>> headers;  // besides Content-Type/-Length
  std::string body;
  std::string contentType;
  std::string file;  // when set, the reply's body is this file (static documents)
  // The part of `file` sent (a byte range); the whole file when no length is set.
  uint64_t fileOffset = 0;
  std::optional<uint64_t> fileLength;

  // Adds a header; several of one name (Set-Cookie) are all sent.
  void SetHeader(std::string name, std::string value) {
    headers.emplace_back(std::move(name), std::move(value));
  }
  void SetContent(std::string text, std::string type) {
    body = std::move(text);
    contentType = std::move(type);
  }
  void Redirect(const std::string& location, int code) {
    status = code;
    SetHeader("Location", location);
  }
};

}  // namespace moravel::server
