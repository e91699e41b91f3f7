/*
 * Gives the targets their shared state: the function-local statics run their set-up on the first
 * call only, so repeated inputs in one process reuse the muted log and the one folder.
 */
#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <fstream>

#include "host/log.h"

namespace fuzz {

void Quiet() {
  static const bool muted = [] {
    host::Log::SetMuted(true);
    return true;
  }();
  (void)muted;
}

const std::filesystem::path& Scratch() {
  static const std::filesystem::path dir = [] {
    // The process id keeps runs going on at the same time out of each other's folders.
    auto d = std::filesystem::temp_directory_path() / ("tiletown-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

std::string Text(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

void WriteFile(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size) {
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

host::EngineOptions FreshSaveFolder(const std::string& name, const std::uint8_t* data,
                                    std::size_t size) {
  host::EngineOptions options;
  options.dataDir = Scratch() / name;
  // Emptied first, so that files left by an earlier input cannot affect this one.
  std::filesystem::remove_all(options.dataDir);
  std::filesystem::create_directories(options.dataDir);
  WriteFile(options.dataDir / "prefs.json", data, size);
  return options;
}

}  // namespace fuzz
