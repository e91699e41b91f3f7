#pragma once
// The wall clock in Unix seconds. It follows the system clock, shifted by an
// offset that tests and scripts move; or it is fixed to a given time; or it
// starts at a given time and runs with the frames (a run that one seed and
// one start time fully decide).
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>

namespace host {

class WallClock {
 public:
  std::int64_t Now() const {
    if (fixed_ && followFrames_)
      return *fixed_ + static_cast<std::int64_t>(frameTime_ - startFrameTime_) + offset_;
    if (fixed_) return *fixed_ + offset_;
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(now).count() + offset_;
  }
  // The offset stays within kMaxOffset either way, so Now() cannot overflow.
  void Advance(std::int64_t seconds) {
    offset_ = std::clamp(seconds, -kMaxOffset - offset_, kMaxOffset - offset_) + offset_;
  }
  void SetFixed(std::int64_t unixSeconds) {
    fixed_ = unixSeconds;
    offset_ = 0;
    followFrames_ = false;
  }
  // From now on unixSeconds plus the frame time passed since.
  void StartAt(std::int64_t unixSeconds) {
    SetFixed(unixSeconds);
    followFrames_ = true;
    startFrameTime_ = frameTime_;
  }
  void Unfix() { fixed_.reset(); }
  // The engine's unscaled time since start, each frame.
  void SetFrameTime(double seconds) { frameTime_ = seconds; }

 private:
  static constexpr std::int64_t kMaxOffset = std::int64_t{1} << 52;  // 142 million years
  std::optional<std::int64_t> fixed_;
  std::int64_t offset_ = 0;
  bool followFrames_ = false;
  double frameTime_ = 0, startFrameTime_ = 0;
};

}  // namespace host
