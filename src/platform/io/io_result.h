// Errors as values for the io services: a result holds either a value or an error text.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace mv {

struct IoError {
    std::string message;
};

template <class T>
class IoResult {
public:
    IoResult(T value) : v_(std::move(value)) {}
    IoResult(IoError error) : v_(std::move(error)) {}

    bool ok() const { return v_.index() == 0; }
    explicit operator bool() const { return ok(); }
    T& value() { return std::get<0>(v_); }
    const T& value() const { return std::get<0>(v_); }
    // Empty when the result holds a value.
    const std::string& error() const {
        static const std::string none;
        return ok() ? none : std::get<1>(v_).message;
    }

private:
    std::variant<T, IoError> v_;
};

// A result that carries no value: success or an error text.
struct Done {};
using IoStatus = IoResult<Done>;
inline IoStatus Success() { return Done{}; }

}  // namespace mv
