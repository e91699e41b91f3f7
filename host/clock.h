#pragma once
// The wall clock in Unix seconds. It follows the system clock, shifted by an
// offset that tests and scripts move; or it is fixed to a given time.
#include <chrono>
#include <cstdint>
#include <optional>

namespace host {

class WallClock {
 public:
  std::int64_t Now() const {
    if (fixed_) return *fixed_ + offset_;
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(now).count() + offset_;
  }
  void Advance(std::int64_t seconds) { offset_ += seconds; }
  void SetFixed(std::int64_t unixSeconds) {
    fixed_ = unixSeconds;
    offset_ = 0;
  }
  void Unfix() { fixed_.reset(); }

 private:
  std::optional<std::int64_t> fixed_;
  std::int64_t offset_ = 0;
};

}  // namespace host
