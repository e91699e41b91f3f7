#pragma once
// An audio clip: a sound file below the assets folder, found by its path
// without extension as <path>.wav, <path>.ogg or <path>.mp3. Loading reads
// only its header (length, rate, channels); the backend that plays it reads
// the file itself.
#include <filesystem>
#include <memory>
#include <string>

#include "host/resources.h"

namespace host::audio {

class AudioClip : public Resource {
 public:
  std::string name;            // the file name without extension
  std::filesystem::path file;  // empty for a clip made in code
  float length = 0;            // seconds
  int frequency = 0;           // samples per second
  int channels = 0;

  // The clip at <assets>/<path>.wav|.ogg|.mp3; null when there is none or
  // it cannot be read (logged).
  static std::shared_ptr<AudioClip> FromAssets(const std::string& path);
  // A clip of silence, for code and tests.
  static std::shared_ptr<AudioClip> Silent(std::string name, float seconds);
};

}  // namespace host::audio
