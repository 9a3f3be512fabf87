#include "http/http_server.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <thread>

#include "core/text.h"
#include "http/byte_range.h"
#include "http/file_part_body.h"

namespace moravel::server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using SteadyClock = std::chrono::steady_clock;
using ErrorCode = boost::system::error_code;

namespace {

constexpr size_t kHeaderLimit = 16 * 1024;  // request line and every header field
constexpr size_t kRequestLineLimit = 8 * 1024;
constexpr size_t kLingerBytes = 8 * 1024 * 1024;  // read and dropped before a refused connection closes
constexpr auto kLingerTime = std::chrono::seconds(2);

// The path a raw request line names, for the refusal of a request that never parsed.
std::string PathOfRawRequest(std::string_view raw) {
  const size_t sp = raw.find(' ');
  if (sp == std::string_view::npos) return {};
  const size_t end = raw.find_first_of(" ?\r\n", sp + 1);
  return std::string(raw.substr(sp + 1, (end == std::string_view::npos ? raw.size() : end) - sp - 1));
}

// Documents are served by plain name only, which rules out every way out of their folder.
bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name.front() == '.') return false;
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
          c == '-' || c == '_'))
      return false;
  return true;
}

std::string ContentTypeOf(std::string_view name) {
  static const std::pair<const char*, const char*> types[] = {{".pdf", "application/pdf"},
                                                              {".mp4", "video/mp4"},
                                                              {".webm", "video/webm"},
                                                              {".png", "image/png"},
                                                              {".jpg", "image/jpeg"},
                                                              {".txt", "text/plain; charset=utf-8"},
                                                              {".html", "text/html; charset=utf-8"},
                                                              {".js", "text/javascript; charset=utf-8"},
                                                              {".wasm", "application/wasm"}};
  for (const auto& [ext, type] : types)
    if (name.size() > std::strlen(ext) && name.substr(name.size() - std::strlen(ext)) == ext) return type;
  return "application/octet-stream";
}

// A request the parser could not read as HTTP (as opposed to a client that went away).
bool IsMalformed(ErrorCode ec) {
  return ec.category() == http::make_error_code(http::error::bad_target).category() &&
         ec != http::error::end_of_stream && ec != http::error::partial_message;
}

int HashWorkers(int asked) {
  if (asked > 0) return asked;
  // They mostly wait for a hash (see core/hash_workers.h) or for storage.
  return static_cast<int>(2 * std::max(2u, std::thread::hardware_concurrency()));
}

}  // namespace

std::string LoggablePath(const std::string& path) {
  std::string out = path.substr(0, 200);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == ' ') c = '?';
  return out;
}

class HttpServer::Impl {
 public:
  Impl(HttpServer& s)
      : server(s),
        options(s.options_),
        loops(MakeLoops(options.threads)),
        acceptor(*loops.front()),
        acceptRetry(*loops.front()),
        hashing(static_cast<size_t>(HashWorkers(options.hashThreads))) {}
  ~Impl() { hashing.join(); }

  static std::vector<std::unique_ptr<asio::io_context>> MakeLoops(int n) {
    std::vector<std::unique_ptr<asio::io_context>> loops;
    for (int i = 0; i < std::max(1, n); ++i) loops.push_back(std::make_unique<asio::io_context>(1));
    return loops;
  }

  void Accept();
  // HEAD finds the GET route (Dispatch turns it away where a GET would store something).
  const Route* Find(const std::string& method, const std::string& path) const {
    const auto& table = method == "POST" ? server.posts_ : server.gets_;
    if (method != "GET" && method != "HEAD" && method != "POST") return nullptr;
    auto it = table.find(path);
    return it == table.end() ? nullptr : &it->second;
  }
  // The file a GET of `path` names below a mounted folder, if any.
  std::optional<std::string> MountedFile(const std::string& path) const {
    for (const auto& [prefix, dir, index] : server.mounts_)
      if (path.size() > prefix.size() && StartsWith(path, prefix) && path[prefix.size()] == '/') {
        const std::string name = path.size() == prefix.size() + 1 ? index : path.substr(prefix.size() + 1);
        return IsPlainFileName(name) ? std::optional(dir + "/" + name) : std::nullopt;
      }
    return std::nullopt;
  }
  std::optional<std::string> Refusal(const std::string& path) const {
    return server.refusalReply_ ? server.refusalReply_(path) : std::nullopt;
  }
  void Log(const std::string& method, const std::string& path, int status,
           SteadyClock::time_point start) const {
    if (!options.logRequests) return;
    const auto ms = std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
    // Method, path (never the query, which may carry a digest), status and duration only.
    std::fprintf(stderr, "%s %s %d %.1f\n", method.c_str(), LoggablePath(path).c_str(), status, ms);
  }

  HttpServer& server;
  const HttpOptions& options;
  // Event loops, a thread each: a connection stays on one loop, which reads it, runs its
  // quick requests and writes their replies, with no hand-off between threads on the way.
  std::vector<std::unique_ptr<asio::io_context>> loops;
  size_t nextLoop = 0;     // connections are dealt to the loops in turn
  tcp::acceptor acceptor;  // on the first loop
  asio::steady_timer acceptRetry;
  asio::thread_pool hashing;
};

namespace {

class Connection : public std::enable_shared_from_this<Connection> {
 public:
  Connection(HttpServer::Impl& impl, asio::io_context& loop, tcp::socket socket)
      : impl_(impl), loop_(loop), stream_(std::move(socket)) {}

  asio::any_io_executor Executor() { return stream_.get_executor(); }

  void Start() {
    ErrorCode ec;
    auto remote = stream_.socket().remote_endpoint(ec);
    if (!ec)
      remote_ = remote.address().is_v6() && remote.address().to_v6().is_v4_mapped()
                    ? asio::ip::make_address_v4(asio::ip::v4_mapped, remote.address().to_v6()).to_string()
                    : remote.address().to_string();
    ReadHeader();
  }

 private:
  using Options = HttpOptions;
  const Options& options() const { return impl_.options; }

  // Between requests a connection may sit idle for a while; once a request's first byte is
  // in, its header must be complete within the header deadline.
  void WaitForRequest() {
    if (buffer_.size() > 0) return ReadHeader();
    stream_.expires_after(options().idleTimeout);
    stream_.async_read_some(buffer_.prepare(4096), [self = shared_from_this()](ErrorCode ec, size_t n) {
      if (ec) return self->Close();
      self->buffer_.commit(n);
      self->ReadHeader();
    });
  }

  void ReadHeader() {
    // A client that sends a request's header and body in two writes with Nagle on waits for
    // the ACK of the first; Linux delays that ACK by up to 40 ms on a kept-alive connection
    // unless asked for it at once (the setting lapses, so it is renewed per request).
    int one = 1;
    ::setsockopt(stream_.socket().native_handle(), IPPROTO_TCP, TCP_QUICKACK, &one, sizeof one);
    parser_.emplace();
    headOnly_ = false;
    parser_->header_limit(kHeaderLimit);
    parser_->body_limit(options().maxBodyBytes);
    stream_.expires_after(options().headerDeadline);
    http::async_read_header(stream_, buffer_, *parser_,
                            [self = shared_from_this()](ErrorCode ec, size_t) { self->OnHeader(ec); });
  }

  void OnHeader(ErrorCode ec) {
    start_ = SteadyClock::now();
    if (ec == http::error::header_limit) {
      const std::string_view raw(static_cast<const char*>(buffer_.data().data()), buffer_.size());
      const size_t eol = raw.find("\r\n");
      const bool longLine = eol == std::string_view::npos || eol > kRequestLineLimit;
      return Refuse(longLine ? 414 : 431, "", PathOfRawRequest(raw));
    }
    if (ec == http::error::body_limit) {  // a Content-Length past the hard cap
      auto& msg = parser_->get();
      return Refuse(413, std::string(msg.method_string()), PathOf(std::string(msg.target())));
    }
    if (ec) {
      // A client that went away or kept too quiet is just dropped; a malformed request is told.
      if (IsMalformed(ec))
        return Refuse(400, "",
                      PathOfRawRequest({static_cast<const char*>(buffer_.data().data()), buffer_.size()}));
      return Close();
    }
    auto& msg = parser_->get();
    method_ = std::string(msg.method_string());
    headOnly_ = method_ == "HEAD";
    target_ = std::string(msg.target());
    path_ = PathOf(target_);
    if (target_.size() > kRequestLineLimit) return Refuse(414, method_, path_);
    route_ = impl_.Find(method_, path_);
    const size_t limit =
        route_ && route_->options.bodyLimit ? route_->options.bodyLimit : options().maxBodyBytes;
    // A body declared too large for its script gets the script's refusal at once; the body
    // is not read, so the connection cannot stay open.
    if (auto length = parser_->content_length(); length && *length > limit)
      return Refuse(200, method_, path_);
    parser_->body_limit(limit);
    if (parser_->is_done()) return Dispatch();
    if (beast::iequals(msg[http::field::expect], "100-continue")) {
      auto cont = std::make_shared<http::response<http::empty_body>>(http::status::continue_, 11);
      return Send(cont, [self = shared_from_this()] { self->ReadBody(); });
    }
    ReadBody();
  }

  void ReadBody() {
    stream_.expires_after(options().bodyDeadline);
    http::async_read(stream_, buffer_, *parser_, [self = shared_from_this()](ErrorCode ec, size_t) {
      if (ec == http::error::body_limit) return self->Refuse(400, self->method_, self->path_);  // chunked
      if (ec) {
        if (IsMalformed(ec)) return self->Refuse(400, self->method_, self->path_);
        return self->Close();
      }
      self->Dispatch();
    });
  }

  void Dispatch() {
    auto& msg = parser_->get();
    keepAlive_ = msg.keep_alive();
    if (!route_) {
      HttpResponse res;
      res.status = 404;
      if (method_ == "GET" || headOnly_)
        if (auto file = impl_.MountedFile(path_)) ServeFile(*file, msg, res);
      return Reply(std::move(res));
    }
    if (headOnly_ && !route_->options.head) {
      HttpResponse res;
      res.status = 405;
      res.SetHeader("Allow", "GET");
      return Reply(std::move(res));
    }
    auto req = std::make_shared<HttpRequest>();
    req->method = method_;
    req->target = target_;
    req->path = path_;
    req->remoteAddress = remote_;
    for (const auto& field : msg)
      req->headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
    req->body = std::move(msg.body());
    const HttpServer::Route* route = route_;
    if (route->later) return DispatchLater(req, *route);
    auto handle = [req, route] {
      HttpResponse res;
      try {
        route->handler(*req, res);
      } catch (const std::exception& e) {
        std::fprintf(stderr, "error in %s: %s\n", LoggablePath(req->path).c_str(), e.what());
        res = HttpResponse();
        res.status = 500;
      }
      return res;
    };
    if (route->options.work == Work::Quick) return Reply(handle());
    asio::post(impl_.hashing, [self = shared_from_this(), handle] {
      asio::post(self->stream_.get_executor(),
                 [self, res = handle()]() mutable { self->Reply(std::move(res)); });
    });
  }

  void DispatchLater(const std::shared_ptr<HttpRequest>& req, const HttpServer::Route& route) {
    auto self = shared_from_this();
    auto sent = std::make_shared<std::atomic<bool>>(false);
    SendReply send = [self, req, sent](HttpResponse res) {
      if (sent->exchange(true)) return;
      asio::post(self->stream_.get_executor(),
                 [self, res = std::move(res)]() mutable { self->Reply(std::move(res)); });
    };
    try {
      route.later(*req, loop_, send);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "error in %s: %s\n", LoggablePath(req->path).c_str(), e.what());
      HttpResponse res;
      res.status = 500;
      send(std::move(res));
    }
  }

  // A mounted file: its gzip copy when the client takes one, 304 when the client's copy is
  // as new as the file, or the byte range asked for (of the copy chosen).
  template <class Message>
  static void ServeFile(const std::string& file, const Message& msg, HttpResponse& res) {
    std::error_code ec;
    const auto modified = std::filesystem::last_write_time(file, ec);
    if (ec || !std::filesystem::is_regular_file(file, ec)) return;
    const std::time_t seconds = std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(
            std::chrono::file_clock::to_sys(modified)));
    char stamp[64];
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    std::strftime(stamp, sizeof stamp, "%a, %d %b %Y %H:%M:%S GMT", &utc);
    res.SetHeader("Cache-Control", "no-cache");
    res.SetHeader("Last-Modified", stamp);
    if (msg[http::field::if_modified_since] == stamp) {
      res.status = 304;
      return;
    }
    res.status = 200;
    res.contentType = ContentTypeOf(file);
    res.file = file;
    const std::string gzip = file + ".gz";
    if (std::filesystem::is_regular_file(gzip, ec)) {
      res.SetHeader("Vary", "Accept-Encoding");
      if (AcceptsGzip(std::string(msg[http::field::accept_encoding]))) {
        res.file = gzip;
        res.SetHeader("Content-Encoding", "gzip");
      }
    }
    res.SetHeader("Accept-Ranges", "bytes");
    const auto size = std::filesystem::file_size(res.file, ec);
    if (ec) return;
    // A range is for the version the client already holds part of; after a change (If-Range
    // naming another date) the whole new file is sent.
    const auto ifRange = msg[http::field::if_range];
    if (msg.find(http::field::range) == msg.end() || (!ifRange.empty() && ifRange != stamp)) return;
    const auto header = msg[http::field::range];
    const ByteRange range = ChooseByteRange(std::string_view(header.data(), header.size()), size);
    if (range.kind == ByteRange::Kind::Unsatisfiable) {
      res.status = 416;
      res.file.clear();
      res.SetHeader("Content-Range", "bytes */" + std::to_string(size));
    } else if (range.kind == ByteRange::Kind::Part) {
      res.status = 206;
      res.fileOffset = range.offset;
      res.fileLength = range.length;
      res.SetHeader("Content-Range", "bytes " + std::to_string(range.offset) + "-" +
                                         std::to_string(range.offset + range.length - 1) + "/" +
                                         std::to_string(size));
    }
  }

  // "gzip" listed in Accept-Encoding and not refused with q=0.
  static bool AcceptsGzip(std::string_view accepted) {
    size_t start = 0;
    while (start <= accepted.size()) {
      size_t end = accepted.find(',', start);
      if (end == std::string_view::npos) end = accepted.size();
      std::string_view item = accepted.substr(start, end - start);
      while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
      const size_t semi = item.find(';');
      std::string_view coding = item.substr(0, semi);
      while (!coding.empty() && coding.back() == ' ') coding.remove_suffix(1);
      if (beast::iequals(beast::string_view(coding.data(), coding.size()), "gzip")) {
        if (semi == std::string_view::npos) return true;
        std::string_view q = item.substr(semi + 1);
        while (!q.empty() && q.front() == ' ') q.remove_prefix(1);
        return !(q == "q=0" || q == "q=0.0" || q == "q=0.00" || q == "q=0.000");
      }
      start = end + 1;
    }
    return false;
  }

  static std::string PathOf(std::string_view target) {
    return std::string(target.substr(0, target.find('?')));
  }

  // A request turned away before any handler: the script's refusal (nothing for other paths),
  // and the connection closed, since what follows in it cannot be trusted to be a request.
  void Refuse(int status, const std::string& method, const std::string& path) {
    HttpResponse res;
    res.status = status;
    if (auto body = impl_.Refusal(path)) res.SetContent(*body, "text/plain; charset=utf-8");
    keepAlive_ = false;
    method_ = method.empty() ? "-" : method;
    path_ = path;
    Reply(std::move(res));
  }

  void Reply(HttpResponse res) {
    impl_.Log(method_, path_, res.status, start_);
    for (const auto& [k, v] : res.headers)
      if (beast::iequals(k, "Connection") && beast::iequals(v, "close")) keepAlive_ = false;
    auto after = [self = shared_from_this(), keep = keepAlive_, refused = !parser_ || !parser_->is_done()] {
      if (keep) return self->WaitForRequest();
      self->CloseAfterReply(refused);
    };
    if (!res.file.empty()) {
      FilePartBody::value_type part;
      ErrorCode ec;
      part.file.open(res.file.c_str(), beast::file_mode::scan, ec);
      const uint64_t size = ec ? 0 : part.file.size(ec);
      if (!ec) {
        part.offset = res.fileOffset;
        part.length = res.fileLength.value_or(size);
        auto msg = std::make_shared<http::response<FilePartBody>>(static_cast<http::status>(res.status), 11);
        msg->set(http::field::content_type,
                 res.contentType.empty() ? ContentTypeOf(res.file) : res.contentType);
        msg->body() = std::move(part);
        Finish(*msg, res);
        return Send(msg, after);
      }
      res.status = 404;
      res.headers.clear();
    }
    auto msg = std::make_shared<http::response<http::string_body>>(static_cast<http::status>(res.status), 11);
    if (!res.contentType.empty()) msg->set(http::field::content_type, res.contentType);
    msg->body() = std::move(res.body);
    Finish(*msg, res);
    Send(msg, after);
  }

  template <class Body>
  void Finish(http::response<Body>& msg, const HttpResponse& res) {
    for (const auto& [k, v] : res.headers)
      if (!beast::iequals(k, "Connection")) msg.insert(k, v);
    msg.keep_alive(keepAlive_);
    msg.prepare_payload();
  }

  // Writes in parts, each under the write timeout, so a large document to a slow reader is
  // not cut off while a reader that stops taking data is.
  // A reply to HEAD is the GET reply's header alone (its Content-Length that of the body).
  template <class Message, class After>
  void Send(std::shared_ptr<Message> msg, After after) {
    using Serializer = http::serializer<false, typename Message::body_type, typename Message::fields_type>;
    auto sr = std::make_shared<Serializer>(*msg);
    if (!headOnly_ || msg->result() == http::status::continue_) return WriteSome(msg, sr, std::move(after));
    stream_.expires_after(options().writeTimeout);
    http::async_write_header(
        stream_, *sr, [self = shared_from_this(), msg, sr, after = std::move(after)](ErrorCode ec, size_t) {
          if (ec) return self->Close();
          after();
        });
  }

  template <class Message, class Serializer, class After>
  void WriteSome(std::shared_ptr<Message> msg, std::shared_ptr<Serializer> sr, After after) {
    stream_.expires_after(options().writeTimeout);
    http::async_write_some(
        stream_, *sr, [self = shared_from_this(), msg, sr, after = std::move(after)](ErrorCode ec, size_t) {
          if (ec) return self->Close();
          if (!sr->is_done()) return self->WriteSome(msg, sr, after);
          after();
        });
  }

  // After a refusal the client may still be sending the body it was told not to: reading and
  // dropping it for a moment lets the client read the reply instead of a reset.
  void CloseAfterReply(bool refused) {
    ErrorCode ec;
    stream_.socket().shutdown(tcp::socket::shutdown_send, ec);
    if (!refused) return Close();
    stream_.expires_after(kLingerTime);
    Drain();
  }

  void Drain() {
    buffer_.clear();
    stream_.async_read_some(buffer_.prepare(64 * 1024), [self = shared_from_this()](ErrorCode ec, size_t n) {
      self->drained_ += n;
      if (ec || self->drained_ > kLingerBytes) return self->Close();
      self->Drain();
    });
  }

  void Close() {
    ErrorCode ec;
    stream_.socket().shutdown(tcp::socket::shutdown_both, ec);
    stream_.close();
  }

  HttpServer::Impl& impl_;
  asio::io_context& loop_;
  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  const HttpServer::Route* route_ = nullptr;
  std::string remote_, method_ = "-", target_, path_;
  bool keepAlive_ = true;
  bool headOnly_ = false;  // a HEAD request: the reply's header only
  size_t drained_ = 0;
  SteadyClock::time_point start_ = SteadyClock::now();
};

}  // namespace

void HttpServer::Impl::Accept() {
  auto& loop = *loops[nextLoop++ % loops.size()];
  acceptor.async_accept(loop.get_executor(), [this, &loop](ErrorCode ec, tcp::socket socket) {
    if (ec == asio::error::operation_aborted) return;
    if (!ec) {
      ErrorCode ignored;
      socket.set_option(tcp::no_delay(true), ignored);
      auto connection = std::make_shared<Connection>(*this, loop, std::move(socket));
      asio::post(connection->Executor(), [connection] { connection->Start(); });
    } else if (ec == asio::error::no_descriptors || ec.value() == ENFILE ||
               ec == asio::error::no_buffer_space) {
      // Out of file descriptors: pause instead of spinning; the backlog holds new clients.
      acceptRetry.expires_after(std::chrono::milliseconds(50));
      acceptRetry.async_wait([this](ErrorCode e) {
        if (!e) Accept();
      });
      return;
    }
    Accept();
  });
}

HttpServer::HttpServer(HttpOptions options) : options_(options), impl_(std::make_unique<Impl>(*this)) {}

HttpServer::~HttpServer() { Stop(); }

void HttpServer::Get(const std::string& path, HttpHandler handler, RouteOptions options) {
  gets_[path] = Route{.handler = std::move(handler), .options = options};
}

void HttpServer::Post(const std::string& path, HttpHandler handler, RouteOptions options) {
  posts_[path] = Route{.handler = std::move(handler), .options = options};
}

void HttpServer::PostLater(const std::string& path, LaterHandler handler, RouteOptions options) {
  posts_[path] = Route{.later = std::move(handler), .options = options};
}

void HttpServer::Mount(const std::string& prefix, const std::string& dir, const std::string& index) {
  mounts_.push_back({prefix, dir, index});
}

int HttpServer::Bind(const std::string& host, int port) {
  ErrorCode ec;
  tcp::resolver resolver(*impl_->loops.front());
  auto found = resolver.resolve(host, std::to_string(port),
                                tcp::resolver::passive | tcp::resolver::numeric_service, ec);
  if (ec || found.empty()) return -1;
  const tcp::endpoint endpoint = *found.begin();
  auto& acceptor = impl_->acceptor;
  acceptor.open(endpoint.protocol(), ec);
  if (ec) return -1;
  // Address reuse lets a restarted server bind while old connections linger in TIME_WAIT; it
  // never lets two listeners share the port. Sharing it (SO_REUSEPORT) is asked for explicitly.
  acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
  if (options_.sharePort) {
    int one = 1;
    ::setsockopt(acceptor.native_handle(), SOL_SOCKET, SO_REUSEPORT, &one, sizeof one);
  }
  acceptor.bind(endpoint, ec);
  if (!ec) acceptor.listen(options_.backlog, ec);
  if (ec) {
    acceptor.close(ec);
    return -1;
  }
  return acceptor.local_endpoint().port();
}

bool HttpServer::Run() {
  if (!impl_->acceptor.is_open()) return false;
  impl_->Accept();
  running_ = true;
  std::vector<asio::executor_work_guard<asio::io_context::executor_type>>
      busy;  // a loop with no connection waits
  std::vector<std::thread> threads;
  for (auto& loop : impl_->loops) busy.push_back(asio::make_work_guard(*loop));
  for (size_t i = 1; i < impl_->loops.size(); ++i)
    threads.emplace_back([this, i] { impl_->loops[i]->run(); });
  impl_->loops.front()->run();
  for (auto& loop : impl_->loops) loop->stop();
  for (auto& t : threads) t.join();
  running_ = false;
  return true;
}

void HttpServer::Stop() {
  for (auto& loop : impl_->loops) loop->stop();
}

}  // namespace moravel::server
