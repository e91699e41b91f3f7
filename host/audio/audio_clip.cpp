/*
 * Makes clips either from a sound file's header or in code. A file is opened just long enough to
 * copy its rate, channels and length, so no samples stay in memory.
 */
#include "host/audio/audio_clip.h"

#include <sndfile.h>

#include "host/assets_path.h"
#include "host/log.h"
#include "host/safe_path.h"

namespace host::audio {

std::shared_ptr<AudioClip> AudioClip::FromAssets(const std::string& path) {
  for (const char* extension : {".wav", ".ogg", ".mp3"}) {
    auto file = ResolveInside(AssetsRoot(), path + extension);
    std::error_code ec;
    if (!file || !std::filesystem::is_regular_file(*file, ec)) continue;
    SF_INFO info{};
    SNDFILE* sf = sf_open(file->c_str(), SFM_READ, &info);
    // A file that exists but cannot be opened ends the search; later extensions are not tried in
    // its place.
    if (!sf) {
      Log::Error("cannot read audio clip " + path + extension + ": " + sf_strerror(nullptr));
      return nullptr;
    }
    sf_close(sf);
    auto clip = std::make_shared<AudioClip>();
    clip->name = file->stem().string();
    clip->file = *file;
    clip->frequency = info.samplerate;
    clip->channels = info.channels;
    // For example 4000 frames at 8000 per second give 0.5 s.
    clip->length = info.samplerate > 0
                       ? static_cast<float>(static_cast<double>(info.frames) / info.samplerate)
                       : 0;
    return clip;
  }
  return nullptr;
}

std::shared_ptr<AudioClip> AudioClip::Silent(std::string name, float seconds) {
  auto clip = std::make_shared<AudioClip>();
  // The copy into path must come before name is moved from.
  clip->path = name;
  clip->name = std::move(name);
  clip->length = seconds > 0 ? seconds : 0;
  clip->frequency = 44100;
  clip->channels = 1;
  return clip;
}

}  // namespace host::audio
