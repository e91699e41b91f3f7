// The MP4 header probe of downloaded videos.
#include <cmath>

#include "fuzz/fuzz_support.h"
#include "host/video/video_probe.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  const auto file = fuzz::Scratch() / "video.mp4";
  fuzz::WriteFile(file, data, size);
  std::string error;
  if (auto info = host::video::ProbeVideo(file, error)) {
    // A file the probe accepts must give finite numbers; a NaN or infinite length or frame rate
    // aborts, while a rejected file passes.
    if (!std::isfinite(info->length) || !std::isfinite(info->frameRate)) std::abort();
  }
  return 0;
}
