#pragma once
// Wall-clock time handed to the server's rules, so that tests can move it by hand.
#include <atomic>
#include <cstdint>

namespace moravel::server {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual int64_t Now() const = 0;  // Unix seconds
};

class SystemClock final : public Clock {
 public:
  int64_t Now() const override;
};

class ManualClock final : public Clock {
 public:
  explicit ManualClock(int64_t start) : now_(start) {}
  int64_t Now() const override { return now_.load(); }
  void Advance(int64_t seconds) { now_ += seconds; }

 private:
  std::atomic<int64_t> now_;
};

}  // namespace moravel::server
