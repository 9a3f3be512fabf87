// The outcome of one exchange with the course server: the parsed reply, or what went wrong.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace moravel {

struct CourseError {
    enum class Kind {
        Transport,   // no reply at all: no network, a name or connection error
        HttpStatus,  // a reply with status 400 or above
        Refused,     // the server's own refusal token ("0", "-1", "class error", "email")
        Malformed,   // a reply the endpoint's grammar does not allow
    };
    Kind kind = Kind::Transport;
    long status = 0;     // HttpStatus: the status
    std::string reply;   // Refused: the token as received; Malformed: the reply text
    std::string detail;  // for the log

    static CourseError Refusal(std::string token) { return {Kind::Refused, 0, std::move(token), {}}; }
    static CourseError Bad(std::string reply, std::string why) {
        return {Kind::Malformed, 0, std::move(reply), std::move(why)};
    }
};

// Empty result of the endpoints whose reply is not read.
struct Sent {};

template <class T>
class CourseResult {
public:
    CourseResult(T value) : v_(std::move(value)) {}
    CourseResult(CourseError error) : v_(std::move(error)) {}

    bool ok() const { return v_.index() == 0; }
    explicit operator bool() const { return ok(); }
    // The server answered (whatever it said): no transport failure, no error status.
    bool answered() const {
        return ok() || (error().kind != CourseError::Kind::Transport && error().kind != CourseError::Kind::HttpStatus);
    }
    bool refused() const { return !ok() && error().kind == CourseError::Kind::Refused; }
    // The refusal token when refused, else empty.
    const std::string& refusal() const {
        static const std::string none;
        return refused() ? error().reply : none;
    }

    const T& value() const { return std::get<0>(v_); }
    T& value() { return std::get<0>(v_); }
    const T* operator->() const { return &value(); }
    const T& operator*() const { return value(); }
    const CourseError& error() const { return std::get<1>(v_); }

private:
    std::variant<T, CourseError> v_;
};

}  // namespace moravel
