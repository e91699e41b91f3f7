#pragma once
// Reads what a video file says about itself, without decoding it: the
// length, picture size and frame rate from an MP4 (ISO media) file's boxes.
#include <filesystem>
#include <optional>
#include <string>

namespace host::video {

struct VideoInfo {
  float length = 0;  // seconds
  int width = 0;
  int height = 0;
  float frameRate = 0;
  long long frameCount = 0;
};

// Nothing (and why, in error) when the file cannot be read as MP4.
std::optional<VideoInfo> ProbeVideo(const std::filesystem::path& file, std::string& error);

}  // namespace host::video
