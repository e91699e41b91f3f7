#pragma once
// Where a video's own sound goes: straight to the audio output, beside the
// game's mixing. The desktop backend provides one; without it videos play
// silently.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

namespace host::video {

class VideoSoundOutput {
 public:
  virtual ~VideoSoundOutput() = default;
  // The form the samples must have: 16-bit signed, interleaved, at this rate
  // and with this many channels.
  virtual int rate() const = 0;
  virtual int channels() const = 0;
  // Plays these samples (the caller keeps them alive until Stop or its own
  // end), replacing what played before.
  virtual void Play(std::span<const std::int16_t> samples) = 0;
  virtual void Stop() = 0;
  // 0 (silent) to 1.
  virtual void SetVolume(float volume) = 0;
};

// Null when there is no audio output.
using VideoSoundFactory = std::function<std::unique_ptr<VideoSoundOutput>()>;

}  // namespace host::video
