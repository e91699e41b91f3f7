/*
 * Opens a stats file and writes one JSON line per call, stamped with the time since opening and
 * the process's memory at that moment.
 */
#include "host/desktop_link/frame_stats.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>

namespace host::desktop {
namespace {

double Now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

long ResidentKilobytes() {
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  long size = 0, resident = 0;
  // statm gives the total size first and the resident size second, both in pages, so the first
  // must be read to reach the second.
  const bool read = std::fscanf(f, "%ld %ld", &size, &resident) == 2;
  std::fclose(f);
  if (!read) return 0;
  // With 4096-byte pages the factor is 4, so 2500 resident pages give 10000.
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

bool StatsFile::Open(const std::filesystem::path& file, std::string& error) {
  out_.open(file, std::ios::trunc);
  if (!out_) {
    error = "cannot write " + file.string();
    return false;
  }
  start_ = Now();
  return true;
}

void StatsFile::Write(std::int64_t frame, const FrameStats& stats) {
  if (!out_.is_open()) return;
  char line[256];
  std::snprintf(line, sizeof line,
                "{\"frame\": %lld, \"time\": %.6f, \"work_ms\": %.3f, \"sleep_ms\": %.3f, "
                "\"draws\": %d, \"uploads\": %d, \"rss_kb\": %ld}\n",
                static_cast<long long>(frame), Now() - start_, stats.workMs, stats.sleepMs,
                stats.draws, stats.uploads, ResidentKilobytes());
  out_ << line;
}

}  // namespace host::desktop
