#pragma once
// A Beast body that sends a file or one byte range of it, read in pieces as the client takes
// them (a video is never held in memory).
#include <algorithm>
#include <boost/beast/core/file.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/optional.hpp>
#include <cstdint>
#include <utility>

namespace moravel::server {

struct FilePartBody {
  struct value_type {
    boost::beast::file file;
    uint64_t offset = 0, length = 0;
  };

  static uint64_t size(const value_type& body) { return body.length; }

  class writer {
   public:
    using const_buffers_type = boost::asio::const_buffer;

    template <bool isRequest, class Fields>
    writer(boost::beast::http::header<isRequest, Fields>&, value_type& body)
        : body_(body), remain_(body.length) {}

    void init(boost::beast::error_code& ec) { body_.file.seek(body_.offset, ec); }

    boost::optional<std::pair<const_buffers_type, bool>> get(boost::beast::error_code& ec) {
      const size_t want = static_cast<size_t>(std::min<uint64_t>(sizeof buffer_, remain_));
      ec = {};
      if (want == 0) return boost::none;
      const size_t got = body_.file.read(buffer_, want, ec);
      if (ec) return boost::none;
      if (got == 0) {  // the file shrank while it was being sent
        ec = boost::beast::http::error::short_read;
        return boost::none;
      }
      remain_ -= got;
      return std::make_pair(const_buffers_type(buffer_, got), remain_ > 0);
    }

   private:
    value_type& body_;
    uint64_t remain_;
    char buffer_[64 * 1024];
  };
};

}  // namespace moravel::server
