#pragma once
// What one frame of a run cost, as the backend (or a headless DesktopLink)
// measured it, and the file `--stats` writes it to: one JSON object a line.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace host::desktop {

struct FrameStats {
  double workMs = 0;   // from polling input to presenting (the engine's steps included)
  double sleepMs = 0;  // the pacer's wait after that
  int draws = 0;       // draw calls sent to the renderer
  int uploads = 0;     // textures and text images sent to it
};

// The process's resident memory in kilobytes (0 when it cannot be read).
long ResidentKilobytes();

// {"frame": N, "time": T, "work_ms": W, "sleep_ms": S, "draws": D,
//  "uploads": U, "rss_kb": R} a line; time is seconds since Open on the
// steady clock. Writes nothing until opened.
class StatsFile {
 public:
  bool Open(const std::filesystem::path& file, std::string& error);
  bool isOpen() const { return out_.is_open(); }
  void Write(std::int64_t frame, const FrameStats& stats);

 private:
  std::ofstream out_;
  double start_ = 0;
};

}  // namespace host::desktop
